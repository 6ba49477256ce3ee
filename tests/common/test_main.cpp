#ifdef KINSCRIBE_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QGuiApplication>
using TestApp = QGuiApplication;
#endif
#include <QTest>
#include <cstring>
#include <memory>

#include "strings/language.h"
#include "test_registry.h"

std::vector<std::pair<const char*, testreg::Factory>>& testreg::registry() {
  static std::vector<std::pair<const char*, Factory>> r;
  return r;
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A crash ends the program at once as a failure; the debugger Qt Test would
  // otherwise attach for a stack dump can hang or repeat for minutes.
  qputenv("QTEST_DISABLE_STACK_DUMP", "1");
  TestApp app(argc, argv);
  setLanguage(Language::German);
  // "-class Name" picks one class; everything else goes to QTest.
  const char* only = nullptr;
  // Without Qt Test's signal handler a crash (or a sanitizer's abort) ends the
  // program at once; the handler can catch its own re-raised signal over and
  // over and flood the log.
  static char noCrashHandler[] = "-nocrashhandler";
  std::vector<char*> rest{argv[0], noCrashHandler};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  int failed = 0;
  for (auto& [name, make] : testreg::registry()) {
    if (only && std::strcmp(only, name) != 0) continue;
    std::unique_ptr<QObject> obj(make());
    failed += QTest::qExec(obj.get(), int(rest.size()), rest.data());
  }
  return failed == 0 ? 0 : 1;
}
