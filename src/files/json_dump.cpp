#include "files/json_dump.h"

#include <cmath>

#include "document/record_codec.h"
#include "files/document_file.h"

namespace {

class JsonOut {
 public:
  QByteArray out;

  void string(const QString& s) {
    out += '"';
    for (QChar c : s) {
      const char16_t u = c.unicode();
      switch (u) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (u < 0x20) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0')).toLatin1();
          } else {
            out += QString(c).toUtf8();
          }
      }
    }
    out += '"';
  }
  void number(double v) {
    if (!std::isfinite(v)) {
      out += "null";
    } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
      out += QByteArray::number(qint64(v));
    } else {
      out += QByteArray::number(v, 'g', 17);
    }
  }
  void key(const char* k) {
    separate();
    string(QString::fromLatin1(k));
    out += ": ";
    needComma_ = false;
  }
  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  void value(quint8 v) { scalar(v); }
  void value(qint16 v) { scalar(v); }
  void value(qint32 v) { scalar(v); }
  void value(double v) { scalar(v); }
  void value(const QString& v) {
    separate();
    string(v);
    needComma_ = true;
  }
  void value(const Variant& v) {
    if (v.isEmpty()) {
      separate();
      out += "null";
      needComma_ = true;
    } else if (v.isString()) {
      value(v.toString());
    } else {
      scalar(v.toDouble());
    }
  }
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
  template <HasFields T>
  void value(const T& rec) {
    beginObject();
    visitFields(rec, [this](const char* name, const auto& v) {
      key(name);
      value(v);
    });
    endObject();
  }
  template <class Table>
  void table(const char* name, const Table& t) {
    key(name);
    beginArray();
    for (const auto& rec : t) value(rec);
    endArray();
  }

 private:
  void separate() {
    if (needComma_) out += ", ";
  }
  void scalar(double v) {
    separate();
    number(v);
    needComma_ = true;
  }
  void open(char c) {
    separate();
    out += c;
    needComma_ = false;
  }
  void close(char c) {
    out += c;
    needComma_ = true;
  }
  bool needComma_ = false;
};

}  // namespace

QByteArray documentToJson(const DocumentData& d) {
  JsonOut j;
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
  j.value(d.store.NextPersonId);
  j.key("NextPartnershipId");
  j.value(d.store.NextPartnershipId);
  j.key("NextParenthoodId");
  j.value(d.store.NextParenthoodId);
  j.key("NextCommentId");
  j.value(d.store.NextCommentId);
  j.table("persons", d.store.persons);
  j.table("partnerships", d.store.partnerships);
  j.table("parenthoods", d.store.parenthoods);
  j.table("comments", d.store.comments);
  j.table("lines", d.store.lines);
  j.endObject();
  j.out += '\n';
  return j.out;
}
