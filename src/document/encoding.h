#pragma once
// The record encoding shared by the record store, the copy buffer, documents
// and kins.cfg: little-endian numbers, 16-bit counted Windows-1252 strings,
// tagged variants and point lists, written field after field with no gaps.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QVector>
#include <cstdint>
#include <stdexcept>

// Text kept in records is Windows-1252 on disk. Characters the code page
// cannot hold are written as '?'.
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const char* data, qsizetype size);

// Raised when bytes cannot be decoded; the text is the description shown to
// the user in front of the failing step.
// The longest text one field of a record can hold: documents store a text's
// length in 16 bits, one byte per character.
constexpr qsizetype kMaxStoredText = 65535;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A tagged value that remembers the type of the value last assigned, because
// the tag decides the encoded length.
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
  Tag tag_ = Empty;
  double number_ = 0;
  QString text_;
};

double roundHalfEven(double v);
qint32 clampToLong(double v);

class RecordWriter {
 public:
  RecordWriter() = default;
  explicit RecordWriter(QByteArray* target) : out_(target) {}

  void byte(quint8 v) { out_->append(char(v)); }
  void integer(qint16 v) { raw(&v, 2); }
  void longValue(qint32 v) { raw(&v, 4); }
  void single(float v) { raw(&v, 4); }
  void real(double v) { raw(&v, 8); }
  void string(const QString& s);
  // Fixed-width characters without a count, padded with blanks.
  void fixedChars(const QString& s, int width);
  void variant(const Variant& v);
  void points(const QVector<QPoint>& pts);

  qsizetype pos() const { return out_->size(); }
  QByteArray& bytes() { return *out_; }

 private:
  void raw(const void* p, int n);
  QByteArray own_;
  QByteArray* out_ = &own_;
};

// Reads values from a byte range; every read checks what is left, so a
// truncated or hostile input fails with FormatError, never reads past the end
// and never allocates more than the input could hold.
class RecordReader {
 public:
  RecordReader(const char* data, qsizetype size) : data_(data), size_(size) {}
  explicit RecordReader(const QByteArray& bytes) : RecordReader(bytes.constData(), bytes.size()) {}

  quint8 byte();
  qint16 integer();
  qint32 longValue();
  float single();
  double real();
  QString string();
  QString fixedChars(int width);
  Variant variant();
  QVector<QPoint> points();

  qsizetype pos() const { return pos_; }
  qsizetype remaining() const { return size_ - pos_; }
  void seek(qsizetype pos);
  bool atEnd() const { return pos_ >= size_; }

 private:
  const char* take(qsizetype n);
  const char* data_;
  qsizetype size_;
  qsizetype pos_ = 0;
};
