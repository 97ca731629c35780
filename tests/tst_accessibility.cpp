// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the window, through Qt's accessibility layer (which the AT-SPI
// bridge serves to Orca), with an update handler catching the events it would be sent. Run in a
// session with the accessibility bus (scripts/a11y-session), so that the bridge is active.
#include "gui_fixture.h"

#include "accessibility.h"
#include "accessible_text.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using fixture::click;
using fixture::type;

namespace {
struct SeenEvent {
  QObject *object;
  QAccessible::Event type;
  QAccessible::Role role;
  QString words; // a shown object's name, or a value change's text, as the event is sent
};
QList<SeenEvent> seenEvents;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr QAccessible::Event announcementEvent = QAccessible::Announcement;
#else
constexpr QAccessible::Event announcementEvent = QAccessible::InvalidEvent; // none before Qt 6.8
#endif
void recordEvent(QAccessibleEvent *event) {
  // A widget being destroyed (Qt 6.11 tells it here, from ~QWidget) is no longer whole: it is asked
  // nothing.
  if (event->type() == QAccessible::ObjectDestroyed) {
    seenEvents.append({event->object(), event->type(), QAccessible::NoRole, {}});
    return;
  }
  QAccessibleInterface *source = event->accessibleInterface();
  QString words;
  if (event->type() == QAccessible::ObjectShow && source)
    words = source->text(QAccessible::Name);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement)
    words = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
  if (event->type() == QAccessible::ValueChanged) {
    const QVariant value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    words = value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("(not a text)");
  }
  seenEvents.append({event->object(), event->type(), source ? source->role() : QAccessible::NoRole, words});
}

// The words announced, in order: through the window's notice (shown notifications) or, on Qt 6.8
// and later, as announcement events.
QStringList announced() {
  QStringList words;
  for (const SeenEvent &seen : seenEvents)
    if ((seen.type == QAccessible::ObjectShow && seen.role == QAccessible::Notification) ||
        seen.type == announcementEvent)
      words << seen.words;
  return words;
}

QAccessibleInterface *accessible(QObject *object) { return QAccessible::queryAccessibleInterface(object); }
} // namespace

class TestAccessibility : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { QAccessible::installUpdateHandler(recordEvent); }
  void init() {
    window = fixture::startWindow();
    // Run by scripts/a11y-session, as on a desktop where a screen reader listens.
    QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }), "the AT-SPI bridge is not listening");
    seenEvents.clear();
  }
  void cleanup() { window.reset(); }

  void speaksItalian();
  void boxesNamedForWhatTheyHold_data();
  void boxesNamedForWhatTheyHold();
  void rowNamesFollowTheirTitles();
  void optionsAreOneGroup();
  void optionActionChoosesIt();
  void figureIsDescribed();
  void resultsToldOnceThroughTheNotice();
  void wrongValuesHeardOnceAsTheAlert();
  void azzeraToldOnce();
  void noQuestionChosenTold();
  void choiceClearedByAzzera();
  void windowsRouteSendsTheWordsAsText();
  void routeByPlatform();
  void questionsLabelledByTheInstruction();
  void buttonsControlNoOtherObject();
  void boxesControlNoOtherObject();
  void boxTextItems_data();
  void boxTextItems();
  void boxTextItemsEverywhere_data();
  void boxTextItemsEverywhere();
  void selectionOfTheFocusNotTold();
  void oneAttributeRunInItalian_data();
  void oneAttributeRunInItalian();
  void labelsReadAsItalianText();
  void operatorCellsSpokenAsWords_data();
  void operatorCellsSpokenAsWords();

private:
  QWidget *control(QStringView name) const { return window->control(name); }
  QString spoken(QStringView name, QAccessible::Text what = QAccessible::Name) const {
    return accessible(control(name))->text(what);
  }
  // Base 3 and height 4, CALCOLA pressed by keyboard: the focus stays on CALCOLA.
  void calculateByKeyboard(const QString &first, const QString &second) {
    click(&window->Option(1));
    type(&window->Text(2), first);
    type(&window->Text(4), second);
    window->Command2().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window->Command2(), Qt::Key_Space);
  }
  int eventsOf(QObject *object, QAccessible::Event type) const {
    return int(std::count_if(seenEvents.begin(), seenEvents.end(),
                             [&](const SeenEvent &seen) { return seen.object == object && seen.type == type; }));
  }

  std::unique_ptr<ui::Form1> window;
};

