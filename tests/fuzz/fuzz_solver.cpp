// libFuzzer target: the input, read as UTF-8, is split at newlines into the four texts of Text1,
// Text2, Text3 and Text4. Every text must convert without harm, every finite number must read back
// bit for bit from its text, and Solve must keep its promises.
#include "runtime/conversions.h"
#include "solver/rectangle_solver.h"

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
    if (std::isfinite(value))
      require(std::bit_cast<quint64>(runtime::TextToNumber(runtime::NumberToText(value))) ==
              std::bit_cast<quint64>(value));
  }

  const solver::SolveAnswer answer = solver::RectangleSolver::Solve(texts[0], texts[1], texts[2], texts[3]);
  const bool positive = runtime::TextToNumber(texts[1]) > 0 && runtime::TextToNumber(texts[3]) > 0;
  if (const auto *result = std::get_if<solver::SolveResult>(&answer)) {
    switch (result->outcome) {
    case solver::SolveOutcome::Solved:
      require(positive && solver::RectangleSolver::SelectPair(texts[0], texts[2]) == result->pair);
      require(result->workingTexts[2] == texts[1]); // Text7 shows the first value as typed
      require(runtime::NumberToText(result->firstResult) == result->workingTexts[8]);
      require(runtime::NumberToText(result->secondResult) == result->workingTexts[17]);
      break;
    case solver::SolveOutcome::Rejected:
      require(!positive && result->message == solver::MessageWrongValues);
      break;
    case solver::SolveOutcome::NoCase:
      require(positive && !solver::RectangleSolver::SelectPair(texts[0], texts[2]));
      break;
    }
  } else {
    require(positive && std::get<solver::FloatFault>(answer).raised.any());
  }
  return 0;
}
