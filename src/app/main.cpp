#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "files/cli_tools.h"
#include "strings/language.h"

#ifndef KINSCRIBE_NO_GUI
#include <QApplication>

#include "app/main_window.h"
#endif

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  bool tool = false;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-' && argv[i][1] == '-') tool = true;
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
  return app.exec();
#endif
}
