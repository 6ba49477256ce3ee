/*
 * Handles mouse input on the canvas through a focus state machine kept as the FocusKind string in
 * sel. A press hit-tests in a fixed priority and records PressPoint, PressShift and GrabOffset.
 * Moves only reposition overlay markers in m. A release reads those press values, writes records
 * back through the Genogram transfer calls or the editing dialogs, and sets Modified. A
 * double-click reuses the last press point and modifiers, because it receives no coordinates
 * itself.
 */
#include "interaction/gestures.h"

#include <cmath>

#include "document/helpers.h"
#include "document/spatial_index.h"
#include "interaction/hit_tests.h"

namespace {

// The comparisons are strict, so anything lying exactly on an edge counts as outside.
bool strictlyInside(const QRectF& r, double left, double top, double right, double bottom) {
  return left > r.left() && right < r.left() + r.width() && top > r.top() &&
         bottom < r.top() + r.height();
}
bool pointStrictlyInside(const QRectF& r, double x, double y) {
  return strictlyInside(r, x, y, x, y);
}
// Edges count as inside. This is used for line points, so a line whose point lies exactly on the
// border still moves.
bool pointInsideOrOnEdge(const QRectF& r, double x, double y) {
  return x >= r.left() && x <= r.left() + r.width() && y >= r.top() && y <= r.top() + r.height();
}
// Box of ± half around a centre, strictly inside.
bool boxInside(const QRectF& r, double x, double y, double half) {
  // With half = 285 for size 1, a centre at (1000,1000) needs r to reach beyond 715 and 1285 on
  // every side.
  return strictlyInside(r, x - half, y - half, x + half, y + half);
}

}  // namespace

// Only references are held, so the Editing object and its parts must outlive this object.
CanvasGestures::CanvasGestures(Editing& editing)
    : e(editing), g(editing.g), sel(editing.sel), m(editing.markers) {}

QPointF CanvasGestures::full(const QPointF& p) const {
  return QPointF(fullGrid(p.x(), gridSize()), fullGrid(p.y(), gridSize()));
}
QPointF CanvasGestures::half(const QPointF& p) const {
  return QPointF(halfGrid(p.x(), gridSize()), halfGrid(p.y(), gridSize()));
}

// ---------------------------------------------------------------- press

void CanvasGestures::Form_MouseDown(int button, int shift, double x, double y) {
  const QPointF p(x, y);
  // The modifiers are stored because Form_DblClick gets none and reads them from here.
  sel.PressShift = qint16(shift);
  sel.PressPoint = p;
  if (e.host().titleEditOpen()) e.host().commitTitleEdit();
  // A press while a context menu is pending posts an escape instead of leaving the menu open.
  if (sel.ContextMenuPending) {
    sel.ContextMenuPending = false;
    e.host().postEscape(e);
  }
  // A press inside a drawn selection starts dragging it. Rect top-left (100,200) pressed at
  // (150,260) gives offset (-50,-60), so a move to (400,500) puts the top-left at (350,440). Other
  // buttons also return here without changing anything.
  if (sel.is("Auswahl2") && pointStrictlyInside(m.PersonSymbol.rect, x, y)) {
    if (button == kLeftButton) {
      e.setCursor(CanvasCursor::Move);
      sel.GrabOffset = m.PersonSymbol.rect.topLeft() - p;
    }
    return;
  }
  if (sel.is("NeuerText")) {
    e.FokusLoeschen();
    e.TextBearbeiten(0, CommentRecord{});
    return;
  }
  // Points are stored as rounded integers. The first point also seeds the rubber strokes drawn
  // while the line grows.
  if (sel.is("NeueLinie")) {
    sel.FocusKind = QStringLiteral("NeueLinieBegonnen");
    g.CurrentLine = LineRecord{};
    g.CurrentLine.Points = {QPoint(int(std::lround(x)), int(std::lround(y)))};
    g.CurrentLine.LineWidth = g.layout.DefaultLineWidth;
    g.CurrentLine.ForeColor = Variant::longValue(g.layout.DefaultLineColor.toLong());
    g.CurrentLine.DashStyle = g.layout.DefaultLineDashStyle;
    m.rubberStrokes = {QPointF(g.CurrentLine.Points[0])};
    e.changed();
    return;
  }
  // Rotation starts only for a person with Nose 1 whose nose box is hit. Otherwise the press falls
  // through to ordinary focusing below.
  if (sel.is("Person") && sel.FocusNumber >= 1 && sel.FocusNumber <= g.PersonCount() &&
      g.CurrentPerson.Nose.toDouble() == 1) {
    g.CurrentPerson = g.store.persons.at(sel.FocusNumber);
    if (m.KnotenSymbol.visible && pointStrictlyInside(m.KnotenSymbol.box(), x, y)) {
      sel.FocusKind = QStringLiteral("Person drehen");
      return;
    }
  }
  acquireFocus(button, p);
}

