/*
 * Records each user action as one undo step by taking the record tables' deltas and comparing the
 * document's other fields and its layout with their state at the last cut. UndoStep objects raise
 * and lower a nesting depth, and only the outermost close calls cutPending. cutPending drops any
 * redo tail, appends the step and advances index_. undo and redo first turn stray changes into a
 * step of their own. They then replay one step's table deltas in one direction, restore the field
 * and layout snapshots, set Modified by comparing the index with saved_, and tell the window and
 * the listeners.
 */
#include "document/undo_history.h"

#include <QDataStream>

#include "document/genogram.h"

// The stream holds the 16-bit tag, then the text for a string or the double's raw 64 bits for any
// other non-empty value; an empty variant is the tag alone.
QDataStream& operator<<(QDataStream& out, const Variant& v) {
  out << quint16(v.tag_);
  if (v.tag_ == Variant::String)
    out << v.text_;
  else if (!v.isEmpty())
    out << std::bit_cast<quint64>(v.number_);
  return out;
}

QDataStream& operator>>(QDataStream& in, Variant& v) {
  quint16 tag = 0;
  in >> tag;
  // Resetting first leaves no text or number from the previous value; only the tag is then set, so
  // isEmpty below judges the tag just read and decides whether eight number bytes follow, matching
  // what operator<< wrote.
  v = Variant();
  v.tag_ = Variant::Tag(tag);
  if (v.tag_ == Variant::String) {
    in >> v.text_;
  } else if (!v.isEmpty()) {
    quint64 bits = 0;
    in >> bits;
    v.number_ = std::bit_cast<double>(bits);
  }
  return in;
}

// The store's next-id counters are part of the snapshot, so undoing an insertion also rewinds the
// counter it advanced.
DocumentFields DocumentFields::of(const Genogram& g) {
  DocumentFields f;
  f.Title = g.Title;
  f.Subtitle = g.Subtitle;
  f.DateItem = g.DateItem;
  f.Author = g.Author;
  f.CentralPerson = g.CentralPerson;
  f.ZoomSetting = g.ZoomSetting;
  f.SymbolScale = g.SymbolScale;
  f.NextPersonId = g.store.NextPersonId;
  f.NextPartnershipId = g.store.NextPartnershipId;
  f.NextParenthoodId = g.store.NextParenthoodId;
  f.NextCommentId = g.store.NextCommentId;
  return f;
}

void DocumentFields::applyTo(Genogram& g) const {
  g.Title = Title;
  g.Subtitle = Subtitle;
  g.DateItem = DateItem;
  g.Author = Author;
  g.CentralPerson = CentralPerson;
  g.ZoomSetting = ZoomSetting;
  g.SymbolScale = SymbolScale;
  g.store.NextPersonId = NextPersonId;
  g.store.NextPartnershipId = NextPartnershipId;
  g.store.NextParenthoodId = NextParenthoodId;
  g.store.NextCommentId = NextCommentId;
}

// Deltas per record kind; fields holds the (before, after) pair, and the layout pointers are
// shared with baseLayout_ rather than copied per step.
struct UndoHistory::Step {
  QString name;
  TableDelta persons, partnerships, parenthoods, comments, lines;
  // Only when they changed.
  std::unique_ptr<const std::pair<DocumentFields, DocumentFields>> fields;
  std::shared_ptr<const LayoutSettings> layoutBefore, layoutAfter;

  // Checking layoutBefore alone is enough because cutPending always sets both layout pointers
  // together.
  bool empty() const {
    return persons.empty() && partnerships.empty() && parenthoods.empty() && comments.empty() &&
           lines.empty() && !fields && !layoutBefore;
  }
  std::size_t bytesHeld() const {
    // QString stores two-byte UTF-16 units, hence capacity times two; the layout is counted twice
    // as an estimate.
    std::size_t n = sizeof(Step) + std::size_t(name.capacity()) * 2;
    for (const TableDelta* d : {&persons, &partnerships, &parenthoods, &comments, &lines})
      n += d->bytesHeld();
    if (fields) n += sizeof(*fields);
    if (layoutBefore) n += 2 * sizeof(LayoutSettings);
    return n;
  }
};

// ---------------------------------------------------------------- steps

void UndoHistory::open(Genogram& g, const QString& name, bool fallback) {
  // Opening the outermost step first cuts changes made outside any step into an unnamed step, so
  // they are not merged into this action.
  if (depth_++ == 0) {
    cutPending(g, QString());
    name_ = name;
    nameIsFallback_ = fallback;
  } else if (!name.isEmpty() && (name_.isEmpty() || (nameIsFallback_ && !fallback))) {
    name_ = name;
    nameIsFallback_ = fallback;
  }
}

void UndoHistory::close(Genogram& g) {
  // An unbalanced close is ignored, so depth_ never goes negative.
  if (depth_ == 0) return;
  if (--depth_ == 0) {
    cutPending(g, name_);
    name_.clear();
  }
}

