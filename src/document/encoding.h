#pragma once
// The record encoding shared by the record store, the copy buffer, documents
// and kins.cfg: little-endian numbers, 16-bit counted Windows-1252 strings,
// tagged variants and point lists, written field after field with no gaps.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QVector>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

// Text kept in records is Windows-1252 on disk, one byte a character.
// toWindows1252 writes '?' for what the code page cannot hold; the record
// writer below keeps such characters (see "Stored form of texts").
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const char* data, qsizetype size);

// The longest text one field of a record can hold, in stored bytes:
// documents store a text's length in 16 bits.
constexpr qsizetype kMaxStoredText = 65535;

// Stored form of texts. A record stream (document, copy buffer, kins.cfg)
// whose texts all fit Windows-1252 is written byte for byte as it always
// was. One that holds any other character is written in the referencing
// form: each such character becomes a decimal reference "&#269;" (a
// character beyond the 16-bit range one reference, "&#128512;"), every "&"
// that stands before "#" becomes "&#38;", and the stream ends with
// kTextMarker. Only a stream that ends with the marker has its references
// decoded, so a "&#269;" typed into an older file keeps meaning just that.
// Readers that do not know the marker read every record as before (the
// counts are right, the marker follows the last record) and show the
// reference as text.
inline constexpr char kTextMarker[] = "\x08\x00\x14\x00Kinscribe Unicode &#";
constexpr qsizetype kTextMarkerSize = sizeof(kTextMarker) - 1;

// Bytes `text` takes in the referencing form, the larger of the two forms.
// Dialogs and imports count with it.
qsizetype storedTextLength(QStringView text);
// The longest start of `text` whose stored form fits one field; a character
// is never cut in two.
QString fitStoredText(const QString& text);
// The texts of a referencing stream decoded; exposed for the fuzzers.
QString resolveTextReferences(const QString& stored);

// Raised when bytes cannot be decoded; the text is the description shown to
// the user in front of the failing step.

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A tagged value that remembers the type of the value last assigned, because
// the tag decides the encoded length.
class QDataStream;

class Variant {
 public:
  enum Tag : quint16 {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    String = 8,
    Flag = 11,
    Byte = 17,
  };

  Variant() = default;
  static Variant integer(qint16 v) { return Variant(Integer, v); }
  static Variant longValue(qint32 v) { return Variant(Long, v); }
  static Variant single(float v) { return Variant(Single, v); }
  static Variant real(double v) { return Variant(Double, v); }
  static Variant string(const QString& s) {
    Variant r;
    r.tag_ = String;
    r.text_ = s;
    return r;
  }
  // Counts and the Ids of partnerships, parenthoods and comments are Integers
  // until they outgrow 16 bits, then Longs.
  static Variant counter(qint64 v);

  Tag tag() const { return tag_; }
  bool isEmpty() const { return tag_ == Empty || tag_ == Null; }
  bool isString() const { return tag_ == String; }
  bool isNumeric() const { return !isEmpty() && !isString(); }

  // Numeric view of any tag: strings holding a number convert, other text is 0.
  double toDouble() const;
  // Rounded half to even and clamped into the 32-bit range, as a Long conversion does.
  qint32 toLong() const;
  // Text view: a String as it is, numbers in their shortest form, empty as "".
  QString toString() const;

  bool operator==(const Variant& o) const;

 private:
  Variant(Tag t, double v) : tag_(t), number_(v) {}
  friend class RecordReader;
  friend class RecordWriter;
  // Lossless in-memory form for the undo journal (every tag, any text).
  friend QDataStream& operator<<(QDataStream& out, const Variant& v);
  friend QDataStream& operator>>(QDataStream& in, Variant& v);
  Tag tag_ = Empty;
  double number_ = 0;
  QString text_;
};

double roundHalfEven(double v);
qint32 clampToLong(double v);

class RecordWriter {
 public:
  // Thrown by string() in the plain form when a text does not fit the code
  // page; writeRecordStream() then starts again in the referencing form.
  struct NeedsReferences {};

