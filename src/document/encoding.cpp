#include "document/encoding.h"

#include <QCoreApplication>
#include <QVarLengthArray>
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

// The code page's byte for u, or -1 when it has none.
int encodeChar1252(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  // C1 controls only survive where the code page leaves the byte unassigned.
  if (u < 0xA0) return kHigh[u - 0x80] == 0 ? u : -1;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

// Encodes n characters into dst, which holds n bytes; '?' for what the code
// page lacks. False when there was any such character.
bool encode1252(const QChar* text, qsizetype n, char* dst) {
  // Most text is ASCII: narrow it in one pass and look at it again only
  // when a character beyond ASCII turned up.
  const auto* src = reinterpret_cast<const char16_t*>(text);
  char16_t seen = 0;
  for (qsizetype i = 0; i < n; ++i) {
    seen |= src[i];
    dst[i] = char(src[i]);
  }
  if (seen < 0x80) return true;
  bool all = true;
  for (qsizetype i = 0; i < n; ++i) {
    const int b = encodeChar1252(src[i]);
    all = all && b >= 0;
    dst[i] = b >= 0 ? char(b) : '?';
  }
  return all;
}

// The referencing form of text, piece by piece (one byte, "&#38;" for an
// "&" before "#", or "&#n;"), stopping before the piece that would pass
// `limit` bytes. `put(bytes, length)` takes each piece; returns the bytes
// put and, in `units`, the characters of text they stand for.
template <class Put>
qsizetype referencingForm(QStringView text, qsizetype limit, Put put, qsizetype* units = nullptr) {
  const auto* s = reinterpret_cast<const char16_t*>(text.data());
  const qsizetype n = text.size();
  qsizetype used = 0;
  qsizetype i = 0;
  char piece[12];
  while (i < n) {
    const char16_t u = s[i];
    const int b = encodeChar1252(u);
    int len = 1;
    qsizetype width = 1;
    if (b >= 0 && !(u == u'&' && i + 1 < n && s[i + 1] == u'#')) {
      piece[0] = char(b);
    } else {
      char32_t cp = u;
      if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
        cp = QChar::surrogateToUcs4(u, s[i + 1]);
        width = 2;
      }
      char digits[8];
      int d = 0;
      do {
        digits[d++] = char('0' + cp % 10);
        cp /= 10;
      } while (cp);
      piece[0] = '&';
      piece[1] = '#';
      len = 2;
      while (d) piece[len++] = digits[--d];
      piece[len++] = ';';
    }
    if (used + len > limit) break;
    put(piece, len);
    used += len;
    i += width;
  }
  if (units) *units = i;
  return used;
}

}  // namespace

qsizetype storedTextLength(QStringView text) {
  return referencingForm(text, std::numeric_limits<qsizetype>::max(), [](const char*, int) {});
}

QString fitStoredText(const QString& text) {
  // Cheap test first: no character takes more than 9 bytes.
  if (text.size() <= kMaxStoredText / 9) return text;
  qsizetype units = 0;
  referencingForm(text, kMaxStoredText, [](const char*, int) {}, &units);
  return units == text.size() ? text : text.left(units);
}

QString resolveTextReferences(const QString& stored) {
  qsizetype at = stored.indexOf(QLatin1String("&#"));
  if (at < 0) return stored;
  const QChar* s = stored.constData();
  const qsizetype n = stored.size();
  QString out;
  out.reserve(n);
  qsizetype done = 0;
  while (at >= 0) {
    // Decimal, no leading zero, at most U+10FFFF, closed by ";"; anything
    // else is text as it stands.
    qsizetype j = at + 2;
    char32_t cp = 0;
    while (j < n && j - at - 2 < 7 && s[j] >= u'0' && s[j] <= u'9') cp = cp * 10 + (s[j++].unicode() - u'0');
    const qsizetype digits = j - at - 2;
    if (digits > 0 && s[at + 2] != u'0' && j < n && s[j] == u';' && cp <= 0x10FFFF) {
      out.append(QStringView(s + done, at - done));
      if (cp > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
      } else {
        out.append(QChar(char16_t(cp)));
      }
      done = j + 1;
      at = stored.indexOf(QLatin1String("&#"), done);
    } else {
      at = stored.indexOf(QLatin1String("&#"), at + 1);
    }
  }
  out.append(QStringView(s + done, n - done));
  return out;
}