// The order of the tests sets priority: text, line, anchor (only when lines are not drawn below),
// person, partnership, parenthood, and finally empty space.
void CanvasGestures::acquireFocus(int button, const QPointF& p) {
  const double x = p.x(), y = p.y();
  // Any existing focus is cleared first, so each press ends with exactly the focus found here or
  // none.
  if (!sel.is("Kein")) e.FokusLoeschen();
  if (const int n = TextFinden(g, x, y, &g.CurrentComment)) {
    sel.FocusKind = QStringLiteral("Text");
    sel.FocusNumber = qint16(n);
    sel.GrabOffset = QPointF(g.CurrentComment.X.toDouble(), g.CurrentComment.Y.toDouble()) - p;
    e.showCommentMarker(g.CurrentComment);
    e.enableForComment();
    return;
  }
  if (const int n = LinieFinden(g, x, y, &g.CurrentLine)) {
    sel.FocusKind = QStringLiteral("Linie");
    sel.FocusNumber = qint16(n);
    sel.GrabOffset = QPointF(0, 0);
    e.showLineMarker(p, g.CurrentLine.ForeColor.toLong());
    e.enableForConnection();
    return;
  }
  const bool below = linesBelow(g.layout);
  if (!below) {
    if (const int n = KnotenFinden(g, x, y, &g.CurrentPartnership)) {
      const PartnershipRecord& k = g.CurrentPartnership;
      sel.FocusKind = QStringLiteral("Knoten");
      sel.FocusNumber = qint16(n);
      sel.GrabOffset = QPointF(k.AnchorX.toDouble(), k.AnchorY.toDouble()) - p;
      e.showAnchorMarker(k.AnchorX.toDouble(), k.AnchorY.toDouble());
      return;
    }
  }
  if (const int n = PersonFinden(g, x, y, &g.CurrentPerson)) {
    sel.FocusKind = QStringLiteral("Person");
    sel.FocusNumber = qint16(n);
    sel.GrabOffset = QPointF(g.CurrentPerson.X, g.CurrentPerson.Y) - p;
    e.showPersonMarker(g.CurrentPerson);
    e.enableForPerson(n, g.CurrentPerson);
    return;
  }
  if (const int n = BeziehungFinden(g, x, y, &g.CurrentPartnership)) {
    const PartnershipRecord& k = g.CurrentPartnership;
    sel.FocusNumber = qint16(n);
    sel.GrabOffset = QPointF(k.AnchorX.toDouble(), k.AnchorY.toDouble()) - p;
    // With lines below, a partnership whose Kind does not start with 'N' is taken as
    // KnotenBeziehung. Only its height can then be dragged.
    if (below && !k.Kind.toString().startsWith('N')) {
      sel.FocusKind = QStringLiteral("KnotenBeziehung");
      e.showPartnershipBelowMarker(k);
    } else {
      sel.FocusKind = QStringLiteral("Beziehung");
      e.showPartnershipLineMarker(k);
    }
    e.enableForConnection();
    return;
  }
  if (const int n = ElternschaftFinden(g, x, y, &g.CurrentParenthood)) {
    const ParenthoodRecord& k = g.CurrentParenthood;
    sel.FocusKind = QStringLiteral("Elternschaft");
    sel.FocusNumber = qint16(n);
    // With lines below, GrabOffset keeps its earlier value; no move or release path for
    // Elternschaft reads it.
    if (!below) sel.GrabOffset = QPointF(k.AnchorX.toDouble(), k.AnchorY.toDouble()) - p;
    e.showParenthoodMarker(k.ChildX.toDouble(), k.ChildY.toDouble(), k.ChildSize.toDouble(),
                           k.AnchorX.toDouble(), k.AnchorY.toDouble(), k.ParentX1.toDouble(),
                           k.ParentX2.toDouble(), !below);
    e.enableForConnection();
    return;
  }
  // Empty space with the left button starts a selection. It is a hidden 15×15 rectangle at the
  // press point, snapped when the grid is on, until the drag grows it.
  if (button == kLeftButton) {
    selectionStart_ = gridOn() ? full(p) : p;
    m.PersonSymbol.rect = QRectF(selectionStart_, QSizeF(15, 15));
    m.PersonSymbol.visible = false;
    m.PersonSymbol.filled = false;
    m.PersonSymbol.dotted = true;
    m.PersonSymbol.circle = false;
    sel.FocusKind = QStringLiteral("Auswahl");
    e.changed();
  }
}

