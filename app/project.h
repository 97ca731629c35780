// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "startup.h"

namespace app {

// The program as the runtime starts it: its name, version, message title, language and font.
runtime::ProjectDescription projectDescription();

} // namespace app
