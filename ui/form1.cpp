// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "accessibility.h"
#include "click_dispatch.h"
#include "controls.h"
#include "layout.h"
#include "message_box.h"
#include "runtime_error.h"
#include "text_access.h"

namespace ui {

using solver::KnownPair;

namespace {
// What a reader hears from CALCOLA while the captions name no known pair.
constexpr QStringView NoQuestionChosen = u"Scegli prima una domanda";

// The outcome as a reader says it: each missing quantity's title and result ("AREA = 12,
// PERIMETRO = 14").
QString resultsInWords(const solver::Solved &solved) {
  QStringList rows;
  for (const solver::WorkingRow row : solver::WorkingRows)
    rows << solved.workingText(row.titleBox) + solved.workingText(row.resultBox);
  return rows.join(QStringLiteral(", "));
}
} // namespace

Form1::Form1(QWidget *parent)
    : runtime::Form(Form1Description, Form1Controls, parent), command1_(resolve<runtime::CommandButton>(u"Command1")),
      command2_(resolve<runtime::CommandButton>(u"Command2")) {
  for (int number = 1; number <= BoxCount; ++number)
    boxes_[number - 1] = &resolve<runtime::TextBox>(QStringLiteral("Text%1").arg(number));
  for (int number = 1; number <= OptionCount; ++number)
    options_[number - 1] = &resolve<runtime::OptionButton>(QStringLiteral("Option%1").arg(number));
  const auto onClick = [this](QAbstractButton &button, void (Form1::*handler)()) {
    runtime::connectClick(&button, [this, handler] { (this->*handler)(); });
  };
  onClick(Command1(), &Form1::Command1_Click);
  onClick(Command2(), &Form1::Command2_Click);
  onClick(Option(1), &Form1::Option1_Click);
  onClick(Option(2), &Form1::Option2_Click);
  onClick(Option(3), &Form1::Option3_Click);
  onClick(Option(4), &Form1::Option4_Click);
  onClick(Option(5), &Form1::Option5_Click);
}

void Form1::showCaptionsOf(KnownPair pair) {
  const solver::PairCaptions captions = solver::RectangleSolver::Captions(pair);
  runtime::letText(Text(1), captions.first.toString());
  runtime::letText(Text(3), captions.second.toString());
}

void Form1::Option1_Click() { showCaptionsOf(KnownPair::BaseHeight); }
void Form1::Option2_Click() { showCaptionsOf(KnownPair::AreaBase); }
void Form1::Option3_Click() { showCaptionsOf(KnownPair::AreaHeight); }
void Form1::Option4_Click() { showCaptionsOf(KnownPair::PerimeterBase); }
void Form1::Option5_Click() { showCaptionsOf(KnownPair::PerimeterHeight); }

void Form1::Command1_Click() {
  for (int box = 1; box <= BoxCount; ++box)
    runtime::letText(Text(box), QString());
  runtime::tellAssistiveTechnology(*this, u"Caselle svuotate");
  runtime::tellChoiceCleared(*this);
}

void Form1::Command2_Click() {
  const QString firstValue = runtime::textGet(Text(2));
  const QString secondValue = runtime::textGet(Text(4));
  const solver::SolveResult result =
      solver::RectangleSolver::Solve(runtime::textGet(Text(1)), firstValue, runtime::textGet(Text(3)), secondValue);
  if (const auto *solved = std::get_if<solver::Solved>(&result)) {
    for (int box = solver::FirstWorkingBox; box < solver::FirstWorkingBox + solver::WorkingTextCount; ++box)
      runtime::letText(Text(box), solved->workingText(box));
    runtime::tellAssistiveTechnology(*this, resultsInWords(*solved));
  } else if (const auto *rejected = std::get_if<solver::Rejected>(&result)) {
    runtime::showMessage(rejected->message);
    runtime::letText(Text(BoxCount), rejected->message);
    runtime::tellAfterAlert(*this, rejected->message);
  } else if (const auto *fault = std::get_if<solver::FloatFault>(&result)) {
    runtime::raiseFloatingPointError(fault->raised);
  } else if (std::holds_alternative<solver::NoCase>(result)) { // nothing changes on screen
    runtime::tellAssistiveTechnology(*this, NoQuestionChosen);
  }
}

} // namespace ui
