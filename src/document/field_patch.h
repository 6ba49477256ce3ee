#pragma once
// Field-wise differences between two records of a kind, for the undo journal:
// a mask of the fields that differ and those fields' values packed into a
// byte array (QDataStream, lossless for every text and number). A move keeps
// two doubles per side instead of two whole records.
#include <QDataStream>
#include <QIODevice>
#include <bit>
#include <cstring>
#include <string_view>

#include "document/record_codec.h"

namespace patch {

inline void put(QDataStream& s, quint8 v) { s << v; }
inline void put(QDataStream& s, qint16 v) { s << v; }
inline void put(QDataStream& s, qint32 v) { s << v; }
inline void put(QDataStream& s, double v) { s << std::bit_cast<quint64>(v); }
inline void put(QDataStream& s, const QString& v) { s << v; }
inline void put(QDataStream& s, const Variant& v) { s << v; }
inline void put(QDataStream& s, const QVector<QPoint>& v) { s << v; }
template <HasFields T>
void put(QDataStream& s, const T& r);
template <class T, std::size_t N>
void put(QDataStream& s, const std::array<T, N>& a) {
  for (const T& v : a) put(s, v);
}
template <HasFields T>
void put(QDataStream& s, const T& r) {
  visitFields(r, [&](const char*, const auto& v) { put(s, v); });
}

inline void get(QDataStream& s, quint8& v) { s >> v; }
inline void get(QDataStream& s, qint16& v) { s >> v; }
inline void get(QDataStream& s, qint32& v) { s >> v; }
inline void get(QDataStream& s, double& v) {
  quint64 bits = 0;
  s >> bits;
  v = std::bit_cast<double>(bits);
}
inline void get(QDataStream& s, QString& v) { s >> v; }
inline void get(QDataStream& s, Variant& v) { s >> v; }
inline void get(QDataStream& s, QVector<QPoint>& v) { s >> v; }
template <HasFields T>
void get(QDataStream& s, T& r);
template <class T, std::size_t N>
void get(QDataStream& s, std::array<T, N>& a) {
  for (T& v : a) get(s, v);
}
template <HasFields T>
void get(QDataStream& s, T& r) {
  visitFields(r, [&](const char*, auto& v) { get(s, v); });
}

// Equality as the file sees it: doubles by their bits, so -0 and NaN payloads
// count as changes and an unchanged NaN does not.
inline bool same(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }
template <class T>
bool same(const T& a, const T& b) {
  if constexpr (HasFields<T>) {
    bool eq = true;
    const char* base = reinterpret_cast<const char*>(&a);
    visitFields(a, [&](const char*, const auto& v) {
      using V = std::remove_cvref_t<decltype(v)>;
      const auto offset = reinterpret_cast<const char*>(&v) - base;
      eq = eq && same(v, *reinterpret_cast<const V*>(reinterpret_cast<const char*>(&b) + offset));
    });
    return eq;
  } else if constexpr (requires { std::tuple_size<T>::value; }) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  } else {
    return a == b;
  }
}

template <HasFields R>
int fieldIndex(std::string_view name) {
  int i = 0, found = -1;
  R r{};
  visitFields(r, [&](const char* n, auto&) {
    if (found < 0 && name == n) found = i;
    ++i;
  });
  return found;
}

template <HasFields R>
int fieldCount() {
  int n = 0;
  R r{};
  visitFields(r, [&](const char*, auto&) { ++n; });
  return n;
}

// The filter's marks are a view, not an edit: the journal never holds them.
template <HasFields R>
quint64 viewFields() {
  static const int dimmed = fieldIndex<R>("Dimmed");
  return dimmed < 0 ? 0 : quint64(1) << dimmed;
}

template <HasFields R>
quint64 allFields() {
  static const quint64 all = ((quint64(1) << fieldCount<R>()) - 1) & ~viewFields<R>();
  return all;
}

// The fields (other than the filter marks) in which a and b differ.
template <HasFields R>
quint64 differingFields(const R& a, const R& b) {
  static_assert(sizeof(R) > 0);
  quint64 mask = 0;
  int i = 0;
  const char* base = reinterpret_cast<const char*>(&a);
  visitFields(a, [&](const char*, const auto& v) {
    using V = std::remove_cvref_t<decltype(v)>;
    const auto offset = reinterpret_cast<const char*>(&v) - base;
    if (!same(v, *reinterpret_cast<const V*>(reinterpret_cast<const char*>(&b) + offset)))
      mask |= quint64(1) << i;
    ++i;
  });
  return mask & ~viewFields<R>();
}

template <HasFields R>
QByteArray pack(const R& r, quint64 mask) {
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  int i = 0;
  visitFields(r, [&](const char*, const auto& v) {
    if (mask & (quint64(1) << i)) put(s, v);
    ++i;
  });
  out.squeeze();
  return out;
}

template <HasFields R>
void unpack(R& r, quint64 mask, const QByteArray& bytes) {
  QDataStream s(bytes);
  int i = 0;
  visitFields(r, [&](const char*, auto& v) {
    if (mask & (quint64(1) << i)) get(s, v);
    ++i;
  });
}

}  // namespace patch
