/*
 * Connects the Canvas to the Editing model and CanvasGestures. Canvas mouse signals drive the
 * gestures, focus-clear requests clear the focus, and the overlay draws editing_.markers in the
 * canvas's view. The DialogEditingHost callbacks route the model's notices back: changed() runs
 * apply(), which enables items and tool buttons and sets the cursor, and contextMenu() pops up the
 * edit menu. Its title callbacks reach the canvas's in-place editor. Escape and Delete on the
 * canvas are caught in eventFilter.
 */
#include "app/canvas_editing.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

#include "app/canvas.h"
#include "app/main_window.h"
#include "interaction/overlay_painter.h"

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Members are built in declaration order: host_ exists before editing_ takes its address, and
// editing_ before gestures_ is built on it.
CanvasEditing::CanvasEditing(frmMain& window)
    : QObject(&window), w_(window), host_(&window), editing_(window.genogram(), &host_), gestures_(editing_) {
  Canvas* c = w_.canvas();
  connect(c, &Canvas::mouseDown, this, [this](int b, int s, double x, double y) { gestures_.Form_MouseDown(b, s, x, y); });
  connect(c, &Canvas::mouseMove, this, [this](int b, int s, double x, double y) { gestures_.Form_MouseMove(b, s, x, y); });
  connect(c, &Canvas::mouseUp, this, [this](int b, int s, double x, double y) { gestures_.Form_MouseUp(b, s, x, y); });
  connect(c, &Canvas::doubleClicked, this, [this](double, double) { gestures_.Form_DblClick(); });
  connect(c, &Canvas::focusClearRequested, this, [this] { editing_.FokusLoeschen(); });
  // The overlay painter runs on every canvas repaint, using the view as it stands at that moment.
  c->setOverlayPainter([this, c](QPainter& p) { paintOverlay(p, editing_.markers, c->view()); });
  c->installEventFilter(this);

  host_.changed = [this] { apply(); };
  host_.contextMenu = [this](ContextMenuKind k) { contextMenu(k); };
  host_.titleOpen = [c] { return c->titleEditActive(); };
  // Numbers 1 to 4 pick title, subtitle, date and author; any other number does nothing.
  host_.startTitle = [c](int item) {
    switch (item) {
      case 1: c->TitelBearbeiten(); break;
      case 2: c->UntertitelBearbeiten(); break;
      case 3: c->DatumBearbeiten(); break;
      case 4: c->AutorBearbeiten(); break;
    }
  };

  w_.setCommand(u("MBPersonLöschen"), [this] { editing_.MBPersonLoeschen_Click(); });
  w_.setCommand(u("MBPersonBearbeiten"), [this] { editing_.MBPersonBearbeiten_Click(); });
  w_.setCommand(u("MBPersonEinfügen"), [this] { editing_.MBPersonEinfuegen_Click(); });
  w_.setCommand(u("MBTextEinfügen"), [this] { editing_.MBTextEinfuegen_Click(); });
  // The Text and Linie tools clear the focus and arm a placement through FocusKind; the canvas
  // cursor follows editing_.cursor the next time apply() runs.
  w_.setCommand(u("Text"), [this] {
    editing_.FokusLoeschen();
    editing_.sel.FocusKind = QStringLiteral("NeuerText");
    editing_.setCursor(CanvasCursor::IBeam);
  });
  w_.setCommand(u("Linie"), [this] {
    editing_.FokusLoeschen();
    editing_.sel.FocusKind = QStringLiteral("NeueLinie");
    editing_.setCursor(CanvasCursor::Draw);
  });
  // The first apply() makes items, buttons and cursor match the model's state at start.
  apply();
}

CanvasEditing::~CanvasEditing() = default;

void CanvasEditing::apply() {
  // Pairs each window item name with the command state flag that enables it.
  const CommandStates& s = editing_.commands;
  const struct {
    const char* name;
    bool on;
  } items[] = {{"MBAlsZentralFigurMarkieren", s.MBAlsZentralFigurMarkieren},
               {"MBPersonBearbeiten", s.MBPersonBearbeiten},
               {"MBPersonLöschen", s.MBPersonLoeschen},
               {"MBInDenVordergrund", s.MBInDenVordergrund},
               {"MBInDenHintergrund", s.MBInDenHintergrund},
               {"Zentralfigur", s.Zentralfigur},
               {"Zeig", s.Zeig},
               {"Vordergrund", s.Vordergrund},
               {"Hintergrund", s.Hintergrund},
               {"Dicke", s.Dicke}};
  for (const auto& i : items) w_.setItemAllowed(u(i.name), i.on);
  if (QAction* a = w_.toolButton(u("Zentralfigur"))) a->setChecked(s.ZentralfigurPressed);
  if (QAction* a = w_.toolButton(u("Zeig"))) a->setChecked(s.ZeigPressed);
  Canvas* c = w_.canvas();
  // Maps the model's cursor kinds onto Qt cursors; Default drops the canvas's own cursor.
  switch (editing_.cursor) {
    case CanvasCursor::Default: c->unsetCursor(); break;
    case CanvasCursor::Move: c->setCursor(Qt::SizeAllCursor); break;
    case CanvasCursor::IBeam: c->setCursor(Qt::IBeamCursor); break;
    case CanvasCursor::Draw: c->setCursor(Qt::CrossCursor); break;
    case CanvasCursor::Busy: c->setCursor(Qt::WaitCursor); break;
  }
  c->update();
}

// The default action marks the item that fits the kind. The two insert items are shown only for
// Insert and hidden again once the menu's exec returns, and the default action is cleared as well.
void CanvasEditing::contextMenu(ContextMenuKind kind) {
  QMenu* menu = w_.menu(u("MBearbeiten"));
  if (!menu) return;
  QAction* insertPerson = w_.action(u("MBPersonEinfügen"));
  QAction* insertComment = w_.action(u("MBTextEinfügen"));
  QAction* def = nullptr;
  if (kind == ContextMenuKind::Edit) def = w_.action(u("MBPersonBearbeiten"));
  if (kind == ContextMenuKind::Copy) def = w_.action(u("MBBildausschnittKopieren"));
  if (kind == ContextMenuKind::Insert) {
    def = insertPerson;
    if (insertPerson) insertPerson->setVisible(true);
    if (insertComment) insertComment->setVisible(true);
  }
  menu->setDefaultAction(def);
  menu->exec(QCursor::pos());
  menu->setDefaultAction(nullptr);
  if (insertPerson) insertPerson->setVisible(false);
  if (insertComment) insertComment->setVisible(false);
}

bool CanvasEditing::eventFilter(QObject* o, QEvent* e) {
  // While a title edit is open, keys pass on untouched; otherwise Escape and Delete are consumed
  // and all other keys go on.
  if (e->type() == QEvent::KeyPress && !w_.canvas()->titleEditActive()) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      editing_.escapeKey();
      return true;
    }
    if (k->key() == Qt::Key_Delete) {
      editing_.MBPersonLoeschen_Click();
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}
