// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"

#include <array>

namespace ui {

// The window Form1 and its 43 controls, one record per control in the layout's order.
extern const runtime::FormDescription Form1Description;
extern const std::array<runtime::ControlRecord, 43> &Form1Controls;

} // namespace ui
