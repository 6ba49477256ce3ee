/*
 * Reads GEDCOM genealogy files into GedcomData. The bytes are first decoded to text, chosen by a
 * byte-order mark, by UTF-16 layout or by the header's CHAR value. Parser then turns each line
 * into a Node of a flat tree whose links follow the level numbers, and interpret() builds persons
 * and families from the level-0 records. Unusable lines and records are reported through Skips
 * into the data's skipped list instead of stopping the read. dateFromGedcom separately turns
 * GEDCOM date phrases into display text in the requested language.
 */
#include "files/gedcom_reader.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

#include "document/encoding.h"

namespace {

// Once the skipped list holds this many entries, further ones only raise a counter, which the
// Skips destructor reports as one closing line.
constexpr int kMaxListed = 50;  // skipped items listed one by one; the rest counted

// One parsed line. firstChild, lastChild and next are indices into Parser::nodes_, with -1 for
// none. Together they form each node's children as a singly linked list in file order. value
// already includes any CONC/CONT continuation text.
struct Node {
  int level = 0;
  int line = 0;
  QString xref, tag, value;
  int firstChild = -1, lastChild = -1, next = -1;
};

// Collects readable reasons for dropped input into the caller's list. The line number is prefixed
// only when it is positive, so 0 marks an item without a single source line.
class Skips {
 public:
  explicit Skips(QStringList& out) : out_(out) {}
  // The 'and N more' line is written only here, so the list is complete only after the Skips
  // object is destroyed.
  ~Skips() {
    if (more_ > 0) out_ << QCoreApplication::translate("Messages", "... und %1 weitere").arg(more_);
  }
  void add(int line, const QString& what) {
    if (out_.size() >= kMaxListed) {
      ++more_;
      return;
    }
    out_ << (line > 0 ? QCoreApplication::translate("Messages", "Zeile %1: %2").arg(line).arg(what) : what);
  }

 private:
  QStringList& out_;
  int more_ = 0;
};

// Decodes the whole buffer once, only to learn whether any sequence was invalid; the decoded text
// is thrown away. Pure ASCII passes, so a declared ANSI or ASCII file made of ASCII bytes counts
// as valid UTF-8.
bool validUtf8(const QByteArray& bytes) {
  QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = d.decode(bytes);  // decoding happens on conversion
  return !d.hasError();
}

// The value of "1 CHAR" in the header, looked up in the raw bytes (it is
// ASCII in every encoding but UTF-16).
QString headerCharset(const QByteArray& bytes) {
  // Only the first 64 KiB are searched. A match must be the tag alone at level 1, so '2 CHAR', a
  // 'CHAR' inside a value and '1 CHARACTER' are passed over. Example: '1 CHAR ansel' gives
  // 'ANSEL'.
  const QByteArray head = bytes.left(64 * 1024);
  qsizetype pos = 0;
  while ((pos = head.indexOf("CHAR", pos)) >= 0) {
    // The line starts after the nearer of the last CR or LF before the match. With neither
    // present, both searches give -1 and the start is 0.
    const qsizetype lineStart = qMax(head.lastIndexOf('\n', pos), head.lastIndexOf('\r', pos)) + 1;
    const QByteArray before = head.mid(lineStart, pos - lineStart).trimmed();
    if (before == "1" && pos + 4 < head.size() && (head[pos + 4] == ' ' || head[pos + 4] == '\t')) {
      qsizetype end = pos + 5;
      while (end < head.size() && head[end] != '\r' && head[end] != '\n') ++end;
      return QString::fromLatin1(head.mid(pos + 5, end - pos - 5)).trimmed().toUpper();
    }
    pos += 4;
  }
  return {};
}

}  // namespace

// Maps each byte to exactly one UTF-16 unit, so the result has the input's length. Bytes below
// 0x80 pass through unchanged; the rest are looked up in the table by their offset from 0x80.
QString decodeDosCodePage(const QByteArray& bytes) {
  // Code page 850, the western DOS code page: it agrees with 437 on every
  // German letter and has the accented capitals where 437 draws boxes.
  static const char16_t high[128] = {
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
      0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
      0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
      0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
      0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
      0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
      0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
      0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
      0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
      0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};
  QString out(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = QChar(b < 0x80 ? char16_t(b) : high[b - 0x80]);
  }
  return out;
}

