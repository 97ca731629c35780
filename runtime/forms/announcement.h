// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

// Words said to a reader at once, without moving the focus, by the means each toolkit version and
// platform offers.
namespace runtime {

enum class AnnouncementRoute {
  // Qt before 6.8, AT-SPI: an object of the accessibility tree with the notification role shows
  // itself with the words as its name, which Orca speaks at once.
  NoticeShown,
  // Qt before 6.8, Windows: a value change whose value is the words; Qt 6.4's UI Automation bridge
  // raises it as UiaRaiseNotificationEvent (a value property change before Windows 10 1709).
  TextValueChange,
  // Qt 6.8 and later: QAccessibleAnnouncementEvent, which every bridge speaks.
  AnnouncementEvent,
};

// The words as a voice is to be given them, so that it says each number as it is written. Orca's
// default Italian voice, espeak-ng, says a whole part of up to 12 digits and up to 2 decimals
// right, but "3,333333" as "tre virgola tremila trecentotrentatré", "3,33333333333333" as "tre
// virgola novemila settantasette", 15 digits in pairs and "1,2E+17" as "uno virgola e più
// diciassette". Past those lengths the digits go one by one ("3,3 3 3 3"), and an exponent is
// said in words ("per 10 alla 17"). What the window shows is not changed.
QString spokenForm(const QString &written);

// The route for a platform (QGuiApplication::platformName()) with the Qt this program is built on.
AnnouncementRoute announcementRoute(QStringView platformName);
// The route of the platform the program runs on.
AnnouncementRoute announcementRoute();

// A window's announcer. Where the route needs an object in the tree, it is made here; the
// window's accessible interface shows it as its last child.
class Announcer {
public:
  explicit Announcer(QWidget *window);
  ~Announcer();
  Announcer(const Announcer &) = delete;
  Announcer &operator=(const Announcer &) = delete;

  // The tree object that carries the words, or nullptr where the route needs none.
  QAccessibleInterface *notice() const;
  // Says the words (in their spoken form) and, where the route has a notice, shows them as
  // written to a braille display; a value change comes from the control with the window's focus.
  void announce(const QString &words, AnnouncementRoute route);

private:
  QPointer<QWidget> window_;
  QAccessible::Id noticeId_ = 0;
};

} // namespace runtime
