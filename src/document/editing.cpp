/*
 * Carries out the editing operations of a genogram. It opens the dialogs for persons,
 * partnerships, parenthoods, comments and lines, and commits what they hand back. It also deletes
 * records together with those that depend on them, keeps copies of person positions in step, and
 * shows selection markers and command states. An opener fills the matching Current record in g,
 * sets sel.FocusKind and sel.FocusNumber, and asks the host to show the dialog. The dialog writes
 * that Current record and calls the commit, which reads sel to choose between rewriting the
 * focused slot and appending after the last one. Tables use slots from 1, and 0 means none.
 */
#include "document/editing.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <QVector>
#include <cmath>

#include "document/helpers.h"
#include "platform/prompts.h"

namespace {

QString kindText(const Variant& v) { return v.toString(); }

// The twin mark sits in the second character; the first one stays.
Variant withSecondChar(const Variant& kind, QChar second) {
  QString first = kindText(kind).left(1);
  if (first.isEmpty()) first = QStringLiteral("L");
  return Variant::string(first + second);
}

bool hasNoChildren(const PartnershipRecord& p) {
  return kindText(p.ChildCounts) == QLatin1String("000#000");
}

}  // namespace

void parseChildCounts(const Variant& counts, int* parenthoods, int* hinted) {
  const QString t = counts.toString();
  const qsizetype hash = t.indexOf('#');
  bool ok1 = false, ok2 = false;
  const int a = hash < 0 ? 0 : t.left(hash).toInt(&ok1);
  const int b = hash < 0 ? 0 : t.mid(hash + 1).toInt(&ok2);
  *parenthoods = ok1 ? a : 0;
  *hinted = ok2 ? b : 0;
}

// A null host falls back to noHost_, so every host_ call below can go without a check.
Editing::Editing(Genogram& genogram, EditingHost* host)
    : g(genogram), host_(host ? host : &noHost_) {}

// Scans slots 1 to count in order and returns 0 when no person has the id.
int Editing::personSlotById(qint32 id) const {
  const auto& t = g.store.persons;
  for (int i = 1; i <= t.count(); ++i)
    if (t.at(i).Id == id) return i;
  return 0;
}

// Same scan for partnerships, whose Id is a Variant.
int Editing::partnershipSlotById(qint32 id) const {
  const auto& t = g.store.partnerships;
  for (int i = 1; i <= t.count(); ++i)
    if (t.at(i).Id.toLong() == id) return i;
  return 0;
}

QString Editing::personLabel(const PersonRecord& p) {
  // Trimming drops the space when either name part is empty. The birth text is added only when
  // both a name and a birth entry exist.
  QString name = (p.Surname + QLatin1Char(' ') + p.FirstName).trimmed();
  const QString born = p.Born.toString();
  if (!born.isEmpty() && !name.isEmpty()) name += QStringLiteral(", ") + born;
  return name;
}

QString Editing::arrowCaption(const PersonRecord& p) {
  QString c = QCoreApplication::translate("PartnershipDialog", "Pfeil zu ") + p.FirstName +
              QLatin1Char(' ') + p.Surname;
  // A caption over 30 characters keeps its first 27 and gets "...", so it is never longer than 30.
  if (c.size() > 30) c = c.left(27) + QStringLiteral("...");
  return c;
}

// ---------------------------------------------------------------- openers

void Editing::PersonDialogOeffnen(int number, const PersonRecord& person,
                                  std::optional<quint8> symbol) {
  g.CurrentPerson = person;
  // A non-zero number edits that slot, and the press point moves to the person's position. A
  // NeuePerson focus becomes Person, while any other focus kind is kept.
  if (number != 0) {
    sel.PressPoint = QPointF(person.X, person.Y);
    sel.FocusNumber = qint16(number);
    if (sel.is("NeuePerson")) sel.FocusKind = QStringLiteral("Person");
  } else {
    PersonVorbelegen(g.CurrentPerson, g.layout);
    // A new person takes NextPersonId, which is advanced by one at once.
    g.CurrentPerson.Id = g.store.NextPersonId.toLong();
    g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
    // Rounds to the nearest grid point: with GridSize 100, an x of 149 gives 100 and 151 gives
    // 200. A given symbol skips the snap.
    if (g.layout.SnapToGrid != 0 && !symbol) {
      const double gs = g.layout.GridSize;
      sel.PressPoint = QPointF(gs * std::floor(sel.PressPoint.x() / gs + 0.5),
                               gs * std::floor(sel.PressPoint.y() / gs + 0.5));
    }
    g.CurrentPerson.X = sel.PressPoint.x();
    g.CurrentPerson.Y = sel.PressPoint.y();
    sel.FocusKind = QStringLiteral("NeuePerson");
    sel.FocusNumber = 0;
  }
  if (!symbol) {
    host_->showPersonDialog(*this, number != 0);
  } else {
    // With a symbol, the person is committed at once through BOK_Click, without a dialog.
    g.CurrentPerson.Symbol = *symbol;
    BOK_Click();
  }
}

