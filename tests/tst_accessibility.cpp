// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the window, through Qt's accessibility layer (which the AT-SPI
// bridge serves to Orca), with an update handler catching the events it would be sent. Run in a
// session with the accessibility bus (scripts/a11y-session), so that the bridge is active.
#include "gui_fixture.h"

#include "accessibility.h"
#include "accessible_text.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>

using namespace Qt::StringLiterals;
using fixture::click;
using fixture::type;

namespace {
struct SeenEvent {
  QObject *object;
  QAccessible::Event type;
  QAccessible::Role role;
  QString words;  // a shown object's name (a notice's text as written), or a value change's text
  QString spoken; // a shown notice's words as spoken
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
    seenEvents.append({event->object(), event->type(), QAccessible::NoRole, {}, {}});
    return;
  }
  QAccessibleInterface *source = event->accessibleInterface();
  QString words, spoken;
  if (event->type() == QAccessible::ObjectShow && source)
    words = source->text(QAccessible::Name);
  if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification) {
    spoken = source->text(QAccessible::Description);
    QAccessibleTextInterface *written = source->childCount() == 1 ? source->child(0)->textInterface() : nullptr;
    words = written ? written->text(0, written->characterCount()) : QStringLiteral("(no text)");
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement)
    words = spoken = static_cast<QAccessibleAnnouncementEvent *>(event)->message(); // one text for both
#endif
  if (event->type() == QAccessible::ValueChanged) {
    const QVariant value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    words = value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("(not a text)");
  }
  seenEvents.append({event->object(), event->type(), source ? source->role() : QAccessible::NoRole, words, spoken});
}

// The words announced, in order, as written (for braille) or as spoken: through the window's
// notice (shown notifications) or, on Qt 6.8 and later, as announcement events.
QStringList announced(QString SeenEvent::*form = &SeenEvent::words) {
  QStringList words;
  for (const SeenEvent &seen : seenEvents)
    if ((seen.type == QAccessible::ObjectShow && seen.role == QAccessible::Notification) ||
        seen.type == announcementEvent)
      words << seen.*form;
  return words;
}

QAccessibleInterface *accessible(QObject *object) { return QAccessible::queryAccessibleInterface(object); }

// While it lives, the process may map at most 1 GiB more than it has mapped (a request that asks
// for gigabytes then fails as on a machine without them, instead of being granted untouched pages).
class AddressSpaceHeadroom {
public:
  AddressSpaceHeadroom() {
    getrlimit(RLIMIT_AS, &before_);
    QFile statm(QStringLiteral("/proc/self/statm")); // its first field: the pages mapped
    const rlim_t mapped = statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ').value(0).toULongLong() : 0;
    rlimit limited = before_;
    limited.rlim_cur = std::min<rlim_t>(before_.rlim_cur, mapped * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30));
    active_ = mapped > 0 && setrlimit(RLIMIT_AS, &limited) == 0;
  }
  ~AddressSpaceHeadroom() { setrlimit(RLIMIT_AS, &before_); }
  bool active() const { return active_; }

private:
  rlimit before_{};
  bool active_ = false;
};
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
  void cleanupTestCase() {
    if (reader)
      QDBusConnection::disconnectFromBus(reader->name());
  }

  void speaksItalian();
  void boxesNamedForWhatTheyHold_data();
  void boxesNamedForWhatTheyHold();
  void rowNamesFollowTheirTitles();
  void optionsAreOneGroup();
  void optionActionChoosesIt();
  void figureIsDescribed();
  void resultsToldOnceThroughTheNotice();
  void noticeShowsTheWordsAsWritten();
  void numbersSpokenAsWritten_data();
  void numbersSpokenAsWritten();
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
  void hostileRequests_data();
  void hostileRequests();
  void readerEditsUndoneAsTyping();
  void charactersStandWhereTheCaretDoes_data();
  void charactersStandWhereTheCaretDoes();
  void everyCharacterOfAFullBox();
  void nothingPassesTheMessageBox();
  void requestsOverTheBus_data();
  void requestsOverTheBus();
  void pressOverTheBusUnderTheMessageBox();
  void cutOverTheBusUnderTheMessageBox();
  void charactersOverTheBusAsCodePoints();
  void interfacesAButtonHasNotRefused_data();
  void interfacesAButtonHasNotRefused();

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

  // A request sent over the accessibility bus, as a screen reader sends it, from a connection of
  // its own to the program's bridge; the answer, once it has come, and how long it took.
  QDBusMessage overTheBus(QObject *control, const QString &interface, const QString &method, const QVariantList &args,
                          qint64 *took = nullptr) {
    if (!reader) {
      const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
          QDBusMessage::createMethodCall(u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s));
      reader = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address.value(), u"reader"_s));
    }
    // The bridge's connection, by the name Qt gives it, and Qt's path for an object.
    const QString bridge = QDBusConnection(u"a11y"_s).baseService();
    const QString path = u"/org/a11y/atspi/accessible/"_s + QString::number(QAccessible::uniqueId(accessible(control)));
    QDBusMessage message = QDBusMessage::createMethodCall(
        bridge, path, interface.contains(u'.') ? interface : u"org.a11y.atspi."_s + interface, method);
    message.setArguments(args);
    QElapsedTimer clock;
    clock.start();
    QDBusPendingCallWatcher pending(reader->asyncCall(message, 20000));
    QEventLoop answered; // events go on meanwhile, as the program's own loop runs them
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &answered, &QEventLoop::quit);
    if (!pending.isFinished())
      answered.exec();
    if (took)
      *took = clock.elapsed();
    return pending.reply();
  }
  std::unique_ptr<QDBusConnection> reader;

  // CALCOLA pressed by keyboard, the values wrong: while its message box is open, reach runs, then
  // the toolkit's presses (100 ms) end and the boxes open are counted; the boxes' texts then.
  struct UnderTheBox {
    int answered = 0;
    int boxesOpen = 0;
    QStringList texts;
  };
  UnderTheBox underTheMessageBox(const std::function<void()> &reach) {
    UnderTheBox seen;
    const auto answer = fixture::answerNextMessage([&] {
      reach();
      QTest::qWait(300);
      for (QWidget *top : QApplication::topLevelWidgets())
        seen.boxesOpen += qobject_cast<QMessageBox *>(top) && top->isVisible();
      seen.texts = fixture::boxTexts(*window);
    });
    window->Command2().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window->Command2(), Qt::Key_Space);
    QTest::qWait(300);
    seen.answered = answer->answered;
    return seen;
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