// The program tells assistive technology it speaks Italian: the application's locale (what the
// AT-SPI bridge answers) and every control's.
void TestAccessibility::speaksItalian() {
  QCOMPARE(QLocale().name(), u"it_IT");
  QCOMPARE(QLocale().bcp47Name(), u"it");
  QCOMPARE(QLocale().territory(), QLocale::Italy);
  for (QWidget *widget : window->findChildren<QWidget *>())
    QVERIFY2(widget->locale().language() == QLocale::Italian, qPrintable(widget->objectName()));
}

// clang-format off
void TestAccessibility::boxesNamedForWhatTheyHold_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("before"); // at start-up
  QTest::addColumn<QString>("after");  // base 3 and height 4 computed
  QTest::newRow("Text1") << "Text1" << "Prima grandezza nota" << "Prima grandezza nota";
  QTest::newRow("Text2") << "Text2" << "Prima grandezza nota, valore" << "Prima grandezza nota, Base (b), valore";
  QTest::newRow("Text3") << "Text3" << "Seconda grandezza nota" << "Seconda grandezza nota";
  QTest::newRow("Text4") << "Text4" << "Seconda grandezza nota, valore" << "Seconda grandezza nota, Altezza (h), valore";
  QTest::newRow("Text5") << "Text5" << "Riga 1" << "Riga 1";
  QTest::newRow("Text6") << "Text6" << "Riga 1, formula" << "Riga 1, AREA, formula";
  QTest::newRow("Text7") << "Text7" << "Riga 1, primo valore" << "Riga 1, AREA, primo valore";
  QTest::newRow("Text8") << "Text8" << "Riga 1, operazione" << "Riga 1, AREA, operazione, per";
  QTest::newRow("Text9") << "Text9" << "Riga 1, secondo valore" << "Riga 1, AREA, secondo valore";
  QTest::newRow("Text13") << "Text13" << "Riga 1, risultato" << "Riga 1, AREA, risultato";
  QTest::newRow("Text18") << "Text18" << "Riga 2, secondo valore" << "Riga 2, PERIMETRO, secondo valore";
  QTest::newRow("Text22") << "Text22" << "Riga 2, risultato" << "Riga 2, PERIMETRO, risultato";
}
// clang-format on

void TestAccessibility::boxesNamedForWhatTheyHold() {
  QFETCH(QString, box);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QCOMPARE(spoken(box), before);
  calculateByKeyboard(QStringLiteral("3"), QStringLiteral("4"));
  QCOMPARE(spoken(box), after);
  // Each box its own name, and the boxes' texts as their values.
  QSet<QString> names;
  for (int number = 1; number <= ui::Form1::BoxCount; ++number)
    names << spoken(QStringLiteral("Text%1").arg(number));
  QCOMPARE(names.size(), ui::Form1::BoxCount);
  QCOMPARE(accessible(&window->Text(13))->text(QAccessible::Value), u"12");
}

// The row's title is part of its boxes' names as it changes, with a name-change event each time.
void TestAccessibility::rowNamesFollowTheirTitles() {
  calculateByKeyboard(QStringLiteral("20"), QStringLiteral("4"));
  click(&window->Option(4));
  click(&window->Command2());
  QCOMPARE(spoken(u"Text13"), u"Riga 1, ALTEZZA, risultato");
  QCOMPARE(spoken(u"Text22"), u"Riga 2, AREA, risultato");
  QVERIFY(eventsOf(&window->Text(22), QAccessible::NameChanged) >= 2);
  click(&window->Command1());
  QCOMPARE(spoken(u"Text13"), u"Riga 1, risultato");
  QCOMPARE(spoken(u"Text2"), u"Prima grandezza nota, valore");
}

