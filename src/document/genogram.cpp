/*
 * Sets up a new document, keeps the caption and stored path in step with the window, and commits
 * working records into the store. Each commit copies a Current record into a slot. Slot count+1
 * appends and is first checked against the table's capacity. A refused append shows a message when
 * prompts exist and returns false. Comments are measured on every commit, so their stored size
 * follows their text and font.
 */
#include "document/genogram.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>

#include "document/spatial_index.h"
#include "platform/prompts.h"

// window_ falls back to the built-in do-nothing window, so every later window_-> call is valid. It
// must be set here because resetToNewDocument already notifies the window.
Genogram::Genogram(Prompts* prompts, DocumentWindow* window)
    : prompts_(prompts), window_(window ? window : &noWindow_) {
  resetToNewDocument();
}

Genogram::OwnIndex::OwnIndex() : p(std::make_unique<SpatialIndex>()) {}
// A copied document gets a new, empty index rather than the original's. The header's assignment
// operator likewise keeps the target's own index.
Genogram::OwnIndex::OwnIndex(const OwnIndex&) : p(std::make_unique<SpatialIndex>()) {}
Genogram::OwnIndex::~OwnIndex() = default;

QString Genogram::newDocumentCaption() {
  return QStringLiteral("Kinscribe - ") +
         QCoreApplication::translate("Strings", "Neues Dokument");
}

QString Genogram::pathCaption(const QString& path) {
  return QStringLiteral("Kinscribe - ") + path;
}

// The caption is stored before the window hears of it, so a handler that reads caption sees the
// new text.
void Genogram::setCaption(const QString& c) {
  caption = c;
  window_->captionChanged(c);
}

void Genogram::setDocumentCaption(const QString& path) {
  path_ = path;
  setCaption(pathCaption(path));
}

void Genogram::setNewDocumentCaption() {
  path_.clear();
  setCaption(newDocumentCaption());
}

QString todayText() {
  // Day first in both languages, as the date rules read it back.
  return QDate::currentDate().toString(currentLanguage() == Language::English
                                           ? QStringLiteral("dd/MM/yyyy")
                                           : QStringLiteral("dd.MM.yyyy"));
}

void Genogram::resetToNewDocument() {
  store.reset();
  key.reset();
  plainExportNoted = false;
  CentralPerson = 0;
  Modified = false;
  filterActive = false;
  filterAncestorGenerations = 0;
  filterDescendantGenerations = 0;
  Title = TitleBlock{};
  Subtitle = TitleBlock{};
  DateItem = TitleBlock{};
  Author = TitleBlock{};
  fillTitlePlaceholders();
  ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
  SymbolScale = Variant::real(1.8);
  versionRead = 210;
  setNewDocumentCaption();
  window_->autofilterEnabled(false);
  // Runs last, once every field above holds its new-document value.
  history.clear(*this);
}

void Genogram::fillTitlePlaceholders() {
  Title.Text = QCoreApplication::translate("Strings", "Titel");
  Subtitle.Text = QCoreApplication::translate("Strings", "Untertitel");
  DateItem.Text = todayText();
  Author.Text = QCoreApplication::translate("Strings", "Autor");
}

bool Genogram::refuseWhenFull(bool full, RecordKind kind) {
  // When the table is full this returns true whether or not a message could be shown. The name
  // list is indexed by int(kind), so it must keep the order of RecordKind.
  if (!full) return false;
  static const char* const kinds[] = {
      QT_TRANSLATE_NOOP("Messages", "Personen"), QT_TRANSLATE_NOOP("Messages", "Partnerschaften"),
      QT_TRANSLATE_NOOP("Messages", "Elternschaften"), QT_TRANSLATE_NOOP("Messages", "Kommentare"),
      QT_TRANSLATE_NOOP("Messages", "Linien")};
  if (prompts_) {
    PromptMessage m;
    m.text = QCoreApplication::translate(
                 "Messages", "Ein Genogramm kann höchstens %1 %2 enthalten. Das Objekt wurde nicht "
                             "hinzugefügt.")
                 .arg(kMaxRecords)
                 .arg(QCoreApplication::translate("Messages", kinds[int(kind)]));
    m.caption = QCoreApplication::translate("Strings", "Achtung:");
    m.icon = PromptIcon::Error;
    prompts_->message(m);
  }
  return true;
}