// A long decimal: the notice says it digit by digit, as espeak-ng's Italian voice then says it
// right, and holds it as written for a braille display. Orca speaks a nameless notification's
// description and builds its braille flash from the texts of its labels that have no name.
void TestAccessibility::noticeShowsTheWordsAsWritten() {
  if (runtime::announcementRoute() != runtime::AnnouncementRoute::NoticeShown)
    QSKIP("this Qt announces with its announcement event: no notice");
  click(&window->Option(2));
  type(&window->Text(2), QStringLiteral("10"));
  type(&window->Text(4), QStringLiteral("3"));
  window->Command2().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&window->Command2(), Qt::Key_Space);
  const QString written = u"ALTEZZA = 3,33333333333333, PERIMETRO = 12,6666666666667"_s;
  QCOMPARE(window->Text(13).text() + window->Text(22).text(), u"3,3333333333333312,6666666666667");
  QCOMPARE(announced(), QStringList{written});
  QCOMPARE(announced(&SeenEvent::spoken),
           QStringList{u"ALTEZZA = 3,3 3 3 3 3 3 3 3 3 3 3 3 3 3, PERIMETRO = 12,6 6 6 6 6 6 6 6 6 6 6 6 7"_s});
  QAccessibleInterface *notice = accessible(window.get())->child(accessible(window.get())->childCount() - 1);
  QCOMPARE(notice->role(), QAccessible::Notification);
  QCOMPARE(notice->text(QAccessible::Name), QString());
  QVERIFY(!notice->state().invisible);
  QCOMPARE(notice->childCount(), 1);
  QAccessibleInterface *text = notice->child(0);
  QCOMPARE(text->role(), QAccessible::StaticText);
  QCOMPARE(text->parent(), notice);
  QCOMPARE(notice->indexOfChild(text), 0);
  QCOMPARE(text->text(QAccessible::Name), QString());
  QVERIFY(!text->state().invisible);
  QVERIFY(text->relations().isEmpty());
  QCOMPARE(text->textInterface()->text(0, text->textInterface()->characterCount()), written);
}

// What the voice is given: each number so that espeak-ng's Italian voice says it as written
// (measured with espeak-ng -v it -x).
// clang-format off
void TestAccessibility::numbersSpokenAsWritten_data() {
  QTest::addColumn<QString>("written");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("whole numbers") << "AREA = 12, PERIMETRO = 14" << "AREA = 12, PERIMETRO = 14";
  QTest::newRow("no number") << "Caselle svuotate" << "Caselle svuotate";
  QTest::newRow("two decimals") << "BASE = 3,25" << "BASE = 3,25";
  QTest::newRow("three decimals") << "BASE = 1,005" << "BASE = 1,0 0 5";
  QTest::newRow("fifteen digits") << "AREA = 1,23456789012345" << "AREA = 1,2 3 4 5 6 7 8 9 0 1 2 3 4 5";
  QTest::newRow("negative") << "ALTEZZA = -3,5, AREA = -30" << "ALTEZZA = -3,5, AREA = -30";
  QTest::newRow("12 whole digits") << "AREA = 123456789012" << "AREA = 123456789012";
  QTest::newRow("15 whole digits") << "AREA = 123456789012345" << "AREA = 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5";
  QTest::newRow("exponent") << "AREA = 1,21932631112635E+17"
                            << "AREA = 1,2 1 9 3 2 6 3 1 1 1 2 6 3 5 per 10 alla 17";
  QTest::newRow("negative exponent") << "AREA = 1,2345E-08" << "AREA = 1,2 3 4 5 per 10 alla meno 8";
  QTest::newRow("whole with exponent") << "AREA = 1E+15" << "AREA = 1 per 10 alla 15";
}
// clang-format on