void Editing::BeziehungBearbeiten(int slot, const PersonRecord& a, const PersonRecord& b,
                                  const PartnershipRecord& record,
                                  std::optional<int> directKind) {
  if (slot == 0) {
    // A new partnership is prefilled from both persons and starts with a zero anchor.
    BeziehungVorbelegen(g, g.CurrentPartnership, a, b);
    g.CurrentPartnership.AnchorX = Variant::integer(0);
    g.CurrentPartnership.AnchorY = Variant::integer(0);
    sel.FocusKind = QStringLiteral("NeueBeziehung");
    sel.FocusNumber = 0;
  } else {
    g.CurrentPartnership = record;
    sel.FocusNumber = qint16(slot);
    if (sel.is("NeueBeziehung")) sel.FocusKind = QStringLiteral("Beziehung");
  }
  if (directKind) {
    // Direct kind 0 sets 'P' as the first character and any other value sets 'E'. The rest of the
    // kind is kept, and the record is committed without a dialog.
    const QString kind = kindText(g.CurrentPartnership.Kind);
    g.CurrentPartnership.Kind =
        Variant::string(QString(*directKind == 0 ? QLatin1Char('P') : QLatin1Char('E')) + kind.mid(1));
    BBOK_Click();
    return;
  }
  // The record's own order decides which box names whom.
  const qint32 id1 = g.CurrentPartnership.Person1.toLong();
  // b comes first only when it is Person1 and a is not, so equal ids keep a first.
  const PersonRecord& first = (b.Id == id1 && a.Id != id1) ? b : a;
  const PersonRecord& second = (&first == &a) ? b : a;
  PartnershipDialogTexts t;
  t.person1 = personLabel(first);
  t.person2 = personLabel(second);
  t.arrowTo1 = arrowCaption(first);
  t.arrowTo2 = arrowCaption(second);
  host_->showPartnershipDialog(*this, t, slot != 0);
}

void Editing::ElternschaftBearbeiten(int slot, const PersonRecord& child,
                                     const PartnershipRecord& partnership,
                                     const ParenthoodRecord& record, bool direct) {
  if (slot == 0) {
    ElternschaftVorbelegen(g, g.CurrentParenthood, partnership, child);
    sel.FocusKind = QStringLiteral("NeueElternschaft");
    sel.FocusNumber = 0;
  } else {
    g.CurrentParenthood = record;
    sel.FocusNumber = qint16(slot);
    if (sel.is("NeueElternschaft")) sel.FocusKind = QStringLiteral("Elternschaft");
  }
  if (direct) {
    BEOK_Click();
    return;
  }
  ParenthoodDialogTexts t;
  const int s1 = personSlotById(partnership.Person1.toLong());
  const int s2 = personSlotById(partnership.Person2.toLong());
  // A parent whose id has no person slot leaves its label empty.
  if (s1) t.parent1 = personLabel(g.store.persons.at(s1));
  if (s2) t.parent2 = personLabel(g.store.persons.at(s2));
  t.child = personLabel(child);
  host_->showParenthoodDialog(*this, t, slot != 0);
}

void Editing::TextBearbeiten(int slot, const CommentRecord& record) {
  QPointF at = sel.PressPoint;
  // The snapped point is used only when a new comment is placed.
  if (g.layout.SnapToGrid != 0) {
    const double gs = g.layout.GridSize;
    at = QPointF(fullGrid(at.x(), gs), fullGrid(at.y(), gs));
  }
  if (slot != 0) {
    g.CurrentComment = record;
    sel.FocusNumber = qint16(slot);
    if (sel.is("NeuerText")) sel.FocusKind = QStringLiteral("Text");
  } else {
    CommentRecord c;
    c.X = Variant::real(at.x());
    c.Y = Variant::real(at.y());
    c.Id = g.store.NextCommentId;
    // NextCommentId is advanced as soon as a new comment is opened.
    g.store.NextCommentId = Variant::counter(qint64(g.store.NextCommentId.toLong()) + 1);
    c.Font = g.layout.TitleFont;
    // Multiplies before dividing, so a title font size of 20 gives 12.
    c.Font.Size = g.layout.TitleFont.Size * 3 / 5;
    g.CurrentComment = c;
    sel.FocusKind = QStringLiteral("NeuerText");
    sel.FocusNumber = 0;
  }
  host_->showCommentDialog(*this, slot != 0);
}

void Editing::LinieBearbeiten(int slot) {
  // Only existing lines are edited; an out-of-range slot does nothing.
  if (slot < 1 || slot > g.LineCount()) return;
  g.CurrentLine = g.store.lines.at(slot);
  sel.FocusKind = QStringLiteral("Linie");
  sel.FocusNumber = qint16(slot);
  host_->showLineDialog(*this);
}

// ---------------------------------------------------------------- commits

