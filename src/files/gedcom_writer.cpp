#include "files/gedcom_writer.h"

#include <QCoreApplication>
#include <QHash>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/genogram.h"
#include "files/document_file.h"
#include "platform/prompts.h"
#include "strings/date_rules.h"

namespace {

QString tr(const char* context, const char* text) {
  return QCoreApplication::translate(context, text);
}

// Thrown while writing in the Windows code page when a text holds a
// character it lacks: the file is then written again in UTF-8.
struct NeedsUtf8 {};

// GEDCOM's longest line, in bytes.
constexpr qsizetype kMaxGedcomLine = 255;

// GEDCOM lines are written straight into bytes: of the Windows code page
// (umlauts spelt out) when every text fits it, else of UTF-8 with nothing
// replaced.
class GedcomText {
 public:
  GedcomText(qsizetype reserve, bool utf8) : utf8_(utf8) { bytes_.reserve(std::size_t(reserve)); }

  bool utf8() const { return utf8_; }
  // A text taken from a record: umlauts spelt out in the code page only.
  QString T(const QString& s) const { return utf8_ ? s : UmlauteErsetzen(s); }

  // One line; a value holding line breaks continues on CONT lines one level
  // deeper (a CONT line's own breaks on further CONT lines of its level),
  // so a record's text can never break the line structure. A literal "@"
  // is doubled.
  void line(int level, const char* tag, const QString& value = {}) {
    const bool continuation = std::strcmp(tag, "CONT") == 0;
    qsizetype start = 0;
    bool first = true;
    const qsizetype n = value.size();
    for (;;) {
      qsizetype end = start;
      while (end < n && value[end] != QLatin1Char('\r') && value[end] != QLatin1Char('\n')) ++end;
      const QStringView piece = QStringView(value).mid(start, end - start);
      if (first)
        put(level, tag, piece);
      else
        put(continuation ? level : level + 1, "CONT", piece);
      first = false;
      if (end >= n) break;
      if (value[end] == QLatin1Char('\r') && end + 1 < n && value[end + 1] == QLatin1Char('\n')) ++end;
      start = end + 1;
    }
  }
  // A line written exactly as given (no splitting, no escaping), e.g.
  // "1 NAME  /Unknown/" or a pointer.
  void raw(const QString& s) {
    bytes_ += s.toLatin1().toStdString();
    bytes_ += "\r\n";
  }
  // "level @Kid@ TAG" or "level TAG @Kid@" without building a string first.
  void xrefLine(int level, const char* tag, char kind, qint32 id, bool xrefFirst) {
    bytes_ += char('0' + level);
    bytes_ += ' ';
    if (!xrefFirst) {
      bytes_ += tag;
      bytes_ += ' ';
    }
    bytes_ += '@';
    bytes_ += kind;
    bytes_ += std::to_string(id);
    bytes_ += '@';
    if (xrefFirst) {
      bytes_ += ' ';
      bytes_ += tag;
    }
    bytes_ += "\r\n";
  }
  QByteArray take() const { return QByteArray(bytes_.data(), qsizetype(bytes_.size())); }

