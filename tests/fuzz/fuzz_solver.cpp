// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the input, read as UTF-8, is split at newlines into the four texts of Text1,
// Text2, Text3 and Text4. Every text must convert without harm, every finite number must be written
// with at most 15 significant digits in a text that, read back, is written the same (but for
// subnormals, which hold fewer digits), and Solve must keep its promises and give what an
// independent reckoning (oracle.h) gives.
#include "conversions.h"
#include "oracle.h"
#include "rectangle_solver.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {
void require(bool condition) {
  if (!condition)
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  QStringList texts = input.split(u'\n');
  while (texts.size() < 4)
    texts.append(QString());

  for (const QString &text : texts) {
    const double value = runtime::TextToNumber(text);
    require(std::isnan(value) || std::isfinite(value));
    if (std::isfinite(value)) {
      const QString text = runtime::NumberToText(value);
      const QString mantissa = text.section(u'E', 0, 0);
      qsizetype digits = 0;
      for (const QChar c : mantissa)
        digits += c.isDigit() && (digits > 0 || c != u'0');
      require(value == 0 ? text == u"0" : digits >= 1 && digits <= 15);
      // Read back, a normal number's text is written the same; only the few largest doubles,
      // rounded past the range, give a text that reads back as no number.
      const double back = runtime::TextToNumber(text);
      if (std::isnan(back))
        require(text == u"1,79769313486232E+308" || text == u"-1,79769313486232E+308");
      else
        require(!std::isnormal(value) || runtime::NumberToText(back) == text);
    }
  }

  const solver::SolveResult result = solver::RectangleSolver::Solve(texts[0], texts[1], texts[2], texts[3]);
  const bool positive = runtime::TextToNumber(texts[1]) > 0 && runtime::TextToNumber(texts[3]) > 0;
  if (const auto *solved = std::get_if<solver::Solved>(&result)) {
    require(positive && solver::RectangleSolver::SelectPair(texts[0], texts[2]) == solved->pair);
    require(solved->workingText(7) == texts[1]); // the first value as typed
    require(runtime::NumberToText(solved->firstResult) == solved->workingText(13));
    require(runtime::NumberToText(solved->secondResult) == solved->workingText(22));
    // every result shown is a number the program reads back
    require(std::isfinite(runtime::TextToNumber(solved->workingText(13))));
    require(std::isfinite(runtime::TextToNumber(solved->workingText(22))));
  } else if (const auto *rejected = std::get_if<solver::Rejected>(&result)) {
    require(!positive && rejected->message == solver::MessageWrongValues);
  } else if (std::holds_alternative<solver::NoCase>(result)) {
    require(positive && !solver::RectangleSolver::SelectPair(texts[0], texts[2]));
  } else {
    require(positive && std::get<solver::FloatFault>(result).raised.any());
  }

  const oracle::Expected expected = oracle::calcola(texts[0], texts[1], texts[2], texts[3]);
  switch (expected.outcome) {
  case oracle::Outcome::Solved: {
    const auto *solved = std::get_if<solver::Solved>(&result);
    require(solved);
    for (int i = 0; i < solver::WorkingTextCount; ++i)
      require(solved->workingText(solver::FirstWorkingBox + i) == expected.working.at(i));
    break;
  }
  case oracle::Outcome::Rejected:
    require(std::holds_alternative<solver::Rejected>(result));
    break;
  case oracle::Outcome::NoCase:
    require(std::holds_alternative<solver::NoCase>(result));
    break;
  case oracle::Outcome::Fault:
    require(std::holds_alternative<solver::FloatFault>(result));
    break;
  }
  return 0;
}