// Returns whether a step was appended; a step that changed nothing is dropped without a
// notification and leaves the redo steps in place.
bool UndoHistory::cutPending(Genogram& g, const QString& name) {
  auto s = std::make_shared<Step>();
  s->name = name;
  s->persons = g.store.persons.cut();
  s->partnerships = g.store.partnerships.cut();
  s->parenthoods = g.store.parenthoods.cut();
  s->comments = g.store.comments.cut();
  s->lines = g.store.lines.cut();
  DocumentFields now = DocumentFields::of(g);
  if (!(now == baseFields_)) {
    s->fields = std::make_unique<const std::pair<DocumentFields, DocumentFields>>(baseFields_, now);
    baseFields_ = std::move(now);
  }
  // Before the first clear there is no baseline: the present layout then serves as both before and
  // after, so undoing that step leaves the layout as it is.
  if (!baseLayout_ || !(*baseLayout_ == g.layout)) {
    auto after = std::make_shared<const LayoutSettings>(g.layout);
    s->layoutBefore = baseLayout_ ? baseLayout_ : after;
    s->layoutAfter = after;
    baseLayout_ = after;
  }
  if (s->empty()) return false;
  // A new change makes the redo steps unreachable. If the saved point lay among them, it is lost:
  // with 5 steps, index_ 3 and saved_ 4, the vector shrinks to 3 steps, saved_ becomes -1, and
  // after the push index_ is 4.
  steps_.resize(std::size_t(index_));
  if (saved_ > index_) saved_ = -1;
  steps_.push_back(std::move(s));
  ++index_;
  ++generation_;
  notify();
  return true;
}

// ---------------------------------------------------------------- undo / redo

QString UndoHistory::undoName() const { return canUndo() ? steps_[std::size_t(index_ - 1)]->name : QString(); }
QString UndoHistory::redoName() const { return canRedo() ? steps_[std::size_t(index_)]->name : QString(); }

bool UndoHistory::undo(Genogram& g) {
  // Any pending change becomes a step first, so that step is the one undone.
  cutPending(g, QString());
  if (!canUndo()) return false;
  --index_;
  replay(g, *steps_[std::size_t(index_)], false);
  return true;
}

bool UndoHistory::redo(Genogram& g) {
  // Changes not yet in a step would make the redo steps stale.
  if (cutPending(g, QString()) || !canRedo()) return false;
  replay(g, *steps_[std::size_t(index_)], true);
  ++index_;
  return true;
}

void UndoHistory::replay(Genogram& g, const Step& s, bool redo) {
  g.store.persons.replay(s.persons, redo);
  g.store.partnerships.replay(s.partnerships, redo);
  g.store.parenthoods.replay(s.parenthoods, redo);
  g.store.comments.replay(s.comments, redo);
  g.store.lines.replay(s.lines, redo);
  bool central = false, view = false;
  if (s.fields) {
    const DocumentFields& f = redo ? s.fields->second : s.fields->first;
    // These comparisons must come before applyTo, because afterwards both sides would be equal.
    central = f.CentralPerson != g.CentralPerson;
    view = !(f.ZoomSetting == g.ZoomSetting) || !(f.SymbolScale == g.SymbolScale);
    f.applyTo(g);
    // The restored state becomes the baseline, so the next cut compares against it rather than
    // against the state before the undo.
    baseFields_ = f;
  }
  if (s.layoutBefore) {
    baseLayout_ = redo ? s.layoutAfter : s.layoutBefore;
    g.layout = *baseLayout_;
  }
  // index_ moves after the replay in redo; compare with the index it will have.
  g.Modified = (redo ? index_ + 1 : index_) != saved_;
  ++generation_;
  // The window is told only after every table, field and layout has been restored.
  if (central) g.window().autofilterEnabled(g.CentralPerson > 0);
  if (s.layoutBefore) g.window().layoutApplied();
  if (view || s.layoutBefore) g.window().viewRescaled();
  g.window().redraw();
  notify();
}

// ---------------------------------------------------------------- saved state

void UndoHistory::clear(Genogram& g) {
  steps_.clear();
  index_ = saved_ = 0;
  // The store's journal restarts together with the baselines, so both start from the same state.
  g.store.restartJournal();
  baseFields_ = DocumentFields::of(g);
  baseLayout_ = std::make_shared<const LayoutSettings>(g.layout);
  ++generation_;
  notify();
}

void UndoHistory::markSaved(Genogram& g) {
  // Pending changes, even inside an open step, become a step carrying that step's name; the saved
  // index then points at the end of the history.
  cutPending(g, name_);
  saved_ = index_;
  notify();
}

void UndoHistory::markFileDiffers(Genogram& g) {
  // No index_ equals -1, so atSavedState stays false until the next markSaved.
  saved_ = -1;
  g.Modified = true;
  notify();
}

// ---------------------------------------------------------------- listeners

int UndoHistory::addListener(std::function<void()> f) {
  // Ids start at 1 and only grow, so a removed id is never handed out again.
  listeners_.emplace_back(nextListener_, std::move(f));
  return nextListener_++;
}

void UndoHistory::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UndoHistory::notify() {
  // The loop runs over a copy, so a listener may add or remove listeners while being called.
  for (const auto& l : std::vector(listeners_)) l.second();
}

std::size_t UndoHistory::bytesHeld() const {
  std::size_t n = steps_.capacity() * sizeof(steps_[0]);
  for (const auto& s : steps_) n += s->bytesHeld() + 32;  // + the shared_ptr control block
  return n;
}

// ---------------------------------------------------------------- UndoStep

UndoStep::UndoStep(Genogram& g, const QString& name) : UndoStep(g, name, false) {}

UndoStep::UndoStep(Genogram& g, const QString& name, bool fallback) : g_(&g) {
  g.history.open(g, name, fallback);
}

// A moved-from UndoStep has a null g_ and closes nothing, so each open is matched by exactly one
// close.
UndoStep::~UndoStep() {
  if (g_) g_->history.close(*g_);
}
