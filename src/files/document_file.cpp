/*
 * Reads and writes the document file. Reading loads the whole file and unseals an encrypted one.
 * DocumentParser then checks the header for the version and walks the body in file order,
 * converting older versions' fields and filling defaults from the layout into a DocumentData.
 * adoptDocument moves that data into the Genogram, and the history is cleared afterwards. Writing
 * serializes the store, leaving placeholders for the record counts and the central person that are
 * patched once the records are out, seals the bytes when there is a key, and replaces the target
 * through a temporary file, fsync and rename. The parser's step_ names the part being read, so a
 * format error can be reported with its place.
 */
#include "files/document_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/helpers.h"
#include "document/record_codec.h"
#include "files/encrypted_document.h"
#include "files/layout_config.h"

namespace {

// Two translation contexts: messages shown to the user and short strings such as captions.
QString tr(const char* text) { return QCoreApplication::translate("Messages", text); }
QString str(const char* text) { return QCoreApplication::translate("Strings", text); }

// The records of a large document fill tens of megabytes: asking for their
// pages in one call spares a page fault for each of them.
void prefaultPages(const void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // Buffers under 1 MiB are skipped. Only whole pages inside the buffer are populated: with
  // 4096-byte pages, a start at 0x1010 and 0x200000 bytes, first is 0x2000, last is 0x201000, and
  // 0x1FF000 bytes are asked for.
  if (bytes < (std::size_t(1) << 20)) return;
  const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
  const std::uintptr_t last = (begin + bytes) & ~(page - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

// The whole file in one buffer, sized once from the file's size.
bool readWhole(QFile& f, QByteArray& bytes) {
  const qint64 size = f.size();
  // An unknown or zero size, or a size of 2 GiB or more, goes through readAll instead of one
  // presized read.
  if (size > 0 && size < (qint64(1) << 31)) {
    bytes.resize(qsizetype(size));
    prefaultPages(bytes.constData(), std::size_t(size));
    const qint64 n = f.read(bytes.data(), size);
    if (n < 0) return false;
    // Shrinks the buffer to what was actually read, for a file that became shorter.
    bytes.resize(qsizetype(n));
    // A file that grew meanwhile is read to its end.
    if (n == size && !f.atEnd()) bytes += f.readAll();
  } else {
    bytes = f.readAll();
  }
  return f.error() == QFileDevice::NoError;
}

// The step whose name appears in the message when reading fails.
struct StepFailure {
  QString step;
  QString description;
};

// One parser per read: r_ walks the bytes, d_ receives the result, and step_ is set before each
// part so a failure can name it.
class DocumentParser {
 public:
  DocumentParser(const QByteArray& bytes, const LayoutSettings& current, Language lang,
                 DocumentData& out)
      : r_(bytes), current_(current), lang_(lang), d_(out) {
    r_.shareRepeatedStrings();
  }

  // Header: returns false with the failure kind set.
  bool header(ReadFailure& f) {
    step_ = QStringLiteral("Datei-Version lesen");
    // Version 1.01 files begin with a fixed 30-character header instead of the tag variants; any
    // other file is rewound, because fixedChars has consumed bytes.
    if (r_.remaining() >= 30 && r_.fixedChars(30) == QLatin1String(kHeader101)) {
      d_.versionString = QStringLiteral("Version 1.01");
      d_.version = 101;
      return true;
    }
    try {
      r_.seek(0);
      const Variant tag = r_.variant();
      if (!tag.isString() || tag.toString() != QLatin1String(kFormatTag)) {
        f.kind = ReadFailure::BadFormat;
        return false;
      }
      const Variant version = r_.variant();
      const QString v = version.toString();
      // "Version " followed by a digit, a full stop and two digits.
      bool ok = version.isString() && v.size() == 12 && v.startsWith(QLatin1String("Version ")) &&
                v[8].isDigit() && v[9] == '.' && v[10].isDigit() && v[11].isDigit();
      if (!ok) {
        f.kind = ReadFailure::BadFormat;
        return false;
      }
      d_.versionString = v;
      // The version number joins the digit before the point with the two after it: "Version 2.04"
      // gives 204.
      d_.version = (QString(v[8]) + v.right(2)).toInt();
    } catch (const FormatError&) {
      f.kind = ReadFailure::BadFormat;
      return false;
    }
    // Files newer than this program are refused, and the version text they carry is shown.
    if (d_.version > kCurrentVersion) {
      f.kind = ReadFailure::Newer;
      f.detail = d_.versionString;
      return false;
    }
    return true;
  }

  // Counts come first; files up to 202 have no comment count and files up to 203 have no line
  // count, so these kinds stay empty.
  void body() {
    const int v = d_.version;
    step_ = QStringLiteral("Titel/Untertitel lesen");
    const int persons = count();
    const int partnerships = count();
    const int parenthoods = count();
    const int comments = v > 202 ? count() : 0;
    const int lines = v > 203 ? count() : 0;
    decodeValue(r_, d_.Title);
    decodeValue(r_, d_.Subtitle);

    // Versions with no stored layout keep the window's present one, adjusted below.
    d_.layout = current_;
    step_ = QStringLiteral("Datum/Autor lesen");
    // Before 200 there is no date or author: placeholders in the present language are used, and
    // PartnerLineBelow is switched off.
    if (v >= 200) {
      decodeValue(r_, d_.DateItem);
      decodeValue(r_, d_.Author);
    } else {
      d_.DateItem = TitleBlock{};
      d_.Author = TitleBlock{};
      d_.DateItem.Text = lang_ == Language::English ? QStringLiteral("Date") : QStringLiteral("Datum");
      d_.Author.Text = lang_ == Language::English ? QStringLiteral("Author") : QStringLiteral("Autor");
      d_.layout.PartnerLineBelow = kFalse;
    }
    step_ = QStringLiteral("Einstellungen lesen");
    // From 204 on the whole layout is stored; 200 to 203 store only its leading fields, read over
    // the defaults, with the later line and colour fields set here.
    if (v >= 204) {
      decodeValue(r_, d_.layout);
    } else if (v >= 200) {
      LayoutSettings older = LayoutSettings::defaults(lang_);
      decodeLeadingFields(r_, older, kOlderLayoutFieldCount);
      older.DefaultSecondColor = Variant::longValue(rgb(128, 128, 128));
      older.DefaultLineColor = Variant::longValue(0);
      older.DefaultLineWidth = 2;
      older.DefaultLineDashStyle = 2;
      d_.layout = older;
    }
    // Older files get the value 2 added to CommentDisplay.
    if (v < 203) d_.layout.CommentDisplay |= 2;
    d_.CentralPerson = v >= 102 ? r_.integer() : 0;

    step_ = QStringLiteral("Skalierung einlesen");
    if (v > 102) {
      d_.ZoomSetting = r_.variant();
      d_.SymbolScale = r_.variant();
    } else {
      d_.ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
      d_.SymbolScale = Variant::real(1.8);
    }

    step_ = QStringLiteral("Schrift einlesen");
    // Versions 106 to 199 carry a title font: a 30-character name, a size and 5 unused characters.
    // The size is scaled by 14/8, so 8 becomes 14.
    if (v > 105 && v < 200) {
      const QString name = r_.fixedChars(30).trimmed();
      const qint16 size = r_.integer();
      r_.fixedChars(5);
      d_.layout.TitleFont.Name = name;
      d_.layout.TitleFont.Size = double(size) * 14 / 8;
    }

    RecordStore& s = d_.store;
    // Records are committed to 1-based slots, i + 1, in file order.
    s.reset();

    step_ = QStringLiteral("Personen einlesen");
    qint64 maxId = 0;
    s.persons.reserve(plausible(persons));
    prefault(s.persons, plausible(persons));
    for (int i = 0; i < persons; ++i) {
      PersonRecord p = readPerson(v);
      // Dimmed is cleared on every read, so no filter mark survives a load.
      p.Dimmed = Variant::integer(0);
      maxId = std::max<qint64>(maxId, p.Id);
      s.persons.commit(i + 1, std::move(p));
    }
    // The next id is one past the highest read, capped at INT32_MAX: ids 3 and 7 give 8.
    s.NextPersonId = Variant::longValue(qint32(std::min<qint64>(maxId + 1, INT32_MAX)));

    step_ = QStringLiteral("Beziehungen einlesen");
    maxId = 0;
    s.partnerships.reserve(plausible(partnerships));
    prefault(s.partnerships, plausible(partnerships));
    for (int i = 0; i < partnerships; ++i) {
      PartnershipRecord b = readPartnership(v);
      b.Dimmed = Variant::integer(0);
      // Sizes under 0.1, including a missing size read as zero, become 1.
      if (b.Size1.toDouble() < 0.1) b.Size1 = Variant::real(1);
      if (b.Size2.toDouble() < 0.1) b.Size2 = Variant::real(1);
      maxId = std::max<qint64>(maxId, b.Id.toLong());
      s.partnerships.commit(i + 1, std::move(b));
    }
    s.NextPartnershipId = Variant::counter(maxId + 1);

    step_ = QStringLiteral("Kinder einlesen");
    maxId = 0;
    s.parenthoods.reserve(plausible(parenthoods));
    prefault(s.parenthoods, plausible(parenthoods));
    for (int i = 0; i < parenthoods; ++i) {
      ParenthoodRecord e = readParenthood(v);
      QString kind = e.Kind.toString();
      // The twin mark is the second character; the kind is always two long.
      if (kind.size() < 2) e.Kind = Variant::string(kind.leftJustified(2, ' '));
      e.Dimmed = Variant::integer(0);
      if (e.ChildSize.toDouble() < 0.1) e.ChildSize = Variant::real(1);
      maxId = std::max<qint64>(maxId, e.Id.toLong());
      s.parenthoods.commit(i + 1, std::move(e));
    }
    s.NextParenthoodId = Variant::counter(maxId + 1);

    step_ = QStringLiteral("Texte einlesen");
    maxId = 0;
    s.comments.reserve(plausible(comments));
    for (int i = 0; i < comments; ++i) {
      CommentRecord c;
      decodeValue(r_, c);
      maxId = std::max<qint64>(maxId, c.Id.toLong());
      s.comments.commit(i + 1, std::move(c));
    }
    s.NextCommentId = Variant::counter(maxId + 1);

    s.lines.reserve(plausible(lines));
    for (int i = 0; i < lines; ++i) {
      LineRecord l;
      decodeValue(r_, l);
      s.lines.commit(i + 1, std::move(l));
    }
  }

  const QString& step() const { return step_; }

 private:
  // A count taken from the file reserves room only for as many records as
  // the rest of the file could hold (every record takes at least 7 bytes),
  // so a forged count in a tiny file costs nothing.
  int plausible(int count) const {
    // With 700 bytes left, a count of 30000 reserves room for only 100 records; the loop still
    // reads as many records as the count says and fails on a format error when the bytes run out.
    return int(std::min<qsizetype>(count, r_.remaining() / 7));
  }

  // Populates the pages of the room just reserved: n records of the table's element size, from its
  // first element.
  template <class Table>
  static void prefault(Table& t, int n) {
    using R = std::remove_reference_t<decltype(*t.begin())>;
    prefaultPages(std::to_address(t.begin()), std::size_t(n) * sizeof(R));
  }

  int count() {
    // The count is a 16-bit value; a negative one or one above kMaxRecords throws, which
    // parseDocument reports as a failure of the present step.
    const qint16 n = r_.integer();
    if (n < 0 || n > kMaxRecords)
      throw FormatError(tr("Ungültige Anzahl von Datensätzen.").toStdString());
    return n;
  }

  PersonRecord readPerson(int v) {
    PersonRecord p;
    // From 210 on, the record holds every field. From 200 on, it holds its leading fields (31 from
    // 204, 28 before) read over the PersonVorbelegen defaults. Earlier versions are read field by
    // field.
    if (v >= 210) {
      decodeValue(r_, p);  // every field is in the file
      return p;
    }
    PersonVorbelegen(p, d_.layout);
    if (v >= 200) {
      decodeLeadingFields(r_, p, v >= 204 ? 31 : 28);
      p.SecondColor = Variant::longValue(rgb(128, 128, 128));
      p.DividedHorizontally = 0;
      p.DividedVertically = 0;
      p.Nose = Variant::integer(0);
      p.NoseAngle = Variant::integer(0);
    } else {
      // P1 carries features 1 to 4, P2 features 1 to 7.
      const Variant id = r_.variant();
      p.Surname = r_.string();
      p.FirstName = r_.string();
      p.BirthName = r_.string();
      p.Features[0] = r_.string();
      p.Born = r_.variant();
      p.Died = r_.variant();
      const QString sex = r_.string();
      // Features[0] was read above, so versions before 105 end with 4 features and later ones with
      // 7.
      const int further = v < 105 ? 3 : 6;
      for (int i = 1; i <= further; ++i) p.Features[std::size_t(i)] = r_.string();
      p.X = r_.variant().toDouble();
      p.Y = r_.variant().toDouble();
      r_.variant();  // Dimmed, cleared by the caller
      const Variant size = r_.variant();
      p.Info = r_.string();
      r_.string();  // not used
      p.Id = id.toLong();
      // The sex text "w" gives symbol 2; any other text gives 1.
      p.Symbol = sex == QLatin1String("w") ? 2 : 1;
      // Before 105 an empty size means 1.0; from 105 on an empty size converts to a number and is
      // raised to the 0.1 floor below.
      p.Size = (v < 105 && size.isEmpty()) ? 1.0 : size.toDouble();
      p.LineWidth = 1;
      p.SecondColor = Variant::longValue(rgb(128, 128, 128));
    }
    if (p.Size < 0.1) p.Size = 0.1;
    return p;
  }

  PartnershipRecord readPartnership(int v) {
    PartnershipRecord b;
    if (v >= 210) {
      decodeValue(r_, b);
      // A ChildCounts value with no '#' is a plain number, turned into the text form by
      // childCountsText(n, 0).
      if (!b.ChildCounts.toString().contains('#'))
        b.ChildCounts = Variant::string(childCountsText(b.ChildCounts.toLong(), 0));
      return b;
    }
    for (Variant* f : {&b.Id, &b.Person1, &b.Person2, &b.X1, &b.Y1, &b.X2, &b.Y2, &b.Kind})
      *f = r_.variant();
    // The two date strings are read before the kind and separation say which fields they belong
    // to.
    const QString partnershipDate = r_.string();
    b.Separation = r_.variant();
    const QString separationDate = r_.string();
    b.Comment = r_.string();
    b.ChildCounts = Variant::string(childCountsText(r_.variant().toLong(), 0));
    // Before 200 the record stops after its size fields; colours and widths come from the layout
    // in force.
    if (v < 200) {
      for (Variant* f : {&b.AnchorX, &b.AnchorY, &b.Dimmed, &b.Reserved, &b.Size1, &b.Size2})
        *f = r_.variant();
      b.SinceDate = partnershipDate;
      b.SeparationDate = separationDate;
      b.ForeColor = current().DefaultPartnerLineColor;
      b.LineWidth = current().DefaultPartnerLineWidth;
      b.ArrowColor = current().DefaultArrowColor;
      b.ArrowWidth = current().DefaultArrowWidth;
      return b;
    }
    b.ForeColor = r_.variant();
    b.LineWidth = r_.byte();
    for (Variant* f : {&b.AnchorX, &b.AnchorY, &b.Dimmed, &b.Reserved, &b.Size1, &b.Size2})
      *f = r_.variant();
    b.ArrowFlags = r_.byte();
    b.ArrowHead1 = r_.byte();
    b.ArrowHead2 = r_.byte();
    b.ArrowLines = r_.byte();
    b.ArrowColor = r_.variant();
    b.ArrowWidth = r_.byte();
    b.ArrowSevered = r_.byte();
    b.Concealed = r_.byte();
    b.SeveredKind = r_.byte();
    // One date each for binding and separation became two each.
    if (b.Kind.toString().startsWith('E')) {
      b.MarriageDate = partnershipDate;
    } else {
      b.SinceDate = partnershipDate;
    }
    if (b.Separation.toLong() == 2) {
      b.DivorceDate = separationDate;
    } else {
      b.SeparationDate = separationDate;
    }
    return b;
  }

  ParenthoodRecord readParenthood(int v) {
    ParenthoodRecord e;
    if (v >= 200) {
      decodeValue(r_, e);
      return e;
    }
    for (Variant* f : {&e.Id, &e.Child, &e.Partnership, &e.Kind}) *f = r_.variant();
    e.Comment = r_.string();
    for (Variant* f : {&e.ChildX, &e.ChildY, &e.AnchorX, &e.AnchorY, &e.Dimmed, &e.ChildSize,
                       &e.ParentX1, &e.ParentX2})
      *f = r_.variant();
    // Before 200 a kind is one character long; the appended space makes it two characters with no
    // twin mark.
    e.Kind = Variant::string(e.Kind.toString() + ' ');
    e.LineWidth = current().DefaultChildLineWidth;
    e.ForeColor = current().DefaultPartnerLineColor;
    return e;
  }

  // Layout the converted records take their defaults from: the one read
  // with the document, or the one in force for documents without a layout.
  const LayoutSettings& current() const { return d_.layout; }

  RecordReader r_;
  const LayoutSettings& current_;
  Language lang_;
  DocumentData& d_;
  QString step_;
};

}  // namespace

// Header failures are reported by header itself. Only exceptions from the body become StepFailed,
// carrying the step that was running. On any failure out may be partly filled.
bool parseDocument(const QByteArray& bytes, const LayoutSettings& current, Language lang,
                   DocumentData& out, ReadFailure& failure) {
  failure = ReadFailure{};
  DocumentParser p(bytes, current, lang, out);
  if (!p.header(failure)) return false;
  try {
    p.body();
  } catch (const FormatError& e) {
    failure.kind = ReadFailure::StepFailed;
    failure.step = p.step();
    failure.detail = QString::fromStdString(e.what());
    return false;
  } catch (const std::bad_alloc&) {
    failure.kind = ReadFailure::StepFailed;
    failure.step = p.step();
    failure.detail = tr("Nicht genügend Arbeitsspeicher.");
    return false;
  }
  return true;
}

namespace {

// Writes the records (those with Dimmed = 0 only while a filter is in force)
// and returns how many there were.
template <class Table>
int writeShown(RecordWriter& w, const Table& t, bool filtered) {
  int n = 0;
  for (const auto& rec : t) {
    if (filtered && rec.Dimmed.toDouble() != 0) continue;
    encodeValue(w, rec);
    ++n;
  }
  return n;
}

template <class Table>
void writeAll(RecordWriter& w, const Table& t) {
  for (const auto& rec : t) encodeValue(w, rec);
}

// References only, so that a Genogram and a DocumentData can share one serializer.
struct DocumentView {
  const RecordStore& store;
  const TitleBlock &Title, &Subtitle, &DateItem, &Author;
  const LayoutSettings& layout;
  qint16 CentralPerson;
  const Variant& ZoomSetting;
  const Variant& SymbolScale;
  // Only a filter in force leaves records out; without one every record is
  // written, whatever its mark says.
  bool filtered;
};

// Overwrites the two bytes of a placeholder that w.integer(0) left.
void patchInteger(QByteArray& out, qsizetype at, qint16 v) { std::memcpy(out.data() + at, &v, 2); }

QByteArray serialize(const DocumentView& d) {
  const RecordStore& s = d.store;
  // Sized once from a generous guess: pages never written cost nothing.
  qsizetype expected = 8192 + 512 * qsizetype(s.persons.count()) +
                       384 * qsizetype(s.partnerships.count()) +
                       160 * qsizetype(s.parenthoods.count()) + 256 * qsizetype(s.comments.count());
  // Line records grow with their point count, so they are summed one by one.
  for (const LineRecord& l : s.lines) expected += 32 + 8 * l.Points.size();
  qsizetype countsAt = 0, centralAt = 0;
  int persons = 0, partnerships = 0, parenthoods = 0;
  qint16 central = 0;
  QByteArray out = writeRecordStream(
      [&](RecordWriter& w) {
        w.variant(Variant::string(QString::fromLatin1(kFormatTag)));
        w.variant(Variant::string(QString::fromLatin1(kVersionString)));
        // The counts of what is written and the index person's position among
        // the persons written are known only once the records are out: their
        // places are kept and filled in afterwards, as they have a fixed length.
        countsAt = w.pos();
        // Three placeholders for persons, partnerships and parenthoods. Comments and lines are
        // always written in full, so their counts are known up front.
        for (int i = 0; i < 3; ++i) w.integer(0);
        w.integer(qint16(s.comments.count()));
        w.integer(qint16(s.lines.count()));
        encodeValue(w, d.Title);
        encodeValue(w, d.Subtitle);
        encodeValue(w, d.DateItem);
        encodeValue(w, d.Author);
        encodeValue(w, d.layout);
        centralAt = w.pos();
        w.integer(0);
        w.variant(d.ZoomSetting);
        w.variant(d.SymbolScale);
        central = 0;
        persons = 0;
        int slot = 0;
        for (const PersonRecord& p : s.persons) {
          ++slot;
          if (d.filtered && p.Dimmed.toDouble() != 0) continue;
          encodeValue(w, p);
          ++persons;
          // The central person's number is its position among the persons written. With slots 1 to
          // 5, slot 2 filtered out and CentralPerson 4, it is written third, so central is 3; a
          // central person that is filtered out leaves 0.
          if (slot == d.CentralPerson) central = qint16(persons);
        }
        partnerships = writeShown(w, s.partnerships, d.filtered);
        parenthoods = writeShown(w, s.parenthoods, d.filtered);
        writeAll(w, s.comments);
        writeAll(w, s.lines);
      },
      expected);
  patchInteger(out, countsAt, qint16(persons));
  patchInteger(out, countsAt + 2, qint16(partnerships));
  patchInteger(out, countsAt + 4, qint16(parenthoods));
  patchInteger(out, centralAt, central);
  return out;
}

}  // namespace

// The window's document honours an active filter; a DocumentData is always written in full.
QByteArray serializeDocument(const Genogram& g) {
  return serialize({g.store, g.Title, g.Subtitle, g.DateItem, g.Author, g.layout, g.CentralPerson,
                    g.ZoomSetting, g.SymbolScale, g.filterActive});
}

QByteArray serializeDocument(const DocumentData& d) {
  return serialize({d.store, d.Title, d.Subtitle, d.DateItem, d.Author, d.layout, d.CentralPerson,
                    d.ZoomSetting, d.SymbolScale, false});
}

// ReadFailure::None leaves the text empty.
PromptMessage readFailureMessage(const ReadFailure& f) {
  PromptMessage m;
  m.caption = str("Achtung:");
  m.icon = PromptIcon::Error;
  switch (f.kind) {
    case ReadFailure::CannotOpen:
      m.text = tr("Ungültiger Dateiname oder Datei nicht gefunden.");
      break;
    case ReadFailure::BadFormat:
      m.text = tr("Ungültiges Dateiformat oder falsche Programmversion.");
      break;
    case ReadFailure::Newer:
      m.text = tr("Die zu öffnende Datei wurde mit einer neueren Version des Programms erstellt") +
               QStringLiteral("(") + f.detail + QStringLiteral(").\n") +
               tr("Zur Bearbeitung dieser Datei müssen Sie sich diese Version des Programms "
                  "besorgen.");
      break;
    case ReadFailure::StepFailed:
      m.text = f.detail + QStringLiteral("\n") + f.step + QStringLiteral("\n\n") +
               tr("Fehler beim Öffnen der Datei. Vorgang wurde abgebrochen.");
      break;
    case ReadFailure::None:
      break;
  }
  return m;
}

namespace {

void tell(Genogram& g, const PromptMessage& m) {
  // Without a prompt object the message is dropped.
  if (g.prompts()) g.prompts()->message(m);
}

// Guards against a broken template that would start a new document, which
// would load the template again.
bool g_loadingTemplate = false;

}  // namespace

// An empty path stays empty, so the open that follows reports CannotOpen.
QString absoluteDocumentPath(const QString& path) {
  return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

namespace {

// Reads a document; an encrypted one is opened with `known` when it fits
// (the same document read back after a save) or else with the passphrase.
bool openDocumentFile(Genogram& g, const QString& path,
                      const std::shared_ptr<const DocumentKey>& known) {
  ReadFailure failure;
  QByteArray bytes;
  {
    QFile f(path);
    QFileInfo info(path);
    // An empty path, a directory and a file that cannot be opened all give the same CannotOpen
    // message.
    if (path.isEmpty() || info.isDir() || !f.open(QIODevice::ReadOnly)) {
      failure.kind = ReadFailure::CannotOpen;
      tell(g, readFailureMessage(failure));
      return false;
    }
    if (!readWhole(f, bytes)) {
      failure.kind = ReadFailure::CannotOpen;
      tell(g, readFailureMessage(failure));
      return false;
    }
  }

  std::shared_ptr<const DocumentKey> key;
  // For a sealed file, anything but a successful unseal ends the open here with no message of its
  // own.
  if (isSealedDocument(bytes) &&
      unsealWithPrompts(g.prompts(), bytes, QFileInfo(path).fileName(), known, &key) != SealStatus::Ok)
    return false;

  DocumentData d;
  if (!parseDocument(bytes, g.layout, currentLanguage(), d, failure)) {
    tell(g, readFailureMessage(failure));
    // A failed header leaves the open document untouched, while a body that broke off mid-file
    // resets the editor to a new document.
    if (failure.kind == ReadFailure::StepFailed) {
      // The file broke off half-way: nothing of it is kept.
      LayoutInitialisieren(g);
      startNewDocument(g);
    }
    return false;
  }

  // The key, caption and history change only after a successful parse, so a failed read keeps the
  // old document's key.
  g.key = std::move(key);
  g.plainExportNoted = false;
  adoptDocument(g, std::move(d), path);
  g.Modified = false;
  // The history is cleared after the adopt, so the loaded state becomes the saved baseline with no
  // steps.
  g.history.clear(g);
  g.window().recentFileUsed(path);
  return true;
}

}  // namespace

bool DateiOeffnen(Genogram& g, const QString& path) {
  // The full path from here on: the caption, the recovery note, F2 and the
  // recent-file list must name the same file wherever the editor runs.
  return openDocumentFile(g, absoluteDocumentPath(path), nullptr);
}

QByteArray documentFileBytes(const Genogram& g) {
  QByteArray bytes = serializeDocument(g);
  // Only a document that carries a key is sealed; all others are written plain.
  if (g.key) sealDocumentInPlace(bytes, *g.key);
  return bytes;
}

// The store is moved and the other fields copied. Documents older than 200 get x1x2Berechnen run
// over them, the filter generations are reset, and the view is reset before the redraw.
void adoptDocument(Genogram& g, DocumentData&& d, const QString& path) {
  g.store = std::move(d.store);
  g.Title = d.Title;
  g.Subtitle = d.Subtitle;
  g.DateItem = d.DateItem;
  g.Author = d.Author;
  g.layout = d.layout;
  g.CentralPerson = d.CentralPerson;
  g.ZoomSetting = d.ZoomSetting;
  g.SymbolScale = d.SymbolScale;
  g.versionRead = d.version;
  g.window().autofilterEnabled(g.CentralPerson > 0);
  if (d.version < 200) x1x2Berechnen(g);
  if (path.isEmpty())
    g.setNewDocumentCaption();
  else
    g.setDocumentCaption(path);
  g.window().layoutApplied();
  g.filterAncestorGenerations = 0;
  g.filterDescendantGenerations = 0;
  g.window().viewReset();
  g.window().redraw();
}

namespace {

// The file a path finally names: symbolic links followed (also one that
// points to a file not yet there), so that writing replaces the file the
// link points to and leaves the link in place.
QString finalTarget(const QString& path) {
  // Follows at most 40 links. A link whose target exists resolves at once through
  // canonicalFilePath. A dangling one is followed through symLinkTarget, so a → b with b missing
  // yields b's absolute path.
  QFileInfo info(QFileInfo(path).absoluteFilePath());
  for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    info = QFileInfo(info.symLinkTarget());
  }
  return info.absoluteFilePath();
}

}  // namespace

// Returns an empty string on success, otherwise the system's error text, with errno stored in
// *errorNumber.
QString writeFileAtomically(const QString& path, const QByteArray& bytes, int* errorNumber) {
  *errorNumber = 0;
  const QString resolved = finalTarget(path);
  const QByteArray target = QFile::encodeName(resolved);
  const QByteArray dir = QFile::encodeName(QFileInfo(resolved).absolutePath());
  // The temporary file sits next to the target, so the rename below stays within one directory.
  QByteArray temp = target + ".XXXXXX";
  // errno is read before close and unlink can change it; the temporary file is removed only once
  // it exists.
  auto fail = [&](int fd) {
    *errorNumber = errno;
    const QString text = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temp.constData());
    }
    return text.isEmpty() ? QStringLiteral("?") : text;
  };
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(-1);
  // Keep the permissions, owner and group of a file being replaced (as far as
  // the user may set them); new files get the usual ones.
  struct stat st {};
  if (::stat(target.constData(), &st) == 0) {
    // Tries owner and group first; when the owner may not be changed, the group alone is tried.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), st.st_gid);
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    // umask can only be read by setting it, so it is restored at once; a mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  // Short writes advance the pointer and continue; an interrupted write is retried.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(fd);
    }
    p += n;
    left -= n;
  }
  // The data reaches the disk before the rename, so the target never names a file with missing
  // contents.
  if (::fsync(fd) != 0) return fail(fd);
  if (::close(fd) != 0) {
    *errorNumber = errno;
    ::unlink(temp.constData());
    return QString::fromLocal8Bit(std::strerror(*errorNumber));
  }
  // The rename replaces the target in one step; if it fails, the temporary file is removed and the
  // old file stays as it was.
  if (::rename(temp.constData(), target.constData()) != 0) {
    *errorNumber = errno;
    ::unlink(temp.constData());
    return QString::fromLocal8Bit(std::strerror(*errorNumber));
  }
  // Syncing the directory makes the rename itself durable; a failure here still counts as a
  // successful save.
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

