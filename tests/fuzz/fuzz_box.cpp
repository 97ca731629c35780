// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: a text box under a sequence of edits. The input, read as UTF-8, is split at
// the character U+0001 into pieces; the first character of each piece names the edit, the rest is
// its text: a paste (Ctrl+V), an input method's commit, a write of the program, select all, Home,
// End, undo, a reader's replacement of a range (its ends the text's first two characters' codes).
// Pieces may be longer than the box holds. After every edit the box holds at most its limit, no
// control character and, of texts with whole surrogate pairs, no half of one.
#include "controls.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cstdlib>

namespace {
void require(bool condition) {
  if (!condition)
    std::abort();
}

runtime::TextBox *box = nullptr;

void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, code, modifiers);
  QApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, code, modifiers);
  QApplication::sendEvent(box, &release);
}

bool hasControl(const QString &text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control || c == u'\u2028' || c == u'\u2029')
      return true;
  return false;
}

bool pairsWhole(const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
      return false;
    if (c.isLowSurrogate() && !(i > 0 && text.at(i - 1).isHighSurrogate()))
      return false;
  }
  return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Both live to the end of the process: the toolkit's teardown at exit is not the fuzzer's concern.
  new QApplication(*argc, *argv);
  box = new runtime::TextBox(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  box->showText(QString());
  for (const QString &piece : input.split(u'\u0001')) {
    const QString text = piece.mid(1);
    if (!pairsWhole(text)) // a half pair that came with the text stays, as typed
      continue;
    switch (piece.isEmpty() ? 0 : piece.front().unicode() % 8) {
    case 0:
      QGuiApplication::clipboard()->setText(text);
      key(Qt::Key_V, Qt::ControlModifier);
      break;
    case 1: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(box, &commit);
      break;
    }
    case 2:
      box->showText(text);
      break;
    case 3:
      box->selectAll();
      break;
    case 4:
      key(Qt::Key_Home);
      break;
    case 5:
      key(Qt::Key_End);
      break;
    case 6:
      key(Qt::Key_Z, Qt::ControlModifier);
      break;
    case 7: {
      const QString before = box->text();
      const int start = text.size() > 0 ? text.at(0).unicode() - 0x30 : 0;
      const int end = text.size() > 1 ? text.at(1).unicode() - 0x30 : start;
      if (!box->replaceAsTyped(start, end, text.mid(2)))
        require(box->text() == before);
      break;
    }
    }
    require(box->text().size() <= runtime::TextBox::MaxLength);
    require(!hasControl(box->text()));
    require(pairsWhole(box->text()));
  }
  return 0;
}
