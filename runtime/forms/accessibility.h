// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announcement.h"

#include <QStringView>
#include <QWidget>

// What assistive technology (a screen reader, through AT-SPI on Linux) is told of a window built
// by the runtime. Nothing here changes what is drawn or what the keyboard and mouse do.
namespace runtime {

// Installs the accessible interfaces of the runtime's controls:
// - the option buttons of a window are presented as one group, named and described by the
//   window's description, with their questions as their names;
// - the shape and the lines of a figure are graphics with their own names and descriptions.
// To be called before the first window is built.
void installAccessibility();

// Tells the reader an outcome that the window shows, without moving the focus: the words are
// said once, as an announcement, and stay on no control (announcement.h).
void tellAssistiveTechnology(QWidget &window, QStringView words, AnnouncementRoute route = announcementRoute());

// Tells the reader that the selected option no longer holds its choice (the boxes that recorded
// it were emptied) though it still shows as selected: it reads as not selected until it is
// clicked again. Nothing changes on screen.
void tellChoiceCleared(QWidget &window);

// Tells the reader what a message box has just said, where the reader's own reading of the box is
// not enough: Windows, whose readers are sent a notification as after every CALCOLA; a reader on
// AT-SPI has heard the box as an alert.
void tellAfterAlert(QWidget &window, QStringView words);

} // namespace runtime
