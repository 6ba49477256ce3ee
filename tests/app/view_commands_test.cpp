// The filter, visibility and layout commands in the real main window,
// offscreen, with their dialogs answered through their controls.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "when_modal.h"
#include "app/main_window.h"
#include "dialogs/layout_dialog.h"
#include "dialogs/person_dialog.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Window opens the main window offscreen without a printer. Its settings live in memory, its
// prompts are scripted, its config home is temporary, and it holds a small family.
struct Window {
  QString config = tempFolder();
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmMain> w;
  Window() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    frmMain::Options o;
    o.settings = &settings;
    o.prompts = &prompts;
    o.startScreen = false;
    o.sizeToScreen = false;
    o.printerInstalled = false;
    o.programFolder = tempFolder();
    w = std::make_unique<frmMain>(o);
    w->resize(900, 600);
    buildSmallFamily(w->genogram());
  }
  ~Window() {
    w.reset();
    // A config home that was unset before is unset again, rather than set to an empty value.
    if (oldConfig.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  QAction* a(const char* name) const { return w->action(QString::fromUtf8(name)); }
  // Counts the persons whose Dimmed value is nonzero, which are the ones a filter greys out.
  int dimmedPersons() const {
    int n = 0;
    for (const PersonRecord& p : w->genogram().store.persons) n += p.Dimmed.toLong() != 0;
    return n;
  }
};


// Looks up a named control in a dialog and stops the run with qFatal if it is missing, rather than
// dereferencing null.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromUtf8(name));
  if (!c) qFatal("no control %s", name);
  return c;
}

}  // namespace

class ViewCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void filterFromTheMenu() {
    Window win;
    // MOFilter stays disabled until a central person is set and autofilter is on.
    QVERIFY(!win.a("MOFilter")->isEnabled());
    win.w->genogram().CentralPerson = 3;  // Paul
    win.w->autofilterEnabled(true);
    QVERIFY(win.a("MOFilter")->isEnabled());
    whenModal([](QWidget* d) {
      // Index 1 in both the ancestor and descendant lists leaves three persons dimmed. The filter
      // does not mark the document modified.
      child<QComboBox>(d, "cboVorfahren")->setCurrentIndex(1);
      child<QComboBox>(d, "cboNachfahren")->setCurrentIndex(1);
      QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    win.a("MOFilter")->trigger();
    QVERIFY(win.a("MOFilter")->isChecked());
    QCOMPARE(win.dimmedPersons(), 3);
    QVERIFY(!win.w->genogram().Modified);
    // "Abbrechen" leaves the mark and the drawing as they were.
    whenModal([](QWidget* d) { QTest::mouseClick(child<QPushButton>(d, "cmdAbbrechen"), Qt::LeftButton); });
    win.a("MOFilter")->trigger();
    QVERIFY(win.a("MOFilter")->isChecked());
    QCOMPARE(win.dimmedPersons(), 3);
    // "Aufheben" removes the filter: the mark goes off and nobody stays dimmed.
    whenModal([](QWidget* d) { QTest::mouseClick(child<QPushButton>(d, "cmdAufheben"), Qt::LeftButton); });
    win.a("MOFilter")->trigger();
    QVERIFY(!win.a("MOFilter")->isChecked());
    QCOMPARE(win.dimmedPersons(), 0);
  }

  void dataVisibilityFromTheMenu() {
    Window win;
    QVERIFY(win.a("MADatenEinAus")->isEnabled());
    whenModal([](QWidget* d) {
      child<QCheckBox>(d, "chkFreieKommentare")->setChecked(false);
      QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    win.a("MADatenEinAus")->trigger();
    // Unlike the filter, hiding free comments changes the layout (CommentDisplay 1) and marks the
    // document modified.
    QCOMPARE(int(win.w->genogram().layout.CommentDisplay), 1);
    QVERIFY(win.w->genogram().Modified);
  }

  // After the layout dialog the toolbar buttons follow the settings.
  void layoutFromTheToolbar() {
    Window win;
    // layoutApplied runs first, so the Raster button shows the layout before the dialog opens.
    win.w->layoutApplied();
    QVERIFY(win.w->toolButton(QStringLiteral("Raster"))->isChecked());
    whenModal([](QWidget* d) {
      // The toolbar's Layout button opens the dialog on the general tab.
      QCOMPARE(child<QTabWidget>(d, "tabLayout")->currentIndex(), int(kTabGeneral));
      child<QCheckBox>(d, "chkRaster")->setChecked(false);
      QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
    });
    win.w->toolButton(QStringLiteral("Layout"))->trigger();
    QCOMPARE(win.w->genogram().layout.SnapToGrid, kFalse);
    QVERIFY(!win.w->toolButton(QStringLiteral("Raster"))->isChecked());
    QVERIFY(win.w->genogram().Modified);
  }

  // The person dialog's feature labels open the dialog on the feature tab.
  void featureLabelHook() {
    Window win;
    // The window must have installed the hook, or the call below would have nothing to run.
    QVERIFY(bool(featureLayoutDialogHook));
    int tab = -1;
    whenModal([&tab](QWidget* d) {
      tab = child<QTabWidget>(d, "tabLayout")->currentIndex();
      QTest::mouseClick(child<QPushButton>(d, "cmdAbbrechen"), Qt::LeftButton);
    });
    featureLayoutDialogHook(win.w.get());
    QCOMPARE(tab, int(kTabFeatures));
    QVERIFY(!win.w->genogram().Modified);
  }
};

KINSCRIBE_TEST(ViewCommandsTest)
#include "view_commands_test.moc"
