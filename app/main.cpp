// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"
#include "form1.h"
#include "project.h"
#include "startup.h"

// Tries the command line first, and starts the window only when that gives no answer.
int main(int argc, char *argv[]) {
  runtime::ProjectDescription project = app::projectDescription();
  // Tests for presence, not value: an answered 0 also ends here.
  if (const std::optional<int> answered = app::answerCommandLine(argc, argv, project))
    return *answered;
  return runtime::start<ui::Form1>(argc, argv, std::move(project));
}