// The five options are one group (a form: see accessibility.cpp), labelled by the instruction
// beside them, which no description repeats; each option is named by its question, and its
// parent is the group.
void TestAccessibility::optionsAreOneGroup() {
  QAccessibleInterface *windowAccessible = accessible(window.get());
  QAccessibleInterface *group = nullptr;
  for (int i = 0; i < windowAccessible->childCount(); ++i) {
    QAccessibleInterface *child = windowAccessible->child(i);
    QVERIFY(child);
    QCOMPARE(windowAccessible->indexOfChild(child), i);
    QVERIFY2(child->role() != QAccessible::RadioButton, "an option outside the group");
    if (child->role() == QAccessible::Form)
      group = child;
  }
  QVERIFY(group);
  QCOMPARE(group->text(QAccessible::Name), u"Grandezze note");
  QCOMPARE(group->relations(QAccessible::Label).value(0).first->object(), control(u"Label7"));
  QCOMPARE(group->text(QAccessible::Description), QString());
  QCOMPARE(group->parent(), windowAccessible);
  QCOMPARE(group->childCount(), 5);
  const QStringList questions = {"Conosci Base (b) e Altezza (h) ?", "Conosci Area (A) e Base (b) ?",
                                 "Conosci Area (A) e Altezza (h) ?", "Conosci Perimetro (p) e Base (b) ?",
                                 "Conosci Perimetro (p) e Altezza (h) ?"};
  for (int i = 0; i < 5; ++i) {
    QAccessibleInterface *option = group->child(i);
    QCOMPARE(option->object(), &window->Option(i + 1));
    QCOMPARE(option->role(), QAccessible::RadioButton);
    QCOMPARE(option->text(QAccessible::Name), questions[i]);
    QCOMPARE(option->text(QAccessible::Description), QStringLiteral("%1 di 5").arg(i + 1));
    QCOMPARE(option->parent(), group);
    QCOMPARE(group->indexOfChild(option), i);
    QVERIFY(option->state().checkable);
    QVERIFY(!option->state().checked);
    QVERIFY(group->rect().contains(option->rect()));
  }
  click(&window->Option(2));
  QVERIFY(group->child(1)->state().checked);
  QCOMPARE(group->focusChild(), group->child(1));
  QCOMPARE(windowAccessible->childAt(group->child(1)->rect().center().x(), group->child(1)->rect().center().y()),
           group);
}

// A reader's action on an option chooses it as a click does.
void TestAccessibility::optionActionChoosesIt() {
  QAccessibleInterface *option = accessible(&window->Option(3));
  QAccessibleActionInterface *actions = option->actionInterface();
  QVERIFY(actions);
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
  QVERIFY(window->Option(3).isChecked());
  QCOMPARE(window->Text(1).text(), u"Area (A) =");
  QCOMPARE(window->Text(3).text(), u"Altezza (h) =");
}

void TestAccessibility::figureIsDescribed() {
  QAccessibleInterface *figure = accessible(control(u"Shape1"));
  QCOMPARE(figure->role(), QAccessible::Graphic);
  QCOMPARE(figure->text(QAccessible::Name), u"Figura");
  QVERIFY(figure->text(QAccessible::Description).contains(u"rettangolo"));
  QCOMPARE(accessible(control(u"Line2"))->role(), QAccessible::Graphic);
  QCOMPARE(accessible(control(u"Line2"))->text(QAccessible::Name), u"base b, in rosso");
}

// After CALCOLA the focus stays on the button; the results are said once, through the window's
// notice, and stay on no control: CALCOLA keeps its own description.
void TestAccessibility::resultsToldOnceThroughTheNotice() {
  const QString own = spoken(u"Command2", QAccessible::Description);
  QCOMPARE(own, u"Calcola le due grandezze mancanti");
  calculateByKeyboard(QStringLiteral("3"), QStringLiteral("4"));
  QWidget *calcola = &window->Command2();
  QCOMPARE(QApplication::focusWidget(), calcola);
  QCOMPARE(announced(), QStringList{u"AREA = 12, PERIMETRO = 14"_s});
  QCOMPARE(spoken(u"Command2", QAccessible::Description), own);
  QCOMPARE(eventsOf(calcola, QAccessible::DescriptionChanged), 0);
  QCOMPARE(accessible(calcola)->text(QAccessible::Name), u"CALCOLA");
  // A wrong value afterwards: the old results are not heard again.
  seenEvents.clear();
  const auto seen = fixture::answerNextMessage();
  window->Text(4).clear();
  calcola->setFocus(Qt::TabFocusReason);
  QTest::keyClick(calcola, Qt::Key_Space);
  QVERIFY(seen->shown);
  QCOMPARE(spoken(u"Command2", QAccessible::Description), own);
  QVERIFY(!announced().contains(u"AREA = 12, PERIMETRO = 14"_s));
}

