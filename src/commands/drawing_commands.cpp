/*
 * Carries out the editor's drawing commands on the record store of the Genogram behind an Editing
 * object. The commands cover the colour and line width of the focused object, the central person,
 * the layout's display switches, symbol and font sizing, stacking order, moving the whole drawing,
 * arranging, select-all, pasting from the copy buffer and a few keys. Most commands check the
 * focus kind and a 1-based record number against the count, copy the record into the document's
 * Current slot, change it there, write it back with the matching Uebertragen call, then set
 * Modified and redraw. Window needs go through DrawingCommandsHost, with a built-in fallback host,
 * and questions through the document's Prompts, which may be absent.
 */
#include "commands/drawing_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <algorithm>
#include <cmath>

#include "commands/arrange/arrange_command.h"
#include "document/filter.h"
#include "document/helpers.h"
#include "files/layout_config.h"
#include "platform/prompts.h"

namespace {

// A coordinate moved by d, keeping the kind of number it was stored as.
Variant shifted(const Variant& v, double d) {
  // Integer and Long values are rounded to the nearest whole number and stored as a counter,
  // Single stays float, and anything else becomes real. For example, an Integer 10 moved by 2.6
  // becomes 13.
  const double x = v.toDouble() + d;
  switch (v.tag()) {
    case Variant::Integer:
    case Variant::Long: return Variant::counter(qint64(std::llround(x)));
    case Variant::Single: return Variant::single(float(x));
    default: return Variant::real(x);
  }
}

QPoint shifted(const QPoint& p, double dx, double dy) {
  // Each coordinate is rounded half away from zero after the shift.
  return QPoint(int(std::lround(p.x() + dx)), int(std::lround(p.y() + dy)));
}

bool hasNoChildren(const PartnershipRecord& p) {
  // True only when ChildCounts reads exactly this text; any other value counts as a partnership
  // with children.
  return p.ChildCounts.toString() == QLatin1String("000#000");
}

QString tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// The ascending sizes a person symbol can take; nextSizeStep walks through them.
const double kSizeSteps[] = {0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2};

}  // namespace