  RecordWriter() = default;
  // Appends to target, which holds exactly what was written at any time.
  explicit RecordWriter(QByteArray* target) : out_(target) {}
  // Writes into target sized once to `expected` bytes; it grows should the
  // guess fall short. finish() (or the destructor) cuts it to what was
  // written; until then only pos() tells the length.
  RecordWriter(QByteArray* target, qsizetype expected, bool references = false);
  ~RecordWriter() { finish(); }
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void byte(quint8 v) { *room(1) = char(v); }
  void integer(qint16 v) { raw(&v, 2); }
  void longValue(qint32 v) { raw(&v, 4); }
  void single(float v) { raw(&v, 4); }
  void real(double v) { raw(&v, 8); }
  // At most kMaxStoredText bytes of the text's stored form, cut between
  // characters.
  void string(const QString& s);
  bool references() const { return references_; }
  // Fixed-width characters without a count, padded with blanks (older
  // layouts only; what the code page lacks becomes '?').
  void fixedChars(const QString& s, int width);
  void variant(const Variant& v);
  void points(const QVector<QPoint>& pts);

  qsizetype pos() const { return buffered_ ? cur_ - out_->constData() : out_->size(); }
  QByteArray& bytes() {
    finish();
    return *out_;
  }
  void finish();

 private:
  // n bytes to write into, at the end of what is written.
  char* room(qsizetype n) {
    if (end_ - cur_ < n) [[unlikely]]
      return grow(n);
    char* p = cur_;
    cur_ += n;
    return p;
  }
  char* grow(qsizetype n);
  void raw(const void* p, int n) {
    // The format is little-endian; so is every machine this builds for.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    std::memcpy(room(n), p, size_t(n));
  }
  QByteArray own_;
  QByteArray* out_ = &own_;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  bool buffered_ = false;
  bool references_ = false;
};

// The bytes `write(RecordWriter&)` produces: in the plain form, or, when a
// text needs it or the plain bytes end like the marker, in the referencing
// form followed by kTextMarker. `write`
// may run twice and must only write.
template <class Write>
QByteArray writeRecordStream(Write&& write, qsizetype expected = 0) {
  QByteArray out;
  try {
    RecordWriter w(&out, expected);
    write(w);
    w.finish();
    // A plain stream whose last bytes happen to spell the marker (a last
    // text that reads "Kinscribe Unicode &#") would be taken for a
    // referencing one; the referencing form escapes that "&#" and is read
    // back exactly.
    if (!out.endsWith(QByteArrayView(kTextMarker, kTextMarkerSize))) return out;
  } catch (const RecordWriter::NeedsReferences&) {
  }
  out = QByteArray();
  {
    RecordWriter w(&out, expected, true);
    write(w);
  }
  out.append(kTextMarker, kTextMarkerSize);
  return out;
}

// Reads values from a byte range; every read checks what is left, so a
// truncated or hostile input fails with FormatError, never reads past the end
// and never allocates more than the input could hold. A range that ends with
// kTextMarker is a referencing stream: the marker is not part of the values,
// and references in its texts are decoded.
class RecordReader {
 public:
  RecordReader(const char* data, qsizetype size);
  explicit RecordReader(const QByteArray& bytes) : RecordReader(bytes.constData(), bytes.size()) {}
  ~RecordReader();
  RecordReader(RecordReader&&) noexcept;

  // Texts read again and again (names, places, kinds, dates) come back as
  // one shared string instead of a new one each time. Worth it for whole
  // documents; the input must stay in place while the reader is used.
  void shareRepeatedStrings();

  quint8 byte() { return static_cast<quint8>(*take(1)); }
  qint16 integer() { return load<qint16>(); }
  qint32 longValue() { return load<qint32>(); }
  float single() { return load<float>(); }
  double real() { return load<double>(); }
  QString string() {
    const quint16 n = quint16(integer());
    return text(take(n), n);
  }
  QString fixedChars(int width) { return text(take(width), width); }
  Variant variant() {
    Variant v;
    variant(v);
    return v;
  }
  // Reads into v, keeping its string storage where it can.
  void variant(Variant& v);
  QVector<QPoint> points();

  qsizetype pos() const { return pos_; }
  qsizetype remaining() const { return size_ - pos_; }
  void seek(qsizetype pos);
  bool atEnd() const { return pos_ >= size_; }
  bool references() const { return references_; }

 private:
  const char* take(qsizetype n) {
    if (n < 0 || n > size_ - pos_) [[unlikely]]
      pastEnd();
    const char* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  template <class T>
  T load() {
    T v;
    std::memcpy(&v, take(sizeof(T)), sizeof(T));
    return v;
  }
  [[noreturn]] void pastEnd();
  QString text(const char* p, qsizetype n);
  struct StringCache;
  const char* data_;
  qsizetype size_;
  qsizetype pos_ = 0;
  bool references_ = false;
  std::unique_ptr<StringCache> cache_;
};