void TestAccessibility::numbersSpokenAsWritten() {
  QFETCH(QString, written);
  QFETCH(QString, spoken);
  QCOMPARE(runtime::spokenForm(written), spoken);
}

// The message box is heard as an alert; the reader is not told the message again, neither at
// once nor when the focus comes back to CALCOLA. On Windows with Qt before 6.8, where the reader
// is told the message after the box, the box keeps its title as its name.
void TestAccessibility::wrongValuesHeardOnceAsTheAlert() {
  QString name;
  QAccessible::Role role = QAccessible::NoRole;
  const auto seen = fixture::answerNextMessage([&] {
    QAccessibleInterface *box = accessible(QApplication::activeModalWidget());
    name = box->text(QAccessible::Name);
    role = box->role();
  });
  calculateByKeyboard(QStringLiteral("0"), QStringLiteral("4"));
  QVERIFY(seen->shown);
  // Named by its message, which Orca then puts on the braille line beside the alert's role.
  QCOMPARE(role, QAccessible::AlertMessage);
  if (runtime::announcementRoute() == runtime::AnnouncementRoute::TextValueChange)
    QCOMPARE(name, seen->title);
  else
    QCOMPARE(name, u"Impossibile: valori errati.");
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

// A reader's request that could freeze the window answers within this; a real one takes well
// under a millisecond or, the first request after a change of a full box, a few tens.
constexpr qint64 FreezeBoundMs = 2000;

// clang-format off
void TestAccessibility::hostileRequests_data() {
  QTest::addColumn<bool>("full");     // the box holds 32,767 nines, else "12345", the caret at its end
  QTest::addColumn<QString>("verb");
  QTest::addColumn<int>("start");     // the offset, or where the range starts
  QTest::addColumn<int>("end");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("after"); // the box's text afterwards ("=" as it was)
  QTest::addColumn<int>("cursor");    // the caret afterwards (-1 where it was)
  const QString same = QStringLiteral("=");
  const QString nul(QChar(0));
  for (const int offset : {-2, 6, 10, INT_MAX, INT_MIN})
    QTest::newRow(qPrintable(QStringLiteral("insert at %1").arg(offset))) << false << "insert" << offset << 0 << "X" << same << -1;
  QTest::newRow("insert at -1 (the end)") << false << "insert" << -1 << 0 << "X" << "12345X" << 6;
  QTest::newRow("insert at 0") << false << "insert" << 0 << 0 << "X" << "X12345" << 1;
  QTest::newRow("insert at the length") << false << "insert" << 5 << 0 << "X" << "12345X" << 6;
  QTest::newRow("insert lines") << false << "insert" << 2 << 0 << "a\nb" << "12a345" << 3;
  QTest::newRow("insert NUL") << false << "insert" << 2 << 0 << nul + "9" + nul << "129345" << 3;
  QTest::newRow("insert 40,000") << false << "insert" << 0 << 0 << QString(40000, u'8') << QString(32762, u'8') + "12345" << 32762;
  QTest::newRow("insert into a full box") << true << "insert" << 0 << 0 << "X" << same << 0;
  QTest::newRow("insert at INT_MAX, full") << true << "insert" << INT_MAX << 0 << "X" << same << -1;
  QTest::newRow("delete -3 to 0") << false << "delete" << -3 << 0 << "" << same << -1;
  QTest::newRow("delete 1 to 3") << false << "delete" << 1 << 3 << "" << "145" << 1;
  QTest::newRow("delete 3 to 1") << false << "delete" << 3 << 1 << "" << same << -1;
  QTest::newRow("delete 0 to the length") << false << "delete" << 0 << 5 << "" << "" << 0;
  QTest::newRow("delete 0 to -1 (the end)") << false << "delete" << 0 << -1 << "" << "" << 0;
  QTest::newRow("delete 0 to 6") << false << "delete" << 0 << 6 << "" << same << -1;
  QTest::newRow("delete 0 to INT_MAX") << false << "delete" << 0 << INT_MAX << "" << same << -1;
  QTest::newRow("delete INT_MIN to INT_MAX") << false << "delete" << INT_MIN << INT_MAX << "" << same << -1;
  QTest::newRow("delete nothing") << false << "delete" << 5 << 5 << "" << same << 5;
  QTest::newRow("delete all of a full box") << true << "delete" << 0 << -1 << "" << "" << 0;
  QTest::newRow("delete INT_MAX, full") << true << "delete" << 0 << INT_MAX << "" << same << -1;
  QTest::newRow("replace all") << false << "replace" << 0 << 5 << "7" << "7" << 1;
  QTest::newRow("replace to INT_MAX") << false << "replace" << 0 << INT_MAX << "7" << same << -1;
  QTest::newRow("replace, a line and more") << false << "replace" << 1 << 4 << "6\r\n7" << "165" << 2;
  QTest::newRow("replace all of a full box") << true << "replace" << 0 << 32767 << "3" << "3" << 1;
  QTest::newRow("set the value") << false << "value" << 0 << 0 << "1\n2" << "1" << 1;
  QTest::newRow("set the value, 40,000") << false << "value" << 0 << 0 << QString(40000, u'8') << QString(32767, u'8') << 32767;
  QTest::newRow("set the value, NUL") << false << "value" << 0 << 0 << "12" + nul + " 34" << "12 34" << 5;
  QTest::newRow("select 1 to 3") << false << "select" << 1 << 3 << "" << same << 3;
  QTest::newRow("select -3 to 2") << false << "select" << -3 << 2 << "" << same << -1;
  QTest::newRow("select 0 to INT_MAX") << false << "select" << 0 << INT_MAX << "" << same << -1;
  QTest::newRow("select all of a full box") << true << "select" << 0 << -1 << "" << same << 32767;
  QTest::newRow("caret to 2") << false << "caret" << 2 << 0 << "" << same << 2;
  QTest::newRow("caret to INT_MAX") << false << "caret" << INT_MAX << 0 << "" << same << -1;
  QTest::newRow("caret to -3") << false << "caret" << -3 << 0 << "" << same << -1;
  QTest::newRow("scroll to INT_MAX") << false << "scroll" << 0 << INT_MAX << "" << same << -1;
  QTest::newRow("scroll to 1, full") << true << "scroll" << 1 << 2 << "" << same << 1;
  QTest::newRow("text to INT_MAX") << false << "text" << 0 << INT_MAX << "" << same << -1;
  QTest::newRow("text -3 to 2") << false << "text" << -3 << 2 << "" << same << -1;
  QTest::newRow("text of a full box") << true << "text" << 0 << 32767 << QString(32767, u'9') << same << -1;
  QTest::newRow("rectangle at INT_MAX") << false << "rectangle" << INT_MAX << 0 << "" << same << -1;
  QTest::newRow("rectangle at -1") << false << "rectangle" << -1 << 0 << "" << same << -1;
  QTest::newRow("rectangle at the length") << false << "rectangle" << 5 << 0 << "" << same << -1;
  QTest::newRow("rectangle at the end, full") << true << "rectangle" << 32766 << 0 << "9" << same << -1;
}
// clang-format on

// Each verb of a reader's requests, at the offsets that can hurt (-1, 0, the length, beyond it,
// INT_MAX), on a short box and a full one: each answers at once and leaves the box as a user's
// own edit would, or, out of range, as it was. The slowest request is printed.
void TestAccessibility::hostileRequests() {
  QFETCH(bool, full);
  QFETCH(QString, verb);
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(QString, text);
  QFETCH(QString, after);
  QFETCH(int, cursor);
  runtime::TextBox &box = window->Text(2);
  click(&box);
  if (full) {
    QGuiApplication::clipboard()->setText(QString(32767, u'9'));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(&box, QStringLiteral("12345"));
  }
  const QString before = box.text();
  QCOMPARE(before.size(), full ? 32767 : 5);
  const int caretBefore = box.cursorPosition();
  QAccessibleInterface *reader = accessible(&box);
  QAccessibleTextInterface *read = reader->textInterface();
  QAccessibleEditableTextInterface *edit = reader->editableTextInterface();
  QVERIFY(read && edit);
  QElapsedTimer clock;
  clock.start();
  if (verb == u"insert") {
    edit->insertText(start, text);
  } else if (verb == u"delete") {
    edit->deleteText(start, end);
  } else if (verb == u"replace") {
    edit->replaceText(start, end, text);
  } else if (verb == u"value") {
    reader->setText(QAccessible::Value, text);
  } else if (verb == u"select") {
    read->setSelection(0, start, end);
  } else if (verb == u"caret") {
    read->setCursorPosition(start);
  } else if (verb == u"scroll") {
    read->scrollToSubstring(start, end);
  } else if (verb == u"text") {
    QCOMPARE(read->text(start, end), text);
  } else if (verb == u"rectangle") {
    const QRect rect = read->characterRect(start);
    QCOMPARE(rect.isEmpty(), text.isEmpty());
  } else {
    QFAIL("no such verb");
  }
  const qint64 took = clock.elapsed();
  qInfo("%s: %lld ms", QTest::currentDataTag(), took);
  QVERIFY2(took < FreezeBoundMs, qPrintable(QString::number(took)));
  QCOMPARE(box.text(), after == u"=" ? before : after);
  QCOMPARE(box.cursorPosition(), cursor == -1 ? caretBefore : cursor);
  QVERIFY(box.text().size() <= runtime::TextBox::MaxLength);
  // The box still takes typing where its caret is.
  const QString now = box.text();
  QTest::keyClick(&box, Qt::Key_End);
  QTest::keyClicks(&box, QStringLiteral("0"));
  QCOMPARE(box.text(), now.size() < runtime::TextBox::MaxLength ? now + u'0' : now);
}

// A reader's edit goes into the undo history as typing does; one longer than the history holds
// clears it, as a long paste does.
void TestAccessibility::readerEditsUndoneAsTyping() {
  runtime::TextBox &box = window->Text(4);
  fixture::type(&box, QStringLiteral("12"));
  QTest::keyClick(&box, Qt::Key_Home); // the typing ends: undo takes it back as one step
  QAccessibleEditableTextInterface *edit = accessible(&box)->editableTextInterface();
  edit->insertText(2, QStringLiteral(",5"));
  QCOMPARE(box.text(), u"12,5");
  QTest::keySequence(&box, QKeySequence::Undo);
  QCOMPARE(box.text(), u"12");
  edit->deleteText(0, 1);
  QCOMPARE(box.text(), u"2");
  QTest::keySequence(&box, QKeySequence::Undo);
  QCOMPARE(box.text(), u"12");
  edit->insertText(0, QString(runtime::TextBox::UndoLimit + 1, u'8'));
  QCOMPARE(box.text().size(), runtime::TextBox::UndoLimit + 3);
  QVERIFY(!box.isUndoAvailable());
  QVERIFY(box.isModified());
}

void TestAccessibility::charactersStandWhereTheCaretDoes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("rightToLeft");
  QTest::newRow("number") << "12,5" << false;
  QTest::newRow("working") << "2 *(b + h)  = " << false;
  QTest::newRow("pair") << "1\U0001D7D92" << false;
  QTest::newRow("Hebrew") << "\u05E9\u05DC\u05D5\u05DD" << true;
  QTest::newRow("long, scrolled") << QString(300, u'7') + QStringLiteral("1,5") << false;
}