// ---------------------------------------------------------------- move

void CanvasGestures::Form_MouseMove(int buttons, int shift, double x, double y) {
  // Drags with only the right button change nothing.
  if (buttons == kRightButton) return;
  const QPointF p(x, y);
  const bool left = buttons == kLeftButton;
  // Holding Alt turns snapping off for this drag.
  const bool round = gridOn() && (shift & kAltBit) == 0;

  if (sel.is("Person drehen")) {
    const PersonRecord& person = g.CurrentPerson;
    const QPointF c(person.X, person.Y);
    const double len = std::hypot(p.x() - c.x(), p.y() - c.y());
    if (len > 0) {
      // The nose goes on the ray from the centre through the pointer, 300·Size from the centre.
      // Centre (1000,1000), size 1, pointer (1000,1600): len 600 gives (1000,1300). len 0 is
      // skipped so there is no division by zero.
      m.KnotenSymbol.point = c + (p - c) * (300 * person.Size / len);
      e.changed();
    }
  } else if (sel.is("NeueLinieBegonnen")) {
    const QPoint last = g.CurrentLine.Points.last();
    // A point is added only after the pointer is more than 150 units from the last one, which
    // keeps freehand lines sparse.
    if (std::hypot(p.x() - last.x(), p.y() - last.y()) > 150) {
      g.CurrentLine.Points.append(QPoint(int(std::lround(x)), int(std::lround(y))));
      m.rubberStrokes.append(QPointF(g.CurrentLine.Points.last()));
      e.changed();
    }
  } else if (sel.is("Auswahl2") && left) {
    const QPointF r = p + sel.GrabOffset;
    m.PersonSymbol.rect.moveTopLeft(round ? full(r) : r);
    m.PersonSymbol.visible = true;
    e.changed();
  } else if (sel.is("Text") && left) {
    const QPointF r = p + sel.GrabOffset;
    m.PersonSymbol.rect.moveTopLeft(round ? full(r) : r);
    e.changed();
  } else if (sel.is("Linie") && left) {
    m.KnotenSymbol.point = p;
    e.changed();
  } else if (sel.is("Knoten") && left) {
    const QPointF r = p + sel.GrabOffset;
    m.KnotenSymbol.point = round ? half(r) : r;
    e.changed();
  } else if (sel.is("KnotenBeziehung") && left) {
    // Only the vertical position follows the pointer; all marker lines are levelled to the same
    // height h.
    double h = p.y() + sel.GrabOffset.y();
    if (round) h = halfGrid(h, gridSize());
    m.Linie.a.setY(h);
    m.Linie.b.setY(h);
    m.Linie2.a.setY(h);
    m.Linie3.a.setY(h);
    e.changed();
  } else if (sel.is("Person") && left) {
    QPointF r = p + sel.GrabOffset;
    if (round) r = full(r);
    const PersonRecord& person = g.CurrentPerson;
    const double s = person.Size;
    // r is the new centre, because GrabOffset was centre minus press, so the symbol's top-left
    // goes 300·s up and left of it.
    m.PersonSymbol.rect.moveTopLeft(r - QPointF(300 * s, 300 * s));
    if (person.Nose.toDouble() == 1) {
      const double a = person.NoseAngle.toDouble();
      // Angle 0 points straight down (+y), matching the angle computed on release of a rotation.
      m.KnotenSymbol.point = QPointF(r.x() + 300 * s * std::sin(a), r.y() + 300 * s * std::cos(a));
    }
    previewConnection(p);
  } else if (sel.is("Auswahl")) {
    // The rectangle grows only after the pointer is more than 120 away on either axis. A side is
    // replaced only when its distance exceeds 30; otherwise it keeps its previous length.
    const QPointF start = sel.PressPoint;
    const double dx = std::abs(p.x() - start.x()), dy = std::abs(p.y() - start.y());
    if (dx > 120 || dy > 120) {
      QRectF& r = m.PersonSymbol.rect;
      m.PersonSymbol.visible = true;
      m.PersonSymbol.filled = false;
      m.PersonSymbol.dotted = true;
      double w = r.width(), h = r.height();
      if (dx > 30) w = dx;
      if (dy > 30) h = dy;
      // Dragging left or up puts that edge at the pointer. Press (1000,1000) with pointer
      // (800,1200) gives rectangle (800,1000,200,200).
      const double l = p.x() < start.x() ? p.x() : selectionStart_.x();
      const double t = p.y() < start.y() ? p.y() : selectionStart_.y();
      r = QRectF(l, t, w, h);
      e.changed();
    }
  }
}