QByteArray toWindows1252(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  encode1252(text.constData(), text.size(), out.data());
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

RecordWriter::RecordWriter(QByteArray* target, qsizetype expected, bool references)
    : out_(target), references_(references) {
  out_->resize(std::max<qsizetype>(expected, 64));
  cur_ = out_->data();
  end_ = cur_ + out_->size();
  buffered_ = true;
}

char* RecordWriter::grow(qsizetype n) {
  if (!buffered_) {
    const qsizetype at = out_->size();
    out_->resize(at + n);
    return out_->data() + at;
  }
  const qsizetype at = cur_ - out_->constData();
  out_->resize(std::max(out_->size() * 2, at + n));
  char* base = out_->data();
  cur_ = base + at + n;
  end_ = base + out_->size();
  return base + at;
}

void RecordWriter::finish() {
  if (!buffered_) return;
  out_->resize(cur_ - out_->constData());
  cur_ = end_ = nullptr;
  buffered_ = false;
}

void RecordWriter::string(const QString& s) {
  const qsizetype n = std::min<qsizetype>(s.size(), kMaxStoredText);
  const qsizetype at = pos();
  char* p = room(2 + n);
  const quint16 count = quint16(n);
  std::memcpy(p, &count, 2);
  if (encode1252(s.constData(), n, p + 2)) {
    // Plain bytes are the stored form unless this is a referencing stream
    // and the text holds "&#".
    if (!references_ || !std::memchr(p + 2, '&', size_t(n)) || !QStringView(s).left(n).contains(QLatin1String("&#")))
      return;
  } else if (!references_) {
    throw NeedsReferences{};
  }
  // Written again in the referencing form, which is longer.
  if (buffered_) {
    cur_ = out_->data() + at;
  } else {
    out_->truncate(at);
  }
  QVarLengthArray<char, 256> form;
  referencingForm(s, kMaxStoredText, [&](const char* b, int len) { form.append(b, len); });
  p = room(2 + form.size());
  const quint16 stored = quint16(form.size());
  std::memcpy(p, &stored, 2);
  std::memcpy(p + 2, form.constData(), size_t(form.size()));
}

void RecordWriter::fixedChars(const QString& s, int width) {
  const qsizetype n = std::min<qsizetype>(s.size(), std::max(width, 0));
  char* p = room(std::max(width, 0));
  encode1252(s.constData(), n, p);
  std::memset(p + n, ' ', size_t(std::max<qsizetype>(width - n, 0)));
}

void RecordWriter::variant(const Variant& v) {
  // Dates, flags and bytes are read but never written: they are stored as
  // the numeric kind they convert to.
  Variant::Tag t = v.tag_;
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
    case Variant::Integer: integer(qint16(qBound(-32768.0, v.number_, 32767.0))); break;
    case Variant::Long: longValue(clampToLong(v.number_)); break;
    case Variant::Single: single(float(v.number_)); break;
    case Variant::Double: real(v.number_); break;
    case Variant::String: string(v.text_); break;
    default: break;
  }
}

void RecordWriter::points(const QVector<QPoint>& pts) {
  integer(1);
  longValue(qint32(pts.size()));
  longValue(0);
  char* p = room(8 * pts.size());
  for (const QPoint& pt : pts) {
    const qint32 xy[2] = {pt.x(), pt.y()};
    std::memcpy(p, xy, 8);
    p += 8;
  }
}

// A small direct-mapped table: a text found in its place is shared, any
// other replaces what was there. Bounded in size whatever the input.
struct RecordReader::StringCache {
  static constexpr int kBits = 10;
  static constexpr qsizetype kLongest = 64;
  struct Entry {
    const char* bytes = nullptr;
    qsizetype size = -1;
    QString text;
  };
  std::array<Entry, 1 << kBits> entries;

