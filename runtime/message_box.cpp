/*
 * Shows plain messages and uncaught run-time errors in one kind of modal box, and wraps click
 * handlers so that the errors they throw end there too.
 */
#include "message_box.h"

#include "runtime_error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <new>

namespace runtime {

namespace {
void showModal(const QString &text) {
  QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
  // Left to itself, QMessageBox guesses the format and would render a prompt that looks like HTML.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
} // namespace

QString applicationTitle() { return QGuiApplication::applicationDisplayName(); }

void showMessage(QStringView prompt) { showModal(prompt.toString()); }

void reportUnhandledError(const RuntimeError &error) {
  // Both places are filled in one pass, so a %1 inside the error's own text stays as it is.
  showModal(QStringLiteral("Errore di run-time '%1':\n\n%2").arg(error.number(), error.description()));
}

void connectClick(QAbstractButton *button, QWidget *owner, std::function<void()> handler) {
  // With owner as the context object, the connection ends when owner is destroyed.
  QObject::connect(button, &QAbstractButton::clicked, owner, [handler = std::move(handler)] {
    try {
      handler();
    } catch (const RuntimeError &error) {
      reportUnhandledError(error);
    } catch (const std::bad_alloc &) {
      reportUnhandledError(RuntimeError(QStringLiteral("7"), QStringLiteral("Memoria esaurita")));
    }
  });
}

} // namespace runtime