bool Genogram::PersonUebertragen(int slot) {
  // A slot beyond the count means an append. Replacing an existing slot skips both the capacity
  // check and the Dimmed reset.
  if (slot > PersonCount()) {
    if (refuseWhenFull(store.persons.full(), RecordKind::Person)) return false;
    // New records start shown, whatever the record they were made from
    // (a copy taken under the filter, say) carried.
    CurrentPerson.Dimmed = Variant::integer(0);
  }
  return store.persons.commit(slot, CurrentPerson);
}

bool Genogram::BeziehungUebertragen(int slot) {
  if (slot > PartnershipCount()) {
    if (refuseWhenFull(store.partnerships.full(), RecordKind::Partnership)) return false;
    CurrentPartnership.Dimmed = Variant::integer(0);
  }
  return store.partnerships.commit(slot, CurrentPartnership);
}

bool Genogram::KinderUebertragen(int slot) {
  if (slot > ParenthoodCount()) {
    if (refuseWhenFull(store.parenthoods.full(), RecordKind::Parenthood)) return false;
    CurrentParenthood.Dimmed = Variant::integer(0);
  }
  return store.parenthoods.commit(slot, CurrentParenthood);
}

bool Genogram::TextUebertragen(int slot) {
  if (slot > CommentCount() && refuseWhenFull(store.comments.full(), RecordKind::Comment))
    return false;
  // Appends and replacements are both measured, so an edit of text or font refreshes Width and
  // Height.
  measureComment(CurrentComment);
  return store.comments.commit(slot, CurrentComment);
}

bool Genogram::LinieUebertragen(int slot) {
  if (slot > LineCount() && refuseWhenFull(store.lines.full(), RecordKind::Line)) return false;
  return store.lines.commit(slot, CurrentLine);
}

void Genogram::measureComment(CommentRecord& c) const {
  // The text is measured with the font as the window draws it (scaled by the
  // view factor) on a device of 1440 dots per inch, which gives screen
  // twips; the view factor turns them into document units.
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    // 1440 dots per inch in dots per metre: 1440 / 0.0254 = 56692.9, rounded to 56693.
    const int dpm = int(1440 / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  QFont font(c.Font.Name);
  // At the default view factor of 1.5 the stored size is used as is; at 3.0 a 9.25-point font is
  // measured at 18.5 points. Sizes of zero or less become 1 point.
  const double size = c.Font.Size * ViewFactor / 1.5;
  font.setPointSizeF(size > 0 ? size : 1);
  font.setBold(c.Font.Bold != 0);
  font.setItalic(c.Font.Italic != 0);
  font.setUnderline(c.Font.Underline != 0);
  font.setStrikeOut(c.Font.Strikethrough != 0);
  QFontMetricsF fm(font, &device);
  // A view factor of zero or less divides by 1.5 instead, so there is no division by zero.
  const double unit = ViewFactor > 0 ? ViewFactor : 1.5;
  double width = 0;
  double height = 0;
  if (!c.Text.isEmpty()) {
    // Lines end at LF; a final line break starts no further line.
    QStringList lines = c.Text.split('\n');
    // "ab\ncd\n" splits into "ab", "cd" and an empty piece; dropping it leaves two lines, so the
    // height is two line heights. Empty text stays 0 by 0.
    if (c.Text.endsWith('\n')) lines.removeLast();
    const double lineHeight = fm.height();
    for (QString line : lines) {
      // CRLF text leaves a CR on each piece; chopping it keeps it out of the width.
      if (line.endsWith('\r')) line.chop(1);
      height += lineHeight;
      width = std::max(width, fm.horizontalAdvance(line));
    }
  }
  c.Width = Variant::single(float(width / unit));
  c.Height = Variant::single(float(height / unit));
}