// The message box is heard as an alert; the reader is not told the message again, neither at
// once nor when the focus comes back to CALCOLA.
void TestAccessibility::wrongValuesHeardOnceAsTheAlert() {
  const auto seen = fixture::answerNextMessage();
  calculateByKeyboard(QStringLiteral("0"), QStringLiteral("4"));
  QVERIFY(seen->shown);
  QCOMPARE(window->Text(22).text(), u"Impossibile: valori errati.");
  QCOMPARE(announced(), QStringList());
  QCOMPARE(spoken(u"Command2", QAccessible::Description), u"Calcola le due grandezze mancanti");
}

void TestAccessibility::azzeraToldOnce() {
  QCOMPARE(spoken(u"Command1"), u"AZZERA");
  calculateByKeyboard(QStringLiteral("3"), QStringLiteral("4"));
  seenEvents.clear();
  window->Command1().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&window->Command1(), Qt::Key_Space);
  QCOMPARE(announced(), QStringList{u"Caselle svuotate"_s});
  QCOMPARE(spoken(u"Command1", QAccessible::Description), u"Svuota tutte le caselle");
  QCOMPARE(spoken(u"Command2", QAccessible::Description), u"Calcola le due grandezze mancanti");
}

// AZZERA empties the captions that record the choice; the option stays selected on screen, but a
// reader hears it as not chosen until it is chosen again.
void TestAccessibility::choiceClearedByAzzera() {
  auto &option = window->Option(2);
  click(&option);
  QVERIFY(accessible(&option)->state().checked);
  seenEvents.clear();
  click(&window->Command1());
  QVERIFY(option.isChecked());
  QVERIFY(!accessible(&option)->state().checked);
  QCOMPARE(eventsOf(&option, QAccessible::StateChanged), 1);
  click(&option);
  QCOMPARE(window->Text(1).text(), u"Area (A) =");
  QVERIFY(accessible(&option)->state().checked);
  QCOMPARE(eventsOf(&option, QAccessible::StateChanged), 2);
  // Another option chosen after AZZERA: the toolkit tells its change, the cleared one reads as not
  // chosen either way.
  click(&window->Command1());
  click(&window->Option(4));
  QVERIFY(accessible(&window->Option(4))->state().checked);
  QVERIFY(!accessible(&option)->state().checked);
}

// CALCOLA with values but no question chosen changes nothing on screen; the reader hears why.
void TestAccessibility::noQuestionChosenTold() {
  const QStringList before = fixture::boxTexts(*window);
  type(&window->Text(2), QStringLiteral("3"));
  type(&window->Text(4), QStringLiteral("4"));
  window->Command2().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&window->Command2(), Qt::Key_Space);
  QCOMPARE(announced(), QStringList{u"Scegli prima una domanda"_s});
  QStringList after = fixture::boxTexts(*window);
  after[fixture::box(2)].clear();
  after[fixture::box(4)].clear();
  QCOMPARE(after, before);
}

// Where Qt's UI Automation bridge is the reader's (Windows, Qt before 6.8), the words go as a
// value change carrying text, from the control with the focus: the bridge raises that as a
// notification. The route is forced here, so that it is checked on every platform.
void TestAccessibility::windowsRouteSendsTheWordsAsText() {
  if (runtime::announcementRoute(u"windows") != runtime::AnnouncementRoute::TextValueChange)
    QSKIP("this Qt announces on Windows with its announcement event");
  window->Command2().setFocus(Qt::TabFocusReason);
  seenEvents.clear();
  runtime::tellAssistiveTechnology(*window, u"AREA = 12, PERIMETRO = 14", runtime::AnnouncementRoute::TextValueChange);
  QCOMPARE(seenEvents.size(), 1);
  QCOMPARE(seenEvents[0].type, QAccessible::ValueChanged);
  QCOMPARE(seenEvents[0].object, &window->Command2());
  QCOMPARE(seenEvents[0].words, u"AREA = 12, PERIMETRO = 14");
  QCOMPARE(announced(), QStringList());
}

void TestAccessibility::routeByPlatform() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  for (const char *platform : {"xcb", "wayland", "windows"})
    QCOMPARE(runtime::announcementRoute(QString::fromLatin1(platform)), runtime::AnnouncementRoute::AnnouncementEvent);
#else
  QCOMPARE(runtime::announcementRoute(u"xcb"), runtime::AnnouncementRoute::NoticeShown);
  QCOMPARE(runtime::announcementRoute(u"wayland"), runtime::AnnouncementRoute::NoticeShown);
  QCOMPARE(runtime::announcementRoute(u"windows"), runtime::AnnouncementRoute::TextValueChange);
