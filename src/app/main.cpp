#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "files/cli_tools.h"
#include "strings/language.h"

int main(int argc, char** argv) {
  bool tool = false;
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-' && argv[i][1] == '-') tool = true;
  // The scripting options need no display.
  if (tool && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kinscribe"));
  setLanguage(Language::German);

  QTextStream out(stdout);
  QTextStream err(stderr);
  const int code = runCommandLineTool(app.arguments().mid(1), out, err);
  if (code >= 0) return code;
  err << "Kinscribe: " << QCoreApplication::translate("CommandLine",
                                                       "Das Editorfenster ist noch nicht verfügbar.")
      << Qt::endl;
  return 2;
}