// A character's rectangle starts where the caret stands before it (for right-to-left text: ends),
// in the box's row, the text scrolled as the box shows it.
void TestAccessibility::charactersStandWhereTheCaretDoes() {
  QFETCH(QString, text);
  QFETCH(bool, rightToLeft);
  runtime::TextBox &box = window->Text(2);
  click(&box);
  fixture::enterText(&box, text);
  QAccessibleTextInterface *read = accessible(&box)->textInterface();
  const QRect boxOnScreen(box.mapToGlobal(QPoint(0, 0)), box.size());
  for (int offset = int(text.size()) - 1; offset >= std::max(0, int(text.size()) - 12); --offset) {
    if (text.at(offset).isLowSurrogate())
      continue;
    box.setCursorPosition(offset);
    box.repaint(); // where the box scrolls its text
    const QRect caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = box.mapToGlobal(QPoint(caret.x() + caret.width() / 2, 0)).x();
    const QRect rect = read->characterRect(offset);
    const QString where =
        QStringLiteral("offset %1: %2 for the caret at %3")
            .arg(offset)
            .arg(QString::number(rect.left()) + u'-' + QString::number(rect.right()), QString::number(caretX));
    QVERIFY2(rect.width() > 0, qPrintable(where));
    QVERIFY2(std::abs((rightToLeft ? rect.right() + 1 : rect.left()) - caretX) <= 1, qPrintable(where));
    QVERIFY2(boxOnScreen.contains(QPoint(caretX, rect.center().y())), qPrintable(where));
  }
}