// ANSEL puts combining marks before their base letter, while Unicode wants them after it. Marks
// and the two joiner bytes collect in pending and are written right after the next base character.
// NFC then merges each letter-plus-mark pair into one precomposed character where Unicode has one.
// Bytes in neither table become U+FFFD.
QString decodeAnsel(const QByteArray& bytes) {
  // Spacing characters 0xA1..0xC8 and the combining marks 0xE0..0xFE, which
  // precede the letter they sit on.
  static const char16_t spacing[0xD0 - 0xA1] = {
      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1,
      0x01A0, 0x01AF, 0x02BC, 0xFFFD, 0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153,
      0x02BA, 0x0131, 0x00A3, 0x00F0, 0xFFFD, 0x01A1, 0x01B0, 0x25A1, 0x25A0, 0x00B0, 0x2113,
      0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,
      // GEDCOM's own additions: midline e and o, and ß once more.
      0x0065, 0x006F, 0x00DF};
  static const char16_t combining[0xFF - 0xE0] = {
      0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A,
      0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310, 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333,
      0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0x0338, 0xFFFD, 0x0313};
  QString out;
  out.reserve(bytes.size());
  QString pending;  // combining marks waiting for their letter
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= 0xE0 && b <= 0xFE) || b == 0x8D || b == 0x8E) {
      // 0x8D and 0x8E: zero-width joiner and non-joiner.
      pending += QChar(b == 0x8D ? 0x200D : b == 0x8E ? 0x200C : combining[b - 0xE0]);
      continue;
    }
    QChar c;
    if (b < 0x80)
      c = QChar(b);
    else if (b >= 0xA1 && b <= 0xCF)
      c = QChar(spacing[b - 0xA1]);
    else
      c = QChar(0xFFFD);
    out += c;
    // A mark byte followed by a letter comes out as the letter followed by the mark. Several marks
    // in a row keep their file order.
    if (!pending.isEmpty()) {
      out += pending;
      pending.clear();
    }
  }
  // Marks at the very end, with no letter after them, are kept rather than dropped.
  out += pending;
  return out.normalized(QString::NormalizationForm_C);
}

// The detection order matters: a UTF-8 mark, then a UTF-16 mark, then UTF-16 recognised by its
// layout, and only then the CHAR value. That value can be read from the raw bytes only when the
// text is single-byte or UTF-8. The chosen name goes to *encoding when given, and a byte-order
// mark is not part of the returned text.
QString decodeGedcom(const QByteArray& bytes, QString* encoding) {
  auto setEnc = [&](const char* e) {
    if (encoding) *encoding = QString::fromLatin1(e);
  };
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    setEnc("UTF-8");
    return QString::fromUtf8(bytes.mid(3));
  }
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    setEnc("UNICODE");
    QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return d.decode(bytes.mid(2));
  }
  // UTF-16 without a mark: every other byte of the first line is zero.
  if (bytes.size() >= 4 && bytes[0] == '0' && bytes[1] == '\0') {
    setEnc("UNICODE");
    return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
  }
  if (bytes.size() >= 4 && bytes[0] == '\0' && bytes[1] == '0') {
    setEnc("UNICODE");
    return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
  }
  const QString cs = headerCharset(bytes);
  if (cs == QLatin1String("ANSEL")) {
    setEnc("ANSEL");
    return decodeAnsel(bytes);
  }
  if (cs == QLatin1String("UTF-8") || cs == QLatin1String("UTF8")) {
    setEnc("UTF-8");
    return QString::fromUtf8(bytes);
  }
  // ANSI, ASCII, IBMPC or nothing named: UTF-8 when the bytes are valid
  // UTF-8 (many programs write it whatever they declare), else the DOS code
  // page for IBMPC and the Windows code page for the rest.
  if (validUtf8(bytes)) {
    // The declared name is reported even though the text is read as UTF-8. With nothing declared,
    // the report says UTF-8.
    setEnc(cs.isEmpty() ? "UTF-8" : cs.toLatin1().constData());
    return QString::fromUtf8(bytes);
  }
  // Example: a file declaring ANSI that contains a byte which is not valid UTF-8 is reported as
  // ANSI and goes through fromWindows1252. A file without a CHAR line is reported as ANSI too.
  if (encoding) *encoding = cs.isEmpty() ? QStringLiteral("ANSI") : cs;
  if (cs == QLatin1String("IBMPC") || cs == QLatin1String("IBM PC")) return decodeDosCodePage(bytes);
  return fromWindows1252(bytes.constData(), bytes.size());
}

