// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program against the toolkit's floor (a bare Qt window of the same size with one
// line of text), as a user sees it: each round starts the probe as a new process, alternating the
// two, and times from before the fork to the first drawing of its window on the screen, as the X
// server's Damage extension reports it; and takes the process's peak resident memory. Three
// settings, each with its own floor: a bare X server; with a session bus, as on every desktop;
// and a GNOME-like desktop, where Qt would load the GTK platform theme. Prints median and spread;
// bench/run holds the targets.
//   bench_startup PROBE [ROUNDS]      (needs a display; the session rows need a session bus)
#include "screen_damage.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Setting {
  const char *name;
  bool sessionBus;
  const char *desktop; // XDG_CURRENT_DESKTOP, or none
};

struct Round {
  double paintedMs; // fork to the first drawing on the screen
  double peakMiB;
};

bool runOnce(bench::ScreenDamage &screen, const std::string &probe, const char *mode, const Setting &setting,
             Round &round) {
  screen.forgetWindows();
  std::fflush(stdout);
  const long long start = bench::monotonicNanoseconds();
  const pid_t child = fork();
  if (child == 0) {
    if (!setting.sessionBus)
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (setting.desktop)
      setenv("XDG_CURRENT_DESKTOP", setting.desktop, 1);
    else
      unsetenv("XDG_CURRENT_DESKTOP");
    freopen("/dev/null", "w", stdout);
    execl(probe.c_str(), probe.c_str(), mode, static_cast<char *>(nullptr));
    _exit(127);
  }
  const long long painted = screen.waitFor({}, 20000);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  round = {double(painted - start) / 1e6, double(usage.ru_maxrss) / 1024.0};
  return true;
}

struct Spread {
  double median, low, high;
};
Spread spread(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

struct Row {
  Spread programMs, floorMs, programMiB, floorMiB;
  double pairRatio; // median of the ratios round by round
};

bool measure(bench::ScreenDamage &screen, const std::string &probe, const Setting &setting, int rounds, Row &row) {
  std::vector<double> pMs, fMs, pMiB, fMiB, ratios;
  Round warm{};
  runOnce(screen, probe, "program", setting, warm); // the first start of each fills the caches
  runOnce(screen, probe, "floor", setting, warm);
  for (int i = 0; i < rounds; ++i) {
    Round program{}, floor{};
    if (!runOnce(screen, probe, "program", setting, program) || !runOnce(screen, probe, "floor", setting, floor))
      return false;
    pMs.push_back(program.paintedMs);
    fMs.push_back(floor.paintedMs);
    pMiB.push_back(program.peakMiB);
    fMiB.push_back(floor.peakMiB);
    ratios.push_back(program.paintedMs / floor.paintedMs);
  }
  row = {spread(pMs), spread(fMs), spread(pMiB), spread(fMiB), spread(ratios).median};
  return true;
}

} // namespace

int main(int argc, char *argv[]) {
  const std::string probe = argc > 1 ? argv[1] : "./startup_probe";
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
  bench::ScreenDamage screen;
  if (!screen.ok()) {
    std::fprintf(stderr, "no X display with the Damage extension\n");
    return 1;
  }
  screen.watchNewWindows();
  const bool haveBus = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
  const Setting settings[] = {
      {"bare X server", false, nullptr}, {"with a session bus", true, nullptr}, {"GNOME-like desktop", true, "GNOME"}};

  std::printf("start-up to the first drawing on screen, %d interleaved rounds; median [min-max]\n", rounds);
  std::printf("%-20s %-24s %-24s %7s %7s   %-22s %-22s %7s\n", "setting", "program ms", "floor ms", "ratio", "pairs",
              "program MiB", "floor MiB", "ratio");
  for (const Setting &setting : settings) {
    if (setting.sessionBus && !haveBus) {
      std::printf("%-20s skipped: no session bus (run under dbus-run-session)\n", setting.name);
      continue;
    }
    Row row{};
    if (!measure(screen, probe, setting, rounds, row)) {
      std::fprintf(stderr, "the probe failed (%s)\n", setting.name);
      return 1;
    }
    const double msRatio = row.programMs.median / row.floorMs.median;
    const double memRatio = row.programMiB.median / row.floorMiB.median;
    std::printf("%-20s %6.1f [%5.1f-%5.1f]    %6.1f [%5.1f-%5.1f]    %6.2fx %6.2fx   %5.1f [%4.1f-%4.1f]     "
                "%5.1f [%4.1f-%4.1f]     %6.2fx\n",
                setting.name, row.programMs.median, row.programMs.low, row.programMs.high, row.floorMs.median,
                row.floorMs.low, row.floorMs.high, msRatio, row.pairRatio, row.programMiB.median, row.programMiB.low,
                row.programMiB.high, row.floorMiB.median, row.floorMiB.low, row.floorMiB.high, memRatio);
    const std::string key = setting.desktop ? "gnome" : setting.sessionBus ? "bus" : "bare";
    std::printf("RESULT startup_%s %.1f ms %.2fx\nRESULT memory_%s %.1f MiB %.2fx\n", key.c_str(), row.programMs.median,
                msRatio, key.c_str(), row.programMiB.median, memRatio);
  }
  return 0;
}