// Every character of a full box asked in turn, as AT-SPI's range extents ask: the first request
// lays the text out once, the others find their place in it; the time is printed.
void TestAccessibility::everyCharacterOfAFullBox() {
  runtime::TextBox &box = window->Text(2);
  box.showText(QString(runtime::TextBox::MaxLength, u'9'));
  QAccessibleTextInterface *read = accessible(&box)->textInterface();
  QElapsedTimer clock;
  clock.start();
  QRect range;
  for (int offset = 0; offset <= runtime::TextBox::MaxLength; ++offset)
    range |= read->characterRect(offset);
  const qint64 took = clock.elapsed();
  qInfo("the rectangles of 32,767 characters: %lld ms", took);
  QVERIFY2(took < FreezeBoundMs, qPrintable(QString::number(took)));
  const QRect first = read->characterRect(0);
  QVERIFY(first.width() > 0);
  QCOMPARE(range.left(), first.left());
  const qreal width = QFontMetricsF(box.font()).horizontalAdvance(box.text());
  QVERIFY2(std::abs(range.width() - width) <= 2, qPrintable(QStringLiteral("%1 for %2").arg(range.width()).arg(width)));
}

// While a message box is open, what a reader asks of the window's controls is refused, as a
// click there would be: a press of CALCOLA opens no second box, AZZERA empties nothing, no option
// is chosen, no box edited, the focus stays; a click that the toolkit ends after a press runs no
// handler either. The box's own OK is pressed by the reader.
void TestAccessibility::nothingPassesTheMessageBox() {
  click(&window->Option(1));
  type(&window->Text(2), QStringLiteral("3"));
  const auto press = [](QObject *control, const QString &action) {
    accessible(control)->actionInterface()->doAction(action);
  };
  const UnderTheBox seen = underTheMessageBox([&] {
    press(&window->Command2(), QAccessibleActionInterface::pressAction());
    press(&window->Command1(), QAccessibleActionInterface::pressAction());
    press(&window->Option(3), QAccessibleActionInterface::toggleAction());
    press(&window->Text(2), QAccessibleActionInterface::setFocusAction());
    accessible(&window->Text(2))->editableTextInterface()->insertText(0, QStringLiteral("9"));
    accessible(&window->Text(2))->setText(QAccessible::Value, QStringLiteral("8"));
    accessible(&window->Text(2))->textInterface()->setSelection(0, 0, 1);
    window->Command1().click(); // as the end of a press that started before the box
  });
  QCOMPARE(seen.answered, 1);
  QCOMPARE(seen.boxesOpen, 1);
  QCOMPARE(seen.texts[fixture::box(2)], u"3");
  QVERIFY(window->Option(1).isChecked());
  QCOMPARE(window->Text(1).text(), u"Base (b) =");
  QCOMPARE(window->Text(2).text(), u"3");
  QCOMPARE(window->Text(2).selectedText(), QString());
  QCOMPARE(window->Text(22).text(), u"Impossibile: valori errati.");
  QCOMPARE(window->focusWidget(), &window->Command2());
  // With the box closed the same requests go through.
  press(&window->Command1(), QAccessibleActionInterface::pressAction());
  QTRY_COMPARE(window->Text(22).text(), QString());
}