// Over another person this shows a partnership preview. Over a partnership not involving the
// dragged person it shows a parenthood preview. Otherwise it restores the plain person markers.
void CanvasGestures::previewConnection(const QPointF& p) {
  const PersonRecord& dragged = g.CurrentPerson;
  const bool below = linesBelow(g.layout);
  PersonRecord target;
  const int t = PersonFinden(g, p.x(), p.y(), &target);
  bool preview = false;
  // t equal to FocusNumber means the pointer is still over the dragged person itself.
  if (t != 0 && t != sel.FocusNumber) {
    BeziehungVorbereiten(dragged, target);
    const PartnershipRecord& k = g.CurrentPartnership;
    if (!k.Kind.toString().startsWith('N') && below) {
      e.showPartnershipBelowMarker(k);
    } else {
      e.showPartnershipLineMarker(k);
      m.Linie.dashed = false;
    }
    preview = true;
  } else {
    PartnershipRecord k;
    if (BeziehungFinden(g, p.x(), p.y(), &k) && k.Person1.toLong() != dragged.Id &&
        k.Person2.toLong() != dragged.Id) {
      const double cx = dragged.X, cy = dragged.Y, sc = dragged.Size;
      double d = k.AnchorY.toDouble();
      // With lines not below and ChildCounts other than "000#000", the drop point is 600·Size
      // above the dragged person's centre instead of the partnership's anchor height.
      if (!below && k.ChildCounts.toString() != QLatin1String("000#000")) d = cy - 600 * sc;
      const bool anchorShown = m.KnotenSymbol.visible;
      e.showParenthoodMarker(cx, cy, sc, k.AnchorX.toDouble(), d, k.X1.toDouble(), k.X2.toDouble(),
                             false);
      m.KnotenSymbol.visible = anchorShown;
      const QPointF mid((k.X1.toDouble() + k.X2.toDouble()) / 2,
                        (k.Y1.toDouble() + k.Y2.toDouble()) / 2);
      // The extra line runs from the anchor to the midpoint between the two partners.
      m.Linie3 = {!below, QPointF(k.AnchorX.toDouble(), d), mid, rgb(0, 0, 255), false};
      preview = true;
    }
  }
  if (preview) {
    m.PersonSymbol.visible = false;
    m.KnotenSymbol.visible = false;
  } else {
    m.PersonSymbol.visible = true;
    m.KnotenSymbol.visible = dragged.Nose.toDouble() == 1;
    m.Linie.visible = m.Linie2.visible = m.Linie3.visible = false;
  }
  e.changed();
}

void CanvasGestures::BeziehungVorbereiten(const PersonRecord& a, const PersonRecord& b) {
  PartnershipRecord found;
  // A nonzero slot means the pair already has a stored partnership, which is previewed as it is.
  if (BeziehungSuchen(g, a.Id, b.Id, found) != 0) {
    g.CurrentPartnership = found;
    return;
  }
  // A preview only: no Id is taken.
  g.CurrentPartnership = PartnershipRecord{};
  copyPartners(g.CurrentPartnership, a, b, g.layout);
}

// ---------------------------------------------------------------- release

