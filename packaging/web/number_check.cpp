// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for a fixed pseudo-random series of inputs, what the core gives: the text of a double and
// what it reads back as, a typed text read as a number, and CALCOLA's whole reaction on the four
// boxes. The browser test feeds the same inputs to the page's own module and compares line by
// line.   area-perimetro-number-check [COUNT]
// A line: x's bits, its text, the text's bits read back, the typed text, its bits, then Text1 ..
// Text4 and the reaction (reaction_line.h), fields parted by tabs.
#include "form1_rules.h"
#include "number_text.h"
#include "reaction_line.h"
#include "rectangle_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

std::mt19937_64 generator(20261218); // fully specified by the standard: the same series everywhere

std::uint64_t bitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
double doubleOf(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// A finite double of any magnitude and sign, from its bits.
double anyFinite() {
  for (;;)
    if (const double x = doubleOf(generator()); std::isfinite(x))
      return x;
}

// A double near the top of the range, near the bottom, or of a size a pupil types.
// (Each draw is a statement of its own: the order of a call's arguments differs between compilers.)
double ofInterest() {
  std::uint64_t exponent = std::array<std::uint64_t, 4>{0x7FE, 0x001, 0x000, 0x3FF}[generator() % 4];
  if (exponent > 4)
    exponent -= generator() % 60;
  const std::uint64_t fraction = generator() >> 12;
  return doubleOf(exponent << 52 | fraction);
}

std::size_t below(std::size_t bound) { return std::size_t(generator() % bound); }

// A typed text: digits, maybe a separator, maybe an exponent, maybe blanks, sometimes a stray
// character; now and then the text of a double near the top of the range, or one of its last.
std::u16string typedText() {
  static const char16_t Symbols[] = u"0123456789,.eE+- x";
  if (generator() % 8 == 0) {
    const double top = generator() % 2 ? doubleOf(0x7FEFFFFFFFFFFFFFu - generator() % 8) : ofInterest();
    return core::NumberToText(generator() % 4 == 0 ? top / double(1 + below(4)) : top);
  }
  std::u16string text;
  const std::size_t digits = 1 + below(20);
  for (std::size_t i = 0; i < digits; ++i)
    text += char16_t(u'0' + below(10));
  if (generator() % 2) {
    const std::size_t at = below(text.size() + 1);
    text.insert(at, 1, generator() % 2 ? u',' : u'.');
  }
  if (generator() % 3 == 0) {
    const int exponent = int(below(700)) - 350;
    text += u'E';
    for (const char c : std::to_string(exponent))
      text += char16_t(c);
  }
  if (generator() % 10 == 0) {
    const std::size_t at = below(text.size() + 1);
    text.insert(at, 1, Symbols[below(sizeof Symbols / sizeof *Symbols - 1)]);
  }
  if (generator() % 10 == 0)
    text = u" " + text + u" ";
  return text;
}

void print(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) // the series is ASCII
    bytes += c < 0x80 ? char(c) : '?';
  std::fputs(bytes.c_str(), stdout);
}

} // namespace

int main(int argc, char *argv[]) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  for (long i = 0; i < count; ++i) {
    const double x = i % 2 ? anyFinite() : ofInterest();
    const std::u16string shown = core::NumberToText(x);
    std::printf("%016llx\t", static_cast<unsigned long long>(bitsOf(x)));
    print(shown);
    std::printf("\t%016llx\t", static_cast<unsigned long long>(bitsOf(core::TextToNumber(shown))));
    const std::u16string typed = typedText();
    print(typed);
    std::printf("\t%016llx\t", static_cast<unsigned long long>(bitsOf(core::TextToNumber(typed))));
    // CALCOLA on the captions of a pair (now and then of none) and two typed texts
    const core::PairCaptions captions = core::Captions(core::AllKnownPairs[std::size_t(i % 5)]);
    const std::u16string_view first = i % 13 == 0 ? u"Base (b)" : captions.first;
    const std::u16string second = typedText();
    const std::u16string reaction = core::ReactionLine(core::CalculateClick(first, typed, captions.second, second));
    const std::array<std::u16string_view, 5> texts = {first, typed, captions.second, second, reaction};
    for (std::size_t t = 0; t < texts.size(); ++t) {
      if (t)
        std::fputs("\t", stdout);
      print(texts[t]);
    }
    std::fputs("\n", stdout);
  }
  return 0;
}
