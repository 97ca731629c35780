/*
 * Converts between typed text and doubles, with a comma as the decimal separator on output and
 * either comma or point on input. Reading goes through a scanner that checks the text and copies
 * it in a plain form into a buffer, which the standard parser then turns into a value. Writing
 * takes the shortest digits that read back as the same double and lays them out again.
 */
#include "conversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace runtime {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// A growable character buffer that stays on the stack for every ordinary number.
class NumberBuffer {
public:
  // The 65th character moves the first 64 to the heap; from then on data() returns the heap copy,
  // so a pointer taken earlier must not be kept.
  void push_back(char c) {
    if (size_ < inline_.size())
      inline_[size_] = c;
    else {
      if (heap_.empty())
        heap_.assign(inline_.data(), inline_.size());
      heap_.push_back(c);
    }
    ++size_;
  }
  const char *data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  std::size_t size() const { return size_; }

private:
  std::array<char, 64> inline_{};
  std::string heap_;
  std::size_t size_ = 0;
};

// Reads a typed number and copies it in the canonical "[-]digits[.digits][e[-]digits]" form that
// the library parser takes. A missing side of the separator becomes "0".
class NumberScanner {
public:
  NumberScanner(QStringView text, NumberBuffer &out) : text_(text), out_(out) {}

  // ",5" is copied as "0.5", "5," as "5" and "+1E+3" as "1e3". The buffer is meaningful only when
  // this returns true.
  bool scan() {
    copySign();
    const qsizetype integerDigits = copyDigits();
    qsizetype fractionDigits = 0;
    if (take(u',') || take(u'.')) {
      if (at(isAsciiDigit)) {
        if (integerDigits == 0)
          out_.push_back('0');
        out_.push_back('.');
      }
      fractionDigits = copyDigits();
    }
    if (integerDigits + fractionDigits == 0)
      return false;
    if (take(u'e') || take(u'E')) {
      out_.push_back('e');
      copySign();
      if (copyDigits() == 0)
        return false;
    }
    // Leftover text makes the whole input invalid: "1.234,5" stops at the comma.
    return i_ == text_.size();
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
  // A plus is consumed but not copied, since from_chars accepts no leading plus.
  void copySign() {
    if (take(u'-'))
      out_.push_back('-');
    else
      take(u'+');
  }
  qsizetype copyDigits() {
    const qsizetype start = i_;
    while (at(isAsciiDigit))
      out_.push_back(char(text_[i_++].unicode()));
    return i_ - start;
  }

  QStringView text_;
  NumberBuffer &out_;
  qsizetype i_ = 0;
};

} // namespace

double TextToNumber(QStringView text) {
  NumberBuffer canonical;
  if (!NumberScanner(text.trimmed(), canonical).scan())
    return NotANumber;
  double value = 0;
  const char *first = canonical.data();
  const char *last = first + canonical.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // A number too large for a double, such as "1E400", also ends here and gives NaN.
  if (error != std::errc() || end != last)
    return NotANumber;
  return value;
}

QString NumberToText(double value) {
  if (!std::isfinite(value))
    return std::isnan(value) ? QStringLiteral("nan") : value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");

  // Shortest round-trip digits in scientific form: "[-]d[.ddd]e(+|-)xx".
  std::array<char, 32> scientific{};
  const char *const written =
      std::to_chars(scientific.data(), scientific.data() + scientific.size(), value, std::chars_format::scientific).ptr;
  const char *p = scientific.data();
  const bool negative = *p == '-';
  if (negative)
    ++p;
  std::array<char, 20> digits{};
  int digitCount = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.')
      digits[digitCount++] = *p;
  int exponent = 0;
  // Skips the "e" and a plus, which the integer parser would refuse.
  std::from_chars(p + 1 + (p[1] == '+'), written, exponent);

  // At most "-0," + 4 zeros + 17 digits, or "-d," + 16 digits + "E-324": well under 40.
  std::array<char16_t, 40> text{};
  int n = 0;
  const auto put = [&](char c) { text[n++] = char16_t(c); };
  if (negative)
    put('-');
  // The sign is already out, so negative zero gives "-0".
  if (value == 0) {
    put('0');
  } else if (exponent >= -5 && exponent < 15) {
    // 1.234e-05 gets four zeros after the comma: "0,00001234".
    if (exponent < 0) {
      put('0');
      put(',');
      for (int i = 1; i < -exponent; ++i)
        put('0');
      for (int i = 0; i < digitCount; ++i)
        put(digits[i]);
    } else {
      // Missing digits are filled with zeros: digits "15" with exponent 3 give "1500", while
      // "12345" with exponent 2 gives "123,45".
      const int integerDigits = exponent + 1;
      for (int i = 0; i < integerDigits; ++i)
        put(i < digitCount ? digits[i] : '0');
      if (digitCount > integerDigits)
        put(',');
      for (int i = integerDigits; i < digitCount; ++i)
        put(digits[i]);
    }
  } else {
    put(digits[0]);
    if (digitCount > 1)
      put(',');
    for (int i = 1; i < digitCount; ++i)
      put(digits[i]);
    put('E');
    put(exponent < 0 ? '-' : '+');
    // The exponent has at least two digits: 1e-7 gives "1E-07" and 1.5e20 gives "1,5E+20".
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100)
      put(char('0' + magnitude / 100));
    put(char('0' + magnitude / 10 % 10));
    put(char('0' + magnitude % 10));
  }
  return QString(reinterpret_cast<const QChar *>(text.data()), n);
}

bool TextsEqual(QStringView a, QStringView b) { return a.compare(b, Qt::CaseSensitive) == 0; }

} // namespace runtime
