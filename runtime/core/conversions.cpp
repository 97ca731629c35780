// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace runtime {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// Reads a typed number and writes it in the canonical "[-]digits[.digits][e[-]digits]" form that
// the library parser takes, at most one character longer than the text (a "0" goes before a bare
// fraction). Returns the end of what it wrote, or null when the text is not a number.
class NumberScanner {
public:
  NumberScanner(QStringView text, char *out) : text_(text), out_(out) {}

  char *scan() {
    copySign();
    const qsizetype integerDigits = copyDigits();
    qsizetype fractionDigits = 0;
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
  static bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
  template <class Test> bool at(Test test) const { return i_ < text_.size() && test(text_[i_]); }
  bool take(char16_t c) {
    if (!at([c](QChar here) { return here == c; }))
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
  qsizetype copyDigits() {
    const qsizetype start = i_;
    while (at(isAsciiDigit))
      *out_++ = char(text_[i_++].unicode());
    return i_ - start;
  }

  QStringView text_;
  char *out_;
  qsizetype i_ = 0;
};

// The shortest digits that read back to a double, and the decimal exponent of the first one.
struct ShortestDigits {
  bool negative = false;
  std::array<char, 17> digits; // a double never needs more than 17
  int count = 0;
  int exponent = 0;

  explicit ShortestDigits(double value) {
    std::array<char, 32> scientific; // "[-]d[.ddd]e(+|-)xx[x]"
    const char *const end =
        std::to_chars(scientific.data(), scientific.data() + scientific.size(), value, std::chars_format::scientific)
            .ptr;
    const char *p = scientific.data();
    negative = *p == '-';
    p += negative;
    for (; *p != 'e'; ++p)
      if (*p != '.')
        digits[std::size_t(count++)] = *p;
    const bool negativeExponent = *++p == '-';
    for (++p; p != end; ++p)
      exponent = exponent * 10 + (*p - '0');
    if (negativeExponent)
      exponent = -exponent;
  }
};

} // namespace

double TextToNumber(QStringView text) {
  text = text.trimmed();
  constexpr qsizetype LocalCapacity = 64;
  std::array<char, LocalCapacity + 1> local;
  std::unique_ptr<char[]> heap;
  char *canonical = local.data();
  if (text.size() > LocalCapacity) {
    heap = std::make_unique_for_overwrite<char[]>(std::size_t(text.size()) + 1);
    canonical = heap.get();
  }
  const char *const last = NumberScanner(text, canonical).scan();
  if (!last)
    return NotANumber;
  double value = 0;
  const auto [end, error] = std::from_chars(canonical, last, value, std::chars_format::general);
  if (error != std::errc() || end != last)
    return NotANumber;
  return value;
}

QString NumberToText(double value) {
  if (!std::isfinite(value))
    return std::isnan(value) ? QStringLiteral("nan") : value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");

  const ShortestDigits shortest(value);
  const auto &digits = shortest.digits;
  const int count = shortest.count;
  const int exponent = shortest.exponent;

  // At most "-0," + 4 zeros + 17 digits, or "-d," + 16 digits + "E-324": well under 40.
  std::array<QChar, 40> text;
  int n = 0;
  const auto put = [&](char c) { text[std::size_t(n++)] = QLatin1Char(c); };
  if (shortest.negative && value != 0) // zero has no sign on screen
    put('-');
  if (value == 0) {
    put('0');
  } else if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      put('0');
      put(',');
      for (int i = 1; i < -exponent; ++i)
        put('0');
      for (int i = 0; i < count; ++i)
        put(digits[std::size_t(i)]);
    } else {
      const int integerDigits = exponent + 1;
      for (int i = 0; i < integerDigits; ++i)
        put(i < count ? digits[std::size_t(i)] : '0');
      if (count > integerDigits)
        put(',');
      for (int i = integerDigits; i < count; ++i)
        put(digits[std::size_t(i)]);
    }
  } else {
    put(digits[0]);
    if (count > 1)
      put(',');
    for (int i = 1; i < count; ++i)
      put(digits[std::size_t(i)]);
    put('E');
    put(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100)
      put(char('0' + magnitude / 100));
    put(char('0' + magnitude / 10 % 10));
    put(char('0' + magnitude % 10));
  }
  return QString(text.data(), n);
}

bool TextsEqual(QStringView a, QStringView b) { return a.compare(b, Qt::CaseSensitive) == 0; }

} // namespace runtime
