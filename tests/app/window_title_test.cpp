// The main window's title block commands, the picture and page menus and
// closing, on the real window offscreen.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "dialogs/dialog_support.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "render/drawing_surface.h"
#include "scripted_prompts.h"
#include "test_registry.h"
#include "window_fixture.h"

namespace {

struct Editor : StartedWindow {
  ~Editor() { fontDialogHook = nullptr; }
  QLineEdit* titleBox() const { return w->canvas()->findChild<QLineEdit*>(QStringLiteral("txtTitel")); }
};

}  // namespace

class WindowTitleTest : public QObject {
  Q_OBJECT
 private slots:
  // "&Titelschriftart..." offers the colour with the font, and the edit box
  // takes both.
  void titleFontWithColour() {
    Editor ed;
    const FontSpec before = ed.g().layout.TitleFont;
    FontSpec offered;
    fontDialogHook = [&](FontSpec& f) {
      offered = f;
      f.Name = QStringLiteral("Liberation Serif");
      f.Size = 20;
      f.Bold = kTrue;
      f.Color = rgb(200, 0, 0);
      return true;
    };
    ed.a("MOSchriftart")->trigger();
    QCOMPARE(offered.Name, before.Name);  // preset with the title font, colour included
    QCOMPARE(offered.Color, before.Color);
    const FontSpec& t = ed.g().layout.TitleFont;
    QCOMPARE(t.Color, rgb(200, 0, 0));
    QCOMPARE(t.Name, QStringLiteral("Liberation Serif"));
    QCOMPARE(t.Size, 20.0);
    QVERIFY(ed.g().Modified);
    QCOMPARE(ed.titleBox()->palette().color(QPalette::Text), QColor(200, 0, 0));
    QVERIFY(ed.titleBox()->font().bold());
    // Cancelled: nothing changes.
    ed.g().Modified = false;
    fontDialogHook = [](FontSpec& f) {
      f.Color = rgb(0, 0, 255);
      return false;
    };
    ed.a("MOSchriftart")->trigger();
    QCOMPARE(ed.g().layout.TitleFont.Color, rgb(200, 0, 0));
    QVERIFY(!ed.g().Modified);
  }

  // A title font the system lacks leaves the edit box in its previous family.
  void unknownTitleFontKeepsPreviousFamily() {
    Editor ed;
    ed.g().layout.TitleFont.Name = QStringLiteral("Liberation Serif");
    ed.a("MBTitel")->trigger();
    QCOMPARE(ed.titleBox()->font().family(), QStringLiteral("Liberation Serif"));
    QTest::keyClick(ed.titleBox(), Qt::Key_Escape);
    ed.g().layout.TitleFont.Name = QStringLiteral("Keine Solche Schrift");
    ed.a("MBTitel")->trigger();
    QCOMPARE(ed.titleBox()->font().family(), QStringLiteral("Liberation Serif"));
    QTest::keyClick(ed.titleBox(), Qt::Key_Escape);
  }

  // Closing while a title is typed in place keeps the typed text: the
  // unsaved-changes question sees it.
  void closingCommitsTheTitleEdit() {
    Editor ed;
    ed.a("MBTitel")->trigger();
    QLineEdit* box = ed.titleBox();
    QVERIFY(box->isVisible());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("Familie Roth"));
    ed.prompts.answers = {PromptAnswer::Cancel};
    QVERIFY(!ed.w->close());
    QCOMPARE(ed.g().Title.Text, QStringLiteral("Familie Roth"));
    QCOMPARE(ed.prompts.asked.size(), 1);
    QVERIFY(ed.prompts.asked[0].text.endsWith(QStringLiteral("Möchten Sie die Änderungen speichern?")));
    QVERIFY(!box->isVisible());
    ed.prompts.answers = {PromptAnswer::No};
    QVERIFY(ed.w->close());
  }

  // Picture modes other than 0 and 1 check "&Bilder anzeigen".
  void pictureModeCheckMarks_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("checked");
    QTest::newRow("0") << 0 << "MABNichtAnzeigen";
    QTest::newRow("1") << 1 << "MABRahmenAnzeigen";
    QTest::newRow("2") << 2 << "MABBilderAnzeigen";
    QTest::newRow("7") << 7 << "MABBilderAnzeigen";
    QTest::newRow("255") << 255 << "MABBilderAnzeigen";
  }
  void pictureModeCheckMarks() {
    QFETCH(int, mode);
    QFETCH(QString, checked);
    Editor ed;
    ed.g().layout.PictureMode = quint8(mode);
    ed.w->layoutApplied();
    for (const char* name : {"MABNichtAnzeigen", "MABRahmenAnzeigen", "MABBilderAnzeigen"})
      QCOMPARE(ed.a(name)->isChecked(), checked == QLatin1String(name));
    QCOMPARE(int(ed.g().layout.PictureMode), mode);  // the stored value stays
  }

  // "&Hochformat" clears the focus before the view is rescaled;
  // "&Querformat" keeps it.
  void portraitClearsTheFocus() {
    Editor ed;
    auto* editing = ed.w->findChild<CanvasEditing*>();
    QVERIFY(editing);
    Editing& e = editing->editing();
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = 1;
    ed.a("MDSQuerformat")->trigger();
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Person"));
    ed.a("MDSHochformat")->trigger();
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Kein"));
    QCOMPARE(int(ed.g().layout.Orientation), 1);
  }

  // Unsaved changes show as a star after the caption, as in other desktop
  // programs; saving, or undoing back to the saved state, takes it away.
  void captionMarksUnsavedChanges() {
    Genogram doc;
    buildSmallFamily(doc);
    const QString path = tempFolder() + QStringLiteral("/familie.kns");
    QVERIFY(DateiSpeichern(doc, path));
    Editor ed;
    ed.prompts.files = {path};
    ed.a("MDÖffnen")->trigger();
    QWindow* shown = ed.w->windowHandle();
    QVERIFY(shown);
    const QString caption = QStringLiteral("Kinscribe - ") + path;
    QCOMPARE(shown->title(), caption);
    ed.a("MBSymboleVergrößern")->trigger();
    QVERIFY(ed.g().Modified);
    QCOMPARE(shown->title(), caption + QLatin1Char('*'));
    QTest::keyClick(ed.w.get(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(shown->title(), caption);
    QTest::keyClick(ed.w.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown->title(), caption + QLatin1Char('*'));
    ed.a("MDSpeichern")->trigger();
    QCOMPARE(shown->title(), caption);
  }
};
KINSCRIBE_TEST(WindowTitleTest)

#include "window_title_test.moc"
