// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include "platform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

namespace core {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// The blanks of the toolkit's trimming: tab to carriage return, the space, next line, and the
// Unicode space, line and paragraph separators.
bool isBlank(char16_t c) {
  switch (c) {
  case 0x09:
  case 0x0A:
  case 0x0B:
  case 0x0C:
  case 0x0D:
  case 0x20:
  case 0x85:
  case 0xA0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return c >= 0x2000 && c <= 0x200A;
  }
}

// Reads a typed number and writes it in the canonical "[-]digits[.digits][e[-]digits]" form that
// the library parser takes, at most one character longer than the text (a "0" goes before a bare
// fraction). Returns the end of what it wrote, or null when the text is not a number.
class NumberScanner {
public:
  NumberScanner(std::u16string_view text, char *out) : text_(text), out_(out) {}

  char *scan() {
    copySign();
    const std::size_t integerDigits = copyDigits();
    std::size_t fractionDigits = 0;
    if (take(u',') || take(u'.')) {
      if (at(isAsciiDigit)) {
        if (integerDigits == 0)
          *out_++ = '0';
        *out_++ = '.';
      }
      fractionDigits = copyDigits();
    }
    if (integerDigits + fractionDigits == 0)
      return nullptr;
    if (take(u'e') || take(u'E')) {
      *out_++ = 'e';
      copySign();
      if (copyDigits() == 0)
        return nullptr;
    }
    return i_ == text_.size() ? out_ : nullptr;
  }

private:
  static bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
  template <class Test> bool at(Test test) const { return i_ < text_.size() && test(text_[i_]); }
  bool take(char16_t c) {
    if (!at([c](char16_t here) { return here == c; }))
      return false;
    ++i_;
    return true;
  }
  void copySign() {
    if (take(u'-'))
      *out_++ = '-';
    else
      take(u'+');
  }
  std::size_t copyDigits() {
    const std::size_t start = i_;
    while (at(isAsciiDigit))
      *out_++ = char(text_[i_++]);
    return i_ - start;
  }

  std::u16string_view text_;
  char *out_;
  std::size_t i_ = 0;
};

// Results are written with at most 15 significant digits: the digits a double holds for every
// decimal, and no binary leftovers such as 0,07 shown as 0,06999999999999999.
constexpr int SignificantDigits = 15;

// The library's general form is plain for decimal exponents -4 to 14 of the rounded number; the
// plain form here starts one decade lower, at 1E-05.
constexpr std::string_view FirstPlainExponent = "e-05";
constexpr int FirstPlainDecimals = SignificantDigits + 4; // 0,0000 then 15 digits

// The library's text of a number ("-2.5e-07") in the Italian form ("-2,5E-07").
std::u16string italianText(const char *begin, const char *end) {
  std::u16string text(std::size_t(end - begin), u'\0');
  std::transform(begin, end, text.begin(), [](char c) { return char16_t(c == '.' ? ',' : c == 'e' ? 'E' : c); });
  return text;
}

} // namespace

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

double TextToNumber(std::u16string_view text) {
  text = Trimmed(text);
  constexpr std::size_t LocalCapacity = 64;
  std::array<char, LocalCapacity + 1> local;
  std::unique_ptr<char[]> heap;
  char *canonical = local.data();
  if (text.size() > LocalCapacity) {
    heap.reset(new char[text.size() + 1]); // left unset: the scanner writes it
    canonical = heap.get();
  }
  const char *const last = NumberScanner(text, canonical).scan();
  if (!last)
    return NotANumber;
  double value = 0;
  const auto [end, error] = runtime::platform::readDouble(canonical, last, value);
  if (error != std::errc() || end != last)
    return NotANumber;
  return value;
}

std::u16string NumberToText(double value) {
  if (!std::isfinite(value))
    return std::isnan(value) ? u"nan" : value > 0 ? u"inf" : u"-inf";
  if (value == 0) // negative zero too: zero has no sign on screen
    return u"0";

  // Rounded to nearest, trailing zeros dropped; the exponent has its sign and at least two
  // digits. At most "-0,0000" + 15 digits, or "-d," + 14 digits + "e-324".
  std::array<char, 32> text;
  char *const begin = text.data();
  char *end =
      runtime::platform::writeRounded(begin, begin + text.size(), value, std::chars_format::general, SignificantDigits)
          .ptr;
  if (std::string_view(begin, std::size_t(end - begin)).ends_with(FirstPlainExponent)) {
    end =
        runtime::platform::writeRounded(begin, begin + text.size(), value, std::chars_format::fixed, FirstPlainDecimals)
            .ptr;
    while (end[-1] == '0')
      --end;
  }
  return italianText(begin, end);
}

bool ReadsBack(std::u16string_view shown) { return !std::isnan(TextToNumber(shown)); }

} // namespace core