void Editing::BOK_Click() {
  int slot;
  if (!sel.is("NeuePerson")) {
    slot = sel.FocusNumber;
    // If the transfer of an existing person fails, the method returns and keeps the focus. On
    // success, the partnership and parenthood copies of the person's position follow.
    if (!g.PersonUebertragen(slot)) return;
    BeziehungenNachfuehren(g.CurrentPerson);
    ElternschaftenNachfuehren(g.CurrentPerson);
  } else {
    slot = g.PersonCount() + 1;
    // A new person is appended after the last slot; on failure the focus is cleared.
    if (!g.PersonUebertragen(slot)) {
      FokusLoeschen();
      return;
    }
    sel.FocusNumber = qint16(slot);
  }
  sel.FocusKind = QStringLiteral("Person");
  // The marker and command states follow the committed person.
  showPersonMarker(g.CurrentPerson);
  enableForPerson(slot, g.CurrentPerson);
  g.Modified = true;
  changed();
  redraw();
}

void Editing::BBOK_Click() {
  PartnershipRecord& p = g.CurrentPartnership;
  if (!sel.is("NeueBeziehung")) {
    // A kind starting with 'N' drops every parenthood of the partnership before the partnership is
    // rewritten.
    if (kindText(p.Kind).startsWith('N')) {
      AbhaengigeKinderLoeschen(p);
      // The child lines are gone, so the count of them is zero; the hinted
      // children stay.
      int n, hinted;
      parseChildCounts(p.ChildCounts, &n, &hinted);
      // Example: "003#002" is rewritten as childCountsText(0, 2).
      p.ChildCounts = Variant::string(childCountsText(0, hinted));
    }
    g.BeziehungUebertragen(sel.FocusNumber);
  } else {
    // A new partnership gets its anchor computed before it is appended.
    KnotenBerechnen(p, g.layout);
    g.BeziehungUebertragen(g.PartnershipCount() + 1);
  }
  // Twin marks depend on partnership kinds, so they are recomputed after every partnership commit.
  checkZwillingsschaften();
  FokusLoeschen();
  g.Modified = true;
  redraw();
}

void Editing::BEOK_Click() {
  ParenthoodRecord& e = g.CurrentParenthood;
  if (!sel.is("NeueElternschaft")) {
    g.KinderUebertragen(sel.FocusNumber);
  } else if (g.KinderUebertragen(g.ParenthoodCount() + 1)) {
    const int newSlot = g.ParenthoodCount();
    const int ps = partnershipSlotById(e.Partnership.toLong());
    if (ps != 0) {
      PartnershipRecord p = g.store.partnerships.at(ps);
      int n, hinted;
      parseChildCounts(p.ChildCounts, &n, &hinted);
      // The new child adds one to the count and, if any children were hinted, replaces one of
      // them: "000#002" gives 1 and 1.
      ++n;
      if (hinted > 0) --hinted;
      p.ChildCounts = Variant::string(childCountsText(n, hinted));
      if (n == 1) {
        // The first child puts the line of its parents 600 × its size above it.
        if (!linesBelow(g.layout))
          p.AnchorY = Variant::real(e.ChildY.toDouble() - 600 * e.ChildSize.toDouble());
        // Both records share the anchor height, taken from the partnership whether or not it was
        // just changed.
        e.AnchorY = p.AnchorY;
      }
      g.CurrentPartnership = p;
      g.BeziehungUebertragen(ps);
      // The parenthood is written again at its new slot so that the stored copy carries the
      // anchor. CurrentPartnership is left holding the updated partnership.
      g.KinderUebertragen(newSlot);
    }
  }
  FokusLoeschen();
  g.Modified = true;
  checkZwillingsschaften();
  redraw();
}

void Editing::BTOK_Click() {
  const bool isNew = sel.is("NeuerText");
  // Emptying the text of an existing comment deletes it; an empty new comment is dropped without
  // being stored.
  if (!isNew && g.CurrentComment.Text.isEmpty()) {
    BTLoeschen_Click();
    redraw();
    return;
  }
  if (!isNew) {
    g.TextUebertragen(sel.FocusNumber);
  } else if (g.CurrentComment.Text.isEmpty()) {
    FokusLoeschen();
    redraw();
    return;
  } else {
    if (!g.TextUebertragen(g.CommentCount() + 1)) {
      FokusLoeschen();
      return;
    }
    // The appended comment sits in the last slot, which becomes the focus.
    sel.FocusNumber = qint16(g.CommentCount());
  }
  sel.FocusKind = QStringLiteral("Text");
  // The marker is taken from the stored record rather than from CurrentComment.
  showCommentMarker(g.store.comments.at(sel.FocusNumber));
  enableForComment();
  g.Modified = true;
  changed();
  redraw();
}

void Editing::BLOK_Click() {
  g.LinieUebertragen(sel.FocusNumber);
  // The node marker takes the line's colour.
  markers.KnotenSymbol.color = g.CurrentLine.ForeColor.toLong();
  commands.Vordergrund = true;
  commands.Dicke = true;
  g.Modified = true;
  changed();
  redraw();
}

// ---------------------------------------------------------------- deletions

void Editing::lowerChildCount(PartnershipRecord& p) {
  int n, hinted;
  parseChildCounts(p.ChildCounts, &n, &hinted);
  // Lowers the parenthood count by one, never below 0, and keeps the hinted count.
  p.ChildCounts = Variant::string(childCountsText(std::max(0, n - 1), hinted));
}

