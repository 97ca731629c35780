// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// What assistive technology (a screen reader, through AT-SPI on Linux) is told of a window built
// by the runtime. Nothing here changes what is drawn or what the keyboard and mouse do.
namespace runtime {

// Installs the accessible interfaces of the runtime's controls:
// - the option buttons of a window are presented as one group, named and described by the
//   window's description, with their questions as their names;
// - the shape and the lines of a figure are graphics with their own names and descriptions.
// To be called before the first window is built.
void installAccessibility();

// Tells the reader an outcome without moving the focus: the control that has the focus carries
// the words as its description, and a description change says so; the window's notice, an
// accessibility object only, takes the words and shows itself, which a reader speaks at once.
// The control that carried the words before gets its own description back.
void tellAssistiveTechnology(QStringView words);

} // namespace runtime
