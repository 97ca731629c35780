#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QAbstractButton;
class QWidget;

namespace runtime {

class RuntimeError;

// The title message boxes take when none is given: the application's title (its display name,
// which the start-up sets to the start-up window's caption unless told otherwise).
QString applicationTitle();

// A modal message box with the prompt, one OK button and no icon; returns once it is closed.
void showMessage(QStringView prompt);

// The report of an error that no handler caught: a modal box naming the error, after which the
// program goes on with the window as the error left it.
void reportUnhandledError(const RuntimeError &error);

// Connects the click of a button to a handler. The handler runs to its end or to a run-time
// error, which is reported here; nothing escapes into the event loop.
void connectClick(QAbstractButton *button, QWidget *owner, std::function<void()> handler);

} // namespace runtime
