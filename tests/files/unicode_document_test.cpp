// Texts beyond Windows-1252 in documents: every character survives save and
// reopen; files whose texts fit the code page are written as before; and a
// reader of format 2.10 that knows nothing of the referencing form (the
// small one below, written from the format's rules) still reads every record.
#include <QTest>
#include <concepts>

#include "document/helpers.h"
#include "document/record_codec.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

const QStringList kNames = {
    QStringLiteral("Şükrü Yıldız"),         QStringLiteral("Łucja Wałęsa"),
    QStringLiteral("Nguyễn Thị Minh Khai"), QStringLiteral("Zelníčková"),
    QStringLiteral("Γιώργος Παπαδόπουλος"), QStringLiteral("王秀英"),
    QStringLiteral("Ольга 😀 Ωmega"),       QStringLiteral("Đorđe Øster Þór Æsa Œuvre ß"),
};

// A document holding `text` in a field of each kind: names, features,
// information, a date kept as text, a partnership comment, a free comment,
// the title and a feature label.
void fillEveryTextField(Genogram& g, const QString& text) {
  buildSmallFamily(g);
  PersonRecord& p = g.store.persons.edit(1);
  p.Surname = text;
  p.FirstName = text.left(3);
  p.BirthName = text + QStringLiteral(" (geb.)");
  p.Features[7] = text;
  p.Info = text + QStringLiteral("\r\n") + text;
  p.Born = Variant::string(text);
  g.store.partnerships.edit(1).Comment = text + QStringLiteral("#$#") + text;
  g.store.comments.edit(1).Text = text;
  g.Title.Text = text;
  g.layout.Features[2].Label = text;
}

// Reads a version 2.10 file by the format's rules alone: counted strings are
// Windows-1252 bytes, nothing is known of references or what may follow
// the last record. Returns the surnames; `rest` gets the bytes after the
// last record.
class FormatRulesReader {
 public:
  explicit FormatRulesReader(const QByteArray& bytes) : b_(bytes) {}

  QStringList surnames(QByteArray* rest) {
    Variant tag, version;
    get(tag);
    get(version);
    if (tag.toString() != QLatin1String("Kinscribe") || version.toString() != QLatin1String("Version 2.10"))
      throw FormatError("header");
    qint16 counts[5];
    for (qint16& c : counts) get(c);
    TitleBlock t;
    for (int i = 0; i < 4; ++i) get(t);
    LayoutSettings l;
    get(l);
    qint16 central;
    get(central);
    Variant zoom, scale;
    get(zoom);
    get(scale);
    QStringList out;
    for (int i = 0; i < counts[0]; ++i) {
      PersonRecord p;
      get(p);
      out << p.Surname;
    }
    PartnershipRecord b;
    for (int i = 0; i < counts[1]; ++i) get(b);
    ParenthoodRecord e;
    for (int i = 0; i < counts[2]; ++i) get(e);
    CommentRecord c;
    for (int i = 0; i < counts[3]; ++i) get(c);
    LineRecord li;
    for (int i = 0; i < counts[4]; ++i) get(li);
    *rest = b_.mid(pos_);
    return out;
  }

 private:
  const char* take(qsizetype n) {
    if (n < 0 || pos_ + n > b_.size()) throw FormatError("past the end");
    pos_ += n;
    return b_.constData() + pos_ - n;
  }
  template <class T>
    requires std::is_arithmetic_v<T>
  void get(T& v) {
    std::memcpy(&v, take(sizeof(T)), sizeof(T));
  }
  void get(QString& s) {
    quint16 n;
    get(n);
    s = fromWindows1252(take(n), n);
  }
  void get(Variant& v) {
    quint16 tag;
    get(tag);
    switch (tag) {
      case 0: case 1: v = Variant(); break;
      case 2: case 11: { qint16 x; get(x); v = Variant::integer(x); break; }
      case 3: { qint32 x; get(x); v = Variant::longValue(x); break; }
      case 4: { float x; get(x); v = Variant::single(x); break; }
      case 5: case 7: { double x; get(x); v = Variant::real(x); break; }
      case 8: { QString s; get(s); v = Variant::string(s); break; }
      case 17: { quint8 x; get(x); v = Variant::integer(x); break; }
      default: throw FormatError("variant tag");
    }
  }
  void get(QVector<QPoint>& pts) {
    qint16 dims;
    get(dims);
    if (dims == 0) return;
    qint32 n, lower;
    get(n);
    get(lower);
    take(qsizetype(n) * 8);
  }
  template <class T, std::size_t N>
  void get(std::array<T, N>& a) {
    for (T& v : a) get(v);
  }
  template <HasFields T>
  void get(T& r) {
    visitFields(r, [&](const char*, auto& v) { get(v); });
  }
  const QByteArray& b_;
  qsizetype pos_ = 0;
};

}  // namespace

class UnicodeDocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void everyCharacterSurvivesSaveAndReopen_data() {
    QTest::addColumn<QString>("text");
    for (const QString& n : kNames) QTest::newRow(qPrintable(n)) << n;
  }
  void everyCharacterSurvivesSaveAndReopen() {
    QFETCH(QString, text);
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    fillEveryTextField(g, text);
    const QString path = tempFolder() + QStringLiteral("/namen.kns");
    QVERIFY(DateiSpeichern(g, path));
    Genogram back(&prompts);
    QVERIFY(DateiOeffnen(back, path));
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(back.store.persons.at(1), g.store.persons.at(1));
    QCOMPARE(back.store.partnerships.at(1).Comment, g.store.partnerships.at(1).Comment);
    QCOMPARE(back.store.comments.at(1).Text, text);
    QCOMPARE(back.Title.Text, text);
    QCOMPARE(back.layout.Features[2].Label, text);
  }

  // The file another reader of format 2.10 gets: every record where the
  // counts say, each character shown as its reference, and after the last
  // record only the marker.
  void formatRulesReaderReadsIt() {
    Genogram g;
    buildSmallFamily(g);
    for (int i = 0; i < kNames.size() && i < g.PersonCount(); ++i) g.store.persons.edit(i + 1).Surname = kNames[i];
    const QByteArray bytes = serializeDocument(g);
    QByteArray rest;
    const QStringList seen = FormatRulesReader(bytes).surnames(&rest);
    QCOMPARE(rest, QByteArray(kTextMarker, kTextMarkerSize));
    QCOMPARE(seen.size(), g.PersonCount());
    QCOMPARE(seen[0], QStringLiteral("&#350;ükrü Y&#305;ld&#305;z"));
    QCOMPARE(seen[3], QStringLiteral("Zelní&#269;ková"));
  }

  // Texts that fit the code page: no marker, nothing escaped, and the same
  // bytes after a round trip, "&#" typed by the user included.
  void codePageDocumentsStayAsTheyWere() {
    Genogram g;
    fillEveryTextField(g, QStringLiteral("Müller & Söhne &#269; €"));
    const QByteArray bytes = serializeDocument(g);
    QVERIFY(!bytes.endsWith(QByteArray(kTextMarker, kTextMarkerSize)));
    QVERIFY(bytes.contains(QByteArray("M\xFCller & S\xF6hne &#269; \x80")));
    QByteArray rest;
    QCOMPARE(FormatRulesReader(bytes).surnames(&rest).first(), QStringLiteral("Müller & Söhne &#269; €"));
    QVERIFY(rest.isEmpty());
    DocumentData d;
    ReadFailure f;
    QVERIFY(parseDocument(bytes, g.layout, Language::German, d, f));
    QCOMPARE(d.store.persons.at(1).Surname, QStringLiteral("Müller & Söhne &#269; €"));
    QCOMPARE(serializeDocument(d), bytes);
  }

  // An older file in which "&#269;" was typed keeps that text; once a
  // character beyond the code page joins it, the typed one is escaped and
  // both read back as they were.
  void typedReferenceKeepsItsMeaning() {
    Genogram g;
    fillEveryTextField(g, QStringLiteral("Akte &#269;"));
    DocumentData d;
    ReadFailure f;
    QVERIFY(parseDocument(serializeDocument(g), g.layout, Language::German, d, f));
    QCOMPARE(d.store.persons.at(1).Surname, QStringLiteral("Akte &#269;"));
    d.store.persons.edit(2).Surname = QStringLiteral("Yıldız");
    const QByteArray mixed = serializeDocument(d);
    QVERIFY(mixed.contains("Akte &#38;#269;"));
    DocumentData again;
    QVERIFY(parseDocument(mixed, g.layout, Language::German, again, f));
    QCOMPARE(again.store.persons.at(1).Surname, QStringLiteral("Akte &#269;"));
    QCOMPARE(again.store.persons.at(2).Surname, QStringLiteral("Yıldız"));
    QCOMPARE(again.store.persons.at(1).Info, d.store.persons.at(1).Info);
  }

  // Bytes the code page leaves unassigned, written by another program, and
  // control characters come back byte for byte.
  void unassignedBytesAndControlsWrittenBack() {
    Genogram g;
    buildSmallFamily(g);
    const QString odd = QString::fromLatin1("a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D" "\x01\x1F\x7F");
    g.store.persons.edit(1).Surname = odd;
    const QByteArray bytes = serializeDocument(g);
    QVERIFY(bytes.contains(QByteArray("a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D" "\x01\x1F\x7F")));
    QVERIFY(!bytes.endsWith(QByteArray(kTextMarker, kTextMarkerSize)));
    DocumentData d;
    ReadFailure f;
    QVERIFY(parseDocument(bytes, g.layout, Language::German, d, f));
    QCOMPARE(d.store.persons.at(1).Surname, odd);
    QCOMPARE(serializeDocument(d), bytes);
  }
};

KINSCRIBE_TEST(UnicodeDocumentTest)
#include "unicode_document_test.moc"
