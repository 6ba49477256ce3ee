// What a user does with real client files, in the real window: nothing
// they drew may go missing on the way to the disk. Copy and paste under the
// filter, undo and redo around the filter and the zoom, saving and exporting
// through a symbolic link, a document opened by a relative path.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include "when_modal.h"
#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"
#include "window_fixture.h"

namespace {


QString savedFamily(const QString& folder = tempFolder()) {
  Genogram doc;
  buildSmallFamily(doc);
  const QString path = QDir(folder).filePath(QStringLiteral("familie.kns"));
  if (!DateiSpeichern(doc, path)) qFatal("fixture not written");
  return path;
}

int dimmedPersons(const Genogram& g) {
  int n = 0;
  for (const PersonRecord& p : g.store.persons) n += p.Dimmed.toLong() != 0;
  return n;
}

struct Editor : StartedWindow {
  explicit Editor(const QStringList& args = {}) : StartedWindow(false, QStringLiteral("Deutsch"), args) {}

  // The index person, then the filter showing it alone.
  void filterToPerson(int slot) {
    focusPerson(slot);
    a("MBAlsZentralFigurMarkieren")->trigger();
    whenModal([](QWidget* d) {
      d->findChild<QComboBox*>(QStringLiteral("cboVorfahren"))->setCurrentIndex(1);
      d->findChild<QComboBox*>(QStringLiteral("cboNachfahren"))->setCurrentIndex(1);
      d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    a("MOFilter")->trigger();
  }
  void removeFilter() {
    whenModal([](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("cmdAufheben"))->click(); });
    a("MOFilter")->trigger();
  }
  // "Filter aufheben" as the dialog offers it now.
  bool removeOffered() {
    bool offered = false;
    whenModal([&offered](QWidget* d) {
      offered = d->findChild<QPushButton*>(QStringLiteral("cmdAufheben"))->isEnabled();
      d->findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"))->click();
    });
    a("MOFilter")->trigger();
    return offered;
  }
  // The keys, as a user presses them, once the window is active again after
  // a dialog.
  void key(int key, Qt::KeyboardModifiers m) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key(key), m);
  }
  void undo() { key(Qt::Key_Backspace, Qt::AltModifier); }
  void redo() { key(Qt::Key_Y, Qt::ControlModifier); }
  void drag(QPointF from, QPointF to) {
    auto send = [&](QEvent::Type t, QPointF d, Qt::MouseButton b, Qt::MouseButtons held) {
      const QPointF p = c->toPixel(d);
      QMouseEvent e(t, p, c->mapToGlobal(p), b, held, {});
      QApplication::sendEvent(c, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
};

DocumentData readBack(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  DocumentData d;
  ReadFailure failure;
  parseDocument(f.readAll(), LayoutSettings::defaults(Language::German), Language::German, d, failure);
  return d;
}

}  // namespace

class DataSafetyTest : public QObject {
  Q_OBJECT
 private slots:
  // Persons copied while the filter greys them and pasted after it is off
  // are records like any other: saved, and saved again after reopening.
  void pastedGreyPersonsAreSaved() {
    const QString path = savedFamily();
    Editor e({path});
    e.filterToPerson(3);
    QVERIFY(e.g().filterActive);
    QCOMPARE(dimmedPersons(e.g()), 3);
    e.a("MBAllesAuswählen")->trigger();
    e.a("MBBildausschnittKopieren")->trigger();
    e.removeFilter();
    QVERIFY(!e.g().filterActive);
    e.a("MBEinfügen")->trigger();
    QCOMPARE(e.g().PersonCount(), 8);
    QCOMPARE(dimmedPersons(e.g()), 0);
    e.a("MDSpeichern")->trigger();
    QVERIFY(!e.g().Modified);
    const DocumentData d = readBack(path);
    QCOMPARE(d.store.persons.count(), 8);
    QCOMPARE(d.store.partnerships.count(), 2);
    QCOMPARE(d.store.parenthoods.count(), 4);
  }

  // The filter is a step of its own: undo and redo take it back and bring it
  // again, with its check mark, its choices and the grey records together,
  // and the step before it is untouched.
  void filterStaysConsistentThroughUndo_data() {
    QTest::addColumn<int>("undos");
    QTest::newRow("filter only") << 1;
    QTest::newRow("filter and index person") << 2;
  }
  void filterStaysConsistentThroughUndo() {
    QFETCH(int, undos);
    Editor e({savedFamily()});
    e.filterToPerson(3);
    QCOMPARE(dimmedPersons(e.g()), 3);
    QVERIFY(e.a("MOFilter")->isChecked());
    QCOMPARE(e.a("MBRückgängig")->text(), QStringLiteral("&Rückgängig: Autofilter"));
    for (int i = 0; i < undos; ++i) e.undo();
    QVERIFY(!e.g().filterActive);
    QCOMPARE(dimmedPersons(e.g()), 0);
    QVERIFY(!e.a("MOFilter")->isChecked());
    QCOMPARE(int(e.g().CentralPerson), undos == 1 ? 3 : 0);
    QCOMPARE(e.w->itemAllowed(QStringLiteral("MOFilter")), undos == 1);
    for (int i = 0; i < undos; ++i) e.redo();
    QVERIFY(e.g().filterActive);
    QCOMPARE(int(e.g().CentralPerson), 3);
    QCOMPARE(e.g().filterAncestorGenerations, 1);
    QCOMPARE(dimmedPersons(e.g()), 3);
    QVERIFY(e.a("MOFilter")->isChecked());
    QVERIFY(e.w->itemAllowed(QStringLiteral("MOFilter")));
    QVERIFY(e.removeOffered());
    // A save under the filter asks, and writes what the filter shows.
    const QString path = e.g().documentPath();
    e.prompts.answers = {PromptAnswer::Yes};
    e.prompts.files = {path};
    e.a("MDSpeichern")->trigger();
    QCOMPARE(e.prompts.asked.size(), 1);
    QCOMPARE(readBack(path).store.persons.count(), 1);
  }

  // Undo and redo are never steps themselves: after a drag and a zoom,
  // three undos take back the zoom, then the drag, and stop.
  void undoGoesPastAZoomChange() {
    Editor e({savedFamily()});
    const PersonRecord before = e.g().store.persons.at(1);
    e.drag(QPointF(before.X, before.Y), QPointF(before.X + 1500, before.Y + 1500));
    QVERIFY(e.g().store.persons.at(1).X != before.X);
    const Variant zoom = e.g().ZoomSetting;
    whenModal([](QWidget* d) {
      d->findChild<QComboBox*>(QStringLiteral("cboZoom"))->setEditText(QStringLiteral("70"));
      d->findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    });
    e.key(Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!(e.g().ZoomSetting == zoom));
    QAction* undo = e.a("MBRückgängig");
    e.undo();
    QCOMPARE(e.g().ZoomSetting, zoom);
    QCOMPARE(undo->text(), QStringLiteral("&Rückgängig: Verschieben"));
    QVERIFY(e.a("MBWiederholen")->isEnabled());
    e.undo();
    QCOMPARE(e.g().store.persons.at(1).X, before.X);
    QCOMPARE(e.g().store.persons.at(1).Y, before.Y);
    QVERIFY(!undo->isEnabled());
    e.undo();
    QCOMPARE(e.g().store.persons.at(1).X, before.X);
    e.redo();
    e.redo();
    QVERIFY(!(e.g().ZoomSetting == zoom));
    QVERIFY(e.g().store.persons.at(1).X != before.X);
  }

  // Saving, GEDCOM and metafile export through a symbolic link write the
  // file it points to, with its permissions; the link stays a link.
  void writesFollowSymbolicLinks_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("save") << "MDSpeichern" << QByteArray();
    QTest::newRow("GEDCOM") << "MDEGedcom" << QByteArray("0 HEAD");
    QTest::newRow("metafile") << "MDEMetafile" << QByteArray("\x01\0\0\0", 4);
  }
  void writesFollowSymbolicLinks() {
    QFETCH(QString, item);
    QFETCH(QByteArray, start);
    const QString folder = tempFolder();
    const QString real = QDir(folder).filePath(QStringLiteral("real/target.bin"));
    QDir().mkpath(QFileInfo(real).path());
    const QString original = savedFamily(QFileInfo(real).path());
    QVERIFY(QFile::rename(original, real));
    QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QString link = QDir(folder).filePath(QStringLiteral("link.kns"));
    QVERIFY(QFile::link(real, link));

    Editor e({link});
    QCOMPARE(e.g().PersonCount(), 4);
    e.g().Title.Text = QStringLiteral("Geändert");
    e.g().Modified = true;
    e.prompts.files = {link};
    e.w->action(item)->trigger();
    QVERIFY2(e.prompts.asked.isEmpty(), qPrintable(e.prompts.asked.isEmpty() ? QString() : e.prompts.asked.first().text));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QFile f(real);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    if (start.isEmpty())
      QCOMPARE(readBack(real).Title.Text, QStringLiteral("Geändert"));
    else
      QVERIFY(bytes.startsWith(start));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0640u);
  }

  // A document opened by a name relative to the folder the editor was
  // started in is the same file wherever the editor goes: F2 writes it
  // there, and the recent-file list holds its full path.
  void relativePathIsMadeFull() {
    const QString folder = tempFolder();
    const QString path = savedFamily(folder);
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    Editor e({QStringLiteral("familie.kns")});
    QDir::setCurrent(before);
    QCOMPARE(e.g().documentPath(), path);
    QVERIFY2(e.g().caption.endsWith(path), qPrintable(e.g().caption));
    QCOMPARE(e.w->commands().recentFiles().entries().value(0), path);
    e.g().Title.Text = QStringLiteral("Geändert");
    e.g().Modified = true;
    e.a("MDSpeichern")->trigger();
    QCOMPARE(readBack(path).Title.Text, QStringLiteral("Geändert"));
    QVERIFY(!QFileInfo::exists(QDir(before).filePath(QStringLiteral("familie.kns"))));
  }
};

KINSCRIBE_TEST(DataSafetyTest)
#include "data_safety_test.moc"
