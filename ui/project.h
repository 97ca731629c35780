#pragma once

#include "runtime/startup.h"

namespace ui {

// The program as the runtime starts it: its name, version, message title and start-up window.
runtime::ProjectDescription projectDescription();

} // namespace ui
