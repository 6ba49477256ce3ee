// "&Kopieren" in the real window: the clipboard offers the picture in every
// form and the copied records, and the copy buffer holds the same records.
// On an X display (the "clipboard_x11" test) another program, xclip, lists
// the offered types and reads each one back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"
#include "window_fixture.h"

namespace {

const QStringList kTypes = {"image/x-emf", "image/emf", "image/svg+xml", "application/pdf",
                            "image/png", "application/x-kinscribe-records"};

// Runs a program while the event loop goes on, so that this process can
// answer it as the clipboard's owner.
QByteArray runAlongside(const QString& program, const QStringList& args) {
  QProcess p;
  QEventLoop loop;
  QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  p.start(program, args);
  loop.exec();
  return p.readAllStandardOutput();
}

}  // namespace

class ClipboardTest : public QObject {
  Q_OBJECT
 private slots:
  void copyOffersEveryForm() {
    Genogram doc;
    buildSmallFamily(doc);
    const QString path = tempFolder() + "/familie.kns";
    QVERIFY(DateiSpeichern(doc, path));
    StartedWindow started(false, QStringLiteral("Deutsch"), {path});
    frmMain& w = *started.w;
    ScriptedPrompts& prompts = started.prompts;

    QAction* copy = w.action(QStringLiteral("MBBildausschnittKopieren"));
    QVERIFY(copy && copy->isEnabled());
    copy->trigger();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    for (const QString& t : kTypes) QVERIFY2(mime->hasFormat(t) || (t == "image/png" && mime->hasImage()), qPrintable(t));
    QVERIFY(prompts.asked.isEmpty());
    // No focus: the records part is the header with zero counts, as in the
    // copy buffer.
    QFile buffer(w.commands().temporaryFiles().copyBufferPath());
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QByteArray records = buffer.readAll();
    QCOMPARE(records.size(), 14);
    QCOMPARE(records.mid(4), QByteArray(10, '\0'));
    QCOMPARE(mime->data("application/x-kinscribe-records"), records);

    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    QVERIFY2(!xclip.isEmpty(), "xclip is needed on an X display");
    const QString targets = QString::fromUtf8(
        runAlongside(xclip, {"-selection", "clipboard", "-t", "TARGETS", "-o"}));
    for (const QString& t : kTypes) {
      QVERIFY2(targets.contains(t), qPrintable(targets));
      const QByteArray got = runAlongside(xclip, {"-selection", "clipboard", "-t", t, "-o"});
      QVERIFY2(!got.isEmpty(), qPrintable(t));
      if (t.contains("emf")) QCOMPARE(got.mid(40, 4), QByteArray(" EMF"));
      if (t == "application/pdf") QVERIFY(got.startsWith("%PDF"));
      if (t == "image/png") QVERIFY(!QImage::fromData(got, "PNG").isNull());
      if (t == "application/x-kinscribe-records") QCOMPARE(got, records);
    }
  }
};

KINSCRIBE_TEST(ClipboardTest)
#include "clipboard_test.moc"