namespace {

// One date without qualifier: "12 MAR 1950", "MAR 1950", "1950"; empty when
// it is none (or not of the Gregorian calendar).
QString plainDate(const QStringList& parts, Language lang) {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  auto monthOf = [](const QString& t) {
    for (int i = 0; i < 12; ++i)
      if (t.compare(QLatin1String(months[i]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
  };
  auto yearOf = [](const QString& t, bool* ok) {
    // A year counts only with three or four digits and a value above zero, so '95' and '0' are
    // refused.
    const int y = t.toInt(ok);
    *ok = *ok && t.size() >= 3 && t.size() <= 4 && y > 0;
    return y;
  };
  // English output uses slashes and German uses dots, so 'MAR 1950' becomes '03/1950' or
  // '03.1950'.
  const QString sep = lang == Language::English ? QStringLiteral("/") : QStringLiteral(".");
  bool ok = false;
  if (parts.size() == 1) {
    const int y = yearOf(parts[0], &ok);
    return ok ? QString::number(y) : QString();
  }
  if (parts.size() == 2) {
    const int m = monthOf(parts[0]);
    const int y = yearOf(parts[1], &ok);
    if (!m || !ok) return {};
    return QStringLiteral("%1%2%3").arg(m, 2, 10, QLatin1Char('0')).arg(sep).arg(y);
  }
  // A full date needs a four-digit year and a real calendar day. '31 FEB 1950' is refused by
  // QDate, while '12 MAR 1950' becomes '12.03.1950' or '12/03/1950'.
  if (parts.size() == 3) {
    bool okDay = false;
    const int day = parts[0].toInt(&okDay);
    const int m = monthOf(parts[1]);
    const int y = yearOf(parts[2], &ok);
    if (!okDay || !m || !ok || parts[2].size() != 4 || !QDate(y, m, day).isValid()) return {};
    return QDate(y, m, day).toString(lang == Language::English ? QStringLiteral("dd/MM/yyyy")
                                                                : QStringLiteral("dd.MM.yyyy"));
  }
  return {};
}

// Words of dates in both interface languages (dates follow the language
// asked for, not the translator loaded).
struct Words {
  const char* de;
  const char* en;
};
// Picks the text for the requested language. Both texts are read as UTF-8 because the German ones
// contain umlauts.
QString word(const Words& w, Language lang) { return QString::fromUtf8(lang == Language::English ? w.en : w.de); }

}  // namespace

// Turns one GEDCOM date phrase into display text. A non-Gregorian calendar escape keeps the rest
// as written, with the calendar's name appended in brackets. Otherwise a qualifier, a range
// (BET..AND, FROM..TO) or a plain date is rendered. Anything that does not parse returns the
// trimmed input unchanged, so a date is left unconverted rather than lost.
QString dateFromGedcom(const QString& gedcomDate, Language lang) {
  const QString original = gedcomDate.trimmed();
  QString s = original;
  QString calendar;
  struct Calendar {
    const char* escape;
    Words name;
  };
  // The Gregorian entry has no name: its escape is removed and the date is parsed as usual.
  static const Calendar calendars[] = {{"@#DGREGORIAN@", {nullptr, nullptr}},
                                       {"@#DJULIAN@", {"julianisch", "Julian"}},
                                       {"@#DHEBREW@", {"jüdischer Kalender", "Hebrew calendar"}},
                                       {"@#DFRENCH R@", {"franz. Revolutionskalender", "French Republican calendar"}}};
  for (const Calendar& c : calendars) {
    const qsizetype at = s.indexOf(QLatin1String(c.escape), 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    // Every listed escape is removed. The last non-Gregorian one in the table's order names the
    // calendar.
    s.remove(at, qsizetype(qstrlen(c.escape)));
    if (c.name.de) calendar = word(c.name, lang);
  }
  s = s.simplified();
  if (!calendar.isEmpty()) return s + QStringLiteral(" (") + calendar + QLatin1Char(')');
  const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return original;
  const QString head = parts[0].toUpper();
  auto rest = [&](int from, int to) { return plainDate(parts.mid(from, to - from), lang); };
  struct Prefix {
    const char* tag;
    Words text;
  };
  static const Prefix single[] = {{"ABT", {"ca. %1", "abt. %1"}},      {"BEF", {"vor %1", "before %1"}},
                                  {"AFT", {"nach %1", "after %1"}},    {"EST", {"geschätzt %1", "est. %1"}},
                                  {"CAL", {"errechnet %1", "calc. %1"}}, {"TO", {"bis %1", "to %1"}}};
  // Example: 'ABT 1950' gives 'ca. 1950' or 'abt. 1950'. 'ABT sometime' returns the original,
  // because the remainder is no date.
  for (const Prefix& p : single) {
    if (head != QLatin1String(p.tag)) continue;
    const QString d = rest(1, int(parts.size()));
    return d.isEmpty() ? original : word(p.text, lang).arg(d);
  }
  if (head == QLatin1String("BET") || head == QLatin1String("FROM")) {
    const char* joiner = head == QLatin1String("BET") ? "AND" : "TO";
    int mid = -1;
    // mid becomes the last occurrence of the joiner, so everything between the keyword and that
    // occurrence must form the first date.
    for (int i = 1; i < parts.size(); ++i)
      if (parts[i].compare(QLatin1String(joiner), Qt::CaseInsensitive) == 0) mid = i;
    // Without a joiner, only 'FROM date' makes sense, shown as an open start such as 'ab 1950'. A
    // bare 'BET date' is returned as written.
    if (mid < 0) {
      const QString d = rest(1, int(parts.size()));
      return head == QLatin1String("FROM") && !d.isEmpty() ? word({"ab %1", "from %1"}, lang).arg(d) : original;
    }
    // Example: 'BET 1940 AND MAR 1950' gives 'zw. 1940 und 03.1950'. If either side fails to
    // parse, the original is returned.
    const QString a = rest(1, mid), b = rest(mid + 1, int(parts.size()));
    if (a.isEmpty() || b.isEmpty()) return original;
    return word(head == QLatin1String("BET") ? Words{"zw. %1 und %2", "betw. %1 and %2"}
                                             : Words{"von %1 bis %2", "from %1 to %2"},
                lang)
        .arg(a, b);
  }
  const QString d = plainDate(parts, lang);
  return d.isEmpty() ? original : d;
}

namespace {

// Builds the node tree from text lines and then GedcomData from that tree. nodes_ holds every node
// and roots_ the level-0 ones in file order. personIndex_ maps a person's xref to its index in
// d_.persons. interpret() relies on parseLines() having finished.
class Parser {
 public:
  Parser(GedcomData& d, Skips& skips) : d_(d), skips_(skips) {}

  // Entry k of stack is the index of the latest node of level k, which is the parent for a line of
  // level k+1.
  void parseLines(const QString& text) {
    std::vector<int> stack;  // node index per level
    int lineNo = 0;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // The reserve guesses one node per 24 characters, only to limit reallocation on large files.
    nodes_.reserve(std::size_t(n / 24 + 16));
    while (pos < n) {
      qsizetype end = pos;
      while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
      ++lineNo;
      parseLine(QStringView(text).mid(pos, end - pos), lineNo, stack);
      // Any line ending: CR LF, LF CR, CR or LF.
      if (end < n) {
        const QChar c = text[end];
        ++end;
        if (end < n && (text[end] == QLatin1Char('\r') || text[end] == QLatin1Char('\n')) && text[end] != c)
          ++end;
      }
      pos = end;
    }
  }

  // Adoption and foster care named on the individual's side (PEDI, ADOP).
  void applyPedigrees(const QHash<QString, int>& familyIndex) {
    // A kind already read from the family side (_FREL/_MREL) is kept. The person's PEDI or ADOP
    // only fills children without a kind, and only where the person really is a child of that
    // family.
    for (int p = 0; p < d_.persons.size(); ++p)
      for (auto it = d_.persons[p].pedigree.constBegin(); it != d_.persons[p].pedigree.constEnd(); ++it) {
        const auto f = familyIndex.constFind(it.key());
        if (f == familyIndex.constEnd()) continue;
        GedcomFamily& fam = d_.families[*f];
        if (fam.children.contains(p) && !fam.childKinds.contains(p)) fam.childKinds.insert(p, it.value());
      }
  }

  // Runs in passes because records may point forward. Note records are gathered first so any NOTE
  // pointer resolves. All persons are read before any family so HUSB, WIFE and CHIL can find them.
  // Person-side FAMC/FAMS links are merged last, once every family exists.
  void interpret() {
    QHash<QString, QString> notes;
    std::vector<int> families;
    for (int i : roots_) {
      const Node& r = nodes_[std::size_t(i)];
      if (r.tag == QLatin1String("NOTE") && !r.xref.isEmpty()) notes.insert(r.xref, r.value);
    }
    for (int i : roots_) {
      const Node& r = nodes_[std::size_t(i)];
      if (r.tag == QLatin1String("INDI")) {
        // A record without an xref cannot be referred to, and a repeated xref would make
        // references ambiguous. In both cases the first record wins and the others are reported.
        if (r.xref.isEmpty() || personIndex_.contains(r.xref)) {
          skips_.add(r.line, r.xref.isEmpty() ? QCoreApplication::translate("Messages", "Person ohne Kennzeichen")
                                              : QCoreApplication::translate("Messages", "zweite Person %1").arg(r.xref));
          continue;
        }
        personIndex_.insert(r.xref, int(d_.persons.size()));
        d_.persons.push_back(readPerson(i, notes));
      } else if (r.tag == QLatin1String("FAM")) {
        families.push_back(i);
      } else if (r.tag == QLatin1String("SUBM")) {
        // When a submitter record has several NAME lines, the last one is kept.
        for (int c = r.firstChild; c >= 0; c = nodes_[std::size_t(c)].next)
          if (nodes_[std::size_t(c)].tag == QLatin1String("NAME"))
            d_.submitter = nodes_[std::size_t(c)].value;
      }
    }
    QHash<QString, int> familyIndex;
    for (int i : families) {
      const Node& r = nodes_[std::size_t(i)];
      if (r.xref.isEmpty() || familyIndex.contains(r.xref)) {
        skips_.add(r.line, r.xref.isEmpty() ? QCoreApplication::translate("Messages", "Familie ohne Kennzeichen")
                                            : QCoreApplication::translate("Messages", "zweite Familie %1").arg(r.xref));
        continue;
      }
      familyIndex.insert(r.xref, int(d_.families.size()));
      d_.families.push_back(readFamily(i));
    }
    // Links named only on the individual's side.
    for (int p = 0; p < d_.persons.size(); ++p) {
      const GedcomPerson& person = d_.persons[p];
      for (const QString& f : person.famc) {
        auto it = familyIndex.find(f);
        if (it == familyIndex.end()) {
          skips_.add(0, QCoreApplication::translate("Messages", "%1: unbekannte Familie %2").arg(person.xref, f));
          continue;
        }
        GedcomFamily& fam = d_.families[*it];
        // A child link adds the person only if the family does not already list them as child or
        // partner, so a link given on both sides is not doubled.
        if (!fam.children.contains(p) && fam.husband != p && fam.wife != p) fam.children << p;
      }
      for (const QString& f : person.fams) {
        auto it = familyIndex.find(f);
        if (it == familyIndex.end()) {
          skips_.add(0, QCoreApplication::translate("Messages", "%1: unbekannte Familie %2").arg(person.xref, f));
          continue;
        }
        GedcomFamily& fam = d_.families[*it];
        if (fam.husband == p || fam.wife == p || fam.children.contains(p)) continue;
        // A FAMS partner fills the husband slot unless recorded as female, else the wife slot,
        // else a still empty husband slot. With both slots taken, the link is dropped without a
        // message. Example: a person of unknown sex joining an empty family becomes husband.
        if (fam.husband < 0 && person.sex != 'F')
          fam.husband = p;
        else if (fam.wife < 0)
          fam.wife = p;
        else if (fam.husband < 0)
          fam.husband = p;
      }
    }
    applyPedigrees(familyIndex);
  }

 private:
  // Parses 'level [@xref@] TAG [value]' and appends the node under the current parent. A malformed
  // line is reported and dropped without touching the stack, so the following lines are judged
  // against the structure before it.
  void parseLine(QStringView line, int lineNo, std::vector<int>& stack) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    // Leading blanks and a byte-order mark left inside the text are skipped.
    while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t') ||
                     line[i] == QChar(0xFEFF)))
      ++i;
    if (i >= n) return;  // blank lines carry nothing
    int level = 0, digits = 0;
    // Up to three ASCII digits are read only so that a level of more than two digits can be
    // recognised. Such a level is refused, as is a level not followed by a space.
    while (i < n && line[i].isDigit() && line[i].unicode() < 128 && digits < 3) {
      level = level * 10 + (line[i].unicode() - '0');
      ++i;
      ++digits;
    }
    if (digits == 0 || digits > 2 || i >= n || line[i] != QLatin1Char(' ')) {
      skips_.add(lineNo, QCoreApplication::translate("Messages", "keine GEDCOM-Zeile"));
      return;
    }
    while (i < n && line[i] == QLatin1Char(' ')) ++i;
    QStringView xref;
    if (i < n && line[i] == QLatin1Char('@')) {
      const qsizetype close = line.indexOf(QLatin1Char('@'), i + 1);
      // An xref must be closed by a second '@' and followed by a space. It keeps both '@' signs,
      // the same form in which pointer values are looked up.
      if (close < 0 || close + 1 >= n || line[close + 1] != QLatin1Char(' ')) {
        skips_.add(lineNo, QCoreApplication::translate("Messages", "fehlerhaftes Kennzeichen"));
        return;
      }
      xref = line.mid(i, close + 1 - i);
      i = close + 1;
      while (i < n && line[i] == QLatin1Char(' ')) ++i;
    }
    qsizetype tagEnd = i;
    while (tagEnd < n && line[tagEnd] != QLatin1Char(' ')) ++tagEnd;
    const QStringView tag = line.mid(i, tagEnd - i);
    if (tag.isEmpty()) {
      skips_.add(lineNo, QCoreApplication::translate("Messages", "Zeile ohne Kennung"));
      return;
    }
    // The value is everything after the single space that follows the tag, so any further spaces
    // stay part of it.
    QStringView value = tagEnd < n ? line.mid(tagEnd + 1) : QStringView();
    // "@@" is a literal "@" in a text (and at its start in GEDCOM 7); a
    // pointer is a value that starts with a single "@".
    QString unescaped;
    // Example: 'me@@home' becomes 'me@home' and '@@x' becomes '@x'. A value starting with a single
    // '@' is a pointer and stays untouched, even if it contains '@@'.
    if (value.contains(QLatin1String("@@")) &&
        !(value.startsWith(QLatin1Char('@')) && !value.startsWith(QLatin1String("@@")))) {
      unescaped = value.toString().replace(QLatin1String("@@"), QLatin1String("@"));
      value = unescaped;
    }
    // A level may be at most one deeper than the previous line's, so a jump from 1 straight to 3
    // is refused. The resize then drops deeper entries, leaving the parent at stack.back().
    if (level > int(stack.size())) {
      skips_.add(lineNo, QCoreApplication::translate("Messages", "Stufe %1 an falscher Stelle").arg(level));
      return;
    }
    stack.resize(std::size_t(level));
    // CONT starts a new line in the parent's value, while CONC joins directly. At level 0 neither
    // gets this handling, and the line becomes a node of its own.
    if (level > 0 && (tag == QLatin1String("CONC") || tag == QLatin1String("CONT"))) {
      Node& parent = nodes_[std::size_t(stack.back())];
      if (tag == QLatin1String("CONT")) parent.value += QLatin1Char('\n');
      parent.value += value;
      // A continuation has no children of its own; keep the parent current.
      return;
    }
    Node node;
    node.level = level;
    node.line = lineNo;
    node.xref = xref.toString();
    node.tag = tag.toString().toUpper();
    node.value = value.toString();
    const int index = int(nodes_.size());
    // Children are appended through lastChild, so each child list stays in file order and each
    // append takes constant time.
    if (level > 0) {
      Node& parent = nodes_[std::size_t(stack.back())];
      if (parent.lastChild >= 0)
        nodes_[std::size_t(parent.lastChild)].next = index;
      else
        parent.firstChild = index;
      parent.lastChild = index;
    } else {
      roots_.push_back(index);
    }
    nodes_.push_back(std::move(node));
    stack.push_back(index);
  }

  const Node& at(int i) const { return nodes_[std::size_t(i)]; }

  // Returns the first child with that tag, trimmed. Later duplicates are ignored, and a missing
  // child gives an empty string.
  QString childValue(int node, const char* tag) const {
    for (int c = at(node).firstChild; c >= 0; c = at(c).next)
      if (at(c).tag == QLatin1String(tag)) return at(c).value.trimmed();
    return {};
  }
  bool hasChild(int node, const char* tag) const {
    for (int c = at(node).firstChild; c >= 0; c = at(c).next)
      if (at(c).tag == QLatin1String(tag)) return true;
    return false;
  }

  // "John /Smith/ Jr.": given name, surname and what follows the surname.
  static void splitName(const QString& value, QString* given, QString* surname, QString* suffix) {
    // Example: 'John /Smith/ Jr.' gives 'John', 'Smith' and 'Jr.'. Without a slash everything is
    // the given name; an unclosed slash makes the surname run to the end.
    suffix->clear();
    const qsizetype a = value.indexOf(QLatin1Char('/'));
    if (a < 0) {
      *given = value.simplified();
      surname->clear();
      return;
    }
    qsizetype b = value.indexOf(QLatin1Char('/'), a + 1);
    if (b < 0) b = value.size();
    *given = value.left(a).simplified();
    *surname = value.mid(a + 1, b - a - 1).simplified();
    *suffix = value.mid(b + 1).simplified();
  }

  // A value shaped '@X@' is taken as a pointer to a note record and replaced by that record's
  // text, or reported and dropped when no such record exists. Any other value is the note itself,
  // returned untrimmed.
  QString noteText(int node, const QHash<QString, QString>& notes) const {
    const QString v = at(node).value;
    const QString t = v.trimmed();
    if (t.size() > 2 && t.startsWith(QLatin1Char('@')) && t.endsWith(QLatin1Char('@'))) {
      auto it = notes.find(t);
      if (it != notes.end()) return *it;
      skips_.add(at(node).line, QCoreApplication::translate("Messages", "unbekannte Notiz %1").arg(t));
      return {};
    }
    return v;
  }

  // Only the first NAME sets the given name and surname. A later NAME typed birth or maiden
  // supplies the birth name once. Birth and death keep their first date. Deaths, burials and
  // cremations mark the person deceased unless their value is 'N'.
  GedcomPerson readPerson(int node, const QHash<QString, QString>& notes) {
    GedcomPerson p;
    p.xref = at(node).xref;
    bool named = false;
    for (int c = at(node).firstChild; c >= 0; c = at(c).next) {
      const Node& n = at(c);
      if (n.tag == QLatin1String("NAME")) {
        QString given, surname, suffix;
        splitName(n.value, &given, &surname, &suffix);
        // Name parts given as GIVN, SURN or NSFX lines override what was split out of the NAME
        // value.
        const QString givn = childValue(c, "GIVN"), surn = childValue(c, "SURN"), nsfx = childValue(c, "NSFX");
        if (!givn.isEmpty()) given = givn;
        if (!surn.isEmpty()) surname = surn;
        if (!nsfx.isEmpty()) suffix = nsfx;
        // The suffix ("Jr.") stays with the first names.
        if (!suffix.isEmpty() && !given.endsWith(suffix)) given = (given + QLatin1Char(' ') + suffix).trimmed();
        const QString type = childValue(c, "TYPE").toLower();
        if (named) {
          if ((type == QLatin1String("birth") || type == QLatin1String("maiden")) && p.birthName.isEmpty())
            p.birthName = surname;
          continue;
        }
        named = true;
        // This program's own mark of a person without names.
        if (given.isEmpty() && surname == QLatin1String("Unknown")) surname.clear();
        p.givenName = given;
        p.surname = surname;
      } else if (n.tag == QLatin1String("SEX")) {
        const QString s = n.value.trimmed().toUpper();
        if (s.startsWith(QLatin1Char('M')))
          p.sex = 'M';
        else if (s.startsWith(QLatin1Char('F')))
          p.sex = 'F';
      } else if (n.tag == QLatin1String("BIRT")) {
        if (p.born.isEmpty()) p.born = childValue(c, "DATE");
      } else if (n.tag == QLatin1String("DEAT")) {
        if (n.value.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) continue;
        p.deceased = true;
        if (p.died.isEmpty()) p.died = childValue(c, "DATE");
      } else if (n.tag == QLatin1String("BURI") || n.tag == QLatin1String("CREM")) {
        // Buried or cremated: deceased, even when the file has no death.
        if (n.value.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0) p.deceased = true;
      } else if (n.tag == QLatin1String("ADOP")) {
        const QString fam = childValue(c, "FAMC");
        // A later ADOP, or a FAMC with a kind, for the same family replaces this entry, since
        // QHash::insert overwrites.
        if (!fam.isEmpty()) p.pedigree.insert(fam, 'A');
      } else if (n.tag == QLatin1String("NOTE")) {
        const QString t = noteText(c, notes);
        if (!p.note.isEmpty() && !t.isEmpty()) p.note += QLatin1Char('\n');
        p.note += t;
      } else if (n.tag == QLatin1String("FAMC")) {
        p.famc << n.value.trimmed();
        const char kind = pedigreeKind(childValue(c, "PEDI"));
        if (kind) p.pedigree.insert(n.value.trimmed(), kind);
      } else if (n.tag == QLatin1String("FAMS")) {
        p.fams << n.value.trimmed();
      }
    }
    return p;
  }

  // "adopted" and "foster" (PEDI, _FREL, _MREL) as parenthood kinds.
  static char pedigreeKind(const QString& value) {
    // Matching is by prefix after lowercasing, so 'Adopted' and 'adoption' both give 'A'. Anything
    // else, 'birth' included, gives 0.
    const QString v = value.trimmed().toLower();
    if (v.startsWith(QLatin1String("adopt"))) return 'A';
    if (v.startsWith(QLatin1String("foster"))) return 'P';
    return 0;
  }

  // A child named by a family without a record of its own becomes an
  // unnamed person, so that its siblings do not lose a place.
  int childRef(const Node& n) {
    // A known xref resolves directly. A value not shaped like a pointer goes to personRef, which
    // cannot find it either and reports it, so the result is -1. Only an unknown pointer creates
    // the placeholder. The placeholder is also entered in personIndex_, so a second family naming
    // it shares the same person.
    const QString x = n.value.trimmed();
    auto it = personIndex_.find(x);
    if (it != personIndex_.end()) return *it;
    if (x.size() < 3 || !x.startsWith(QLatin1Char('@')) || !x.endsWith(QLatin1Char('@'))) return personRef(n);
    skips_.add(n.line, QCoreApplication::translate("Messages", "Kind %1 ohne eigenen Datensatz, ohne Namen übernommen").arg(x));
    GedcomPerson p;
    p.xref = x;
    personIndex_.insert(x, int(d_.persons.size()));
    d_.persons.push_back(p);
    return int(d_.persons.size()) - 1;
  }

  // Reports the link and returns -1 when the xref names no person that was read; callers then skip
  // the link.
  int personRef(const Node& n) const {
    auto it = personIndex_.find(n.value.trimmed());
    if (it == personIndex_.end()) {
      skips_.add(n.line, QCoreApplication::translate("Messages", "unbekannte Person %1").arg(n.value.trimmed()));
      return -1;
    }
    return *it;
  }

  // Notes of this program's own export under the marriage event, in either language.
  static void readOwnNote(const QString& text, GedcomFamily& f, bool* own, bool* married) {
    struct Label {
      const char* de;
      const char* en;
    };
    auto after = [](const QString& line, const char* de, const char* en, QString* rest,
                    const char* en2 = nullptr) {
      // Each label is tried in German and in English, and some in a third spelling. en2 may be
      // null and is then skipped.
      for (const char* l : {de, en, en2}) {
        if (!l) continue;
        const QString prefix = QString::fromUtf8(l);
        if (line.startsWith(prefix)) {
          *rest = line.mid(prefix.size()).trimmed();
          return true;
        }
      }
      return false;
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      QString rest;
      // Only a relationship-since line sets *own. That flag decides in readFamily whether this
      // note, rather than the events, tells if the couple married.
      if (after(line, "... befreundet seit:", "... in a relationship since:", &rest, "... befriended Since:")) {
        *own = true;
        f.sinceDate = rest;
      } else if (after(line, "... verheiratet seit:", "... married since:", &rest, "... married Since:")) {
        *married = true;
        f.marriageNoteDate = rest;
      } else if (after(line, "... getrennt seit:", "... separated since:", &rest, "... separated Since:")) {
        // qMax keeps a divorce already seen, so a later 'separated' line cannot lower 2 to 1.
        f.separation = qMax(f.separation, 1);
        f.separationDate = rest;
      } else if (after(line, "... geschieden seit:", "... divorced since:", &rest, "... divorced Since:")) {
        f.separation = 2;
        f.divorceNoteDate = rest;
      } else if (after(line, "Kommentar:", "Comments:", &rest) || after(line, "Comment:", "Comment:", &rest)) {
        f.comment = rest;
      }
    }
  }

  // Reads one FAM record. Partners must be persons already read, while children may create
  // placeholders through childRef. A second husband or wife, or the same person in both slots, is
  // reported and ignored.
  GedcomFamily readFamily(int node) {
    GedcomFamily f;
    f.xref = at(node).xref;
    bool marriageEvent = false, ownNote = false, ownMarried = false;
    for (int c = at(node).firstChild; c >= 0; c = at(c).next) {
      const Node& n = at(c);
      if (n.tag == QLatin1String("HUSB") || n.tag == QLatin1String("WIFE")) {
        const int p = personRef(n);
        if (p < 0) continue;
        int& slot = n.tag == QLatin1String("HUSB") ? f.husband : f.wife;
        if (slot >= 0 || f.husband == p || f.wife == p) {
          skips_.add(n.line, QCoreApplication::translate("Messages", "zweiter Partner %1").arg(n.value.trimmed()));
          continue;
        }
        slot = p;
      } else if (n.tag == QLatin1String("CHIL")) {
        const int p = childRef(n);
        if (p < 0) continue;
        // std::max prefers 'P' over 'A' by character code, so a child adopted by one side and
        // fostered by the other is stored as 'P'. The kind is recorded even when the child then
        // turns out to be listed twice.
        const char kind = std::max(pedigreeKind(childValue(c, "_FREL")), pedigreeKind(childValue(c, "_MREL")));
        if (kind) f.childKinds.insert(p, kind);
        if (f.children.contains(p)) {
          skips_.add(n.line, QCoreApplication::translate("Messages", "Kind %1 doppelt genannt").arg(n.value.trimmed()));
          continue;
        }
        f.children << p;
      } else if (n.tag == QLatin1String("MARR")) {
        marriageEvent = true;
        if (f.marriageDate.isEmpty()) f.marriageDate = childValue(c, "DATE");
        for (int k = at(c).firstChild; k >= 0; k = at(k).next)
          if (at(k).tag == QLatin1String("NOTE")) readOwnNote(at(k).value, f, &ownNote, &ownMarried);
      } else if (n.tag == QLatin1String("NOTE")) {
        // Our own note of an unmarried couple, which has no marriage event.
        readOwnNote(n.value, f, &ownNote, &ownMarried);
      } else if (n.tag == QLatin1String("DIV")) {
        if (n.value.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) continue;
        f.separation = 2;
        if (f.divorceDate.isEmpty()) f.divorceDate = childValue(c, "DATE");
      }
    }
    // A child who is also a parent of the family would make a loop.
    for (int parent : {f.husband, f.wife}) {
      if (parent >= 0 && f.children.removeAll(parent) > 0)
        skips_.add(at(node).line, QCoreApplication::translate("Messages", "%1: Elternteil als eigenes Kind genannt").arg(f.xref));
    }
    // A divorce tells of a marriage, also without a marriage event.
    f.married = ownNote ? ownMarried : marriageEvent || f.separation == 2;
    return f;
  }

  GedcomData& d_;
  Skips& skips_;
  std::vector<Node> nodes_;
  std::vector<int> roots_;
  // Filled by interpret() and extended by childRef() with placeholders. Keys keep their '@' signs.
  QHash<QString, int> personIndex_;
};

}  // namespace

// Decodes, parses the lines into the tree, then interprets it. The inner block destroys the Skips
// before d is returned, so the closing 'and N more' line is already in d.skipped. The detected
// encoding's name is stored in d.encoding.
GedcomData readGedcom(const QByteArray& bytes) {
  GedcomData d;
  {
    Skips skips(d.skipped);
    Parser parser(d, skips);
    parser.parseLines(decodeGedcom(bytes, &d.encoding));
    parser.interpret();
  }
  return d;
}