#endif
}

// The group of questions is labelled by the instruction beside it: a reader says the instruction
// as the focus enters the questions (Orca speaks a new ancestor's label), not at every option.
void TestAccessibility::questionsLabelledByTheInstruction() {
  QAccessibleInterface *group = accessible(&window->Option(1))->parent();
  QCOMPARE(group->role(), QAccessible::Form);
  const auto labels = group->relations(QAccessible::Label);
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels[0].first->object(), control(u"Label7"));
  QCOMPARE(labels[0].first->text(QAccessible::Name), u"Scegli l'opzione Deselezionando e Selezionando");
  QCOMPARE(group->text(QAccessible::Name), u"Grandezze note");
  QCOMPARE(accessible(&window->Option(1))->relations(QAccessible::Label).size(), 0); // said once, by its name
}

// A button's click is handled by the window, but the button controls no other object: a reader
// asking what the focused button controls gets nothing, not the whole window.
void TestAccessibility::buttonsControlNoOtherObject() {
  const QList<QAbstractButton *> buttons = {&window->Command1(), &window->Command2(), &window->Option(1),
                                            &window->Option(5)};
  for (QAbstractButton *button : buttons) {
    const auto relations = accessible(button)->relations();
    for (const auto &relation : relations)
      QVERIFY2(!(relation.second & (QAccessible::Controlled | QAccessible::Controller)),
               qPrintable(button->objectName()));
  }
}

// A box's text feeds its row's names; that is no relation a listener can use.
void TestAccessibility::boxesControlNoOtherObject() {
  for (int number : {1, 2, 3, 5, 13, 14}) {
    const auto relations = accessible(&window->Text(number))->relations();
    for (const auto &relation : relations)
      QVERIFY2(!(relation.second & (QAccessible::Controlled | QAccessible::Controller)),
               qPrintable(QString::number(number)));
  }
}

// clang-format off
void TestAccessibility::boxTextItems_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("boundary"); // QAccessible::TextBoundaryType
  QTest::addColumn<QStringList>("beforeAtAfter");
  QTest::addColumn<QList<int>>("atStartEnd");
  const int c = QAccessible::CharBoundary, w = QAccessible::WordBoundary, l = QAccessible::LineBoundary;
  QTest::newRow("word at the end of 12") << "12" << 2 << w << QStringList{"", "12", ""} << QList<int>{0, 2};
  QTest::newRow("word -1 of 12") << "12" << -1 << w << QStringList{"", "12", ""} << QList<int>{0, 2};
  QTest::newRow("char at the end of 12") << "12" << 2 << c << QStringList{"2", "", ""} << QList<int>{2, 2};
  QTest::newRow("char 0 of 12") << "12" << 0 << c << QStringList{"", "1", "2"} << QList<int>{0, 1};
  QTest::newRow("12,5 is one word") << "12,5" << 3 << w << QStringList{"", "12,5", ""} << QList<int>{0, 4};
  QTest::newRow("12,5 at its end") << "12,5" << 4 << w << QStringList{"", "12,5", ""} << QList<int>{0, 4};
  QTest::newRow("one character") << "/" << 0 << c << QStringList{"", "/", ""} << QList<int>{0, 1};
  QTest::newRow("one character, word at end") << "=" << 1 << w << QStringList{"", "=", ""} << QList<int>{0, 1};
  QTest::newRow("*( by character") << "*(" << 1 << c << QStringList{"*", "(", ""} << QList<int>{1, 2};
  QTest::newRow("*( as a word") << "*(" << 2 << w << QStringList{"", "*(", ""} << QList<int>{0, 2};
  QTest::newRow("blank at the end") << "AREA = " << 7 << w << QStringList{"AREA", " = ", ""} << QList<int>{4, 7};
  QTest::newRow("word between marks") << "b * h  = " << 4 << w << QStringList{" * ", "h", "  = "} << QList<int>{4, 5};
  QTest::newRow("the line") << "P/2-b  = " << 9 << l << QStringList{"", "P/2-b  = ", ""} << QList<int>{0, 9};
  QTest::newRow("empty") << "" << 0 << w << QStringList{"", "", ""} << QList<int>{0, 0};
}
// clang-format on