void CanvasGestures::Form_MouseUp(int button, int shift, double x, double y) {
  const QPointF p(x, y);
  // The comparison is exact, so any difference at all from the press point counts as a move.
  const bool moved = p != sel.PressPoint;
  const bool round = gridOn() && (shift & kAltBit) == 0;

  // A right click without movement opens the context menu. The menu kind depends on the focus:
  // edit for a focused item, copy for a drawn selection, insert otherwise.
  if (button == kRightButton && !moved) {
    sel.ContextMenuPending = true;
    ContextMenuKind kind = ContextMenuKind::Insert;
    if (sel.is("Person") || sel.is("KnotenBeziehung") || sel.is("Elternschaft") ||
        sel.is("Beziehung") || sel.is("Text") || sel.is("Linie"))
      kind = ContextMenuKind::Edit;
    else if (sel.is("Auswahl2"))
      kind = ContextMenuKind::Copy;
    e.host().showContextMenu(e, kind);
    return;
  }
  if (sel.is("Person drehen")) {
    PersonRecord& person = g.CurrentPerson;
    // Level with the centre the direction is undefined: the angle stays.
    if (p.y() != person.Y) {
      // The angle is atan(dx/dy), plus about pi when the pointer is above. Centre (0,0) with
      // pointer (0,300) gives 0 (down), and pointer (0,-300) gives about 3.14 (up).
      double a = std::atan((p.x() - person.X) / (p.y() - person.Y));
      if (p.y() < person.Y) a += 3.1415;
      person.NoseAngle = Variant::real(a);
    }
    // The new angle is written back to the slot of the focused person.
    g.PersonUebertragen(sel.FocusNumber);
    g.Modified = true;
    sel.FocusKind = QStringLiteral("Person");
    e.showPersonMarker(person);
    g.window().redraw();
    return;
  }
  if (sel.is("NeueLinieBegonnen")) {
    const QPoint first = g.CurrentLine.Points.first();
    // A single click stays a line of one point; a drawn line released near
    // its start is closed.
    if (g.CurrentLine.Points.size() > 1 &&
        std::hypot(p.x() - first.x(), p.y() - first.y()) < gridSize())
      g.CurrentLine.Points.append(first);
    // A new line is always appended after the last existing one.
    g.LinieUebertragen(g.LineCount() + 1);
    sel.FocusKind = QString();
    m.rubberStrokes.clear();
    g.Modified = true;
    e.setCursor(CanvasCursor::Default);
    g.window().redraw();
    return;
  }
  // Releasing after drawing keeps the rectangle as Auswahl2, ready to be dragged or right-clicked
  // for copying.
  if (sel.is("Auswahl")) {
    sel.FocusKind = QStringLiteral("Auswahl2");
    e.changed();
    return;
  }
  // The group moves by the release-minus-press distance. Modified is set even when nothing moved.
  if (sel.is("Auswahl2") && button == kLeftButton) {
    if (moved) {
      AuswahlVerschieben(x, y, false);
      g.window().redraw();
    }
    e.setCursor(CanvasCursor::Default);
    g.Modified = true;
    return;
  }
  // Right-button releases after a drag end here for every other focus.
  if (button == kRightButton) return;

  // A free anchor moves in both directions; a KnotenBeziehung passes nullopt so only its height
  // changes.
  if (sel.is("Knoten") || sel.is("KnotenBeziehung")) {
    QPointF r = p + sel.GrabOffset;
    if (round) r = half(r);
    if (moved) {
      if (sel.is("Knoten"))
        KnotenVerschieben(r.x(), r.y(), shift);
      else
        KnotenVerschieben(std::nullopt, r.y(), shift);
      g.window().redraw();
    }
    g.Modified = true;
    return;
  }
  // With Ctrl, the copy is appended first and then placed at the new position, while the original
  // stays where it was.
  if (sel.is("Text")) {
    QPointF r = p + sel.GrabOffset;
    if (round) r = full(r);
    // A click without movement writes nothing.
    if (!moved) return;
    if (shift & kCtrlBit) {
      // The copy gets an Id of its own.
      g.CurrentComment.Id = g.store.NextCommentId;
      g.store.NextCommentId = Variant::counter(qint64(g.store.NextCommentId.toLong()) + 1);
      if (!g.TextUebertragen(g.CommentCount() + 1)) return;
      sel.FocusNumber = qint16(g.CommentCount());
    }
    g.CurrentComment.X = Variant::real(r.x());
    g.CurrentComment.Y = Variant::real(r.y());
    // FocusNumber is the copy's slot after a Ctrl copy, so the position goes to the copy.
    g.TextUebertragen(sel.FocusNumber);
    e.showCommentMarker(g.store.comments.at(sel.FocusNumber));
    g.window().redraw();
    g.Modified = true;
    return;
  }
  // Lines move by the rounded press-to-release distance and are not snapped. With Ctrl, the copy
  // is appended first and moved, and the original stays.
  if (sel.is("Linie")) {
    if (!moved) return;
    if (shift & kCtrlBit) {
      if (!g.LinieUebertragen(g.LineCount() + 1)) return;
      sel.FocusNumber = qint16(g.LineCount());
    }
    const QPoint d(int(std::lround(p.x() - sel.PressPoint.x())),
                   int(std::lround(p.y() - sel.PressPoint.y())));
    for (QPoint& pt : g.CurrentLine.Points) pt += d;
    g.LinieUebertragen(sel.FocusNumber);
    g.window().redraw();
    g.Modified = true;
    return;
  }
  // A dropped person is handled in this order: onto another person edits their partnership, onto a
  // partnership edits a parenthood, otherwise the person is moved or copied.
  if (sel.is("Person")) {
    // A focus slot outside the stored range ends the release with nothing written.
    if (sel.FocusNumber < 1 || sel.FocusNumber > g.PersonCount()) return;
    g.CurrentPerson = g.store.persons.at(sel.FocusNumber);
    const PersonRecord dragged = g.CurrentPerson;
    PersonRecord target;
    const int t = PersonFinden(g, x, y, &target);
    if (t != 0 && t != sel.FocusNumber) {
      PartnershipRecord found;
      // FocusNumber becomes the stored partnership's slot, or 0 when the pair has none. The
      // modifier then picks the dialog mode: Shift 0, Ctrl 1, Alt new parents, none the default.
      sel.FocusNumber = qint16(BeziehungSuchen(g, dragged.Id, target.Id, found));
      if (shift & kShiftBit)
        e.BeziehungBearbeiten(sel.FocusNumber, dragged, target, found, 0);
      else if (shift & kCtrlBit)
        e.BeziehungBearbeiten(sel.FocusNumber, dragged, target, found, 1);
      else if (shift & kAltBit)
        newParents(dragged, target);
      else
        e.BeziehungBearbeiten(sel.FocusNumber, dragged, target, found);
      return;
    }
    PartnershipRecord k;
    if (BeziehungFinden(g, x, y, &k) && k.Person1.toLong() != dragged.Id &&
        k.Person2.toLong() != dragged.Id) {
      ParenthoodRecord found;
      sel.FocusNumber = qint16(ElternschaftSuchen(g, dragged.Id, k.Id.toLong(), found));
      e.ElternschaftBearbeiten(sel.FocusNumber, dragged, k, found,
                               (shift & (kShiftBit | kCtrlBit)) != 0);
      return;
    }
    QPointF r = p + sel.GrabOffset;
    if (round && moved) r = full(r);
    if (!moved) return;
    // The copy takes the next person Id and is appended, then moved; the original keeps its place.
    if (shift & kCtrlBit) {
      g.CurrentPerson.Id = g.store.NextPersonId.toLong();
      g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
      if (!g.PersonUebertragen(g.PersonCount() + 1)) return;
      sel.FocusNumber = qint16(g.PersonCount());
    }
    g.CurrentPerson.X = r.x();
    g.CurrentPerson.Y = r.y();
    g.PersonUebertragen(sel.FocusNumber);
    // After the position changes, the connections that refer to this person are updated and
    // x1x2Berechnen is run before redrawing.
    e.BeziehungenNachfuehren(g.CurrentPerson);
    e.ElternschaftenNachfuehren(g.CurrentPerson);
    x1x2Berechnen(g);
    g.window().redraw();
    e.showPersonMarker(g.CurrentPerson);
    e.enableForPerson(sel.FocusNumber, g.CurrentPerson);
    g.Modified = true;
  }
}