// clang-format off
void TestAccessibility::requestsOverTheBus_data() {
  QTest::addColumn<bool>("full"); // 32,767 nines, else "12345"
  QTest::addColumn<QString>("interface");
  QTest::addColumn<QString>("method");
  QTest::addColumn<QVariantList>("args");
  QTest::addColumn<QString>("after");       // "=": as it was
  QTest::addColumn<QString>("clipboard");   // "=": as it was ("9", NUL, " 8")
  QTest::addColumn<QVariantList>("sameAs"); // if any: answered as the same method with these arguments
  const QString same = QStringLiteral("=");
  const auto row = [&](const char *name, bool full, const char *interface, const char *method, const QVariantList &args,
                       const QString &after, const QString &clipboard = QStringLiteral("="), const QVariantList &sameAs = {}) {
    QTest::newRow(name) << full << QString::fromLatin1(interface) << QString::fromLatin1(method) << args << after << clipboard << sameAs;
  };
  const QVariant screen = QVariant::fromValue(0u);
  row("InsertText at INT_MAX", false, "EditableText", "InsertText", {INT_MAX, u"X"_s, 1}, same);
  row("InsertText at 10", false, "EditableText", "InsertText", {10, u"X"_s, 1}, same);
  row("InsertText at the end", false, "EditableText", "InsertText", {5, u"X"_s, 1}, "12345X");
  row("InsertText, length INT_MAX", false, "EditableText", "InsertText", {5, u"X"_s, INT_MAX}, "12345X");
  row("InsertText, length past the text", false, "EditableText", "InsertText", {0, u"67"_s, 1000}, "6712345");
  row("InsertText, length within the text", false, "EditableText", "InsertText", {0, u"67"_s, 1}, "612345");
  row("InsertText, length -1", false, "EditableText", "InsertText", {0, u"67"_s, -1}, same);
  row("InsertText, length INT_MIN", false, "EditableText", "InsertText", {0, u"67"_s, INT_MIN}, same);
  row("InsertText, too few arguments, refused", false, "EditableText", "InsertText", {0}, same);
  row("DeleteText -3 to 0", false, "EditableText", "DeleteText", {-3, 0}, same);
  row("DeleteText 1 to 3", false, "EditableText", "DeleteText", {1, 3}, "145");
  row("SetTextContents, two lines", false, "EditableText", "SetTextContents", {u"1\n2"_s}, "1");
  row("CutText all", false, "EditableText", "CutText", {0, -1}, "", "12345");
  row("CutText 1 to 3", false, "EditableText", "CutText", {1, 3}, "145", "23");
  row("CutText to INT_MAX", false, "EditableText", "CutText", {0, INT_MAX}, same);
  row("CutText -1 to 3", false, "EditableText", "CutText", {-1, 3}, same);
  row("CutText INT_MAX to -1", false, "EditableText", "CutText", {INT_MAX, -1}, same);
  row("CutText nothing", false, "EditableText", "CutText", {2, 2}, same);
  row("CutText 3 to 1", false, "EditableText", "CutText", {3, 1}, same);
  row("CopyText 1 to 3", false, "EditableText", "CopyText", {1, 3}, same, "23");
  row("CopyText to INT_MAX", false, "EditableText", "CopyText", {0, INT_MAX}, same);
  row("CopyText -3 to 2", false, "EditableText", "CopyText", {-3, 2}, same);
  row("CopyText nothing", false, "EditableText", "CopyText", {2, 2}, same);
  row("CopyText of a full box", true, "EditableText", "CopyText", {0, -1}, same, QString(32767, u'9'));
  row("PasteText at INT_MAX", false, "EditableText", "PasteText", {INT_MAX}, same);
  row("PasteText at 0", false, "EditableText", "PasteText", {0}, "9 812345");
  row("SetCaretOffset INT_MAX", false, "Text", "SetCaretOffset", {INT_MAX}, same);
  row("SetSelection -1 to INT_MAX", false, "Text", "SetSelection", {0, -5, INT_MAX}, same);
  row("GetCharacterExtents INT_MAX", true, "Text", "GetCharacterExtents", {INT_MAX, screen}, same);
  // The reading verbs the bridge hands to the box's text as they come, at the offsets that hurt.
  const QVariant word = QVariant::fromValue(1u), unknownBoundary = QVariant::fromValue(99u);
  row("GetText 0 to INT_MAX", true, "Text", "GetText", {0, INT_MAX}, same);
  row("GetText INT_MIN to -1", true, "Text", "GetText", {INT_MIN, -1}, same);
  row("GetTextAtOffset INT_MAX", true, "Text", "GetTextAtOffset", {INT_MAX, word}, same);
  row("GetTextAtOffset, an unknown boundary", false, "Text", "GetTextAtOffset", {2, unknownBoundary}, same);
  row("GetTextBeforeOffset INT_MIN", true, "Text", "GetTextBeforeOffset", {INT_MIN, word}, same);
  row("GetTextAfterOffset INT_MAX", true, "Text", "GetTextAfterOffset", {INT_MAX, word}, same);
  row("GetCharacterAtOffset INT_MAX", false, "Text", "GetCharacterAtOffset", {INT_MAX}, same);
  row("GetCharacterAtOffset -1", false, "Text", "GetCharacterAtOffset", {-1}, same);
  row("GetAttributeRun INT_MAX", true, "Text", "GetAttributeRun", {INT_MAX, false}, same);
  row("GetAttributes INT_MIN", false, "Text", "GetAttributes", {INT_MIN}, same);
  row("GetAttributeValue INT_MAX", false, "Text", "GetAttributeValue", {INT_MAX, u"language"_s}, same);
  row("GetOffsetAtPoint INT_MAX", true, "Text", "GetOffsetAtPoint", {INT_MAX, INT_MAX, QVariant::fromValue(1u)}, same);
  row("GetBoundedRanges, everything", true, "Text", "GetBoundedRanges", {INT_MIN, INT_MIN, INT_MAX, INT_MAX, screen, screen, screen}, same);
  row("GetSelection INT_MAX", false, "Text", "GetSelection", {INT_MAX}, same);
  row("RemoveSelection INT_MIN", false, "Text", "RemoveSelection", {INT_MIN}, same);
  row("AddSelection -1 to INT_MAX", false, "Text", "AddSelection", {-1, INT_MAX}, same);
  row("SetCaretOffset -2", false, "Text", "SetCaretOffset", {-2}, same);
  row("GetRangeExtents of a full box", true, "Text", "GetRangeExtents", {0, 32767, screen}, same);
  row("GetRangeExtents 0 to INT_MAX, full", true, "Text", "GetRangeExtents", {0, INT_MAX, screen}, same, same, {0, -1, screen});
  row("GetRangeExtents 0 to INT_MAX", false, "Text", "GetRangeExtents", {0, INT_MAX, screen}, same, same, {0, -1, screen});
  row("GetRangeExtents INT_MAX-1 to INT_MAX, full", true, "Text", "GetRangeExtents", {INT_MAX - 1, INT_MAX, screen}, same, same, {3, 3, screen});
  row("GetRangeExtents INT_MAX-1 to INT_MAX", false, "Text", "GetRangeExtents", {INT_MAX - 1, INT_MAX, screen}, same, same, {3, 3, screen});
  row("GetRangeExtents INT_MIN to 2", false, "Text", "GetRangeExtents", {INT_MIN, 2, screen}, same, same, {0, 2, screen});
  row("GetRangeExtents, too few arguments, refused", false, "Text", "GetRangeExtents", {0, 2}, same);
  row("GetText, too few arguments, refused", false, "Text", "GetText", {}, same);
  row("DeleteText, too few arguments, refused", false, "EditableText", "DeleteText", {1}, same);
  row("Get a property", false, "org.freedesktop.DBus.Properties", "Get", {u"org.a11y.atspi.Text"_s, u"CharacterCount"_s}, same);
  row("GetAll properties, refused", false, "org.freedesktop.DBus.Properties", "GetAll", {u"org.a11y.atspi.Text"_s}, same);
  row("InsertText into a full box", true, "EditableText", "InsertText", {0, u"X"_s, 1}, same);
  row("DeleteText all of a full box", true, "EditableText", "DeleteText", {0, 32767}, "");
}
// clang-format on

