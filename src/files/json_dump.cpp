/*
 * Writes a document as one line of JSON text followed by a newline. Both entry points put their
 * source's fields into a DumpView of references and hand it to toJson. toJson writes a fixed run
 * of header keys and then one array per record table. JsonOut does the writing: every write first
 * reserves room in one growing buffer, and a single flag decides whether a comma comes before the
 * next item, so callers never write separators themselves. Records are written by walking their
 * fields with visitFields, recursing into nested records, arrays and point lists.
 */
#include "files/json_dump.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "document/record_codec.h"
#include "files/document_file.h"

namespace {

// Appends into one buffer that grows by doubling and is cut to size at the end.
class JsonOut {
 public:
  // At least 256 bytes from the start. The caller's estimate only spares regrowth; a low one still
  // works because room() grows as needed.
  explicit JsonOut(qsizetype expected) {
    out_.resize(std::max<qsizetype>(expected, 256));
    cur_ = out_.data();
    end_ = cur_ + out_.size();
  }

  // Cuts the buffer to the bytes written and leaves the writer empty, so call it once, after the
  // last write.
  QByteArray take() {
    out_.resize(cur_ - out_.constData());
    cur_ = end_ = nullptr;
    return std::move(out_);
  }

  void raw(const char* s, qsizetype n) { std::memcpy(room(n), s, size_t(n)); }
  void raw(char c) { *room(1) = c; }

  // Reserves the worst case once, writes through a bare pointer and gives back the unused rest by
  // setting cur_ to where writing stopped. UTF-16 is turned into UTF-8 by hand: "é" (0xE9) becomes
  // the two bytes C3 A9.
  void string(const QString& s) {
    // Each character takes at most six bytes (\uXXXX); a pair of surrogates four.
    char* p = room(2 + 6 * s.size());
    *p++ = '"';
    const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
      const char32_t c = u[i];
      // Printable ASCII other than the quote and the backslash is copied as one byte.
      if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
        *p++ = char(c);
        continue;
      }
      switch (c) {
        case '"': p = put(p, "\\\""); continue;
        case '\\': p = put(p, "\\\\"); continue;
        case '\n': p = put(p, "\\n"); continue;
        case '\r': p = put(p, "\\r"); continue;
        case '\t': p = put(p, "\\t"); continue;
        default: break;
      }
      if (c < 0x20) {
        static const char hex[] = "0123456789abcdef";
        p = put(p, "\\u00");
        *p++ = hex[c >> 4];
        *p++ = hex[c & 15];
      } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
      } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
        const char32_t full = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
        ++i;
        *p++ = char(0xF0 | (full >> 18));
        *p++ = char(0x80 | ((full >> 12) & 0x3F));
        *p++ = char(0x80 | ((full >> 6) & 0x3F));
        *p++ = char(0x80 | (full & 0x3F));
      } else {
        // A lone surrogate has no UTF-8 form: the replacement character stands in.
        const char32_t w = (c >= 0xD800 && c < 0xE000) ? 0xFFFD : c;
        *p++ = char(0xE0 | (w >> 12));
        *p++ = char(0x80 | ((w >> 6) & 0x3F));
        *p++ = char(0x80 | (w & 0x3F));
      }
    }
    *p++ = '"';
    cur_ = p;
  }
  void number(double v) {
    // JSON has no NaN or infinity, so those become null. Whole values below 1e15 in size are
    // printed by integer() without a fraction, so 3.0 gives "3"; the bound keeps them inside
    // qint64.
    if (!std::isfinite(v)) {
      raw("null", 4);
    } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
      integer(qint64(v));
    } else {
      // The shortest text that reads back as the same double.
      char* p = room(32);
      cur_ = std::to_chars(p, p + 32, v).ptr;
    }
  }
  // 24 bytes hold any qint64 with its sign, which is 20 characters at most.
  void integer(qint64 v) {
    char* p = room(24);
    cur_ = std::to_chars(p, p + 24, v).ptr;
  }
  // Writes "name": with a comma before it when one is needed. The room is the name plus two
  // quotes, the colon and a space. The flag is cleared so the value that follows gets no comma of
  // its own.
  void key(const char* k) {
    separate();
    const qsizetype n = qsizetype(std::strlen(k));
    char* p = room(n + 4);
    *p++ = '"';
    std::memcpy(p, k, size_t(n));
    p += n;
    p = put(p, "\": ");
    cur_ = p;
    needComma_ = false;
  }
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // Small integer fields are widened and written as plain integers.
  void value(quint8 v) { whole(v); }
  void value(qint16 v) { whole(v); }
  void value(qint32 v) { whole(v); }
  void value(double v) {
    separate();
    number(v);
    needComma_ = true;
  }
  void value(const QString& v) {
    separate();
    string(v);
    needComma_ = true;
  }
  // An empty Variant becomes null, a string Variant a JSON string, and any other its double value
  // through number().
  void value(const Variant& v) {
    if (v.isEmpty()) {
      separate();
      raw("null", 4);
      needComma_ = true;
    } else if (v.isString()) {
      value(v.toString());
    } else {
      value(v.toDouble());
    }
  }
  // Points become an array of [x, y] pairs.
  void value(const QVector<QPoint>& pts) {
    beginArray();
    for (const QPoint& p : pts) {
      beginArray();
      value(qint32(p.x()));
      value(qint32(p.y()));
      endArray();
    }
    endArray();
  }
  template <class T, std::size_t N>
  void value(const std::array<T, N>& a) {
    beginArray();
    for (const T& v : a) value(v);
    endArray();
  }
  // A record becomes an object with one key per field, in the order visitFields gives them. Nested
  // records, arrays and Variants reach their own overload through value().
  template <HasFields T>
  void value(const T& rec) {
    beginObject();
    visitFields(rec, [this](const char* name, const auto& v) {
      key(name);
      value(v);
    });
    endObject();
  }
  // A named key whose value is an array with one object per record, in table order.
  template <class Table>
  void table(const char* name, const Table& t) {
    key(name);
    beginArray();
    for (const auto& rec : t) value(rec);
    endArray();
  }

 private:
  // Hands out the next n bytes and moves cur_ past them. When they do not fit, the buffer grows to
  // twice its size or to exactly what is needed, whichever is larger. Both pointers are re-based
  // because resize may move the data, so pointers taken before a growth no longer hold.
  char* room(qsizetype n) {
    if (end_ - cur_ < n) [[unlikely]] {
      const qsizetype at = cur_ - out_.constData();
      out_.resize(std::max(out_.size() * 2, at + n));
      cur_ = out_.data() + at;
      end_ = out_.data() + out_.size();
    }
    char* p = cur_;
    cur_ += n;
    return p;
  }
  // Copies a string literal without its terminating zero and returns the position after it.
  template <std::size_t N>
  static char* put(char* p, const char (&s)[N]) {
    std::memcpy(p, s, N - 1);
    return p + N - 1;
  }
  void whole(qint64 v) {
    separate();
    integer(v);
    needComma_ = true;
  }
  // needComma_ is true right after a value or a closing bracket, and false after an opening
  // bracket or a key, so ", " appears only between siblings.
  void separate() {
    if (needComma_) raw(", ", 2);
  }
  void open(char c) {
    separate();
    raw(c);
    needComma_ = false;
  }
  void close(char c) {
    raw(c);
    needComma_ = true;
  }
  QByteArray out_;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  bool needComma_ = false;
};

