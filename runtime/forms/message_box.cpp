// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box.h"

#include "announcement.h"
#include "error_report.h"
#include "qt_text.h"
#include "runtime_error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <optional>

namespace runtime {

namespace {
QString &storedMessageTitle() {
  static QString title;
  return title;
}
std::optional<QFont> &storedMessageFont() {
  static std::optional<QFont> font;
  return font;
}

// The room a window manager takes beside the title: the window's icon, up to three buttons (some
// managers show them all whatever the window asks for) and margins, each about a title bar's
// height wide.
constexpr int TitleBarItems = 5;

void showModal(const QString &text) {
  QMessageBox box(QMessageBox::NoIcon, messageTitle(), text, QMessageBox::NoButton, QApplication::activeWindow(),
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  box.setTextFormat(Qt::PlainText);
  if (storedMessageFont())
    box.setFont(*storedMessageFont());
  QPushButton *ok = box.addButton(QMessageBox::Ok);
  ok->setIcon(QIcon());
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  // Orca shows an alert on the braille line by its name, never its text: the message as the box's
  // accessible name puts it there, and Orca still says it once (as the name; the label that holds
  // the same words is then left out). Where the reader is told the message after the box, the
  // box keeps its title as its name.
  if (announcementRoute() != AnnouncementRoute::TextValueChange)
    box.setAccessibleName(text);
  // Window managers draw the title in a bold face of their own; a box at least that wide keeps it
  // whole. QMessageBox sizes itself from its layout, so the width goes in as a spacer.
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                         TitleBarItems * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  box.exec();
}
} // namespace

QString messageTitle() { return storedMessageTitle(); }

void setMessageTitle(const QString &title) { storedMessageTitle() = title; }

void setMessageFont(const QFont &font) { storedMessageFont() = font; }

bool isUnderModalBox(const QWidget &control) {
  const QWidget *modal = QApplication::activeModalWidget();
  return modal && control.window() != modal;
}

void showMessage(QStringView prompt) { showModal(prompt.toString()); }

void reportUnhandledError(const RuntimeError &error) {
  showModal(core::toQString(core::ErrorReport(core::coreView(error.number()), core::coreView(error.description()))));
}

} // namespace runtime
