// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "form.h"
#include "form1_rules.h"
#include "rectangle_solver.h"

#include <array>

namespace ui {

// The program's only window. Its state is the text of its 22 boxes; the seven handlers read and
// write them one box at a time through the runtime's text get and text let.
class Form1 : public runtime::Form {
  Q_OBJECT
public:
  static constexpr int BoxCount = core::BoxCount;
  static constexpr int OptionCount = core::OptionCount;

  explicit Form1(QWidget *parent = nullptr);

  // The controls by their names: the boxes Text1 .. Text22, the options Option1 .. Option5, AZZERA
  // and CALCOLA.
  runtime::TextBox &Text(int number) const { return *boxes_.at(std::size_t(number - 1)); }
  runtime::OptionButton &Option(int number) const { return *options_.at(std::size_t(number - 1)); }
  runtime::CommandButton &Command1() const { return command1_; }
  runtime::CommandButton &Command2() const { return command2_; }

public slots:
  // Each option writes the captions of its known pair into Text1 and Text3.
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void Option4_Click();
  void Option5_Click();
  // AZZERA: empties all 22 boxes, Text1 first.
  void Command1_Click();
  // CALCOLA: solves from the four input boxes and shows the working, the wrong-values message,
  // or nothing. A screen reader is told the results or the message.
  void Command2_Click();

private:
  // Carries out a handler's reaction on this window.
  void perform(const core::Reaction &reaction);

  std::array<runtime::TextBox *, BoxCount> boxes_{};
  std::array<runtime::OptionButton *, OptionCount> options_{};
  runtime::CommandButton &command1_;
  runtime::CommandButton &command2_;
};

} // namespace ui
