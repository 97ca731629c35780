// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a CALCOLA must show, worked out a second way, without the program's solver or its
// conversions: a typed value is read by strtod once its characters are known to be a plain
// number, the formulas are plain double arithmetic, and a result is written by printf's %.15G
// in the Italian form. A fault is an infinite result.
#include <QString>
#include <QStringList>

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace oracle {

// Blanks around a value are the Unicode spaces (QString::trimmed); the rest is a sign, digits, one
// separator ("," or "."), an exponent: only those characters, and all of them read by strtod. A
// value beyond a double's range, or one that rounds to zero, is no number.
inline double readValue(const QString &typed) {
  const QString trimmed = typed.trimmed();
  std::string text;
  for (const QChar c : trimmed) {
    const char16_t u = c.unicode();
    const bool allowed =
        (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.' || u == u',' || u == u'e' || u == u'E';
    if (!allowed)
      return std::numeric_limits<double>::quiet_NaN();
    text += u == u',' ? '.' : char(u);
  }
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '+' || text[0] == '-' || text[0] == '.'))
    return std::numeric_limits<double>::quiet_NaN();
  errno = 0;
  char *end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size())
    return std::numeric_limits<double>::quiet_NaN();
  if (errno == ERANGE && (std::isinf(value) || value == 0))
    return std::numeric_limits<double>::quiet_NaN();
  return value;
}

// 15 significant digits as %.15G gives them, "," for ".", zero unsigned; plain from 1E-05 on.
inline QString writeResult(double value) {
  if (value == 0)
    return QStringLiteral("0");
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.15G", value);
  std::string written = text.data();
  if (written.ends_with("E-05")) {
    std::snprintf(text.data(), text.size(), "%.19f", value);
    written = text.data();
    written.erase(written.find_last_not_of('0') + 1);
  }
  for (char &c : written)
    if (c == '.')
      c = ',';
  return QString::fromLatin1(written);
}

enum class Outcome { Solved, Rejected, NoCase, Fault };

struct Expected {
  Outcome outcome = Outcome::NoCase;
  QStringList working; // Text5 .. Text22 when solved
};

inline Expected calcola(const QString &caption1, const QString &typed1, const QString &caption3,
                        const QString &typed3) {
  const QString base = QStringLiteral("Base (b) =");
  const QString height = QStringLiteral("Altezza (h) =");
  const QString area = QStringLiteral("Area (A) =");
  const QString perimeter = QStringLiteral("Perimetro (p) =");
  const double f = readValue(typed1);
  const double s = readValue(typed3);
  if (!(f > 0) || !(s > 0))
    return {Outcome::Rejected, {}};
  const QString &F = typed1;
  const QString &S = typed3;
  const auto solved = [](double r1, auto second, auto rows) -> Expected {
    // A result whose text does not read back (past the largest double) is an overflow too.
    if (std::isinf(r1))
      return {Outcome::Fault, {}};
    const QString t1 = writeResult(r1);
    const double g = readValue(t1);
    if (!std::isfinite(g))
      return {Outcome::Fault, {}};
    const double r2 = second(g);
    if (std::isinf(r2))
      return {Outcome::Fault, {}};
    const QString t2 = writeResult(r2);
    if (!std::isfinite(readValue(t2)))
      return {Outcome::Fault, {}};
    return {Outcome::Solved, rows(t1, t2)};
  };
  // Text5 .. Text13, then Text14 .. Text22.
  const auto sideRow = [&](const QString &title, const QString &formula, const QString &t1) {
    return QStringList{title, formula, F, QStringLiteral("/"), S, QString(), QString(), QStringLiteral("="), t1};
  };
  const auto halfRow = [&](const QString &title, const QString &formula, const QString &t1) {
    return QStringList{
        title, formula, F, QStringLiteral("/"), QStringLiteral("2"), QStringLiteral("-"), S, QStringLiteral("="), t1};
  };
  const auto perimeterRow = [&](const QString &first, const QString &t2) {
    return QStringList{QStringLiteral("PERIMETRO = "),
                       QStringLiteral("2 *(b + h)  = "),
                       QStringLiteral("2"),
                       QStringLiteral("*("),
                       first,
                       QStringLiteral("+"),
                       S,
                       QStringLiteral(")="),
                       t2};
  };
  const auto areaRow = [&](const QString &t1, const QString &t2) {
    return QStringList{QStringLiteral("AREA = "),
                       QStringLiteral("b * h  = "),
                       t1,
                       QStringLiteral("*"),
                       S,
                       QString(),
                       QString(),
                       QStringLiteral("="),
                       t2};
  };
  if (caption1 == base && caption3 == height)
    return solved(
        f * s, [&](double) { return 2 * (f + s); },
        [&](const QString &t1, const QString &t2) {
          return QStringList{QStringLiteral("AREA = "),
                             QStringLiteral("b * h  = "),
                             F,
                             QStringLiteral("*"),
                             S,
                             QString(),
                             QString(),
                             QStringLiteral("="),
                             t1} +
                 perimeterRow(F, t2);
        });
  if (caption1 == area && (caption3 == base || caption3 == height)) {
    const bool byBase = caption3 == base;
    return solved(
        f / s, [&](double g) { return 2 * (g + s); },
        [&](const QString &t1, const QString &t2) {
          return sideRow(byBase ? QStringLiteral("ALTEZZA = ") : QStringLiteral("BASE = "),
                         byBase ? QStringLiteral("A / b  = ") : QStringLiteral("A / h  = "), t1) +
                 perimeterRow(t1, t2);
        });
  }
  if (caption1 == perimeter && (caption3 == base || caption3 == height)) {
    const bool byBase = caption3 == base;
    return solved(
        f / 2 - s, [&](double g) { return g * s; },
        [&](const QString &t1, const QString &t2) {
          return halfRow(byBase ? QStringLiteral("ALTEZZA = ") : QStringLiteral("BASE = "),
                         byBase ? QStringLiteral("P/2-b  = ") : QStringLiteral("P/2-h  = "), t1) +
                 areaRow(t1, t2);
        });
  }
  return {Outcome::NoCase, {}};
}

} // namespace oracle
