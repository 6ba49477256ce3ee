// A test program that fails on purpose, run by the crash_fails_fast check:
// a question read that was never asked must fail its test, and a crash must
// end the program at once with a short log.
#include <QTest>
#include <csignal>

#include "scripted_prompts.h"
#include "test_registry.h"

class CrashProbe : public QObject {
  Q_OBJECT
 private slots:
  void unaskedQuestion() {
    ScriptedPrompts prompts;
    QCOMPARE(prompts.asked.last().text, QStringLiteral("never asked"));
  }
  void crash() { std::raise(SIGSEGV); }
};
KINSCRIBE_TEST(CrashProbe)

#include "crash_probe.moc"