// Adds a partner for target with the other Symbol (1 becomes 2, anything else becomes 1), 900·Size
// to the side away from the child, and then links the child to the new couple.
void CanvasGestures::newParents(const PersonRecord& dragged, const PersonRecord& target) {
  // child is a copy, because n below is a reference to g.CurrentPerson and PersonVorbelegen
  // overwrites it.
  const PersonRecord child = dragged;
  PersonRecord& n = g.CurrentPerson;
  PersonVorbelegen(n, g.layout);
  n.Size = target.Size;
  n.ForeColor = target.ForeColor;
  n.FillColor = target.FillColor;
  n.LineWidth = target.LineWidth;
  n.Symbol = target.Symbol == 1 ? 2 : 1;
  n.Id = g.store.NextPersonId.toLong();
  g.store.NextPersonId = Variant::longValue(n.Id + 1);
  // Target X 2000 with size 1 and child X 2500 puts the new partner at X 2900.
  n.X = child.X > target.X ? target.X + 900 * target.Size : target.X - 900 * target.Size;
  n.Y = target.Y;
  if (!g.PersonUebertragen(g.PersonCount() + 1)) return;
  const PersonRecord partner = n;
  const int before = g.PartnershipCount();
  e.BeziehungBearbeiten(0, partner, target, PartnershipRecord{}, 1);
  // The child is linked only when the dialog added exactly one partnership, which is then the last
  // slot.
  if (g.PartnershipCount() == before + 1) {
    const PartnershipRecord couple = g.store.partnerships.at(g.PartnershipCount());
    e.ElternschaftBearbeiten(0, child, couple, ParenthoodRecord{}, true);
  }
  g.Modified = true;
  g.window().redraw();
}

