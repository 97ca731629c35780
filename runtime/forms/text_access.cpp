// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_access.h"

#include "controls.h"
#include "runtime_error.h"

namespace runtime {

namespace {
struct InjectedFailure {
  int remaining = 0; // lets left before the failing one; 0 when none is armed
  std::int32_t status = 0;
};
InjectedFailure injected;
} // namespace

namespace testing {
void failNthTextLet(int n, std::int32_t status) { injected = {n, status}; }
void clearTextLetFailure() { injected = {}; }
} // namespace testing

QString textGet(const TextBox &box) { return box.text(); }

std::int32_t textLet(TextBox &box, const QString &text) {
  if (injected.remaining > 0 && --injected.remaining == 0)
    return injected.status;
  box.showText(text);
  return 0;
}

void letText(TextBox &box, const QString &text) { checkStatus(textLet(box, text), box.objectName(), u"Text"); }

} // namespace runtime