void Editing::AbhaengigeKinderLoeschen(const PartnershipRecord& p) {
  const qint32 id = p.Id.toLong();
  auto& t = g.store.parenthoods;
  // Walks from the last slot down, so a removal that fills the hole from the last slot only brings
  // in a record already checked.
  for (int i = t.count(); i >= 1; --i)
    if (t.at(i).Partnership.toLong() == id) t.remove(i);
}

void Editing::BLoeschen_Click() {
  const int slot = sel.FocusNumber;
  // An out-of-range focus does nothing.
  if (slot < 1 || slot > g.PersonCount()) return;
  const qint32 id = g.store.persons.at(slot).Id;
  auto& ps = g.store.partnerships;
  // Each partnership of the person is removed together with its parenthoods.
  for (int i = ps.count(); i >= 1; --i) {
    const PartnershipRecord& p = ps.at(i);
    if (p.Person1.toLong() == id || p.Person2.toLong() == id) {
      AbhaengigeKinderLoeschen(p);
      ps.remove(i);
    }
  }
  auto& es = g.store.parenthoods;
  // Parenthoods that name the person as child are removed, and the child count of their
  // partnership is lowered.
  for (int i = es.count(); i >= 1; --i) {
    if (es.at(i).Child.toLong() != id) continue;
    const qint32 pid = es.at(i).Partnership.toLong();
    for (PartnershipRecord& p : ps.editAll())
      if (p.Id.toLong() == pid) lowerChildCount(p);
    es.remove(i);
  }
  // The central person's slot follows the removal. If it was the deleted slot it becomes 0; if it
  // was the last slot, it takes the deleted slot, where the last record moves. With 5 persons and
  // central 5, deleting slot 2 makes it 2.
  if (g.CentralPerson == slot)
    g.CentralPerson = 0;
  else if (g.CentralPerson == g.PersonCount())
    g.CentralPerson = qint16(slot);
  g.store.persons.remove(slot);
  // No redraw here; MBPersonLoeschen_Click redraws afterwards.
  FokusLoeschen();
  g.Modified = true;
}

void Editing::BBLoeschen_Click() {
  const int slot = sel.FocusNumber;
  if (slot >= 1 && slot <= g.PartnershipCount()) {
    AbhaengigeKinderLoeschen(g.store.partnerships.at(slot));
    g.store.partnerships.remove(slot);
  }
  FokusLoeschen();
  checkZwillingsschaften();
  redraw();
  g.Modified = true;
}

void Editing::BELoeschen_Click() {
  const int slot = sel.FocusNumber;
  if (slot >= 1 && slot <= g.ParenthoodCount()) {
    // The partnership id is read before removal. That partnership's count is then lowered through
    // CurrentPartnership and written back.
    const qint32 pid = g.store.parenthoods.at(slot).Partnership.toLong();
    g.store.parenthoods.remove(slot);
    const int ps = partnershipSlotById(pid);
    if (ps != 0) {
      g.CurrentPartnership = g.store.partnerships.at(ps);
      lowerChildCount(g.CurrentPartnership);
      g.BeziehungUebertragen(ps);
    }
  }
  FokusLoeschen();
  g.Modified = true;
  checkZwillingsschaften();
  redraw();
}

void Editing::BTLoeschen_Click() {
  // Redrawing is left to callers such as MBPersonLoeschen_Click and frmText.
  g.store.comments.remove(sel.FocusNumber);
  FokusLoeschen();
  g.Modified = true;
}

void Editing::BLLoeschen_Click() {
  g.store.lines.remove(sel.FocusNumber);
  FokusLoeschen();
  g.Modified = true;
  redraw();
}

void Editing::MBPersonLoeschen_Click() {
  // The canvas is repainted before the modal question appears.
  host_->repaintNow();
  const char* question = nullptr;
  if (sel.is("Person"))
    question = QT_TRANSLATE_NOOP("Messages",
                                 "Sind Sie sicher, daß Sie die ausgewählte Person löschen möchten?");
  else if (sel.is("Beziehung") || sel.is("KnotenBeziehung"))
    question = QT_TRANSLATE_NOOP(
        "Messages", "Sind Sie sicher, daß Sie die ausgewählte Partnerschaft löschen möchten?");
  else if (sel.is("Elternschaft"))
    question = QT_TRANSLATE_NOOP(
        "Messages", "Sind Sie sicher, daß Sie die ausgewählte Elternschaft löschen möchten?");
  else if (sel.is("Text"))
    question = QT_TRANSLATE_NOOP(
        "Messages", "Sind Sie sicher, daß Sie den ausgewählten Kommentar löschen möchten?");
  else if (sel.is("Linie"))
    question = QT_TRANSLATE_NOOP("Messages",
                                 "Sind Sie sicher, daß Sie die ausgewählte Linie löschen möchten?");
  else if (sel.is("Auswahl2"))
    question = QT_TRANSLATE_NOOP(
        "Messages", "Sind Sie sicher, daß Sie die ausgewählte Objekte löschen möchten?");
  // Focus kinds without a question delete nothing.
  if (!question) return;
  PromptMessage m;
  m.text = QCoreApplication::translate("Messages", question);
  m.caption = QStringLiteral("Kinscribe");
  m.icon = PromptIcon::Question;
  m.buttons = PromptButtons::YesNo;
  // Without a prompt service, or on any answer but Yes, nothing is deleted.
  if (!g.prompts() || g.prompts()->message(m) != PromptAnswer::Yes) return;
  if (sel.is("Person")) {
    BLoeschen_Click();
    checkZwillingsschaften();
    redraw();
  } else if (sel.is("Beziehung") || sel.is("KnotenBeziehung")) {
    BBLoeschen_Click();
  } else if (sel.is("Elternschaft")) {
    BELoeschen_Click();
  } else if (sel.is("Text")) {
    BTLoeschen_Click();
    redraw();
  } else if (sel.is("Linie")) {
    BLLoeschen_Click();
  } else {
    // Only Auswahl2 reaches this branch, since every other kind returned earlier.
    deleteInsideSelection();
    checkZwillingsschaften();
    redraw();
  }
}