// ---------------------------------------------------------------- double-click

void CanvasGestures::Form_DblClick() {
  // The press point of the last MouseDown is used. Priority: text, line, person, title,
  // partnership, parenthood, and otherwise a new person.
  const double x = sel.PressPoint.x(), y = sel.PressPoint.y();
  if (sel.is("Auswahl2")) e.FokusLoeschen();
  CommentRecord comment;
  if (const int n = TextFinden(g, x, y, &comment)) {
    e.TextBearbeiten(n, comment);
    return;
  }
  if (const int n = LinieFinden(g, x, y)) {
    e.LinieBearbeiten(n);
    return;
  }
  PersonRecord person;
  if (const int n = PersonFinden(g, x, y, &person)) {
    e.PersonDialogOeffnen(n, person);
    return;
  }
  if (const int item = titleItemAt(g, x, y)) {
    e.host().startTitleEdit(item);
    return;
  }
  PartnershipRecord k;
  if (const int n = BeziehungFinden(g, x, y, &k)) {
    // A slot of 0 means the Id was not found, and an empty record is passed in its place.
    const int a = e.personSlotById(k.Person1.toLong()), b = e.personSlotById(k.Person2.toLong());
    e.BeziehungBearbeiten(n, a ? g.store.persons.at(a) : PersonRecord{},
                          b ? g.store.persons.at(b) : PersonRecord{}, k);
    return;
  }
  ParenthoodRecord par;
  if (const int n = ElternschaftFinden(g, x, y, &par)) {
    const int c = e.personSlotById(par.Child.toLong());
    const int ps = e.partnershipSlotById(par.Partnership.toLong());
    e.ElternschaftBearbeiten(n, c ? g.store.persons.at(c) : PersonRecord{},
                             ps ? g.store.partnerships.at(ps) : PartnershipRecord{}, par);
    return;
  }
  std::optional<quint8> symbol;
  // Shift at the press asks for symbol 2, Ctrl for symbol 1, and neither leaves the symbol unset.
  if (sel.PressShift & kShiftBit)
    symbol = 2;
  else if (sel.PressShift & kCtrlBit)
    symbol = 1;
  e.PersonDialogOeffnen(0, PersonRecord{}, symbol);
}

// ---------------------------------------------------------------- group moves