 private:
  // The bytes of one character of a value (at i; i moves past a pair).
  void encodeChar(QStringView value, qsizetype& i, std::string& out) const {
    const char16_t u = value[i].unicode();
    if (u >= 0x20 && u < 0x80) {
      out += char(u);
      if (u == u'@') out += '@';
    } else if (u < 0x20 || u == 0x7F) {
      // Control characters have no place inside a GEDCOM line.
      out += u == u'\t' ? '\t' : ' ';
    } else if (!utf8_) {
      const QByteArray b = toWindows1252(QString(QChar(u)));
      if (b[0] == '?') throw NeedsUtf8{};
      out += b[0];
    } else {
      char32_t cp = u;
      if (QChar::isHighSurrogate(u) && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
        cp = QChar::surrogateToUcs4(u, value[i + 1].unicode());
        ++i;
      } else if (QChar::isSurrogate(u)) {
        cp = 0xFFFD;  // a lone half of a pair is no character
      }
      char buf[4];
      int len;
      if (cp < 0x800) {
        buf[0] = char(0xC0 | (cp >> 6));
        buf[1] = char(0x80 | (cp & 0x3F));
        len = 2;
      } else if (cp < 0x10000) {
        buf[0] = char(0xE0 | (cp >> 12));
        buf[1] = char(0x80 | ((cp >> 6) & 0x3F));
        buf[2] = char(0x80 | (cp & 0x3F));
        len = 3;
      } else {
        buf[0] = char(0xF0 | (cp >> 18));
        buf[1] = char(0x80 | ((cp >> 12) & 0x3F));
        buf[2] = char(0x80 | ((cp >> 6) & 0x3F));
        buf[3] = char(0x80 | (cp & 0x3F));
        len = 4;
      }
      out.append(buf, std::size_t(len));
    }
  }

  void head(int level, const char* tag) {
    if (level > 9)
      bytes_ += std::to_string(level);
    else
      bytes_ += char('0' + level);
    bytes_ += ' ';
    bytes_ += tag;
  }

  // A line of at most kMaxGedcomLine bytes; the rest of a longer value
  // follows on CONC lines (the level of a CONT line, one deeper otherwise),
  // split between characters and never next to a blank, which readers may
  // trim.
  void put(int level, const char* tag, QStringView value) {
    head(level, tag);
    if (value.isEmpty()) {
      bytes_ += "\r\n";
      return;
    }
    bytes_ += ' ';
    const int concLevel = std::strcmp(tag, "CONT") == 0 ? level : level + 1;
    std::size_t lineStart = bytes_.size() - (std::strlen(tag) + 2 + (level > 9 ? 2 : 1));
    std::size_t safeCut = 0;  // a place in bytes_ a CONC may start at
    qsizetype safeIndex = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
      const qsizetype at = i;
      const std::size_t before = bytes_.size();
      const bool blankHere = value[at] == QLatin1Char(' ');
      const bool blankBefore = at > 0 && value[at - 1] == QLatin1Char(' ');
      if (!blankHere && !blankBefore && at > 0) {
        safeCut = before;
        safeIndex = at;
      }
      encodeChar(value, i, bytes_);
      if (qsizetype(bytes_.size() - lineStart) <= kMaxGedcomLine) continue;
      // Too long: end the line at the last safe place (or right here when
      // there was none on this line) and go on with CONC.
      if (safeCut <= lineStart + 8) {
        safeCut = before;
        safeIndex = at;
      }
      bytes_.resize(safeCut);
      bytes_ += "\r\n";
      lineStart = bytes_.size();
      head(concLevel, "CONC");
      bytes_ += ' ';
      safeCut = 0;
      i = safeIndex - 1;
    }
    bytes_ += "\r\n";
  }
  bool utf8_;
  std::string bytes_;  // appends of single bytes stay inline
};




// Splits at CR (the LF after it dropped) or a lone LF; each line trimmed.
QStringList infoLines(const QString& info) {
  QStringList out;
  const qsizetype n = info.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i <= n; ++i) {
    if (i < n && info[i] != QLatin1Char('\r') && info[i] != QLatin1Char('\n')) continue;
    out << QStringView(info).mid(start, i - start).trimmed().toString();
    if (i < n && info[i] == QLatin1Char('\r') && i + 1 < n && info[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  return out;
}

}  // namespace

QString UmlauteErsetzen(const QString& text) {
  // One pass; most texts hold no umlaut and are returned as they are.
  auto pair = [](char16_t u) -> const char* {
    switch (u) {
      case u'Ü': return "Ue";
      case u'ü': return "ue";
      case u'Ö': return "Oe";
      case u'ö': return "oe";
      case u'Ä': return "Ae";
      case u'ä': return "ae";
      default: return nullptr;
    }
  };
  qsizetype first = -1;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i].unicode() >= 0xC4 && pair(text[i].unicode())) {
      first = i;
      break;
    }
  if (first < 0) return text;
  QString s;
  s.reserve(text.size() + 8);
  s.append(QStringView(text).left(first));
  for (qsizetype i = first; i < text.size(); ++i) {
    if (const char* r = pair(text[i].unicode()))
      s.append(QLatin1String(r, 2));
    else
      s.append(text[i]);
  }
  return s;
}