namespace {

// Slots by key, kept in step with deletions that move the last slot into the
// hole, so that deleting many persons never scans the tables per person.
struct SlotIndex {
  // Each key maps to every slot that holds it.
  QHash<qint32, QSet<int>> map;
  void add(qint32 k, int slot) { map[k].insert(slot); }
  void erase(qint32 k, int slot) {
    auto it = map.find(k);
    if (it != map.end()) it->remove(slot);
  }
  // Records that the record at slot from now sits at slot to.
  void moved(qint32 k, int from, int to) {
    QSet<int>& s = map[k];
    s.remove(from);
    s.insert(to);
  }
  // Returns a copy with the highest slot first. Removing in this order fills each hole from a last
  // slot that is either already handled or not in the list. Because the result is a copy, changes
  // to the map do not disturb the caller's loop.
  QVector<int> descending(qint32 k) const {
    auto it = map.constFind(k);
    if (it == map.constEnd()) return {};
    QVector<int> v(it->begin(), it->end());
    std::sort(v.begin(), v.end(), std::greater<int>());
    return v;
  }
};

}  // namespace

void Editing::deleteInsideSelection() {
  // The region is the rectangle of the PersonSymbol marker.
  const QRectF r = markers.PersonSymbol.rect;
  const double left = r.left(), top = r.top(), right = r.left() + r.width(),
               bottom = r.top() + r.height();
  setCursor(CanvasCursor::Busy);
  auto& ps = g.store.partnerships;
  auto& es = g.store.parenthoods;
  // The same deletions, in the same order, as deleting the persons inside one
  // by one from the last slot to the first.
  SlotIndex parOfPartnership, parOfChild, psOfPerson, psById;
  // The indexes are built once, and every removal below keeps them in step.
  for (int i = 1; i <= es.count(); ++i) {
    parOfPartnership.add(es.at(i).Partnership.toLong(), i);
    parOfChild.add(es.at(i).Child.toLong(), i);
  }
  for (int i = 1; i <= ps.count(); ++i) {
    psOfPerson.add(ps.at(i).Person1.toLong(), i);
    psOfPerson.add(ps.at(i).Person2.toLong(), i);
    psById.add(ps.at(i).Id.toLong(), i);
  }
  auto removeParenthood = [&](int i) {
    const int last = es.count();
    parOfPartnership.erase(es.at(i).Partnership.toLong(), i);
    parOfChild.erase(es.at(i).Child.toLong(), i);
    // When the removed slot is not the last, the last record moves into it, and its keys move with
    // it.
    if (i != last) {
      parOfPartnership.moved(es.at(last).Partnership.toLong(), last, i);
      parOfChild.moved(es.at(last).Child.toLong(), last, i);
    }
    es.remove(i);
  };
  auto removePartnership = [&](int i) {
    const int last = ps.count();
    psOfPerson.erase(ps.at(i).Person1.toLong(), i);
    psOfPerson.erase(ps.at(i).Person2.toLong(), i);
    psById.erase(ps.at(i).Id.toLong(), i);
    if (i != last) {
      psOfPerson.moved(ps.at(last).Person1.toLong(), last, i);
      psOfPerson.moved(ps.at(last).Person2.toLong(), last, i);
      psById.moved(ps.at(last).Id.toLong(), last, i);
    }
    ps.remove(i);
  };
  // Persons are visited from the last slot down, so a removed person's hole is filled by one
  // already checked.
  for (int i = g.PersonCount(); i >= 1; --i) {
    const PersonRecord& p = g.store.persons.at(i);
    // A person counts as inside only when strictly within the rectangle.
    if (!(p.X > left && p.X < right && p.Y > top && p.Y < bottom)) continue;
    const qint32 id = p.Id;
    for (int k : psOfPerson.descending(id)) {
      // Each partnership's parenthoods are removed before the partnership itself.
      for (int c : parOfPartnership.descending(ps.at(k).Id.toLong())) removeParenthood(c);
      removePartnership(k);
    }
    for (int c : parOfChild.descending(id)) {
      // ps.edit writes only the partnership whose count changes.
      for (int k : psById.descending(es.at(c).Partnership.toLong())) lowerChildCount(ps.edit(k));
      removeParenthood(c);
    }
    // Same central-person rule as in BLoeschen_Click.
    if (g.CentralPerson == i)
      g.CentralPerson = 0;
    else if (g.CentralPerson == g.PersonCount())
      g.CentralPerson = qint16(i);
    g.store.persons.remove(i);
  }
  for (int i = g.CommentCount(); i >= 1; --i) {
    const CommentRecord& c = g.store.comments.at(i);
    const double x = c.X.toDouble(), y = c.Y.toDouble();
    // A comment must lie entirely inside, judged by its position plus its width and height.
    if (x > left && x + c.Width.toDouble() < right && y > top && y + c.Height.toDouble() < bottom)
      g.store.comments.remove(i);
  }
  for (int i = g.LineCount(); i >= 1; --i) {
    bool inside = true;
    // A line is removed only when all its points are inside, edges included; a line with no points
    // is removed.
    for (const QPoint& pt : g.store.lines.at(i).Points)
      if (pt.x() < left || pt.x() > right || pt.y() < top || pt.y() > bottom) inside = false;
    if (inside) g.store.lines.remove(i);
  }
  // FokusLoeschen also puts the cursor back from Busy to Default.
  FokusLoeschen();
  g.Modified = true;
}