// The same requests as a screen reader sends them, over the accessibility bus through Qt's bridge:
// each is answered, at once, and leaves the box as a user's edit would, or as it was, and the
// clipboard as it was unless the request copies or cuts text that is there. A paste brings what
// the clipboard holds by the box's rules (its NUL dropped). A range past the text is measured as
// the text within it. A request with too few arguments is refused, and the properties' GetAll,
// which the bridge does not serve ("..., refused": answered with an error). Each is answered
// within 1 GiB more address space than the program holds. The time is printed.
void TestAccessibility::requestsOverTheBus() {
  QFETCH(bool, full);
  QFETCH(QString, interface);
  QFETCH(QString, method);
  QFETCH(QVariantList, args);
  QFETCH(QString, after);
  QFETCH(QString, clipboard);
  QFETCH(QVariantList, sameAs);
  runtime::TextBox &box = window->Text(2);
  box.showText(full ? QString(runtime::TextBox::MaxLength, u'9') : QStringLiteral("12345"));
  const QString held = u"9 8"_s.insert(1, QChar(0));
  QGuiApplication::clipboard()->setText(held);
  const QString before = box.text();
  qint64 took = 0;
  QDBusMessage answer;
  {
    const AddressSpaceHeadroom headroom;
    QVERIFY(headroom.active());
    answer = overTheBus(&box, interface, method, args, &took);
  }
  qInfo("%s: %lld ms", QTest::currentDataTag(), took);
  QVERIFY2(took < FreezeBoundMs, qPrintable(QString::number(took)));
  if (QByteArrayView(QTest::currentDataTag()).endsWith(", refused"))
    QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
  else
    QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
  QCOMPARE(box.text(), after == u"=" ? before : after);
  QCOMPARE(QGuiApplication::clipboard()->text(), clipboard == u"=" ? held : clipboard);
  if (!sameAs.isEmpty()) {
    const QDBusMessage reference = overTheBus(&box, interface, method, sameAs);
    QCOMPARE(answer.arguments(), reference.arguments());
  } else if (method == u"GetBoundedRanges") {
    QCOMPARE(answer.signature(), u"a(iisv)"); // the ranges: none
  } else if (method == u"GetRangeExtents" && answer.type() == QDBusMessage::ReplyMessage) {
    const QVariantList rect = answer.arguments();
    QCOMPARE(rect.size(), 4);
    QVERIFY(rect[2].toInt() > box.width());
  }
}