PromptMessage saveFailureMessage(const QString& error, int errorNumber, const QString& path) {
  PromptMessage m;
  m.caption = str("Achtung:");
  m.icon = PromptIcon::Error;
  // The system's description and number of the error and the file come
  // first, so the user sees what went wrong and where.
  m.text = QStringLiteral("%1 (%2): %3\n").arg(error).arg(errorNumber).arg(path) +
           tr("Der Speichervorgang wurde abgebrochen.");
  return m;
}

bool DateiSpeichern(Genogram& g, const QString& given) {
  const QString path = absoluteDocumentPath(given);
  int errorNumber = 0;
  const QString error = writeFileAtomically(path, documentFileBytes(g), &errorNumber);
  if (!error.isEmpty()) {
    tell(g, saveFailureMessage(error, errorNumber, path));
    return false;
  }
  // With a filter in force the file holds fewer records than the store, so it is read back with
  // the same key. That open also resets Modified, the history and the caption.
  if (g.filterActive) {
    // The store then holds exactly what was saved.
    return openDocumentFile(g, path, g.key);
  }
  g.setDocumentCaption(path);
  g.Modified = false;
  // markSaved also cuts any pending changes, so the saved index matches the state just written.
  g.history.markSaved(g);
  g.window().recentFileUsed(path);
  return true;
}

// Resets to an empty document, then loads normal.kns from the program folder if it exists. The
// flag is set around the load, so a template that breaks off, which calls back into
// startNewDocument, does not load itself again. A loaded template shows the caption of a new
// document rather than the template's path.
void startNewDocument(Genogram& g) {
  g.resetToNewDocument();
  g.window().viewReset();
  g.window().redraw();
  if (g_loadingTemplate || g.programFolder.isEmpty()) return;
  const QString tmpl = QDir(g.programFolder).filePath(QStringLiteral("normal.kns"));
  if (!QFileInfo::exists(tmpl)) return;
  g_loadingTemplate = true;
  const bool ok = DateiOeffnen(g, tmpl);
  g_loadingTemplate = false;
  if (ok) g.setNewDocumentCaption();
}