QByteArray pasteSource(const QByteArray& clipboardRecords, const QString& copyBufferPath) {
  // Records from the clipboard win. Otherwise the copy-buffer file is read, and an empty path or a
  // file that cannot be opened gives an empty array.
  if (!clipboardRecords.isEmpty()) return clipboardRecords;
  QFile f(copyBufferPath);
  if (copyBufferPath.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

DrawingCommands::DrawingCommands(Editing& editing, DrawingCommandsHost* host)
    : e(editing), g(editing.g), host_(host ? host : &noHost_) {}

// ---------------------------------------------------------------- focused object

void DrawingCommands::colourCommand(bool fill) {
  Prompts* prompts = g.prompts();
  const SelectionState& sel = e.sel;
  const int n = sel.FocusNumber;
  // Without prompts no colour can be chosen, so nothing changes.
  if (!prompts) return;
  auto choose = [&](Variant& colour) {
    const std::optional<qint32> c = prompts->chooseColor(colour.toLong());
    // A cancelled chooser returns false and leaves the colour as it was. A chosen value keeps only
    // its low 24 bits: 0x12345678 becomes 0x345678.
    if (c) colour = Variant::longValue(*c & 0xFFFFFF);
    return c.has_value();
  };
  if (sel.is("Person")) {
    if (n < 1 || n > g.PersonCount()) return;
    g.CurrentPerson = g.store.persons.at(n);
    if (!choose(fill ? g.CurrentPerson.FillColor : g.CurrentPerson.ForeColor)) return;
    g.PersonUebertragen(n);
  } else if (fill) {
    return;
  } else if (sel.is("Beziehung") || sel.is("KnotenBeziehung")) {
    if (n < 1 || n > g.PartnershipCount()) return;
    PartnershipRecord& p = g.CurrentPartnership;
    p = g.store.partnerships.at(n);
    // With bit 1 of ArrowFlags set, the arrow colour is edited instead of the line colour.
    if (!choose((p.ArrowFlags & 1) ? p.ArrowColor : p.ForeColor)) return;
    g.BeziehungUebertragen(n);
  } else if (sel.is("Elternschaft")) {
    if (n < 1 || n > g.ParenthoodCount()) return;
    g.CurrentParenthood = g.store.parenthoods.at(n);
    if (!choose(g.CurrentParenthood.ForeColor)) return;
    g.KinderUebertragen(n);
  } else if (sel.is("Text")) {
    if (n < 1 || n > g.CommentCount()) return;
    g.CurrentComment = g.store.comments.at(n);
    // A comment keeps its colour as a plain number in its font rather than as a Variant, so it
    // takes its own path.
    const std::optional<qint32> c = prompts->chooseColor(g.CurrentComment.Font.Color);
    if (!c) return;
    g.CurrentComment.Font.Color = *c & 0xFFFFFF;
    g.TextUebertragen(n);
  } else if (sel.is("Linie")) {
    if (n < 1 || n > g.LineCount()) return;
    g.CurrentLine = g.store.lines.at(n);
    if (!choose(g.CurrentLine.ForeColor)) return;
    g.LinieUebertragen(n);
    // The knot marker takes the new line colour too, and changed() reports the edited state.
    e.markers.KnotenSymbol.color = g.CurrentLine.ForeColor.toLong();
    e.changed();
  } else {
    return;
  }
  // The colour is saved with the document.
  g.Modified = true;
  redraw();
}

void DrawingCommands::Vordergrund_Click() { colourCommand(false); }
void DrawingCommands::Hintergrund_Click() { colourCommand(true); }

void DrawingCommands::Dicke_Click() {
  const SelectionState& sel = e.sel;
  const int n = sel.FocusNumber;
  // Widths a record can hold; anything else keeps the width it had.
  auto choose = [&](quint8& width) {
    const int w = host_->chooseLineWidth(width);
    // A cancel, a value outside 1..255 or the unchanged width writes nothing and sets no Modified.
    if (w < 1 || w > 255 || w == width) return false;
    width = quint8(w);
    return true;
  };
  if (sel.is("Person")) {
    if (n < 1 || n > g.PersonCount()) return;
    g.CurrentPerson = g.store.persons.at(n);
    if (!choose(g.CurrentPerson.LineWidth)) return;
    g.PersonUebertragen(n);
  } else if (sel.is("Beziehung") || sel.is("KnotenBeziehung")) {
    if (n < 1 || n > g.PartnershipCount()) return;
    PartnershipRecord& p = g.CurrentPartnership;
    p = g.store.partnerships.at(n);
    // Follows the same arrow-flag rule as the colour command.
    if (!choose((p.ArrowFlags & 1) ? p.ArrowWidth : p.LineWidth)) return;
    g.BeziehungUebertragen(n);
  } else if (sel.is("Elternschaft")) {
    if (n < 1 || n > g.ParenthoodCount()) return;
    g.CurrentParenthood = g.store.parenthoods.at(n);
    if (!choose(g.CurrentParenthood.LineWidth)) return;
    g.KinderUebertragen(n);
  } else if (sel.is("Linie")) {
    if (n < 1 || n > g.LineCount()) return;
    g.CurrentLine = g.store.lines.at(n);
    if (!choose(g.CurrentLine.LineWidth)) return;
    g.LinieUebertragen(n);
  } else {
    return;
  }
  g.Modified = true;
  redraw();
}

void DrawingCommands::Zeig_Click() {
  const int n = e.sel.FocusNumber;
  if (!e.sel.is("Person") || n < 1 || n > g.PersonCount()) return;
  PersonRecord& p = g.CurrentPerson;
  p = g.store.persons.at(n);
  // Toggles between 1 and 0; any stored value other than 1 becomes 1.
  p.Nose = Variant::integer(p.Nose.toDouble() == 1 ? 0 : 1);
  g.PersonUebertragen(n);
  g.Modified = true;
  e.showPersonMarker(p);
  e.markers.PersonSymbol.circle = true;
  e.enableForPerson(n, p);
  redraw();
}

void DrawingCommands::MBAlsZentralfigurMarkieren_Click() {
  SelectionState& sel = e.sel;
  // A person must be focused, unless the document holds exactly one person, who is then used.
  if (!sel.is("Person") && g.PersonCount() != 1) {
    PromptMessage m;
    m.text = QStringLiteral(
                 "Um eine Person als Zentralfigur zu markieren, müssen Sie zunächst eine Person "
                 "auswählen.") +
             QLatin1Char('\n') +
             QStringLiteral(
                 "Klicken Sie dazu mit der linken Maustaste auf eine Person, so daß diese grau "
                 "unterlegt erscheint, und wählen Sie dann aus dem Menü 'Bearbeiten' den Eintrag "
                 "'Als Zentralfigur markieren'.");
    m.caption = tr("Strings", "Achtung:");
    m.icon = PromptIcon::Warning;
    if (g.prompts()) g.prompts()->message(m);
    return;
  }
  if (g.PersonCount() == 1) sel.FocusNumber = 1;
  // Marking the person who is already central unmarks it, and 0 means no central person.
  const bool unmark = g.CentralPerson == sel.FocusNumber;
  g.CentralPerson = unmark ? 0 : sel.FocusNumber;
  e.commands.ZentralfigurPressed = !unmark;
  // The filter starts again from its first choices and is off: every
  // record is shown in full colour.
  g.filterAncestorGenerations = 0;
  g.filterDescendantGenerations = 0;
  g.filterActive = false;
  // The autofilter is offered only while a central person is set.
  g.window().autofilterEnabled(g.CentralPerson > 0);
  DatenFiltern(g);
  g.Modified = true;
  e.changed();
  redraw();
}

// ---------------------------------------------------------------- display modes

void DrawingCommands::setArrowMode(int mode) {
  // Only modes 0 to 3 are accepted. The window is told in every case, but Modified and the redraw
  // follow only a real change.
  if (mode < 0 || mode > 3) return;
  const bool changed = g.layout.ArrowMode != mode;
  g.layout.ArrowMode = quint8(mode);
  g.window().layoutApplied();
  if (!changed) return;
  g.Modified = true;
  redraw();
}

void DrawingCommands::setPictureMode(int mode) {
  if (mode < 0 || mode > 2) return;
  const bool changed = g.layout.PictureMode != mode;
  g.layout.PictureMode = quint8(mode);
  g.window().layoutApplied();
  if (!changed) return;
  g.Modified = true;
  redraw();
}

void DrawingCommands::MAHinweis_Click() {
  // Any nonzero value counts as on and becomes kFalse.
  g.layout.ShowHint = g.layout.ShowHint != 0 ? kFalse : kTrue;
  g.Modified = true;
  g.window().layoutApplied();
  redraw();
}

// Only the window is told; the drawing is not redrawn here.
void DrawingCommands::toggleSnapToGrid() {
  g.layout.SnapToGrid = g.layout.SnapToGrid != 0 ? kFalse : kTrue;
  g.Modified = true;
  g.window().layoutApplied();
}

void DrawingCommands::setPartnerLineBelow(bool below) {
  // Compared before the assignment, so Modified is set only on a real change, while the window
  // update and the redraw always happen.
  const bool changed = (g.layout.PartnerLineBelow != 0) != below;
  g.layout.PartnerLineBelow = below ? kTrue : kFalse;
  g.window().layoutApplied();
  if (changed) g.Modified = true;
  redraw();
}

void DrawingCommands::SeiteAusrichten(int orientation) {
  // Only 1 and 2 are accepted.
  if (orientation != 1 && orientation != 2) return;
  // Portrait clears the focus before the view is rescaled.
  if (orientation == 1) e.FokusLoeschen();
  // Compared with the old value, before the assignment below.
  if (g.layout.Orientation != orientation) g.Modified = true;
  g.layout.Orientation = quint8(orientation);
  g.window().layoutApplied();
  g.window().viewRescaled();
  redraw();
}

void DrawingCommands::MOEinstellugenWiederherstellen_Click() {
  const LayoutSettings before = g.layout;
  // The whole layout is compared before and after, so restoring settings that already match leaves
  // Modified alone.
  layoutWiederherstellen(g);
  if (!(g.layout == before)) g.Modified = true;
}

// ---------------------------------------------------------------- sizing

double DrawingCommands::nextSizeStep(double size, bool grow) {
  // Returns the next step in the chosen direction, or size itself at the end of the table. For
  // example, 0.8 grows to 1 and shrinks to 0.75, and 2 does not grow.
  if (grow) {
    for (double s : kSizeSteps)
      if (s > size) return s;
  } else {
    for (auto it = std::rbegin(kSizeSteps); it != std::rend(kSizeSteps); ++it)
      if (*it < size) return *it;
  }
  return size;
}

void DrawingCommands::symbolSizing(bool grow) {
  const double factor = grow ? 1.2 : 1 / 1.2;
  // A focused comment only has its font scaled by 1.2 or 1/1.2, and BTOK_Click applies it.
  if (e.sel.is("Text")) {
    const int n = e.sel.FocusNumber;
    if (n < 1 || n > g.CommentCount()) return;
    g.CurrentComment = g.store.comments.at(n);
    g.CurrentComment.Font.Size *= factor;
    e.BTOK_Click();
    return;
  }
  if (e.markers.PersonSymbol.visible) {
    MarkierteSymboleSkalieren(grow);
    // Reduced symbols are saved as well as enlarged ones.
    g.Modified = true;
    return;
  }
  // The scale grows only while it is below 3.8 and shrinks only while it is above 0.25, so one
  // step may pass the limit: 3.5 grows to 4.2. At a limit nothing changes and Modified is left
  // alone.
  const double s = g.SymbolScale.toDouble();
  if (grow && s < 3.8)
    g.SymbolScale = Variant::real(s * 1.2);
  else if (!grow && s > 0.25)
    g.SymbolScale = Variant::real(s / 1.2);
  else
    return;
  g.window().viewRescaled();
  e.FokusLoeschen();
  redraw();
  g.Modified = true;
}

void DrawingCommands::MarkierteSymboleSkalieren(bool grow) {
  const QRectF m = e.markers.PersonSymbol.rect;
  const double left = m.left(), top = m.top(), right = m.left() + m.width(),
               bottom = m.top() + m.height();
  auto& comments = g.store.comments;
  for (int i = 1; i <= comments.count(); ++i) {
    const CommentRecord& c = comments.at(i);
    const double cl = c.X.toDouble(), ct = c.Y.toDouble();
    const double cr = cl + c.Width.toDouble(), cb = ct + c.Height.toDouble();
    // Comments that overlap the marker rectangle (edges touching do not count) have their font
    // scaled.
    if (!(cl < right && cr > left && ct < bottom && cb > top)) continue;
    g.CurrentComment = c;
    g.CurrentComment.Font.Size = grow ? c.Font.Size * 1.2 : c.Font.Size / 1.2;
    g.TextUebertragen(i);
  }
  // The new sizes, by Id, carried into the copies in one pass over the
  // connections instead of one pass per person.
  QHash<qint32, int> resized;
  auto& persons = g.store.persons;
  for (int i = 1; i <= persons.count(); ++i) {
    PersonRecord& p = persons.edit(i);
    // Only persons whose centre lies strictly inside the rectangle move one step through
    // kSizeSteps; persons already at an end are skipped.
    if (!(p.X > left && p.X < right && p.Y > top && p.Y < bottom)) continue;
    const double next = nextSizeStep(p.Size, grow);
    if (next == p.Size) continue;
    p.Size = next;
    // When Ids repeat, the first person with that Id supplies the size.
    if (!resized.contains(p.Id)) resized.insert(p.Id, i);
  }
  if (!resized.isEmpty()) {
    const bool between = !linesBelow(g.layout);
    for (PartnershipRecord& r : g.store.partnerships.editAll()) {
      bool touched = false;
      auto one = resized.constFind(r.Person1.toLong());
      if (one != resized.constEnd()) {
        r.Size1 = Variant::real(persons.at(*one).Size);
        touched = true;
      }
      auto two = resized.constFind(r.Person2.toLong());
      if (two != resized.constEnd()) {
        r.Size2 = Variant::real(persons.at(*two).Size);
        touched = true;
      }
      // The knot is recomputed only for childless partnerships, and only when partner lines are
      // not drawn below.
      if (touched && between && hasNoChildren(r)) KnotenBerechnen(r, g.layout);
    }
    for (ParenthoodRecord& r : g.store.parenthoods.editAll()) {
      auto it = resized.constFind(r.Child.toLong());
      if (it != resized.constEnd()) r.ChildSize = Variant::real(persons.at(*it).Size);
    }
  }
  // Re-reads the focused person so its marker fits the new size.
  if (e.sel.is("Person")) {
    const int n = e.sel.FocusNumber;
    if (n >= 1 && n <= g.PersonCount()) {
      g.CurrentPerson = persons.at(n);
      e.showPersonMarker(g.CurrentPerson);
    }
  }
  redraw();
}

void DrawingCommands::fontSizing(bool grow) {
  const double factor = grow ? 1.2 : 1 / 1.2;
  LayoutSettings& l = g.layout;
  // The eight layout fonts and every feature font are scaled by the same factor.
  for (FontSpec* f : {&l.FirstNameFont, &l.SurnameFont, &l.DatesFont, &l.AgeFont, &l.BirthNameFont,
                      &l.PartnershipFont, &l.ParenthoodFont, &l.TitleFont})
    f->Size *= factor;
  for (FeatureSlot& s : l.Features) s.Font.Size *= factor;
  // The layout's fonts are saved with the document.
  g.Modified = true;
  redraw();
}

void DrawingCommands::MBInDenVordergrund_Click() {
  const int n = e.sel.FocusNumber;
  auto& t = g.store.persons;
  if (!e.sel.is("Person") || n < 1 || n > t.count()) return;
  const PersonRecord moved = t.at(n);
  // Later records shift down one place and the moved one goes last. With 5 persons and n=2,
  // records 3..5 become 2..4 and the moved person becomes 5. A central person 2 becomes 5, 4
  // becomes 3, and 1 stays.
  for (int i = n; i < t.count(); ++i) t.commit(i, PersonRecord(t.at(i + 1)));
  t.commit(t.count(), moved);
  // The index person and the focus stay with their persons.
  const int last = t.count();
  if (g.CentralPerson == n)
    g.CentralPerson = qint16(last);
  else if (g.CentralPerson > n)
    g.CentralPerson = qint16(g.CentralPerson - 1);
  e.sel.FocusNumber = qint16(last);
  e.enableForPerson(last, moved);
  // The order is the order of the saved records.
  g.Modified = true;
  redraw();
}

void DrawingCommands::MBInDenHintergrund_Click() {
  const int n = e.sel.FocusNumber;
  auto& t = g.store.persons;
  if (!e.sel.is("Person") || n < 1 || n > t.count()) return;
  const PersonRecord moved = t.at(n);
  // Earlier records shift up one place and the moved one goes first. With n=4, records 1..3 become
  // 2..4. A central person 4 becomes 1, 2 becomes 3, and 5 or 0 stay.
  for (int i = n; i > 1; --i) t.commit(i, PersonRecord(t.at(i - 1)));
  t.commit(1, moved);
  if (g.CentralPerson == n)
    g.CentralPerson = 1;
  else if (g.CentralPerson > 0 && g.CentralPerson < n)
    g.CentralPerson = qint16(g.CentralPerson + 1);
  e.sel.FocusNumber = 1;
  e.enableForPerson(1, moved);
  g.Modified = true;
  redraw();
}

void DrawingCommands::ZeichnungVerschieben(double dx, double dy) {
  for (PersonRecord& p : g.store.persons.editAll()) {
    // Person coordinates are plain numbers and are moved directly; the other records go through
    // shifted to keep their stored kinds.
    p.X += dx;
    p.Y += dy;
  }
  for (PartnershipRecord& p : g.store.partnerships.editAll()) {
    p.X1 = shifted(p.X1, dx);
    p.Y1 = shifted(p.Y1, dy);
    p.X2 = shifted(p.X2, dx);
    p.Y2 = shifted(p.Y2, dy);
    p.AnchorX = shifted(p.AnchorX, dx);
    p.AnchorY = shifted(p.AnchorY, dy);
  }
  for (ParenthoodRecord& p : g.store.parenthoods.editAll()) {
    p.ChildX = shifted(p.ChildX, dx);
    p.ChildY = shifted(p.ChildY, dy);
    p.AnchorX = shifted(p.AnchorX, dx);
    p.AnchorY = shifted(p.AnchorY, dy);
    p.ParentX1 = shifted(p.ParentX1, dx);
    // Parent positions store only an x, so only dx applies to them.
    p.ParentX2 = shifted(p.ParentX2, dx);
  }
  for (CommentRecord& c : g.store.comments.editAll()) {
    c.X = shifted(c.X, dx);
    c.Y = shifted(c.Y, dy);
  }
  for (LineRecord& l : g.store.lines.editAll())
    for (QPoint& pt : l.Points) pt = shifted(pt, dx, dy);
  // The markers still show the old positions, so the focus is cleared.
  e.FokusLoeschen();
  g.Modified = true;
  redraw();
}

void DrawingCommands::MBAnordnen_Click() {
  if (g.PersonCount() == 0) return;
  // One undo step covers the whole arrangement.
  UndoStep step(g, QCoreApplication::translate("Menu", "Anordnen"));
  // Only a select-all or drawn selection (focus kind "Auswahl2" with its marker visible) limits
  // the arrangement to the marker rectangle.
  const bool selection = e.sel.is("Auswahl2") && e.markers.PersonSymbol.visible;
  const QRectF rect = e.markers.PersonSymbol.rect;
  const double scale = g.SymbolScale.toDouble();
  const ArrangeOutcome r = arrangeDrawing(g, selection ? &rect : nullptr);
  e.FokusLoeschen();
  g.Modified = true;
  // Arranging may change the symbol scale; only then is the view rescaled.
  if (g.SymbolScale.toDouble() != scale) g.window().viewRescaled();
  redraw();
  // The message comes after the redraw, so the result is already on screen.
  if (!r.fits) {
    if (Prompts* p = g.prompts()) {
      PromptMessage m;
      m.text = QCoreApplication::translate(
          "Messages", "Die Zeichnung ist auch mit den kleinsten Symbolen größer als die sechs Blätter.");
      m.caption = QCoreApplication::translate("Strings", "Achtung:");
      m.icon = PromptIcon::Information;
      p->message(m);
    }
  }
}

void DrawingCommands::MBAllesAuswaehlen_Click() {
  if (g.PersonCount() == 0 && g.CommentCount() == 0) return;
  e.FokusLoeschen();
  // Start values that any real coordinate replaces.
  double left = 9999999, top = 9999999, right = -9999999, bottom = -9999999;
  auto widen = [&](double l, double t, double r, double b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  };
  for (const PersonRecord& p : g.store.persons) {
    // A person counts as a square with half-width 300*Size+300. Size 1 at (1000,1000) spans
    // 400..1600.
    const double r = 300 * p.Size + 300;
    widen(p.X - r, p.Y - r, p.X + r, p.Y + r);
  }
  for (const CommentRecord& c : g.store.comments) {
    const double x = c.X.toDouble(), y = c.Y.toDouble();
    widen(x, y, x + c.Width.toDouble(), y + c.Height.toDouble());
  }
  for (const PartnershipRecord& p : g.store.partnerships) {
    const double x = p.AnchorX.toDouble(), y = p.AnchorY.toDouble();
    widen(x - 30, y - 30, x + 30, y + 30);
  }
  const double gs = g.layout.GridSize;
  // Only left and top snap down to the grid. With grid size 100, 437 becomes 400 and -37 becomes
  // -100; right and bottom keep their values.
  if (gs > 0) {
    left = gs * std::floor(left / gs);
    top = gs * std::floor(top / gs);
  }
  MarkerShape& m = e.markers.PersonSymbol;
  m.visible = true;
  m.rect = QRectF(left, top, right - left, bottom - top);
  m.circle = false;
  m.filled = false;
  m.dotted = false;
  // MBAnordnen_Click reads this focus kind to arrange only the selection.
  e.sel.FocusKind = QStringLiteral("Auswahl2");
  e.changed();
}

// ---------------------------------------------------------------- paste

void DrawingCommands::damagedBufferMessage() {
  // Without prompts the damage goes unreported.
  if (!g.prompts()) return;
  PromptMessage m;
  m.text = tr("Messages",
              "Die Objekte in der Zwischenablage sind beschädigt und wurden nicht eingefügt.");
  m.caption = tr("Strings", "Achtung:");
  m.icon = PromptIcon::Warning;
  g.prompts()->message(m);
}

bool DrawingCommands::MBEinfuegen_Click(const QByteArray& bytes) {
  CopyBufferContent content;
  // A buffer shorter than its header is empty only when it holds nothing
  // but zeros (the buffer made at start-up).
  const bool shortButNotEmpty =
      bytes.size() < 14 && std::any_of(bytes.begin(), bytes.end(), [](char c) { return c != 0; });
  // For example, 10 zero bytes go on to decodeCopyBuffer, while 10 bytes with one nonzero byte are
  // refused at once.
  if (shortButNotEmpty || !decodeCopyBuffer(bytes, content)) {
    damagedBufferMessage();
    return false;
  }
  return paste(content);
}

bool DrawingCommands::paste(const CopyBufferContent& c) {
  // Every connection must name records of the same buffer; otherwise the
  // paste would tie itself to unrelated persons of the document.
  QHash<qint32, qint32> personIds, partnershipIds;
  for (const PersonRecord& p : c.persons)
    if (!personIds.contains(p.Id)) personIds.insert(p.Id, 0);
  for (const PartnershipRecord& p : c.partnerships) {
    // A partnership must name two persons of the buffer, otherwise nothing is pasted.
    if (!personIds.contains(p.Person1.toLong()) || !personIds.contains(p.Person2.toLong())) {
      damagedBufferMessage();
      return false;
    }
    if (!partnershipIds.contains(p.Id.toLong())) partnershipIds.insert(p.Id.toLong(), 0);
  }
  for (const ParenthoodRecord& p : c.parenthoods) {
    // A parenthood must name a child and a partnership of the buffer.
    if (!personIds.contains(p.Child.toLong()) || !partnershipIds.contains(p.Partnership.toLong())) {
      damagedBufferMessage();
      return false;
    }
  }
  // Either everything fits or nothing is pasted.
  const struct {
    std::size_t adding;
    int count;
    RecordKind kind;
  } room[] = {{c.persons.size(), g.PersonCount(), RecordKind::Person},
              {c.partnerships.size(), g.PartnershipCount(), RecordKind::Partnership},
              {c.parenthoods.size(), g.ParenthoodCount(), RecordKind::Parenthood},
              {c.comments.size(), g.CommentCount(), RecordKind::Comment},
              {c.lines.size(), g.LineCount(), RecordKind::Line}};
  for (const auto& r : room) {
    // A record kind that would pass kMaxRecords stops the paste before any record is written.
    if (r.count + qint64(r.adding) <= kMaxRecords) continue;
    // Indexed by int(r.kind), so this order must follow the values of RecordKind.
    static const char* const kinds[] = {
        QT_TRANSLATE_NOOP("Messages", "Personen"), QT_TRANSLATE_NOOP("Messages", "Partnerschaften"),
        QT_TRANSLATE_NOOP("Messages", "Elternschaften"), QT_TRANSLATE_NOOP("Messages", "Kommentare"),
        QT_TRANSLATE_NOOP("Messages", "Linien")};
    if (g.prompts()) {
      PromptMessage m;
      m.text = tr("Messages",
                  "Ein Genogramm kann höchstens %1 %2 enthalten. Das Objekt wurde nicht "
                  "hinzugefügt.")
                   .arg(kMaxRecords)
                   .arg(tr("Messages", kinds[int(r.kind)]));
      m.caption = tr("Strings", "Achtung:");
      m.icon = PromptIcon::Error;
      g.prompts()->message(m);
    }
    return false;
  }

  const QPointF topLeft = host_->visibleTopLeft();
  // Moves the buffer's origin (x0,y0) to 100 units right of and below the visible top-left corner,
  // plus the toolbar height in y. With top-left (500,200), toolbar 30 and origin (1000,800), dx is
  // -400 and dy is -470.
  const double dx = topLeft.x() + 100 - c.x0;
  const double dy = topLeft.y() + 100 + host_->toolbarHeight() - c.y0;
  RecordStore& s = g.store;
  s.persons.reserve(g.PersonCount() + int(c.persons.size()));

  QHash<qint32, qint32> personMap, partnershipMap;
  for (const PersonRecord& p : c.persons) {
    PersonRecord& n = g.CurrentPerson;
    n = p;
    n.X += dx;
    n.Y += dy;
    // New Ids come from the store's counters, which advance one per record. The map keeps old Id
    // to new Id, and the first occurrence wins.
    n.Id = s.NextPersonId.toLong();
    s.NextPersonId = Variant::longValue(n.Id + 1);
    if (!personMap.contains(p.Id)) personMap.insert(p.Id, n.Id);
    // Each record is appended at count+1.
    g.PersonUebertragen(g.PersonCount() + 1);
  }
  for (const PartnershipRecord& p : c.partnerships) {
    PartnershipRecord& n = g.CurrentPartnership;
    n = p;
    n.AnchorX = shifted(p.AnchorX, dx);
    n.AnchorY = shifted(p.AnchorY, dy);
    n.X1 = shifted(p.X1, dx);
    n.Y1 = shifted(p.Y1, dy);
    n.X2 = shifted(p.X2, dx);
    n.Y2 = shifted(p.Y2, dy);
    // The checks above ensure both persons are in the map, so value() finds a new Id.
    n.Person1 = Variant::longValue(personMap.value(p.Person1.toLong()));
    n.Person2 = Variant::longValue(personMap.value(p.Person2.toLong()));
    n.Id = s.NextPartnershipId;
    s.NextPartnershipId = Variant::counter(qint64(n.Id.toLong()) + 1);
    if (!partnershipMap.contains(p.Id.toLong())) partnershipMap.insert(p.Id.toLong(), n.Id.toLong());
    g.BeziehungUebertragen(g.PartnershipCount() + 1);
  }
  for (const ParenthoodRecord& p : c.parenthoods) {
    ParenthoodRecord& n = g.CurrentParenthood;
    n = p;
    n.AnchorX = shifted(p.AnchorX, dx);
    n.AnchorY = shifted(p.AnchorY, dy);
    n.ChildX = shifted(p.ChildX, dx);
    n.ChildY = shifted(p.ChildY, dy);
    n.ParentX1 = shifted(p.ParentX1, dx);
    n.ParentX2 = shifted(p.ParentX2, dx);
    n.Child = Variant::longValue(personMap.value(p.Child.toLong()));
    // Remapped to the partnership created from the buffer.
    n.Partnership = Variant::counter(partnershipMap.value(p.Partnership.toLong()));
    n.Id = s.NextParenthoodId;
    s.NextParenthoodId = Variant::counter(qint64(n.Id.toLong()) + 1);
    g.KinderUebertragen(g.ParenthoodCount() + 1);
  }
  for (const CommentRecord& cm : c.comments) {
    g.CurrentComment = cm;
    g.CurrentComment.X = shifted(cm.X, dx);
    g.CurrentComment.Y = shifted(cm.Y, dy);
    g.TextUebertragen(g.CommentCount() + 1);
  }
  for (const LineRecord& l : c.lines) {
    g.CurrentLine = l;
    for (QPoint& pt : g.CurrentLine.Points) pt = shifted(pt, dx, dy);
    g.LinieUebertragen(g.LineCount() + 1);
  }
  // An empty buffer returns false and leaves Modified alone.
  const bool any = !(c.persons.empty() && c.partnerships.empty() && c.parenthoods.empty() &&
                     c.comments.empty() && c.lines.empty());
  if (any) g.Modified = true;
  redraw();
  e.FokusLoeschen();
  return any;
}

// ---------------------------------------------------------------- keys

bool DrawingCommands::Form_KeyDown(int key, int shift) {
  switch (key) {
    case Qt::Key_S:
      // Only Shift alone grows the fonts; S with no modifier or any other combination shrinks
      // them.
      if (shift == kShiftBit)
        MBSchriftVergroessern_Click();
      else
        MBSchriftVerkleinern_Click();
      return true;
    // The key left of Y on German keyboards gives "<", and ">" with Shift;
    // other layouts give both with Shift on keys of their own. With Ctrl or
    // Alt the key does nothing.
    case Qt::Key_Greater:
      if (shift == 0 || shift == kShiftBit) MBSymboleVergroessern_Click();
      return true;
    case Qt::Key_Less:
      if (shift == 0 || shift == kShiftBit) MBSymboleVerkleinern_Click();
      return true;
    // The arrow keys act regardless of the modifiers.
    case Qt::Key_Left: MBGNachLinks_Click(); return true;
    case Qt::Key_Up: MBGNachOben_Click(); return true;
    case Qt::Key_Right: MBGNachRechts_Click(); return true;
    case Qt::Key_Down: MBGNachUnten_Click(); return true;
    // False leaves other keys to the caller.
    default: return false;
  }
}