// A reader presses CALCOLA over the bus again and again while its message box is open: the box
// stays the only one, and AZZERA pressed the same way empties nothing behind it.
void TestAccessibility::pressOverTheBusUnderTheMessageBox() {
  click(&window->Option(1));
  const UnderTheBox seen = underTheMessageBox([&] {
    for (int press = 0; press < 5; ++press) {
      const QDBusMessage answer = overTheBus(&window->Command2(), u"Action"_s, u"DoAction"_s, {0});
      QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
      QTest::qWait(120); // the toolkit's press lasts 100 ms
    }
    overTheBus(&window->Command1(), u"Action"_s, u"DoAction"_s, {0});
  });
  QCOMPARE(seen.answered, 1);
  QCOMPARE(seen.boxesOpen, 1);
  QCOMPARE(seen.texts[fixture::box(1)], u"Base (b) =");
  QCOMPARE(window->Text(1).text(), u"Base (b) =");
  QCOMPARE(window->Text(22).text(), u"Impossibile: valori errati.");
}

// A reader's cut while a message box is open is refused with the rest, and takes nothing to the
// clipboard either: the box keeps its text, the clipboard what it held.
void TestAccessibility::cutOverTheBusUnderTheMessageBox() {
  click(&window->Option(1));
  type(&window->Text(2), QStringLiteral("3"));
  QGuiApplication::clipboard()->setText(QStringLiteral("7"));
  QDBusMessage answer;
  const UnderTheBox seen = underTheMessageBox([&] {
    answer = overTheBus(&window->Text(2), u"EditableText"_s, u"CutText"_s, {0, -1});
  });
  QCOMPARE(seen.answered, 1);
  QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
  QCOMPARE(window->Text(2).text(), u"3");
  QCOMPARE(QGuiApplication::clipboard()->text(), u"7");
}

// A character asked for over the bus is answered as its code point, beyond Latin-1 and beyond
// the 16 bits of one UTF-16 unit too.
void TestAccessibility::charactersOverTheBusAsCodePoints() {
  runtime::TextBox &box = window->Text(2);
  box.showText(u"1\u00B2\u20AC\U0001D7D9"_s);
  const QList<int> codes{'1', 0xB2, 0x20AC, 0x1D7D9};
  for (int offset = 0; offset < int(codes.size()); ++offset) {
    const QDBusMessage answer = overTheBus(&box, u"Text"_s, u"GetCharacterAtOffset"_s, {offset});
    QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
    QCOMPARE(answer.arguments().value(0).toInt(), codes[offset]);
  }
}

void TestAccessibility::interfacesAButtonHasNotRefused_data() {
  QTest::addColumn<QString>("interface");
  QTest::addColumn<QString>("method");
  QTest::addColumn<QVariantList>("args");
  QTest::newRow("InsertText") << u"EditableText"_s << u"InsertText"_s << QVariantList{};
  QTest::newRow("CutText") << u"EditableText"_s << u"CutText"_s << QVariantList{0, -1};
  QTest::newRow("SetTextContents") << u"EditableText"_s << u"SetTextContents"_s << QVariantList{u"9"_s};
  QTest::newRow("GetText") << u"Text"_s << u"GetText"_s << QVariantList{};
  QTest::newRow("GetRowAtIndex") << u"Table"_s << u"GetRowAtIndex"_s << QVariantList{};
}

// A call on an interface that CALCOLA does not have (it has no text) is answered with an error,
// whatever its arguments, and changes nothing: the window goes on, its clipboard as it was.
void TestAccessibility::interfacesAButtonHasNotRefused() {
  QFETCH(QString, interface);
  QFETCH(QString, method);
  QFETCH(QVariantList, args);
  QGuiApplication::clipboard()->setText(u"7"_s);
  const QDBusMessage answer = overTheBus(&window->Command2(), interface, method, args);
  QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
  QCOMPARE(window->Command2().text(), u"CALCOLA");
  QCOMPARE(QGuiApplication::clipboard()->text(), u"7");
  QCOMPARE(overTheBus(&window->Command2(), u"Accessible"_s, u"GetRoleName"_s, {}).type(), QDBusMessage::ReplyMessage);
}

AP_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
