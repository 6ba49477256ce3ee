/*
 * Writes any record that has a visitFields list to a byte stream and reads it back, and checks and
 * shortens over-long texts. Each leaf type maps to one RecordWriter or RecordReader call. Arrays
 * recurse element by element and nested records field by field, so the bytes follow the
 * visitFields order exactly. The leading-field variants stop after a given number of fields, and
 * encodeRecord wraps one record in writeRecordStream. textsFit and fitTexts walk the same lists
 * and only look at QString values and string Variants.
 */
#pragma once
// Encoding and decoding of any record by its field list.
#include <array>
#include <concepts>

#include "document/encoding.h"
#include "document/records.h"

// A type counts as a record when visitFields accepts it with a callback that takes a name and a
// reference. Every other type must match one of the leaf overloads.
template <class T>
concept HasFields = requires(T& t) { visitFields(t, [](const char*, auto&) {}); };

inline void encodeValue(RecordWriter& w, quint8 v) { w.byte(v); }
inline void encodeValue(RecordWriter& w, qint16 v) { w.integer(v); }
inline void encodeValue(RecordWriter& w, qint32 v) { w.longValue(v); }
inline void encodeValue(RecordWriter& w, double v) { w.real(v); }
inline void encodeValue(RecordWriter& w, const QString& v) { w.string(v); }
inline void encodeValue(RecordWriter& w, const Variant& v) { w.variant(v); }
inline void encodeValue(RecordWriter& w, const QVector<QPoint>& v) { w.points(v); }
// Declared ahead so that arrays of records and records holding arrays can call each other.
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
// The Variant is filled in place by the reader rather than assigned from a returned value.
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
  // i counts every field visited, not only the written ones, and an array field counts as one. So
  // count 3 on a PersonRecord writes Id, Reserved and X; count 0 writes nothing; a count above the
  // field total writes them all.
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

// Texts of a record cut to what one field stores (see fitStoredText).
inline bool textFits(const QString& s) {
  // The first test skips storedTextLength for any string of at most kMaxStoredText / 9 characters;
  // longer strings fit only if their stored length is within kMaxStoredText.
  return s.size() <= kMaxStoredText / 9 || storedTextLength(s) <= kMaxStoredText;
}
template <HasFields T>
bool textsFit(const T& rec);
inline bool textsFitIn(const QString& s) { return textFits(s); }
// A Variant that holds no string always fits.
inline bool textsFitIn(const Variant& v) { return !v.isString() || textFits(v.toString()); }
template <class V>
bool textsFitIn(const V&) { return true; }
template <HasFields T>
bool textsFitIn(const T& rec) { return textsFit(rec); }
template <class T, std::size_t N>
bool textsFitIn(const std::array<T, N>& a) {
  for (const T& v : a)
    if (!textsFitIn(v)) return false;
  return true;
}
template <HasFields T>
bool textsFit(const T& rec) {
  bool all = true;
  // After the first misfit, && stops testing further fields, but visitFields still walks them all.
  visitFields(rec, [&](const char*, const auto& v) { all = all && textsFitIn(v); });
  return all;
}

// Cuts what does not fit; returns how many texts were cut.
template <HasFields T>
int fitTexts(T& rec);
inline int fitTextsIn(QString& s) {
  if (textFits(s)) return 0;
  s = fitStoredText(s);
  return 1;
}
inline int fitTextsIn(Variant& v) {
  if (textsFitIn(v)) return 0;
  // The shortened text comes back as a string Variant, whatever the Variant held before.
  v = Variant::string(fitStoredText(v.toString()));
  return 1;
}
template <class V>
int fitTextsIn(V&) { return 0; }
template <HasFields T>
int fitTextsIn(T& rec) { return fitTexts(rec); }
template <class T, std::size_t N>
int fitTextsIn(std::array<T, N>& a) {
  int n = 0;
  // A sum over the elements: a Features array with two over-long entries adds 2.
  for (T& v : a) n += fitTextsIn(v);
  return n;
}
template <HasFields T>
int fitTexts(T& rec) {
  int n = 0;
  visitFields(rec, [&](const char*, auto& v) { n += fitTextsIn(v); });
  return n;
}