// ---------------------------------------------------------------- copies in step

// These walks read every record but write only those that change, so that a
// drag passes a handful of records, not the whole table, through the undo
// journal and the spatial index.
void Editing::BeziehungenNachfuehren(const PersonRecord& person) {
  const bool between = !linesBelow(g.layout);
  auto& ps = g.store.partnerships;
  for (int i = 1; i <= ps.count(); ++i) {
    // The person can be at either end; that end's position and size are copied.
    const bool first = ps.at(i).Person1.toLong() == person.Id;
    if (!first && ps.at(i).Person2.toLong() != person.Id) continue;
    PartnershipRecord& p = ps.edit(i);
    if (first) {
      p.X1 = Variant::real(person.X);
      p.Y1 = Variant::real(person.Y);
      p.Size1 = Variant::real(person.Size);
    } else {
      p.X2 = Variant::real(person.X);
      p.Y2 = Variant::real(person.Y);
      p.Size2 = Variant::real(person.Size);
    }
    // When lines run between the persons, a partnership without children gets its anchor
    // recomputed; otherwise the anchor stays as it is.
    if (between && hasNoChildren(p)) KnotenBerechnen(p, g.layout);
  }
}

void Editing::ElternschaftenNachfuehren(const PersonRecord& person) {
  auto& es = g.store.parenthoods;
  for (int i = 1; i <= es.count(); ++i) {
    if (es.at(i).Child.toLong() != person.Id) continue;
    ParenthoodRecord& e = es.edit(i);
    e.ChildX = Variant::real(person.X);
    e.ChildY = Variant::real(person.Y);
    e.ChildSize = Variant::real(person.Size);
  }
}

void Editing::checkZwillingsschaften() {
  auto& es = g.store.parenthoods;
  // The second character of every kind: 'Z' for twins, ' ' otherwise.
  std::vector<char> twin(std::size_t(es.count()), 0);
  // Parenthoods by child and twin partners by first person, so that the
  // pairs are found without scanning inside scans.
  QHash<qint32, QVector<qint32>> twinsOf;
  for (const PartnershipRecord& p : g.store.partnerships) {
    const QString k = kindText(p.Kind);
    // Twin partnerships are those whose kind ends in '1' or '2'. They are indexed from Person1 to
    // Person2 only.
    if (k.endsWith('1') || k.endsWith('2')) twinsOf[p.Person1.toLong()].append(p.Person2.toLong());
  }
  if (!twinsOf.isEmpty()) {
    QHash<qint32, QVector<int>> ofChild;
    ofChild.reserve(es.count());
    // Parenthood slots by child id.
    for (int j = 1; j <= es.count(); ++j) ofChild[es.at(j).Child.toLong()].append(j);
    for (int i = 1; i <= es.count(); ++i) {
      auto twins = twinsOf.constFind(es.at(i).Child.toLong());
      if (twins == twinsOf.constEnd()) continue;
      const qint32 partnership = es.at(i).Partnership.toLong();
      for (qint32 other : *twins) {
        auto js = ofChild.constFind(other);
        if (js == ofChild.constEnd()) continue;
        // Two children get the mark only when their parenthoods name the same partnership. For
        // example, if persons 7 and 8 form a twin partnership and both are children of partnership
        // 3, both parenthoods are marked.
        for (int j : *js) {
          if (es.at(j).Partnership.toLong() != partnership) continue;
          twin[std::size_t(i - 1)] = twin[std::size_t(j - 1)] = 1;
        }
      }
    }
  }
  // Each parenthood's second character becomes 'Z' or ' '. With no twin partnership, all get ' '.
  // Only kinds that change are edited.
  for (int i = 1; i <= es.count(); ++i) {
    const Variant kind = withSecondChar(es.at(i).Kind, QLatin1Char(twin[std::size_t(i - 1)] ? 'Z' : ' '));
    if (!(kind == es.at(i).Kind)) es.edit(i).Kind = kind;
  }
}

