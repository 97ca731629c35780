// SPDX-License-Identifier: GPL-3.0-or-later
// Random use of the real window at length: a million actions by default, each checked as in the
// random-use test. Prints the seed, the throughput and, on failure, the seed and step to replay.
//   random_use [--actions N] [--seed S]
#include "random_use.h"

#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[]) {
  long long actions = 1000000;
  quint64 seed = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--actions") == 0)
      actions = std::atoll(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = std::strtoull(argv[i + 1], nullptr, 10);
  }
  runtime::Application application(argc, argv, app::projectDescription());
  auto window = fixture::startWindow();
  fixture::RandomUse use(*window, seed);
  std::printf("random use: seed %llu, %lld actions\n", static_cast<unsigned long long>(seed), actions);
  QElapsedTimer clock;
  clock.start();
  for (long long step = 1; step <= actions; ++step) {
    const QString failure = use.step();
    if (!failure.isEmpty()) {
      std::printf("FAILED at step %lld, %s: %s\nreplay: random_use --seed %llu --actions %lld\n", step,
                  qPrintable(use.lastAction()), qPrintable(failure), static_cast<unsigned long long>(seed), step);
      return 1;
    }
  }
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  std::printf("%lld actions in %.1f s: %.0f actions per second, %d message boxes answered\n", actions, seconds,
              double(actions) / seconds, use.messagesAnswered());
  std::printf("RESULT random_use %.0f actions/s\n", double(actions) / seconds);
  return 0;
}
