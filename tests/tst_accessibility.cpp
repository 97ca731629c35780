// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the window, through Qt's accessibility layer (which the AT-SPI
// bridge serves to Orca), with an update handler catching the events it would be sent. Run in a
// session with the accessibility bus (scripts/a11y-session), so that the bridge is active.
#include "gui_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>

using fixture::click;
using fixture::type;

namespace {
struct SeenEvent {
  QObject *object;
  QAccessible::Event type;
};
QList<SeenEvent> seenEvents;
void recordEvent(QAccessibleEvent *event) { seenEvents.append({event->object(), event->type()}); }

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
  void resultsToldOnTheFocusedButton();
  void wrongValuesTold();
  void azzeraGivesCalcolaItsDescriptionBack();
  void buttonsControlNoOtherObject();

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
  QTest::newRow("Text4") << "Text4" << "Seconda grandezza nota, valore" << "Seconda grandezza nota, Altezza (h), valore";
  QTest::newRow("Text5") << "Text5" << "Riga 1" << "Riga 1";
  QTest::newRow("Text6") << "Text6" << "Riga 1, formula" << "Riga 1, AREA, formula";
  QTest::newRow("Text7") << "Text7" << "Riga 1, primo valore" << "Riga 1, AREA, primo valore";
  QTest::newRow("Text8") << "Text8" << "Riga 1, operazione" << "Riga 1, AREA, operazione";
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

// The five options are one group, named and described by the instruction beside them; each
// option is named by its question, and its parent is the group.
void TestAccessibility::optionsAreOneGroup() {
  QAccessibleInterface *windowAccessible = accessible(window.get());
  QAccessibleInterface *group = nullptr;
  for (int i = 0; i < windowAccessible->childCount(); ++i) {
    QAccessibleInterface *child = windowAccessible->child(i);
    QVERIFY(child);
    QCOMPARE(windowAccessible->indexOfChild(child), i);
    QVERIFY2(child->role() != QAccessible::RadioButton, "an option outside the group");
    if (child->role() == QAccessible::Grouping)
      group = child;
  }
  QVERIFY(group);
  QCOMPARE(group->text(QAccessible::Name), u"Grandezze note");
  QCOMPARE(group->text(QAccessible::Description), window->resolve<QLabel>(u"Label7").text());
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

// After CALCOLA the focus stays on the button, which now carries the results, and the reader is
// told its description changed.
void TestAccessibility::resultsToldOnTheFocusedButton() {
  calculateByKeyboard(QStringLiteral("3"), QStringLiteral("4"));
  QWidget *calcola = &window->Command2();
  QCOMPARE(QApplication::focusWidget(), calcola);
  QCOMPARE(accessible(calcola)->text(QAccessible::Description), u"AREA = 12, PERIMETRO = 14");
  QCOMPARE(eventsOf(calcola, QAccessible::DescriptionChanged), 1);
  QCOMPARE(accessible(calcola)->text(QAccessible::Name), u"CALCOLA"); // what it is stays as it was
}

void TestAccessibility::wrongValuesTold() {
  const auto seen = fixture::answerNextMessage();
  calculateByKeyboard(QStringLiteral("0"), QStringLiteral("4"));
  QVERIFY(seen->shown);
  QWidget *calcola = &window->Command2();
  QCOMPARE(accessible(calcola)->text(QAccessible::Description), u"Impossibile: valori errati.");
  QVERIFY(eventsOf(calcola, QAccessible::DescriptionChanged) >= 1);
}

// A told outcome belongs to its moment: once AZZERA has emptied the boxes, CALCOLA describes
// itself again, and AZZERA tells what it did.
void TestAccessibility::azzeraGivesCalcolaItsDescriptionBack() {
  const QString own = spoken(u"Command2", QAccessible::Description);
  calculateByKeyboard(QStringLiteral("3"), QStringLiteral("4"));
  QVERIFY(spoken(u"Command2", QAccessible::Description) != own);
  window->Command1().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&window->Command1(), Qt::Key_Space);
  QCOMPARE(spoken(u"Command2", QAccessible::Description), own);
  QCOMPARE(spoken(u"Command1", QAccessible::Description), u"Caselle svuotate");
}

// A button's click is handled by the window, but the button controls no other object: a reader
// asking what the focused button controls gets nothing, not the whole window.
void TestAccessibility::buttonsControlNoOtherObject() {
  for (const char *name : {"Command1", "Command2", "Option1", "Option5"}) {
    const auto relations = accessible(control(QString::fromLatin1(name)))->relations();
    for (const auto &relation : relations)
      QVERIFY2(!(relation.second & (QAccessible::Controlled | QAccessible::Controller)), name);
  }
}

AP_GUI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
