// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include <memory>

class QAbstractNativeEventFilter;
class QDialog;

namespace runtime {

// While it lives, a dialog whose window another program destroys is closed as by its escape
// button, so that whoever waits on it goes on. Under X11 any client may destroy any window and
// the toolkit does not notice, which left a modal box's caller waiting for good; elsewhere no
// other program can, and the watch does nothing.
class DestroyedWindowWatch {
public:
  explicit DestroyedWindowWatch(QDialog &dialog);
  ~DestroyedWindowWatch();
  DestroyedWindowWatch(const DestroyedWindowWatch &) = delete;
  DestroyedWindowWatch &operator=(const DestroyedWindowWatch &) = delete;

private:
  std::unique_ptr<QAbstractNativeEventFilter> filter_;
};

} // namespace runtime
