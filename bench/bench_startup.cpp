// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program against the toolkit's floor, measured from outside: each round starts
// the probe as a new process, alternating the two, and takes the wall time from before the fork to
// the first paint (reported by the probe) and to the process's exit, and its peak resident memory.
// Needs a display (bench/run provides Xvfb).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {
long long now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Round {
  double toMain, toApplication, toShown, toPainted, toExit; // milliseconds from the fork
  double peakMiB;
};

bool runOnce(const std::string &probe, const char *mode, Round &round) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0)
    return false;
  const long long start = now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    execl(probe.c_str(), probe.c_str(), mode, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, std::size_t(n));
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const long long exited = now();
  long long main = 0, application = 0, shown = 0, painted = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(output.c_str(), "main=%lld application=%lld shown=%lld painted=%lld", &main, &application, &shown,
                  &painted) != 4)
    return false;
  const auto ms = [&](long long t) { return double(t - start) / 1e6; };
  round = {ms(main), ms(application), ms(shown), ms(painted), ms(exited), double(usage.ru_maxrss) / 1024.0};
  return true;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Summary {
  double toMain, toApplication, toShown, toPainted, toExit, peakMiB;
};

Summary summarise(const std::vector<Round> &rounds) {
  const auto pick = [&](double Round::*field) {
    std::vector<double> values;
    for (const Round &r : rounds)
      values.push_back(r.*field);
    return median(values);
  };
  return {pick(&Round::toMain),    pick(&Round::toApplication), pick(&Round::toShown),
          pick(&Round::toPainted), pick(&Round::toExit),        pick(&Round::peakMiB)};
}
} // namespace

int main(int argc, char *argv[]) {
  const std::string probe = argc > 1 ? argv[1] : "./startup_probe";
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
  std::vector<Round> program, floor;
  Round warm{};
  runOnce(probe, "program", warm); // the first start fills the caches for both
  runOnce(probe, "floor", warm);
  for (int i = 0; i < rounds; ++i) {
    Round r{};
    if (!runOnce(probe, "program", r) || (program.push_back(r), !runOnce(probe, "floor", r))) {
      std::fprintf(stderr, "the probe failed: is there a display?\n");
      return 1;
    }
    floor.push_back(r);
  }
  const Summary p = summarise(program), f = summarise(floor);
  std::printf("start-up, median of %d rounds, milliseconds from the fork\n", rounds);
  std::printf("%-28s %10s %10s %8s\n", "", "program", "floor", "ratio");
  std::printf("%-28s %10.1f %10.1f\n", "main() entered", p.toMain, f.toMain);
  std::printf("%-28s %10.1f %10.1f\n", "application made", p.toApplication, f.toApplication);
  std::printf("%-28s %10.1f %10.1f\n", "window built and shown", p.toShown, f.toShown);
  std::printf("%-28s %10.1f %10.1f %7.2fx\n", "first paint done (inside)", p.toPainted, f.toPainted,
              p.toPainted / f.toPainted);
  std::printf("%-28s %10.1f %10.1f %7.2fx\n", "process exited (outside)", p.toExit, f.toExit, p.toExit / f.toExit);
  std::printf("%-28s %10.1f %10.1f %7.2fx\n", "peak resident memory (MiB)", p.peakMiB, f.peakMiB,
              p.peakMiB / f.peakMiB);
  std::printf("RESULT startup %.1f ms %.2fx\nRESULT memory %.1f MiB %.2fx\n", p.toPainted, p.toPainted / f.toPainted,
              p.peakMiB, p.peakMiB / f.peakMiB);
  return 0;
}
