// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startup.h"

#include <optional>

namespace app {

// The command line's answers, given before anything needs a window system, so that they come with
// or without a display: --help (-h, -?) and --version (-v) print, in the program's language, to
// standard output, and the program ends with the code returned. Without them, none: the window
// opens, and the toolkit takes its own options (-platform, -reverse...).
std::optional<int> answerCommandLine(int argc, char **argv, const runtime::ProjectDescription &project);

} // namespace app