void CanvasGestures::AuswahlVerschieben(double x, double y, bool raster) {
  const QPointF d = QPointF(x, y) - sel.PressPoint;
  QRectF shown = m.PersonSymbol.rect;
  if (raster) shown.moveTopLeft(full(shown.topLeft()));
  // r is the rectangle where it was at the press, so records are tested at their old positions. A
  // rectangle shown at x 1200 after d = (200,0) is tested at x 1000.
  const QRectF r = shown.translated(-d);
  // Line points are integers, so their shift is rounded while the other records take the exact
  // distance.
  const QPoint di(int(std::lround(d.x())), int(std::lround(d.y())));

  // Only what lies inside the rectangle can move: the candidates come from
  // the spatial index, and only records that move are written.
  SpatialHits in;
  g.spatial().query(g, r, in);
  for (int i : in.persons) {
    const PersonRecord& p = g.store.persons.at(i);
    // A person moves only when the box of 285·Size around its centre lies strictly inside.
    if (boxInside(r, p.X, p.Y, 285 * p.Size)) {
      PersonRecord& w = g.store.persons.edit(i);
      w.X += d.x();
      w.Y += d.y();
    }
  }
  for (int i : in.partnerships) {
    const PartnershipRecord& k = g.store.partnerships.at(i);
    // Each partner end and the anchor are tested and moved on their own, so a partnership with one
    // partner inside moves only that end.
    const bool one = boxInside(r, k.X1.toDouble(), k.Y1.toDouble(), 285 * k.Size1.toDouble());
    const bool two = boxInside(r, k.X2.toDouble(), k.Y2.toDouble(), 285 * k.Size2.toDouble());
    const bool anchor = pointStrictlyInside(r, k.AnchorX.toDouble(), k.AnchorY.toDouble());
    if (!one && !two && !anchor) continue;
    PartnershipRecord& w = g.store.partnerships.edit(i);
    if (one) {
      w.X1 = Variant::real(w.X1.toDouble() + d.x());
      w.Y1 = Variant::real(w.Y1.toDouble() + d.y());
    }
    if (two) {
      w.X2 = Variant::real(w.X2.toDouble() + d.x());
      w.Y2 = Variant::real(w.Y2.toDouble() + d.y());
    }
    if (anchor) {
      w.AnchorX = Variant::real(w.AnchorX.toDouble() + d.x());
      w.AnchorY = Variant::real(w.AnchorY.toDouble() + d.y());
    }
  }
  for (int i : in.lines) {
    const LineRecord& l = g.store.lines.at(i);
    bool inside = true;
    for (const QPoint& pt : l.Points)
      if (!pointInsideOrOnEdge(r, pt.x(), pt.y())) inside = false;
    if (!inside) continue;
    for (QPoint& pt : g.store.lines.edit(i).Points) pt += di;
  }
  for (int i : in.comments) {
    const CommentRecord& c = g.store.comments.at(i);
    const double cx = c.X.toDouble(), cy = c.Y.toDouble();
    if (strictlyInside(r, cx, cy, cx + c.Width.toDouble(), cy + c.Height.toDouble())) {
      CommentRecord& w = g.store.comments.edit(i);
      w.X = Variant::real(cx + d.x());
      w.Y = Variant::real(cy + d.y());
    }
  }
  x1x2Berechnen(g);
  // This loop runs after x1x2Berechnen and reads the records as they stand then.
  for (int i : in.parenthoods) {
    const ParenthoodRecord& k = g.store.parenthoods.at(i);
    const bool child = boxInside(r, k.ChildX.toDouble(), k.ChildY.toDouble(), 285 * k.ChildSize.toDouble());
    const bool anchor = pointStrictlyInside(r, k.AnchorX.toDouble(), k.AnchorY.toDouble());
    if (!child && !anchor) continue;
    ParenthoodRecord& w = g.store.parenthoods.edit(i);
    if (child) {
      w.ChildX = Variant::real(w.ChildX.toDouble() + d.x());
      w.ChildY = Variant::real(w.ChildY.toDouble() + d.y());
    }
    if (anchor) {
      w.AnchorX = Variant::real(w.AnchorX.toDouble() + d.x());
      w.AnchorY = Variant::real(w.AnchorY.toDouble() + d.y());
    }
  }
}

void CanvasGestures::KnotenVerschieben(std::optional<double> x, double y, int shift) {
  const int slot = sel.FocusNumber;
  // A focus outside the stored partnership slots changes nothing.
  if (slot < 1 || slot > g.PartnershipCount()) return;
  // Snapping here happens only when Alt is held and the grid is on.
  if ((shift & kAltBit) && gridOn()) {
    if (x) x = halfGrid(*x, gridSize());
    y = halfGrid(y, gridSize());
  }
  PartnershipRecord& k = g.store.partnerships.edit(slot);
  // With nullopt, AnchorX keeps its stored value.
  if (x) k.AnchorX = Variant::real(*x);
  k.AnchorY = Variant::real(y);
  const qint32 id = k.Id.toLong();
  auto& es = g.store.parenthoods;
  // Every parenthood of this partnership, matched by Id, gets the new anchor, so its drop line
  // starts at the moved point.
  for (int i = 1; i <= es.count(); ++i) {
    if (es.at(i).Partnership.toLong() != id) continue;
    ParenthoodRecord& c = es.edit(i);
    c.AnchorX = k.AnchorX;
    c.AnchorY = k.AnchorY;
  }
}
