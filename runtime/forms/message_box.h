// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>

class QWidget;

namespace runtime {

class RuntimeError;

// The title message boxes take when none is given. The start-up sets it to the program's setting,
// or to the start-up window's caption where there is none.
QString messageTitle();
void setMessageTitle(const QString &title);

// The font of the message boxes: the toolkit's own, set by the start-up.
void setMessageFont(const QFont &font);

// A modal message box with the prompt and one OK button, in the classic form: no icon on the box
// or on its button, no minimise or maximise button, wide enough for its whole title. Enter, Esc
// and Space close it. Returns once it is closed.
void showMessage(QStringView prompt);

// Whether a modal message box is open over the control's window: that window then takes no
// input, from the mouse, the keyboard or assistive technology; the box's own controls do.
bool isUnderModalBox(const QWidget &control);

// The report of an error that no handler caught: a modal box naming the error, after which the
// program goes on with the window as the error left it.
void reportUnhandledError(const RuntimeError &error);

} // namespace runtime
