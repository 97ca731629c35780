// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The toolkit's strings and the core's UTF-16 texts, the one into the other without a change of
// a single code unit.
namespace core {

inline std::u16string_view coreView(QStringView text) { return {text.utf16(), std::size_t(text.size())}; }
constexpr QStringView qtView(std::u16string_view text) { return {text.data(), qsizetype(text.size())}; }
inline QString toQString(std::u16string_view text) { return qtView(text).toString(); }
inline std::u16string toText(QStringView text) { return std::u16string(coreView(text)); }

} // namespace core
