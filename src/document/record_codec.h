#pragma once
// Encoding and decoding of any record by its field list.
#include <array>
#include <concepts>

#include "document/encoding.h"
#include "document/records.h"

template <class T>
concept HasFields = requires(T& t) { visitFields(t, [](const char*, auto&) {}); };

inline void encodeValue(RecordWriter& w, quint8 v) { w.byte(v); }
inline void encodeValue(RecordWriter& w, qint16 v) { w.integer(v); }
inline void encodeValue(RecordWriter& w, qint32 v) { w.longValue(v); }
inline void encodeValue(RecordWriter& w, double v) { w.real(v); }
inline void encodeValue(RecordWriter& w, const QString& v) { w.string(v); }
inline void encodeValue(RecordWriter& w, const Variant& v) { w.variant(v); }
inline void encodeValue(RecordWriter& w, const QVector<QPoint>& v) { w.points(v); }
template <HasFields T>
void encodeValue(RecordWriter& w, const T& r);
template <class T, std::size_t N>
void encodeValue(RecordWriter& w, const std::array<T, N>& a) {
  for (const T& v : a) encodeValue(w, v);
}
template <HasFields T>
void encodeValue(RecordWriter& w, const T& r) {
  visitFields(r, [&](const char*, const auto& v) { encodeValue(w, v); });
}

inline void decodeValue(RecordReader& r, quint8& v) { v = r.byte(); }
inline void decodeValue(RecordReader& r, qint16& v) { v = r.integer(); }
inline void decodeValue(RecordReader& r, qint32& v) { v = r.longValue(); }
inline void decodeValue(RecordReader& r, double& v) { v = r.real(); }
inline void decodeValue(RecordReader& r, QString& v) { v = r.string(); }
inline void decodeValue(RecordReader& r, Variant& v) { r.variant(v); }
inline void decodeValue(RecordReader& r, QVector<QPoint>& v) { v = r.points(); }
template <HasFields T>
void decodeValue(RecordReader& r, T& rec);
template <class T, std::size_t N>
void decodeValue(RecordReader& r, std::array<T, N>& a) {
  for (T& v : a) decodeValue(r, v);
}
template <HasFields T>
void decodeValue(RecordReader& r, T& rec) {
  visitFields(rec, [&](const char*, auto& v) { decodeValue(r, v); });
}

// The first `count` fields of a record only: older layouts are prefixes of
// the current ones.
template <HasFields T>
void encodeLeadingFields(RecordWriter& w, const T& rec, int count) {
  int i = 0;
  visitFields(rec, [&](const char*, const auto& v) {
    if (i++ < count) encodeValue(w, v);
  });
}
template <HasFields T>
void decodeLeadingFields(RecordReader& r, T& rec, int count) {
  int i = 0;
  visitFields(rec, [&](const char*, auto& v) {
    if (i++ < count) decodeValue(r, v);
  });
}

// One record as a stream of its own (with the text marker when it needs one).
template <HasFields T>
QByteArray encodeRecord(const T& rec) {
  return writeRecordStream([&](RecordWriter& w) { encodeValue(w, rec); });
}