QString gedcomDate(const QDate& date) {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  int y = date.year();
  const int d = date.day();
  char buf[12] = {char('0' + d / 10), char('0' + d % 10), ' ', 0, 0, 0, ' '};
  std::memcpy(buf + 3, months[date.month() - 1], 3);
  for (int i = 10; i >= 7; --i, y /= 10) buf[i] = char('0' + y % 10);
  return QString::fromLatin1(buf, 11);
}

namespace {

// The two commonest forms decided without the general date rules: a plain
// "d.m.yyyy" (as the rules read it) and a bare number, which is no date.
std::optional<std::optional<QDate>> quickDate(const QString& text) {
  const qsizetype n = text.size();
  if (n == 0) return std::optional<QDate>();
  int field[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, k = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'0' && c <= u'9') {
      if (++digits[k] > 4) return std::nullopt;
      field[k] = field[k] * 10 + (c - u'0');
    } else if (c == u'.' && k < 2 && digits[k] > 0) {
      ++k;
    } else {
      return std::nullopt;  // anything else goes through the date rules
    }
  }
  if (k == 0) return std::optional<QDate>();  // a bare number
  if (k != 2 || digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4)) return std::nullopt;
  int year = field[2];
  if (digits[2] == 2) year += year < 30 ? 2000 : 1900;
  if (year < 100) return std::optional<QDate>();
  const QDate d(year, field[1], field[0]);
  return d.isValid() ? std::optional<QDate>(d) : std::optional<QDate>();
}

}  // namespace

namespace {

// A valid date in GEDCOM's form, any other text as `spell` gives it.
template <class Spell>
QString dateText(const QString& text, Spell spell) {
  if (const auto quick = quickDate(text)) return *quick ? gedcomDate(**quick) : spell(text);
  if (const auto d = parseDateText(text)) {
    // A month and year without a day is written as such ("MAR 1955").
    return isMonthYearText(text) ? gedcomDate(*d).mid(3) : gedcomDate(*d);
  }
  return spell(text);
}

}  // namespace

QString gedcomDateText(const QString& text) { return dateText(text, UmlauteErsetzen); }

