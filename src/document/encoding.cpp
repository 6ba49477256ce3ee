#include "document/encoding.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned positions,
// which decode to the matching C1 control character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString pastEnd() {
  return QCoreApplication::translate("Encoding", "Einlesen hinter Dateiende.");
}

}  // namespace

namespace {

// Encodes into dst, which holds text.size() bytes.
void encode1252(const QString& text, char* dst) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    char b = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      b = char(u);
    } else if (u < 0xA0) {
      // C1 controls only survive where the code page leaves the byte unassigned.
      if (kHigh[u - 0x80] == 0) b = char(u);
    } else {
      for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u) {
          b = char(0x80 + i);
          break;
        }
      }
    }
    *dst++ = b;
  }
}

}  // namespace

QByteArray toWindows1252(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  encode1252(text, out.data());
  return out;
}

QString fromWindows1252(const char* data, qsizetype size) {
  // Windows-1252 and Latin-1 differ only in 0x80..0x9F.
  bool latin1 = true;
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    if (b >= 0x80 && b < 0xA0) {
      latin1 = false;
      break;
    }
  }
  if (latin1) return QString::fromLatin1(data, size);
  QString out(size, Qt::Uninitialized);
  QChar* q = out.data();
  for (qsizetype i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    char16_t u = b;
    if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) u = kHigh[b - 0x80];
    q[i] = QChar(u);
  }
  return out;
}

double roundHalfEven(double v) { return std::nearbyint(v); }

qint32 clampToLong(double v) {
  if (std::isnan(v)) return 0;
  const double r = roundHalfEven(v);
  if (r >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
  if (r <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  return qint32(r);
}

Variant Variant::counter(qint64 v) {
  if (v >= -32768 && v <= 32767) return integer(qint16(v));
  return longValue(qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max())));
}

double Variant::toDouble() const {
  switch (tag_) {
    case Empty:
    case Null:
      return 0;
    case String: {
      bool ok = false;
      QString t = text_.trimmed();
      double d = t.toDouble(&ok);
      if (!ok) d = QString(t).replace(',', '.').toDouble(&ok);
      return ok && std::isfinite(d) ? d : 0;
    }
    default:
      return number_;
  }
}

qint32 Variant::toLong() const { return clampToLong(toDouble()); }

QString Variant::toString() const {
  switch (tag_) {
    case Empty:
    case Null:
      return {};
    case String:
      return text_;
    default:
      return QString::number(number_, 'g', tag_ == Single ? 7 : 15);
  }
}

bool Variant::operator==(const Variant& o) const {
  if (tag_ != o.tag_) return false;
  if (tag_ == String) return text_ == o.text_;
  if (isEmpty()) return true;
  return number_ == o.number_ || (std::isnan(number_) && std::isnan(o.number_));
}

void RecordWriter::raw(const void* p, int n) {
  // The format is little-endian; so is every machine this builds for.
  static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
  out_->append(static_cast<const char*>(p), n);
}

void RecordWriter::string(const QString& s) {
  const qsizetype n = std::min<qsizetype>(s.size(), kMaxStoredText);
  const quint16 count = quint16(n);
  raw(&count, 2);
  const qsizetype at = out_->size();
  out_->resize(at + n);
  encode1252(n == s.size() ? s : s.left(n), out_->data() + at);
}

void RecordWriter::fixedChars(const QString& s, int width) {
  QByteArray b = toWindows1252(s.left(width));
  b.append(QByteArray(width - b.size(), ' '));
  out_->append(b);
}

void RecordWriter::variant(const Variant& v) {
  // Dates, flags and bytes are read but never written: they are stored as
  // the numeric kind they convert to.
  Variant::Tag t = v.tag();
  switch (t) {
    case Variant::Null:
      t = Variant::Empty;
      break;
    case Variant::Date:
      t = Variant::Double;
      break;
    case Variant::Flag:
    case Variant::Byte:
      t = Variant::Integer;
      break;
    default:
      break;
  }
  const quint16 tag = t;
  raw(&tag, 2);
  switch (t) {
    case Variant::Integer: integer(qint16(qBound(-32768.0, v.toDouble(), 32767.0))); break;
    case Variant::Long: longValue(v.toLong()); break;
    case Variant::Single: single(float(v.toDouble())); break;
    case Variant::Double: real(v.toDouble()); break;
    case Variant::String: string(v.toString()); break;
    default: break;
  }
}

void RecordWriter::points(const QVector<QPoint>& pts) {
  integer(1);
  longValue(qint32(pts.size()));
  longValue(0);
  for (const QPoint& p : pts) {
    longValue(p.x());
    longValue(p.y());
  }
}

const char* RecordReader::take(qsizetype n) {
  if (n < 0 || n > size_ - pos_) {
    pos_ = size_;
    throw FormatError(pastEnd().toStdString());
  }
  const char* p = data_ + pos_;
  pos_ += n;
  return p;
}

void RecordReader::seek(qsizetype pos) {
  if (pos < 0 || pos > size_) throw FormatError(pastEnd().toStdString());
  pos_ = pos;
}

quint8 RecordReader::byte() { return static_cast<quint8>(*take(1)); }

qint16 RecordReader::integer() {
  qint16 v;
  std::memcpy(&v, take(2), 2);
  return v;
}

qint32 RecordReader::longValue() {
  qint32 v;
  std::memcpy(&v, take(4), 4);
  return v;
}

float RecordReader::single() {
  float v;
  std::memcpy(&v, take(4), 4);
  return v;
}

double RecordReader::real() {
  double v;
  std::memcpy(&v, take(8), 8);
  return v;
}

QString RecordReader::string() {
  const quint16 n = quint16(integer());
  const char* p = take(n);
  return fromWindows1252(p, n);
}

QString RecordReader::fixedChars(int width) { return fromWindows1252(take(width), width); }

Variant RecordReader::variant() {
  const quint16 tag = quint16(integer());
  Variant v;
  switch (tag) {
    case Variant::Empty:
    case Variant::Null:
      v.tag_ = Variant::Empty;
      return v;
    case Variant::Integer: return Variant::integer(integer());
    case Variant::Long: return Variant::longValue(longValue());
    case Variant::Single: return Variant::single(single());
    case Variant::Double: return Variant::real(real());
    case Variant::Date: return Variant::real(real());
    case Variant::String: return Variant::string(string());
    case Variant::Flag: return Variant::integer(integer());
    case Variant::Byte: return Variant::integer(byte());
    default:
      throw FormatError(QCoreApplication::translate("Encoding", "Ungültiger Datentyp %1.")
                            .arg(tag)
                            .toStdString());
  }
}

QVector<QPoint> RecordReader::points() {
  const qint16 dims = integer();
  if (dims == 0) return {};
  if (dims != 1) {
    throw FormatError(
        QCoreApplication::translate("Encoding", "Ungültige Punktliste.").toStdString());
  }
  const qint32 n = longValue();
  longValue();  // lower bound, always 0
  if (n < 0 || qint64(n) * 8 > remaining()) throw FormatError(pastEnd().toStdString());
  QVector<QPoint> pts;
  pts.reserve(n);
  for (qint32 i = 0; i < n; ++i) {
    const qint32 x = longValue();
    const qint32 y = longValue();
    pts.append(QPoint(x, y));
  }
  return pts;
}