// ---------------------------------------------------------------- focus

void Editing::FokusLoeschen() {
  sel.FocusKind = QStringLiteral("Kein");
  markers.PersonSymbol.visible = false;
  markers.PersonSymbol.filled = true;
  markers.PersonSymbol.dotted = false;
  markers.KnotenSymbol.visible = false;
  markers.Linie.visible = markers.Linie2.visible = markers.Linie3.visible = false;
  markers.rubberStrokes.clear();
  // Every command state is reset except whether menus and toolbar are enabled.
  const bool menus = commands.menusAndToolbarEnabled;
  commands = CommandStates{};
  commands.menusAndToolbarEnabled = menus;
  cursor = CanvasCursor::Default;
  changed();
}

void Editing::MenueEnDis() {
  commands.menusAndToolbarEnabled = !commands.menusAndToolbarEnabled;
  changed();
}

void Editing::escapeKey() {
  // A free line that has been started loses its rubber strokes with a redraw; FokusLoeschen alone
  // clears them without redrawing.
  if (sel.is("NeueLinieBegonnen")) {
    markers.rubberStrokes.clear();
    redraw();
  }
  FokusLoeschen();
}

void Editing::MBPersonBearbeiten_Click() {
  sel.ContextMenuPending = false;
  const int n = sel.FocusNumber;
  if (sel.is("Person")) {
    // Out-of-range focus numbers are ignored.
    if (n >= 1 && n <= g.PersonCount()) PersonDialogOeffnen(n, g.store.persons.at(n));
  } else if (sel.is("Text")) {
    if (n >= 1 && n <= g.CommentCount()) TextBearbeiten(n, g.store.comments.at(n));
  } else if (sel.is("Linie")) {
    LinieBearbeiten(n);
  } else if (sel.is("Beziehung") || sel.is("KnotenBeziehung")) {
    if (n < 1 || n > g.PartnershipCount()) return;
    const PartnershipRecord p = g.store.partnerships.at(n);
    const int a = personSlotById(p.Person1.toLong()), b = personSlotById(p.Person2.toLong());
    // A partner missing from the person table is passed as a default record.
    const PersonRecord none;
    BeziehungBearbeiten(n, a ? g.store.persons.at(a) : none, b ? g.store.persons.at(b) : none, p);
  } else if (sel.is("Elternschaft")) {
    if (n < 1 || n > g.ParenthoodCount()) return;
    const ParenthoodRecord e = g.store.parenthoods.at(n);
    const int c = personSlotById(e.Child.toLong());
    const int ps = partnershipSlotById(e.Partnership.toLong());
    const PersonRecord child = c ? g.store.persons.at(c) : PersonRecord{};
    const PartnershipRecord p = ps ? g.store.partnerships.at(ps) : PartnershipRecord{};
    ElternschaftBearbeiten(n, child, p, e);
  }
}

void Editing::MBPersonEinfuegen_Click() { PersonDialogOeffnen(0, PersonRecord{}); }

void Editing::MBTextEinfuegen_Click() {
  sel.ContextMenuPending = false;
  TextBearbeiten(0, CommentRecord{});
}

// ---------------------------------------------------------------- markers

void Editing::showPersonMarker(const PersonRecord& p) {
  const double s = p.Size;
  MarkerShape& m = markers.PersonSymbol;
  m.visible = true;
  m.filled = true;
  m.dotted = false;
  // The square starts 300·s left of and above the centre and is 615·s wide: with s = 1 and X =
  // 1000 it spans 700 to 1315.
  m.rect = QRectF(p.X - 300 * s, p.Y - 300 * s, 615 * s, 615 * s);
  // Drawn as a circle when Nose is non-zero or Symbol is 2.
  m.circle = p.Nose.toDouble() != 0 || p.Symbol == 2;
  markers.Linie.visible = markers.Linie2.visible = markers.Linie3.visible = false;
  markers.KnotenSymbol.visible = p.Nose.toDouble() == 1;
  if (markers.KnotenSymbol.visible) {
    const double a = p.NoseAngle.toDouble();
    markers.KnotenSymbol.color = rgb(0, 0, 255);
    // The point lies 300·s from the centre at NoseAngle, with the sine for x and the cosine for y:
    // an angle of 0 gives (X, Y + 300·s).
    markers.KnotenSymbol.point = QPointF(p.X + 300 * s * std::sin(a), p.Y + 300 * s * std::cos(a));
  }
  changed();
}

void Editing::showCommentMarker(const CommentRecord& c) {
  MarkerShape& m = markers.PersonSymbol;
  m.visible = true;
  m.filled = true;
  m.dotted = false;
  m.circle = false;
  m.rect = QRectF(c.X.toDouble(), c.Y.toDouble(), c.Width.toDouble(), c.Height.toDouble());
  changed();
}

