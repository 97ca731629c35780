// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_use.h"

// A long seeded sequence of random actions on the real window. RANDOM_USE_SEED and
// RANDOM_USE_ACTIONS replay or lengthen a run; a failure prints the seed and the step.
class TestRandomUse : public QObject {
  Q_OBJECT
private slots:
  void randomActionsKeepTheirPromises() {
    bool ok = false;
    quint64 seed = qEnvironmentVariable("RANDOM_USE_SEED").toULongLong(&ok);
    if (!ok)
      seed = 20261218;
    int actions = qEnvironmentVariableIntValue("RANDOM_USE_ACTIONS", &ok);
    if (!ok)
      actions = 10000;
    qInfo("random use: seed %llu, %d actions", seed, actions);
    auto window = fixture::startWindow();
    fixture::RandomUse use(*window, seed);
    for (int step = 1; step <= actions; ++step) {
      const QString failure = use.step();
      if (!failure.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1, step %2, %3: %4 (replay with RANDOM_USE_SEED=%1)")
                             .arg(seed)
                             .arg(step)
                             .arg(use.lastAction(), failure)));
    }
    QVERIFY(use.messagesAnswered() > 0);
  }
};

AP_GUI_TEST_MAIN(TestRandomUse)
#include "tst_random_use.moc"
