// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the input, read as UTF-8, is split at newlines into the four texts of Text1,
// Text2, Text3 and Text4. Every text must convert without harm, every finite number must read back
// bit for bit from its text (zero without its sign), and Solve must keep its promises.
#include "conversions.h"
#include "rectangle_solver.h"

#include <QString>
#include <QStringList>

#include <bit>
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
      const double back = runtime::TextToNumber(runtime::NumberToText(value));
      require(value == 0 ? back == 0 : std::bit_cast<quint64>(back) == std::bit_cast<quint64>(value));
    }
  }

  const solver::SolveResult result = solver::RectangleSolver::Solve(texts[0], texts[1], texts[2], texts[3]);
  const bool positive = runtime::TextToNumber(texts[1]) > 0 && runtime::TextToNumber(texts[3]) > 0;
  if (const auto *solved = std::get_if<solver::Solved>(&result)) {
    require(positive && solver::RectangleSolver::SelectPair(texts[0], texts[2]) == solved->pair);
    require(solved->workingText(7) == texts[1]); // the first value as typed
    require(runtime::NumberToText(solved->firstResult) == solved->workingText(13));
    require(runtime::NumberToText(solved->secondResult) == solved->workingText(22));
  } else if (const auto *rejected = std::get_if<solver::Rejected>(&result)) {
    require(!positive && rejected->message == solver::MessageWrongValues);
  } else if (std::holds_alternative<solver::NoCase>(result)) {
    require(positive && !solver::RectangleSolver::SelectPair(texts[0], texts[2]));
  } else {
    require(positive && std::get<solver::FloatFault>(result).raised.any());
  }
  return 0;
}