void Editing::showLineMarker(const QPointF& at, qint32 color) {
  markers.KnotenSymbol.visible = true;
  markers.KnotenSymbol.point = at;
  markers.KnotenSymbol.color = color;
  changed();
}

void Editing::showAnchorMarker(double nx, double ny) {
  markers.KnotenSymbol.visible = true;
  markers.KnotenSymbol.point = QPointF(nx, ny);
  markers.KnotenSymbol.color = rgb(0, 0, 255);
  changed();
}

void Editing::showPartnershipBelowMarker(const PartnershipRecord& p) {
  const double x1 = p.X1.toDouble(), y1 = p.Y1.toDouble(), x2 = p.X2.toDouble(),
               y2 = p.Y2.toDouble(), s1 = p.Size1.toDouble(), s2 = p.Size2.toDouble(),
               ny = p.AnchorY.toDouble();
  const qint32 red = rgb(255, 0, 0);
  // Draws a bar at the anchor height between both x positions, and from each end a line to 300·s
  // past that person's centre in y.
  markers.Linie = {true, QPointF(x1, ny), QPointF(x2, ny), red, false};
  markers.Linie2 = {true, QPointF(x1, ny), QPointF(x1, y1 + 300 * s1), red, false};
  markers.Linie3 = {true, QPointF(x2, ny), QPointF(x2, y2 + 300 * s2), red, false};
  changed();
}

void Editing::showPartnershipLineMarker(const PartnershipRecord& p) {
  const double x1 = p.X1.toDouble(), y1 = p.Y1.toDouble(), x2 = p.X2.toDouble(),
               y2 = p.Y2.toDouble(), s1 = p.Size1.toDouble(), s2 = p.Size2.toDouble();
  const double len = std::hypot(x2 - x1, y2 - y1);
  // Unit direction from person 1 to person 2; a zero length gives 0, so both ends stay at the
  // centres.
  const double ux = len > 0 ? (x2 - x1) / len : 0, uy = len > 0 ? (y2 - y1) / len : 0;
  // Each end is pulled in by 330·s toward the other person. The last field is true only when the
  // kind is exactly "P".
  markers.Linie = {true, QPointF(x1 + 330 * s1 * ux, y1 + 330 * s1 * uy),
                   QPointF(x2 - 330 * s2 * ux, y2 - 330 * s2 * uy), rgb(255, 0, 0),
                   kindText(p.Kind) == QLatin1String("P")};
  markers.Linie2.visible = markers.Linie3.visible = false;
  changed();
}

void Editing::showParenthoodMarker(double cx, double cy, double sc, double bx, double by,
                                   double px1, double px2, bool withAnchor) {
  QPointF attach;
  // A bar within 300·sc of the child's centre in height attaches at the side of the child facing
  // bx; otherwise it attaches at the top or bottom facing the bar. Example: cy 1000, by 400 and sc
  // 1 give (cx, 700).
  if (std::abs(by - cy) < 300 * sc)
    attach = cx > bx ? QPointF(cx - 300 * sc, cy) : QPointF(cx + 300 * sc, cy);
  else
    attach = cy >= by ? QPointF(cx, cy - 300 * sc) : QPointF(cx, cy + 300 * sc);
  const qint32 blue = rgb(0, 0, 255);
  const QPointF onBar(attach.x(), by);
  markers.Linie = {true, attach, onBar, blue, false};
  // With lines below, the bar runs to the midpoint of both parents' x; otherwise it runs to the
  // anchor x.
  const QPointF barEnd = linesBelow(g.layout) ? QPointF((px1 + px2) / 2, by) : QPointF(bx, by);
  markers.Linie2 = {true, onBar, barEnd, blue, false};
  markers.Linie3.visible = false;
  if (withAnchor) showAnchorMarker(bx, by);
  changed();
}

void Editing::enableForPerson(int slot, const PersonRecord& p) {
  commands.MBAlsZentralFigurMarkieren = true;
  commands.MBPersonBearbeiten = true;
  commands.MBPersonLoeschen = true;
  commands.MBInDenVordergrund = true;
  commands.MBInDenHintergrund = true;
  commands.Zentralfigur = true;
  // Pressed only when this slot is the central person.
  commands.ZentralfigurPressed = slot == g.CentralPerson;
  commands.Zeig = true;
  // Pressed only when Nose is exactly 1.
  commands.ZeigPressed = p.Nose.toDouble() == 1;
  commands.Vordergrund = true;
  commands.Hintergrund = true;
  commands.Dicke = true;
  changed();
}

void Editing::enableForComment() {
  commands.MBPersonBearbeiten = true;
  commands.MBPersonLoeschen = true;
  commands.Vordergrund = true;
  changed();
}

void Editing::enableForConnection() {
  commands.MBPersonBearbeiten = true;
  commands.MBPersonLoeschen = true;
  commands.Vordergrund = true;
  commands.Dicke = true;
  changed();
}

void Editing::setCursor(CanvasCursor c) {
  cursor = c;
  changed();
}