QString itemOf(QAccessibleTextInterface *text, int offset, QAccessible::TextBoundaryType boundary, int place,
               int *start, int *end) {
  if (place < 0)
    return text->textBeforeOffset(offset, boundary, start, end);
  if (place > 0)
    return text->textAfterOffset(offset, boundary, start, end);
  return text->textAtOffset(offset, boundary, start, end);
}

// The text items of a box as a reader asks for them, the end of the text included.
void TestAccessibility::boxTextItems() {
  QFETCH(QString, text);
  QFETCH(int, offset);
  QFETCH(int, boundary);
  QFETCH(QStringList, beforeAtAfter);
  QFETCH(QList<int>, atStartEnd);
  window->Text(8).showText(text);
  QAccessibleTextInterface *boxText = accessible(&window->Text(8))->textInterface();
  QVERIFY(boxText);
  const auto type = QAccessible::TextBoundaryType(boundary);
  int start = -3, end = -3;
  QCOMPARE(itemOf(boxText, offset, type, -1, &start, &end), beforeAtAfter[0]);
  QCOMPARE(itemOf(boxText, offset, type, 1, &start, &end), beforeAtAfter[2]);
  QCOMPARE(itemOf(boxText, offset, type, 0, &start, &end), beforeAtAfter[1]);
  QCOMPARE((QList<int>{start, end}), atStartEnd);
}

void TestAccessibility::boxTextItemsEverywhere_data() {
  QTest::addColumn<QString>("text");
  for (const char *text : {"", "3", "/", "12", "12 ", "12,5", "*(", ")=", "AREA = ", "2 *(b + h)  = ",
                           "3,333333333333333", "Impossibile: valori errati.", "a b. C d? "})
    QTest::newRow(text) << QString::fromUtf8(text);
  QTest::newRow("long") << QString(32767, u'9');
}

// Every request at every offset, for every kind of item, answers (the test runs under QtTest's
// watchdog: a request that loops fails it) with an item of the text that holds its offset and
// meets its neighbours; the slowest request is printed.
void TestAccessibility::boxTextItemsEverywhere() {
  QFETCH(QString, text);
  window->Text(6).showText(text);
  QAccessibleTextInterface *boxText = accessible(&window->Text(6))->textInterface();
  const int length = int(text.size());
  const bool everyOffset = length < 100;
  qint64 slowest = 0;
  QElapsedTimer clock;
  for (int boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                       QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
    const auto type = QAccessible::TextBoundaryType(boundary);
    for (int offset = -2; offset <= length + 1; ++offset) {
      if (!everyOffset && offset > 2 && offset < length - 2)
        continue;
      int start[3], end[3];
      QString item[3];
      for (int place = -1; place <= 1; ++place) {
        clock.start();
        item[place + 1] = itemOf(boxText, offset, type, place, &start[place + 1], &end[place + 1]);
        slowest = std::max(slowest, clock.nsecsElapsed());
      }
      const QString where = QStringLiteral("boundary %1 offset %2").arg(boundary).arg(offset);
      if (offset < -2 || offset > length || offset == -3) {
        for (int place = 0; place < 3; ++place)
          QVERIFY2(item[place].isEmpty() && start[place] == -1 && end[place] == -1, qPrintable(where));
        continue;
      }
      const int at = offset == -1 ? length : offset == -2 ? boxText->cursorPosition() : offset;
      for (int place = 0; place < 3; ++place) {
        QVERIFY2(0 <= start[place] && start[place] <= end[place] && end[place] <= length, qPrintable(where));
        QCOMPARE(item[place], text.mid(start[place], end[place] - start[place]));
      }
      // The item at the offset holds it (at the end: the last item, or the empty character).
      QVERIFY2(start[1] <= at && (at < end[1] || at == length), qPrintable(where));
      if (length > 0 && type != QAccessible::CharBoundary && type != QAccessible::NoBoundary)
        QVERIFY2(!item[1].isEmpty(), qPrintable(where));
      // The item before ends where it starts, the item after starts where it ends.
      if (!item[0].isEmpty())
        QVERIFY2(end[0] == start[1] || (item[1].isEmpty() && end[0] == at), qPrintable(where));
      if (!item[2].isEmpty())
        QVERIFY2(start[2] == end[1], qPrintable(where));
    }
  }
  qInfo("slowest request: %.3f ms", double(slowest) / 1e6);
}

