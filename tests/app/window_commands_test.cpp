// The drawing commands in the real main window, offscreen: the whole menu
// bar and toolbar in both languages without an enabled item that has no
// command, the canvas keys, the toolbar toggles with their pressed states,
// the line-width dialog and paste from the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "when_modal.h"
#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "commands/drawing_commands.h"
#include "document/copy_buffer.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "window_fixture.h"
#include "test_registry.h"

namespace {

struct Editor : StartedWindow {
  explicit Editor(const QString& language = QStringLiteral("Deutsch")) : StartedWindow(true, language) {}
  ~Editor() { setLanguage(Language::German); }
  QAction* b(const char* key) const { return w->toolButton(QString::fromUtf8(key)); }
  // Persons stored without dialog, then the first one focused as a click would.
  void persons(int n) {
    for (int i = 0; i < n; ++i) {
      ed->editing().sel.PressPoint = QPointF(1500.0 * i, 3000);
      ed->editing().PersonDialogOeffnen(0, PersonRecord{}, quint8(1 + i % 2));
    }
    g().Modified = false;
  }
  void key(int key, Qt::KeyboardModifiers m = {}) {
    QKeyEvent press(QEvent::KeyPress, key, m);
    QApplication::sendEvent(c, &press);
  }
};


// Every menu item below `menu`, submenus included.
void collect(QMenu* menu, QList<QAction*>& out) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (a->menu())
      collect(a->menu(), out);
    else
      out << a;
  }
}

// Items that are enabled although nothing would run on them.
QStringList enabledWithoutCommand(const frmMain& w) {
  QList<QAction*> items;
  for (QAction* top : w.menuBar()->actions())
    if (top->menu()) collect(top->menu(), items);
  QStringList bad;
  for (QAction* a : items)
    if (a->isEnabled() && !w.hasCommand(a->objectName())) bad << a->objectName();
  for (QAction* a : w.toolBar()->actions()) {
    if (a->isSeparator()) continue;
    const QString key = a->objectName().mid(3);  // "tlb" + key
    if (a->isEnabled() && !w.hasCommand(key)) bad << a->objectName();
  }
  return bad;
}

}  // namespace

class WindowCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void menuBarHasNoDeadItems_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("Deutsch");
    QTest::newRow("English") << QStringLiteral("English");
  }
  void menuBarHasNoDeadItems() {
    QFETCH(QString, language);
    Editor e(language);
    QCOMPARE(enabledWithoutCommand(*e.w), QStringList());
    // With persons, a focused index person and a recent file the
    // focus-dependent items come on; still none without its command.
    e.persons(2);
    e.focusPerson(1);
    e.b("Zentralfigur")->trigger();
    e.focusPerson(1);
    QCOMPARE(enabledWithoutCommand(*e.w), QStringList());
    // The commands of this window are all there and enabled now.
    for (const char* name :
         {"MBAlsZentralFigurMarkieren", "MBInDenVordergrund", "MBInDenHintergrund", "MBSymboleVergrößern",
          "MBSymboleVerkleinern", "MBSchriftVergrößern", "MBSchriftVerkleinern", "MBAllesAuswählen",
          "MBEinfügen", "MBPersonBearbeiten", "MBPersonLöschen", "MABPfeileAnzeigen", "MABAbgeblendet",
          "MABPfeileNichtBeziehungen", "MABPfeileNichtAnzeigen", "MABBilderAnzeigen", "MABRahmenAnzeigen",
          "MABNichtAnzeigen", "MAHinweis", "MBTitel", "MBUntertitel", "MBDatum", "MBAutor", "MHInfo"})
      QVERIFY2(e.a(name)->isEnabled() && !e.a(name)->text().isEmpty(), name);
    for (const char* key : {"Zentralfigur", "Zeig", "Vergrößern", "Verkleinern", "Raster", "Unterhalb",
                            "Zwischen", "Text", "Linie", "Vordergrund", "Hintergrund", "Dicke", "Zoom"})
      QVERIFY2(e.b(key)->isEnabled() && !e.b(key)->toolTip().isEmpty(), key);
    // The walk itself catches an item switched on by hand.
    // (The manual's item has no command here: no manual in the test's program folder.)
    e.a("MHHandbuch")->setEnabled(true);
    QCOMPARE(enabledWithoutCommand(*e.w), QStringList{QStringLiteral("MHHandbuch")});
  }

  void toolbarToggles() {
    Editor e;
    e.persons(2);
    e.focusPerson(2);
    e.b("Zentralfigur")->trigger();
    QCOMPARE(int(e.g().CentralPerson), 2);
    QVERIFY(e.b("Zentralfigur")->isChecked());
    // The filter item is allowed now (it works once the filter command is there).
    QVERIFY(e.w->itemAllowed(QStringLiteral("MOFilter")));
    QVERIFY(e.g().Modified);
    e.b("Zeig")->trigger();
    QVERIFY(e.b("Zeig")->isChecked());
    QCOMPARE(e.g().store.persons.at(2).Nose.toDouble(), 1.0);
    e.b("Zeig")->trigger();
    QVERIFY(!e.b("Zeig")->isChecked());
    // Unmarking releases the button and turns the filter item off.
    e.a("MBAlsZentralFigurMarkieren")->trigger();
    QCOMPARE(int(e.g().CentralPerson), 0);
    QVERIFY(!e.b("Zentralfigur")->isChecked());
    QVERIFY(!e.w->itemAllowed(QStringLiteral("MOFilter")));
    // A refused toggle does not stay pressed.
    e.ed->editing().FokusLoeschen();
    e.w->setItemAllowed(QStringLiteral("Zentralfigur"), true);
    e.b("Zentralfigur")->trigger();
    QCOMPARE(e.prompts.asked.size(), 1);
    QVERIFY(!e.b("Zentralfigur")->isChecked());
    // The grid and line-placement buttons follow the layout.
    e.g().Modified = false;
    e.b("Raster")->trigger();
    QCOMPARE(e.b("Raster")->isChecked(), e.g().layout.SnapToGrid != 0);
    e.b("Zwischen")->trigger();
    QVERIFY(e.b("Zwischen")->isChecked());
    QVERIFY(!e.b("Unterhalb")->isChecked());
    QVERIFY(e.g().Modified);
  }

  void colourAndWidthFromTheToolbar() {
    Editor e;
    e.persons(1);
    e.focusPerson(1);
    e.prompts.colors << rgb(0, 128, 0);
    e.b("Hintergrund")->trigger();
    QCOMPARE(e.g().store.persons.at(1).FillColor.toLong(), rgb(0, 128, 0));
    // frmDicke: the list shows the current width; OK takes the choice.
    QString offered;
    whenModal([&offered](QWidget* d) {
      auto* list = d->findChild<QComboBox*>(QStringLiteral("lstDicke"));
      offered = list->currentText();
      list->setCurrentIndex(3);
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    });
    e.b("Dicke")->trigger();
    QCOMPARE(offered, QStringLiteral("1"));
    QCOMPARE(int(e.g().store.persons.at(1).LineWidth), 4);
    // "Abbrechen" keeps the width.
    whenModal([](QWidget* d) {
      d->findChild<QComboBox*>(QStringLiteral("lstDicke"))->setCurrentIndex(0);
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BAbbrechen")), Qt::LeftButton);
    });
    e.b("Dicke")->trigger();
    QCOMPARE(int(e.g().store.persons.at(1).LineWidth), 4);
  }

  void canvasKeys() {
    Editor e;
    e.persons(2);
    e.g().layout.GridSize = 120;
    const double x = e.g().store.persons.at(1).X;
    e.focusPerson(1);
    e.key(Qt::Key_Left);
    QCOMPARE(e.g().store.persons.at(1).X, x - 480);
    QVERIFY(e.ed->editing().sel.is("Kein"));
    const double scale = e.g().SymbolScale.toDouble();
    e.key(Qt::Key_Greater, Qt::ShiftModifier);
    QVERIFY(qFuzzyCompare(e.g().SymbolScale.toDouble(), scale * 1.2));
    e.key(Qt::Key_Less);
    QVERIFY(qFuzzyCompare(e.g().SymbolScale.toDouble(), scale));
    const double font = e.g().layout.DatesFont.Size;
    e.key(Qt::Key_S, Qt::ShiftModifier);
    QVERIFY(qFuzzyCompare(e.g().layout.DatesFont.Size, font * 1.2));
    e.key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(qFuzzyCompare(e.g().layout.DatesFont.Size, font));
    // No key acts while a title item is edited in place.
    e.a("MBTitel")->trigger();
    QVERIFY(e.c->titleEditActive());
    e.key(Qt::Key_Right);
    QCOMPARE(e.g().store.persons.at(1).X, x - 480);
  }

  // Every canvas key is a step named after what it does, in the interface
  // language.
  void canvasKeysNameTheirSteps_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("undo");
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("left") << "Deutsch" << int(Qt::Key_Left) << 0 << "&Rückgängig: Verschieben";
    QTest::newRow("down") << "Deutsch" << int(Qt::Key_Down) << 0 << "&Rückgängig: Verschieben";
    QTest::newRow(">") << "Deutsch" << int(Qt::Key_Greater) << shift << "&Rückgängig: Symbole vergrößern";
    QTest::newRow("<") << "Deutsch" << int(Qt::Key_Less) << 0 << "&Rückgängig: Symbole verkleinern";
    QTest::newRow("S") << "Deutsch" << int(Qt::Key_S) << 0 << "&Rückgängig: Schrift verkleinern";
    QTest::newRow("Shift+S") << "Deutsch" << int(Qt::Key_S) << shift << "&Rückgängig: Schrift vergrößern";
    QTest::newRow("right, English") << "Englisch" << int(Qt::Key_Right) << 0 << "&Undo: Move";
  }
  void canvasKeysNameTheirSteps() {
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, undo);
    Editor e(language);
    e.persons(2);
    e.focusPerson(1);
    e.a("MBAlsZentralFigurMarkieren")->trigger();  // a step before, whose name must not stay
    QVERIFY(e.a("MBRückgängig")->text() != undo);
    e.c->setFocus();
    e.focusPerson(1);
    QTest::keyClick(e.c, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e.a("MBRückgängig")->text(), undo);
  }

  void selectAllThenShift() {
    Editor e;
    e.persons(3);
    e.a("MBAllesAuswählen")->trigger();
    QVERIFY(e.ed->editing().sel.is("Auswahl2"));
    QVERIFY(e.ed->editing().markers.PersonSymbol.visible);
    e.g().Modified = false;
    e.key(Qt::Key_Down);
    QCOMPARE(e.g().store.persons.at(3).Y, 3000 + 4 * e.g().layout.GridSize);
    QVERIFY(e.g().Modified);
  }

  // Records of another editor arrive on the clipboard under the private type.
  void pasteFromTheClipboard() {
    Editor e;
    e.persons(1);
    CopyBufferContent b;
    b.x0 = 0;
    b.y0 = 0;
    b.persons = {makePerson(1, 200, 300, QStringLiteral("Fremd"))};
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kRecordsMimeType), encodeCopyBuffer(b));
    QGuiApplication::clipboard()->setMimeData(data);
    e.a("MBEinfügen")->trigger();
    QCOMPARE(e.g().PersonCount(), 2);
    const PersonRecord& p = e.g().store.persons.at(2);
    QCOMPARE(p.Surname, QStringLiteral("Fremd"));
    QVERIFY(p.Id != e.g().store.persons.at(1).Id);
    // The copied corner lands 100 units inside the canvas's visible corner;
    // the canvas already starts below the toolbar, so nothing is added for it.
    const QPointF topLeft = e.c->toDocument(QPointF(0, 0));
    QVERIFY(qAbs(p.X - (200 + topLeft.x() + 100)) < 1e-6);
    QVERIFY2(qAbs(p.Y - (300 + topLeft.y() + 100)) < 1e-6, qPrintable(QString::number(p.Y - topLeft.y())));
    QVERIFY(e.g().Modified);
    // A damaged clipboard copy pastes nothing and says so.
    auto* broken = new QMimeData;
    broken->setData(QString::fromLatin1(kRecordsMimeType), encodeCopyBuffer(b).left(30));
    QGuiApplication::clipboard()->setMimeData(broken);
    e.a("MBEinfügen")->trigger();
    QCOMPARE(e.g().PersonCount(), 2);
    QCOMPARE(e.prompts.asked.size(), 1);
    // Without records on the clipboard the program's copy buffer is used:
    // the empty one made at start-up adds nothing.
    QGuiApplication::clipboard()->clear();
    e.a("MBEinfügen")->trigger();
    QCOMPARE(e.g().PersonCount(), 2);
    QCOMPARE(e.prompts.asked.size(), 1);
  }
};

KINSCRIBE_TEST(WindowCommandsTest)
#include "window_commands_test.moc"
