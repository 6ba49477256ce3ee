#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "commands/cli_tools.h"
#include "strings/language.h"

#ifndef KINSCRIBE_NO_GUI
#include <QApplication>
#include <QFile>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "app/main_window.h"
#include "output/print_cli.h"
#endif

namespace {

#ifndef KINSCRIBE_NO_GUI
// Printing needs the widgets' print support but no display.
int runPrint(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kinscribe"));
  setLanguage(Language::German);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return runPrintCommand(app.arguments().mid(1), out, err);
}
#endif

int runCommandLine(int argc, char** argv) {
  // The scripting options need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kinscribe"));
  setLanguage(Language::German);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return runCommandLineTool(app.arguments().mid(1), out, err);
}

#ifndef KINSCRIBE_NO_GUI
// The temporary files go with the program also when it is terminated by a
// signal; the handler only unlinks and re-raises, which is safe there.
char g_storePath[4096];
char g_copyPath[4096];

extern "C" void removeTemporaryFiles(int sig) {
  if (g_storePath[0]) ::unlink(g_storePath);
  if (g_copyPath[0]) ::unlink(g_copyPath);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void removeOnSignal(const TemporaryFiles& files) {
  const QByteArray store = QFile::encodeName(files.storePath());
  const QByteArray copy = QFile::encodeName(files.copyBufferPath());
  if (store.size() >= qsizetype(sizeof g_storePath) || copy.size() >= qsizetype(sizeof g_copyPath)) return;
  std::memcpy(g_storePath, store.constData(), size_t(store.size()) + 1);
  std::memcpy(g_copyPath, copy.constData(), size_t(copy.size()) + 1);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, removeTemporaryFiles);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  bool tool = false;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-' && argv[i][1] == '-') tool = true;
#ifndef KINSCRIBE_NO_GUI
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--print") == 0) return runPrint(argc, argv);
#endif
  if (tool) return runCommandLine(argc, argv);

#ifdef KINSCRIBE_NO_GUI
  QGuiApplication app(argc, argv);
  QTextStream err(stderr);
  err << "Kinscribe: "
      << QCoreApplication::translate("CommandLine", "Das Editorfenster ist noch nicht verfügbar.")
      << Qt::endl;
  return 2;
#else
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kinscribe"));
  QCoreApplication::setOrganizationName(QStringLiteral("Kinscribe"));
  QGuiApplication::setDesktopFileName(QStringLiteral("kinscribe"));
  setLanguage(Language::German);
  frmMain window;
  if (!window.start(app.arguments().mid(1))) return 0;
  removeOnSignal(window.commands().temporaryFiles());
  return app.exec();
#endif
}