// Tab into a filled box selects its text, on screen as before; a reader is not told that
// selection (Qt tells it before the focus, and Orca said the text twice), but is told one the user
// makes.
void TestAccessibility::selectionOfTheFocusNotTold() {
  window->Text(4).showText(QStringLiteral("12"));
  QAccessibleTextInterface *boxText = accessible(&window->Text(4))->textInterface();
  window->Text(2).setFocus(Qt::TabFocusReason);
  QTest::keyClick(&window->Text(2), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &window->Text(4));
  QCOMPARE(window->Text(4).selectedText(), u"12");
  QCOMPARE(boxText->selectionCount(), 0);
  QTest::keyClick(&window->Text(4), Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(window->Text(4).selectedText(), u"1");
  QCOMPARE(boxText->selectionCount(), 1);
  int start = -1, end = -1;
  boxText->selection(0, &start, &end);
  QCOMPARE((QList<int>{start, end}), (QList<int>{0, 1}));
}

void TestAccessibility::oneAttributeRunInItalian_data() {
  QTest::addColumn<QString>("text");
  for (const char *text : {"", "3", "12,5", "AREA = "})
    QTest::newRow(text) << QString::fromUtf8(text);
}

// One run of attributes over the whole text, wherever it is asked, carrying the language.
void TestAccessibility::oneAttributeRunInItalian() {
  QFETCH(QString, text);
  window->Text(13).showText(text);
  QAccessibleTextInterface *boxText = accessible(&window->Text(13))->textInterface();
  for (int offset = 0; offset <= text.size(); ++offset) {
    int start = -3, end = -3;
    const QString attributes = boxText->attributes(offset, &start, &end);
    QVERIFY(attributes.split(u';', Qt::SkipEmptyParts).contains(u"language:it"));
    QCOMPARE(start, 0);
    QCOMPARE(end, int(text.size()));
  }
}

// A label is a text a reader can read, its caption one run in Italian: the reader picks its voice
// by that language.
void TestAccessibility::labelsReadAsItalianText() {
  const auto labels = window->findChildren<QLabel *>();
  QCOMPARE(labels.size(), 11);
  for (QLabel *label : labels) {
    QAccessibleInterface *read = accessible(label);
    QAccessibleTextInterface *text = read->textInterface();
    QVERIFY2(text, qPrintable(label->objectName()));
    QCOMPARE(read->text(QAccessible::Name), label->text());
    QCOMPARE(text->text(0, text->characterCount()), label->text());
    int start = -3, end = -3;
    QCOMPARE(text->attributes(text->characterCount(), &start, &end), u"language:it;");
    QCOMPARE((QList<int>{start, end}), (QList<int>{0, int(label->text().size())}));
    QCOMPARE(text->textAtOffset(-1, QAccessible::WordBoundary, &start, &end).isEmpty(), label->text().isEmpty());
  }
}

// clang-format off
void TestAccessibility::operatorCellsSpokenAsWords_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("name");
  QTest::newRow("per") << "Text8" << "*" << "Riga 1, operazione, per";
  QTest::newRow("diviso") << "Text8" << "/" << "Riga 1, operazione, diviso";
  QTest::newRow("meno") << "Text10" << "-" << "Riga 1, seconda operazione, meno";
  QTest::newRow("più") << "Text19" << "+" << "Riga 2, seconda operazione, più";
  QTest::newRow("uguale") << "Text12" << "=" << "Riga 1, uguale";
  QTest::newRow("parentesi aperta") << "Text17" << "*(" << "Riga 2, operazione, per parentesi aperta";
  QTest::newRow("parentesi chiusa") << "Text21" << ")=" << "Riga 2, uguale, parentesi chiusa uguale";
  QTest::newRow("a number") << "Text9" << "4" << "Riga 1, secondo valore";
  QTest::newRow("empty") << "Text8" << "" << "Riga 1, operazione";
}
// clang-format on

// An operator cell says its operator in words in its name, and the name changes with the text;
// the text shown is the symbol.
void TestAccessibility::operatorCellsSpokenAsWords() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(QString, name);
  runtime::TextBox *cell = &window->resolve<runtime::TextBox>(box);
  QAccessibleInterface *cellAccessible = accessible(cell);
  cell->showText(text);
  QCOMPARE(cellAccessible->text(QAccessible::Name), name);
  QCOMPARE(cellAccessible->text(QAccessible::Value), text);
  QCOMPARE(cell->text(), text);
  if (!runtime::operatorWords(text).isEmpty())
    QVERIFY(eventsOf(cell, QAccessible::NameChanged) >= 1);
}

AP_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
