// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"
#include "rectangle_solver.h"

#include <array>

namespace runtime {
class TextBox;
}

namespace ui {

// The program's only window. Its state is the text of its 22 boxes; the seven handlers read and
// write them one box at a time through the runtime's text get and text let.
class Form1 : public runtime::Form {
  Q_OBJECT
public:
  static constexpr int BoxCount = 22;

  explicit Form1(QWidget *parent = nullptr);

  // The boxes Text1 .. Text22.
  runtime::TextBox &Text(int number) const;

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
  void showCaptionsOf(solver::KnownPair pair);

  std::array<runtime::TextBox *, BoxCount> boxes_{}; // Text1 .. Text22
};

} // namespace ui