// References to the fields that both document forms share, so neither source is copied for the
// dump.
struct DumpView {
  int version;
  const TitleBlock &Title, &Subtitle, &DateItem, &Author;
  const LayoutSettings& layout;
  qint16 CentralPerson;
  const Variant& ZoomSetting;
  const Variant& SymbolScale;
  const RecordStore& store;
};

// The first reservation for 10 persons, 5 partnerships and nothing else is 16384 + 20480 + 5120 =
// 41984 bytes. The order of the keys below is their order in the output.
QByteArray toJson(const DumpView& d) {
  const RecordStore& s = d.store;
  JsonOut j(16384 + 2048 * qsizetype(s.persons.count()) + 1024 * qsizetype(s.partnerships.count()) +
            512 * qsizetype(s.parenthoods.count() + s.comments.count() + s.lines.count()));
  j.beginObject();
  j.key("version");
  j.value(qint32(d.version));
  j.key("Title");
  j.value(d.Title);
  j.key("Subtitle");
  j.value(d.Subtitle);
  j.key("DateItem");
  j.value(d.DateItem);
  j.key("Author");
  j.value(d.Author);
  j.key("layout");
  j.value(d.layout);
  j.key("CentralPerson");
  j.value(d.CentralPerson);
  j.key("ZoomSetting");
  j.value(d.ZoomSetting);
  j.key("SymbolScale");
  j.value(d.SymbolScale);
  j.key("NextPersonId");
  j.value(s.NextPersonId);
  j.key("NextPartnershipId");
  j.value(s.NextPartnershipId);
  j.key("NextParenthoodId");
  j.value(s.NextParenthoodId);
  j.key("NextCommentId");
  j.value(s.NextCommentId);
  j.table("persons", s.persons);
  j.table("partnerships", s.partnerships);
  j.table("parenthoods", s.parenthoods);
  j.table("comments", s.comments);
  j.table("lines", s.lines);
  j.endObject();
  j.raw('\n');
  return j.take();
}

}  // namespace

// Uses the version the document was read with.
QByteArray documentToJson(const Genogram& g) {
  return toJson({g.versionRead, g.Title, g.Subtitle, g.DateItem, g.Author, g.layout,
                 g.CentralPerson, g.ZoomSetting, g.SymbolScale, g.store});
}

QByteArray documentToJson(const DocumentData& d) {
  return toJson({d.version, d.Title, d.Subtitle, d.DateItem, d.Author, d.layout, d.CentralPerson,
                 d.ZoomSetting, d.SymbolScale, d.store});
}