namespace {

QByteArray gedcomBytes(const Genogram& g, bool utf8) {
  const RecordStore& s = g.store;
  GedcomText out(qsizetype(s.persons.count()) * 320 + qsizetype(s.partnerships.count()) * 320 + 1024, utf8);
  auto T = [&](const QString& text) { return out.T(text); };
  auto gedcomDateText = [&](const QString& text) { return dateText(text, T); };

  // Which partnerships become families, and the links every person needs
  // back to them.
  std::unordered_map<qint32, quint8> symbolById;
  symbolById.reserve(std::size_t(s.persons.count()));
  for (const PersonRecord& p : s.persons) symbolById.emplace(p.Id, p.Symbol);
  auto exists = [&](qint32 id) { return symbolById.count(id) != 0; };

  std::unordered_map<qint32, std::vector<qint32>> childrenOf;  // partnership Id → child Ids
  std::unordered_map<qint32, std::vector<qint32>> spouseIn, childIn;  // person Id → family Ids
  std::unordered_map<qint32, bool> exported;                           // partnership Id
  for (const PartnershipRecord& r : s.partnerships) {
    const QString kind = r.Kind.toString();
    if (!kind.startsWith(QLatin1Char('E')) && !kind.startsWith(QLatin1Char('P'))) continue;
    const qint32 id = r.Id.toLong();
    if (exported.count(id)) continue;  // a second record with the same Id adds nothing
    exported.emplace(id, true);
    for (qint32 person : {r.Person1.toLong(), r.Person2.toLong()})
      if (exists(person)) spouseIn[person].push_back(id);
  }
  for (const ParenthoodRecord& e : s.parenthoods) {
    const qint32 family = e.Partnership.toLong();
    const qint32 child = e.Child.toLong();
    childrenOf[family].push_back(child);
    if (exported.count(family) && exists(child)) childIn[child].push_back(family);
  }

  // Header.
  out.line(0, "HEAD");
  out.line(1, "SOUR", QStringLiteral("Kinscribe"));
  out.line(2, "VERS", QStringLiteral(KINSCRIBE_VERSION));
  out.line(2, "NAME", QStringLiteral("Kinscribe"));
  out.line(1, "GEDC");
  out.line(2, "VERS", QStringLiteral("5.5.1"));
  out.line(2, "FORM", QStringLiteral("LINEAGE-LINKED"));
  out.line(1, "CHAR", utf8 ? QStringLiteral("UTF-8") : QStringLiteral("ANSI"));
  out.raw(QStringLiteral("1 SUBM @SUB1@"));
  out.raw(QStringLiteral("0 @SUB1@ SUBM"));
  out.line(1, "NAME", T(g.Author.Text));

  const QString birthNameLabel = tr("PersonDialog", "Geburtsname:");
  std::array<QString, 8> featureLabels;
  for (int i = 0; i < 8; ++i)
    featureLabels[std::size_t(i)] = T(g.layout.Features[std::size_t(i)].Label) + QStringLiteral(": ");
  for (const PersonRecord& p : s.persons) {
    out.xrefLine(0, "INDI", 'I', p.Id, true);
    if (!p.FirstName.isEmpty() || !p.Surname.isEmpty()) {
      out.line(1, "NAME", T(p.FirstName) + QStringLiteral(" /") + T(p.Surname) + QLatin1Char('/'));
      if (!p.Surname.isEmpty()) out.line(2, "SURN", T(p.Surname));
      if (!p.FirstName.isEmpty()) out.line(2, "GIVN", T(p.FirstName));
    } else {
      out.raw(QStringLiteral("1 NAME  /Unknown/"));
    }
    if (p.Symbol == 1)
      out.line(1, "SEX", QStringLiteral("M"));
    else if (p.Symbol == 2)
      out.line(1, "SEX", QStringLiteral("F"));

    // An event line alone means "it happened": a birth only with its date,
    // a death only for a person known or drawn to have died.
    const QString born = p.Born.toString();
    if (!born.isEmpty()) {
      out.line(1, "BIRT");
      out.line(2, "DATE", gedcomDateText(born));
    }
    const QString died = p.Died.toString();
    if (!died.isEmpty()) {
      out.line(1, "DEAT");
      out.line(2, "DATE", gedcomDateText(died));
    } else if (p.Crossed == 1) {
      out.line(1, "DEAT", QStringLiteral("Y"));
    }

    // A note only when it has something to say: genealogy programs drop an
    // empty one with a warning per person.
    bool anyFeature = false;
    for (const QString& f : p.Features) anyFeature = anyFeature || !f.isEmpty();
    if (!p.BirthName.isEmpty() || anyFeature || !p.Info.isEmpty()) out.line(1, "NOTE");
    if (!p.BirthName.isEmpty()) out.line(2, "CONT", birthNameLabel + QLatin1Char(' ') + T(p.BirthName));
    for (int i = 0; i < 8; ++i)
      if (!p.Features[std::size_t(i)].isEmpty())
        out.line(2, "CONT", featureLabels[std::size_t(i)] + T(p.Features[std::size_t(i)]));
    if (!p.Info.isEmpty()) {
      out.line(2, "CONT");
      for (const QString& l : infoLines(p.Info)) out.line(2, "CONT", T(l));
    }
    if (auto it = spouseIn.find(p.Id); it != spouseIn.end())
      for (qint32 f : it->second) out.xrefLine(1, "FAMS", 'F', f, false);
    if (auto it = childIn.find(p.Id); it != childIn.end())
      for (qint32 f : it->second) out.xrefLine(1, "FAMC", 'F', f, false);
  }

  const QString since = QLatin1Char(' ') + tr("PartnershipDialog", "seit:") + QLatin1Char(' ');
  const QString befriended = tr("PartnershipDialog", "... befreundet") + since;
  const QString married = tr("PartnershipDialog", "... verheiratet") + since;
  const QString separated = tr("PartnershipDialog", "... getrennt") + since;
  const QString divorced = tr("PartnershipDialog", "... geschieden") + since;
  const QString commentLabel = tr("DataDialog", "Kommentar") + QStringLiteral(": ");
  std::unordered_map<qint32, bool> written;
  for (const PartnershipRecord& r : s.partnerships) {
    const QString kind = r.Kind.toString();
    if (!kind.startsWith(QLatin1Char('E')) && !kind.startsWith(QLatin1Char('P'))) continue;
    const qint32 id = r.Id.toLong();
    if (written.count(id)) continue;
    written.emplace(id, true);
    out.xrefLine(0, "FAM", 'F', id, true);
    const int separation = r.Separation.toLong();
    if (separation == 2) out.line(1, "DIV", QStringLiteral("Y"));
    const qint32 p1 = r.Person1.toLong(), p2 = r.Person2.toLong();
    const auto sym = symbolById.find(p1);
    const bool firstIsMan = sym != symbolById.end() && sym->second == 1;
    const qint32 husband = firstIsMan ? p1 : p2;
    const qint32 wife = firstIsMan ? p2 : p1;
    if (exists(husband)) out.xrefLine(1, "HUSB", 'I', husband, false);
    if (exists(wife)) out.xrefLine(1, "WIFE", 'I', wife, false);
    // An unmarried couple has no marriage event (other programs would read
    // one as married); its note, which tells this program it is one, then
    // belongs to the family itself.
    const bool isMarried = kind.startsWith(QLatin1Char('E'));
    const int note = isMarried ? 2 : 1;
    if (isMarried) {
      out.line(1, "MARR");
      out.line(2, "DATE", gedcomDateText(r.MarriageDate));
    }
    out.line(note, "NOTE", befriended + r.SinceDate);
    if (isMarried) out.line(note + 1, "CONT", married + r.MarriageDate);
    if (separation > 0) out.line(note + 1, "CONT", separated + r.SeparationDate);
    if (separation == 2) out.line(note + 1, "CONT", divorced + r.DivorceDate);
    if (!r.Comment.isEmpty()) out.line(note + 1, "CONT", commentLabel + T(r.Comment));
    if (auto it = childrenOf.find(id); it != childrenOf.end())
      for (qint32 child : it->second)
        if (exists(child)) out.xrefLine(1, "CHIL", 'I', child, false);
  }
  out.line(0, "TRLR");
  return out.take();
}

}  // namespace

QByteArray gedcomBytes(const Genogram& g) {
  try {
    return gedcomBytes(g, false);
  } catch (const NeedsUtf8&) {
    return gedcomBytes(g, true);
  }
}

bool GedcomSchreiben(Genogram& g, const QString& path) {
  int errorNumber = 0;
  const QString error = writeFileAtomically(path, gedcomBytes(g), &errorNumber);
  if (error.isEmpty()) return true;
  if (Prompts* p = g.prompts()) {
    PromptMessage m;
    m.text = QCoreApplication::translate("Fixed", "Fehler beim Erstellen der Gedcom-Datei:") +
             QStringLiteral("\n\n") + error;
    m.icon = PromptIcon::Error;
    p->message(m);
  }
  return false;
}
