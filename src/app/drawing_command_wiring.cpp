/*
 * Registers the drawing commands on the main window: layering, line width, arrow and picture
 * modes, symbol and font sizes, page orientation, paste and others. One DrawingCommands instance
 * backs them all, owned by a window-child QObject that also answers the host's queries for line
 * width, visible corner and toolbar height. Each command is wrapped so Editing::changed runs after
 * it. The same object passes canvas key presses to Form_KeyDown, and CanvasEditing must already be
 * attached to the window.
 */
#include "app/drawing_command_wiring.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QToolBar>

#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "commands/drawing_commands.h"
#include "dialogs/small_dialogs.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

int shiftBits(Qt::KeyboardModifiers m) {
  int bits = 0;
  if (m & Qt::ShiftModifier) bits |= kShiftBit;
  if (m & Qt::ControlModifier) bits |= kCtrlBit;
  if (m & Qt::AltModifier) bits |= kAltBit;
  return bits;
}

// The window side of the drawing commands, and the canvas keys.
class DrawingWiring : public QObject, public DrawingCommandsHost {
 public:
  DrawingWiring(frmMain& w, Editing& e) : QObject(&w), w_(w), commands(e, this) {}

  // The line width comes from the askLineWidth dialog, starting at the current width.
  int chooseLineWidth(int width) override { return askLineWidth(width, &w_); }
  // The document point under the drawing area's top-left pixel.
  QPointF visibleTopLeft() override { return w_.canvas()->toDocument(QPointF(0, 0)); }
  // Toolbar height in document units is its pixel height over the pixels per unit; 30 px at 2
  // pixels per unit gives 15. It is 0 when the bar is hidden or missing, or the scale is not
  // positive.
  double toolbarHeight() override {
    const double perUnit = w_.canvas()->view().PixelsPerUnit;
    const QToolBar* bar = w_.toolBar();
    return (bar && bar->isVisible() && perUnit > 0) ? bar->height() / perUnit : 0;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && !w_.canvas()->titleEditActive()) {
      auto* k = static_cast<QKeyEvent*>(e);
      // A key is consumed only when Form_KeyDown reports it handled.
      if (commands.Form_KeyDown(k->key(), shiftBits(k->modifiers()))) return true;
    }
    return QObject::eventFilter(o, e);
  }

  frmMain& w_;
  DrawingCommands commands;
};

}  // namespace

DrawingCommands& installDrawingCommands(frmMain& w) {
  // The result is used without a check, so CanvasEditing must already be a child of the window.
  auto* editing = w.findChild<CanvasEditing*>();
  Editing& e = editing->editing();
  auto* wiring = new DrawingWiring(w, e);
  DrawingCommands* c = &wiring->commands;
  // After each command the toggles show the state again (a checkable button
  // flips itself on a click, also when the command refuses).
  auto cmd = [&w, &e](const char* name, std::function<void()> f) {
    // e is captured by reference; the Editing lives inside CanvasEditing, which is a child of the
    // same window.
    w.setCommand(u(name), [&e, f] {
      f();
      e.changed();
    });
  };
  cmd("Vordergrund", [c] { c->Vordergrund_Click(); });
  cmd("Hintergrund", [c] { c->Hintergrund_Click(); });
  cmd("Dicke", [c] { c->Dicke_Click(); });
  cmd("Zeig", [c] { c->Zeig_Click(); });
  cmd("Zentralfigur", [c] { c->MBAlsZentralfigurMarkieren_Click(); });
  cmd("MBAlsZentralFigurMarkieren", [c] { c->MBAlsZentralfigurMarkieren_Click(); });

  const char* const arrowItems[] = {"MABPfeileAnzeigen", "MABAbgeblendet",
                                    "MABPfeileNichtBeziehungen", "MABPfeileNichtAnzeigen"};
  // Items and modes pair by position; MABAbgeblendet, for example, sets arrow mode 1.
  const int arrowModes[] = {2, 1, 3, 0};
  for (int i = 0; i < 4; ++i) {
    const int mode = arrowModes[i];
    cmd(arrowItems[i], [c, mode] { c->setArrowMode(mode); });
  }
  const char* const pictureItems[] = {"MABBilderAnzeigen", "MABRahmenAnzeigen", "MABNichtAnzeigen"};
  const int pictureModes[] = {2, 1, 0};
  for (int i = 0; i < 3; ++i) {
    const int mode = pictureModes[i];
    cmd(pictureItems[i], [c, mode] { c->setPictureMode(mode); });
  }
  cmd("MAHinweis", [c] { c->MAHinweis_Click(); });
  cmd("Raster", [c] { c->toggleSnapToGrid(); });
  cmd("Unterhalb", [c] { c->setPartnerLineBelow(true); });
  cmd("Zwischen", [c] { c->setPartnerLineBelow(false); });
  cmd("MDSHochformat", [c] { c->SeiteAusrichten(1); });
  cmd("MDSQuerformat", [c] { c->SeiteAusrichten(2); });
  cmd("MOEinstellugenWiederherstellen", [c] { c->MOEinstellugenWiederherstellen_Click(); });

  cmd("MBSymboleVergrößern", [c] { c->MBSymboleVergroessern_Click(); });
  cmd("MBSymboleVerkleinern", [c] { c->MBSymboleVerkleinern_Click(); });
  cmd("Vergrößern", [c] { c->MBSymboleVergroessern_Click(); });
  cmd("Verkleinern", [c] { c->MBSymboleVerkleinern_Click(); });
  cmd("MBSchriftVergrößern", [c] { c->MBSchriftVergroessern_Click(); });
  cmd("MBSchriftVerkleinern", [c] { c->MBSchriftVerkleinern_Click(); });
  cmd("MBInDenVordergrund", [c] { c->MBInDenVordergrund_Click(); });
  cmd("MBInDenHintergrund", [c] { c->MBInDenHintergrund_Click(); });
  cmd("MBAllesAuswählen", [c] { c->MBAllesAuswaehlen_Click(); });
  cmd("MBAnordnen", [c] { c->MBAnordnen_Click(); });
  // The records format is read from the clipboard, with empty bytes when the clipboard has no
  // data; it is handed to pasteSource together with the copy buffer path.
  cmd("MBEinfügen", [c, &w] {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const QByteArray records = clip ? clip->data(QString::fromLatin1(kRecordsMimeType)) : QByteArray();
    c->MBEinfuegen_Click(pasteSource(records, w.commands().temporaryFiles().copyBufferPath()));
  });
  // "&Alles auswählen" needs persons or comments.
  QObject::connect(w.canvas(), &Canvas::sceneDrawn, wiring,
                   [&w](bool selectAll) { w.setItemAllowed(u("MBAllesAuswählen"), selectAll); });
  // Sets the first state by hand; afterwards sceneDrawn updates it after each redraw.
  w.setItemAllowed(u("MBAllesAuswählen"), w.genogram().PersonCount() > 0 || w.genogram().CommentCount() > 0);
  // Qt runs the most recently installed filter first, so this one sees canvas keys before
  // CanvasEditing's filter does.
  w.canvas()->installEventFilter(wiring);
  return *c;
}
