#include "form1.h"

#include "layout.h"
#include "runtime/controls.h"
#include "runtime/message_box.h"
#include "runtime/runtime_error.h"
#include "runtime/text_access.h"

namespace ui {

using solver::KnownPair;

namespace {
constexpr int FirstWorkingBox = 5; // Text5 .. Text22 hold the working
} // namespace

Form1::Form1(QWidget *parent) : runtime::Form(Form1Description, Form1Controls, parent) {
  for (int number = 1; number <= BoxCount; ++number)
    boxes_[number - 1] = textBox(QStringLiteral("Text%1").arg(number));
  const auto onClick = [this](QStringView name, void (Form1::*handler)()) {
    runtime::connectClick(qobject_cast<QAbstractButton *>(control(name)), this,
                          [this, handler] { (this->*handler)(); });
  };
  onClick(u"Command1", &Form1::Command1_Click);
  onClick(u"Command2", &Form1::Command2_Click);
  onClick(u"Option1", &Form1::Option1_Click);
  onClick(u"Option2", &Form1::Option2_Click);
  onClick(u"Option3", &Form1::Option3_Click);
  onClick(u"Option4", &Form1::Option4_Click);
  onClick(u"Option5", &Form1::Option5_Click);
}

runtime::TextBox &Form1::Text(int number) const { return *boxes_.at(std::size_t(number - 1)); }

void Form1::showCaptionsOf(KnownPair pair) {
  const solver::PairCaptions captions = solver::RectangleSolver::Captions(pair);
  runtime::setText(Text(1), captions.first.toString());
  runtime::setText(Text(3), captions.second.toString());
}

void Form1::Option1_Click() { showCaptionsOf(KnownPair::BaseHeight); }
void Form1::Option2_Click() { showCaptionsOf(KnownPair::AreaBase); }
void Form1::Option3_Click() { showCaptionsOf(KnownPair::AreaHeight); }
void Form1::Option4_Click() { showCaptionsOf(KnownPair::PerimeterBase); }
void Form1::Option5_Click() { showCaptionsOf(KnownPair::PerimeterHeight); }

void Form1::Command1_Click() {
  for (int box = 1; box <= BoxCount; ++box)
    runtime::setText(Text(box), QString());
}

void Form1::Command2_Click() {
  const QString firstValue = runtime::textGet(Text(2));
  const QString secondValue = runtime::textGet(Text(4));
  const solver::SolveAnswer answer =
      solver::RectangleSolver::Solve(runtime::textGet(Text(1)), firstValue, runtime::textGet(Text(3)), secondValue);
  if (const auto *fault = std::get_if<solver::FloatFault>(&answer))
    runtime::raiseFloatingPointError(fault->raised);

  const solver::SolveResult &result = std::get<solver::SolveResult>(answer);
  switch (result.outcome) {
  case solver::SolveOutcome::Solved:
    for (int i = 0; i < solver::WorkingTextCount; ++i)
      runtime::setText(Text(FirstWorkingBox + i), result.workingTexts[i]);
    break;
  case solver::SolveOutcome::Rejected:
    runtime::showMessage(result.message);
    runtime::setText(Text(BoxCount), result.message);
    break;
  case solver::SolveOutcome::NoCase:
    break;
  }
}

} // namespace ui
