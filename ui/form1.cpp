// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "accessibility.h"
#include "click_dispatch.h"
#include "controls.h"
#include "layout.h"
#include "message_box.h"
#include "qt_text.h"
#include "runtime_error.h"
#include "text_access.h"

namespace ui {

// Joins the window's controls to the rules in core. The constructor looks up each control by its
// layout name and connects the seven clicks; a handler then passes its input to a core function
// and hands the returned Reaction to perform, the one place that changes the window. Names here
// must match the layout records, and control numbers count from 1 while the arrays count from 0,
// so Text22 sits at boxes_[21].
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

void Form1::perform(const core::Reaction &reaction) {
  // Tested first and thrown before any box is touched, so a run-time error leaves the window as it
  // was.
  if (reaction.error)
    throw runtime::RuntimeError(core::toQString(reaction.error->number), core::toQString(reaction.error->description));
  if (!reaction.message.empty())
    runtime::showMessage(core::qtView(reaction.message));
  // Runs after the message box call and in list order, so the order in which a rule pushes its
  // texts is the order in which the boxes change.
  for (const core::BoxText &let : reaction.lets)
    runtime::letText(Text(let.box), core::toQString(let.text));
  // The flag chooses the route, not just the moment: words meant to follow an alert go through
  // tellAfterAlert alone and are not also sent the ordinary way.
  if (reaction.wordsAfterAlert)
    runtime::tellAfterAlert(*this, core::qtView(reaction.words));
  else if (!reaction.words.empty())
    runtime::tellAssistiveTechnology(*this, core::qtView(reaction.words));
  if (reaction.choiceCleared)
    runtime::tellChoiceCleared(*this);
}

void Form1::Option1_Click() { perform(core::OptionClick(1)); }
void Form1::Option2_Click() { perform(core::OptionClick(2)); }
void Form1::Option3_Click() { perform(core::OptionClick(3)); }
void Form1::Option4_Click() { perform(core::OptionClick(4)); }
void Form1::Option5_Click() { perform(core::OptionClick(5)); }

void Form1::Command1_Click() { perform(core::ClearClick()); }

void Form1::Command2_Click() {
  // One nested expression on purpose: any temporary text behind the views lives until perform
  // returns, while views stored in locals first could outlive it.
  perform(core::CalculateClick(core::coreView(runtime::textGet(Text(1))), core::coreView(runtime::textGet(Text(2))),
                               core::coreView(runtime::textGet(Text(3))), core::coreView(runtime::textGet(Text(4)))));
}

} // namespace ui