  // `end` bounds what may be read: the last word is read whole where the
  // input goes on, which spares a byte-wise copy.
  static std::size_t slot(const char* p, qsizetype n, const char* end) {
    constexpr quint64 k = 0x9E3779B97F4A7C15ull;
    quint64 h = quint64(n) * k;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
      quint64 w;
      std::memcpy(&w, p + i, 8);
      h = (h ^ w) * k;
    }
    if (i < n) {
      quint64 w = 0;
      if (end - (p + i) >= 8) {
        std::memcpy(&w, p + i, 8);
        w &= ~quint64(0) >> (64 - 8 * (n - i));
      } else {
        std::memcpy(&w, p + i, size_t(n - i));
      }
      h = (h ^ w) * k;
    }
    return std::size_t(h >> (64 - kBits));
  }

  // Short texts: comparing word by word beats a call to memcmp.
  static bool same(const char* a, const char* b, qsizetype n) {
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
      quint64 x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) return false;
    }
    for (; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
};

RecordReader::RecordReader(const char* data, qsizetype size) : data_(data), size_(size) {
  if (size_ >= kTextMarkerSize &&
      std::memcmp(data_ + size_ - kTextMarkerSize, kTextMarker, size_t(kTextMarkerSize)) == 0) {
    references_ = true;
    size_ -= kTextMarkerSize;
  }
}
RecordReader::~RecordReader() = default;
RecordReader::RecordReader(RecordReader&&) noexcept = default;

void RecordReader::shareRepeatedStrings() {
  if (!cache_) cache_ = std::make_unique<StringCache>();
}

void RecordReader::pastEnd() {
  pos_ = size_;
  throw FormatError(::pastEnd().toStdString());
}

QString RecordReader::text(const char* p, qsizetype n) {
  auto decode = [&] {
    if (references_ && std::memchr(p, '&', size_t(n))) return resolveTextReferences(fromWindows1252(p, n));
    return fromWindows1252(p, n);
  };
  if (!cache_ || n == 0 || n > StringCache::kLongest) return decode();
  StringCache::Entry& e = cache_->entries[StringCache::slot(p, n, data_ + size_)];
  if (e.size == n && StringCache::same(e.bytes, p, n)) return e.text;
  e.text = decode();
  e.bytes = p;
  e.size = n;
  return e.text;
}

void RecordReader::seek(qsizetype pos) {
  if (pos < 0 || pos > size_) throw FormatError(::pastEnd().toStdString());
  pos_ = pos;
}

void RecordReader::variant(Variant& v) {
  const quint16 tag = quint16(integer());
  switch (tag) {
    case Variant::Empty:
    case Variant::Null:
      v.tag_ = Variant::Empty;
      v.number_ = 0;
      v.text_ = QString();
      return;
    case Variant::String:
      v.text_ = string();
      v.tag_ = Variant::String;
      v.number_ = 0;
      return;
    case Variant::Integer: v.number_ = integer(); v.tag_ = Variant::Integer; break;
    case Variant::Long: v.number_ = longValue(); v.tag_ = Variant::Long; break;
    case Variant::Single: v.number_ = single(); v.tag_ = Variant::Single; break;
    case Variant::Double:
    case Variant::Date: v.number_ = real(); v.tag_ = Variant::Double; break;
    case Variant::Flag: v.number_ = integer(); v.tag_ = Variant::Integer; break;
    case Variant::Byte: v.number_ = byte(); v.tag_ = Variant::Integer; break;
    default:
      throw FormatError(QCoreApplication::translate("Encoding", "Ungültiger Datentyp %1.")
                            .arg(tag)
                            .toStdString());
  }
  if (!v.text_.isNull()) v.text_ = QString();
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
  if (n < 0 || qint64(n) * 8 > remaining()) pastEnd();
  const char* p = take(qsizetype(n) * 8);
  QVector<QPoint> pts(n);
  for (qint32 i = 0; i < n; ++i) {
    qint32 xy[2];
    std::memcpy(xy, p + 8 * qsizetype(i), 8);
    pts[i] = QPoint(xy[0], xy[1]);
  }
  return pts;
}
