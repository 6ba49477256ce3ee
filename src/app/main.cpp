#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "commands/cli_tools.h"
#include "strings/language.h"

#ifndef KINSCRIBE_NO_GUI
#include <QApplication>
#include <QFile>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>

#include "app/canvas.h"
#include "app/main_window.h"
#include "files/recovery_copies.h"
#include "output/pdf_cli.h"
#include "output/print_cli.h"
#endif

namespace {

// The scripting options need no display. `App` is the smallest application
// the tool needs; with `quickExit` the process ends once everything is
// written, without taking the application apart piece by piece.
template <class App, class Tool>
int runHeadless(int argc, char** argv, Tool tool, bool quickExit) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  App app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kinscribe"));
  setLanguage(Language::German);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const int rc = tool(app.arguments().mid(1), out, err);
  if (!quickExit) return rc;
  out.flush();
  err.flush();
  std::fflush(nullptr);
  std::_Exit(rc);
}

#ifndef KINSCRIBE_NO_GUI
// Printing needs the widgets' print support but no display.
int runPrint(int argc, char** argv) {
  return runHeadless<QApplication>(argc, argv, runPrintCommand, false);
}

// PDF pages come from the print path but need no printer, no widgets and no display.
int runPdf(int argc, char** argv) {
  return runHeadless<QGuiApplication>(argc, argv, runPdfCommand, true);
}
#endif

int runCommandLine(int argc, char** argv) {
  return runHeadless<QGuiApplication>(
      argc, argv,
      [](const QStringList& args, QTextStream& out, QTextStream& err) {
        return runCommandLineTool(args, out, err, true);
      },
      true);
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

// For timing start-up from outside: with KINSCRIBE_EXIT_AFTER_FIRST_FRAME set,
// the start screen is left out and the program ends once the canvas has
// painted its first frame, saying after how many milliseconds.
class FirstFrameExit : public QObject {
 public:
  explicit FirstFrameExit(QElapsedTimer clock) : clock_(clock) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !seen_ && qobject_cast<Canvas*>(watched)) {
      seen_ = true;
      // Leave once the frame has been painted and handed to the screen.
      QTimer::singleShot(0, [this] {
        std::fprintf(stderr, "first frame after %lld ms\n", qlonglong(clock_.elapsed()));
        std::fflush(nullptr);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  QElapsedTimer clock_;
  bool seen_ = false;
};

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
  {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (isPdfCommand(args)) return runPdf(argc, argv);
  }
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
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kinscribe"));
  QCoreApplication::setOrganizationName(QStringLiteral("Kinscribe"));
  QGuiApplication::setDesktopFileName(QStringLiteral("kinscribe"));
  setLanguage(Language::German);
  frmMain::Options options;
  FirstFrameExit firstFrame(clock);
  if (qEnvironmentVariableIsSet("KINSCRIBE_EXIT_AFTER_FIRST_FRAME")) {
    options.startScreen = false;
    app.installEventFilter(&firstFrame);
  }
  frmMain window(options);
  window.commands().enableRecovery(recoveryFolder());
  if (!window.start(app.arguments().mid(1))) return 0;
  removeOnSignal(window.commands().temporaryFiles());
  return app.exec();
#endif
}
