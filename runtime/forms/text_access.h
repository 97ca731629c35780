// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

namespace runtime {

class TextBox;

// Text get and text let of one box: the only way the handlers touch a control.
QString textGet(const TextBox &box);

// Replaces the whole text of the box, shown from its start, and returns the status of the
// access: negative on failure.
std::int32_t textLet(TextBox &box, const QString &text);

// A text let whose failure raises the matching run-time error, naming the box and its Text.
void letText(TextBox &box, const QString &text);

// For the tests: the n-th text let from now on (1 for the next) fails with the given status, once.
// Qt's boxes never fail, so this is how the tests reach the error path; nothing in the program
// arms it, and unarmed it costs one comparison per let.
namespace testing {
inline constexpr std::int32_t StatusFailed = std::int32_t(0x80004005u); // E_FAIL
void failNthTextLet(int n, std::int32_t status = StatusFailed);
void clearTextLetFailure();
} // namespace testing

} // namespace runtime
