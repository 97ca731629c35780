// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds, the one clock of the benchmarks: a probe and its driver, in two
// processes, read the same one.
inline long long monotonicNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

} // namespace bench
