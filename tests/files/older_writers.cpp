/*
 * Builds document bytes in the layouts of older versions, v being the version times 100 (204 for
 * 2.04). writeOlderDocument writes the header, the record counts, the title blocks and, from 2.00,
 * the layout. Then it writes each person, partnership and parenthood through the helpers here, and
 * finally comments and lines where the version has them. From 2.00, persons and parenthoods reuse
 * the current record encoder, and older versions get their fields one by one. Single dates are
 * chosen from the newer pairs of dates.
 */
#include "older_writers.h"

#include "document/record_codec.h"

namespace {

void person(RecordWriter& w, const PersonRecord& p, int v) {
  if (v >= 200) {
    // Versions from 2.04 take the first 31 person fields and 2.00 to 2.03 the first 28.
    encodeLeadingFields(w, p, v >= 204 ? 31 : 28);
    return;
  }
  w.variant(Variant::longValue(p.Id));
  w.string(p.Surname);
  w.string(p.FirstName);
  w.string(p.BirthName);
  w.string(p.Features[0]);
  w.variant(p.Born);
  w.variant(p.Died);
  // Symbol 2 is written as "w" and every other symbol as "m".
  w.string(p.Symbol == 2 ? QStringLiteral("w") : QStringLiteral("m"));
  // Before 1.05 there are three further features (1 to 3), from then on six (1 to 6).
  const int further = v < 105 ? 3 : 6;
  for (int i = 1; i <= further; ++i) w.string(p.Features[std::size_t(i)]);
  w.variant(Variant::real(p.X));
  w.variant(Variant::real(p.Y));
  w.variant(p.Dimmed);
  // Version 1.0x wrote no size for persons drawn at the standard size.
  w.variant(v < 105 && p.Size == 1.0 ? Variant() : Variant::real(p.Size));
  w.string(p.Info);
  w.string(QString());
}

void partnership(RecordWriter& w, const PartnershipRecord& b, int v) {
  for (const Variant* f : {&b.Id, &b.Person1, &b.Person2, &b.X1, &b.Y1, &b.X2, &b.Y2, &b.Kind})
    w.variant(*f);
  // A kind starting with 'E' gives the marriage date, and any other kind gives the since date.
  const QString date = b.Kind.toString().startsWith('E') ? b.MarriageDate : b.SinceDate;
  w.string(date);
  w.variant(b.Separation);
  // Separation 2 writes the divorce date, and any other value writes the separation date.
  w.string(b.Separation.toLong() == 2 ? b.DivorceDate : b.SeparationDate);
  w.string(b.Comment);
  // Only the first three characters of ChildCounts are kept as a number: "002#000" gives 2.
  w.variant(Variant::integer(qint16(b.ChildCounts.toString().left(3).toInt())));
  // Before 2.00 the anchor and size fields follow directly. From 2.00 the colour and line width
  // come first and the arrow fields after.
  if (v < 200) {
    for (const Variant* f : {&b.AnchorX, &b.AnchorY, &b.Dimmed, &b.Reserved, &b.Size1, &b.Size2})
      w.variant(*f);
    return;
  }
  w.variant(b.ForeColor);
  w.byte(b.LineWidth);
  for (const Variant* f : {&b.AnchorX, &b.AnchorY, &b.Dimmed, &b.Reserved, &b.Size1, &b.Size2})
    w.variant(*f);
  w.byte(b.ArrowFlags);
  w.byte(b.ArrowHead1);
  w.byte(b.ArrowHead2);
  w.byte(b.ArrowLines);
  w.variant(b.ArrowColor);
  w.byte(b.ArrowWidth);
  w.byte(b.ArrowSevered);
  w.byte(b.Concealed);
  w.byte(b.SeveredKind);
}

void parenthood(RecordWriter& w, const ParenthoodRecord& e, int v) {
  if (v >= 200) {
    encodeValue(w, e);
    return;
  }
  w.variant(e.Id);
  w.variant(e.Child);
  w.variant(e.Partnership);
  // The kind is cut to its first letter.
  w.variant(Variant::string(e.Kind.toString().left(1)));
  w.string(e.Comment);
  for (const Variant* f : {&e.ChildX, &e.ChildY, &e.AnchorX, &e.AnchorY, &e.Dimmed, &e.ChildSize,
                           &e.ParentX1, &e.ParentX2})
    w.variant(*f);
}

}  // namespace

QByteArray writeOlderDocument(const DocumentData& d, int v) {
  QByteArray out;
  RecordWriter w(&out);
  if (v == 101) {
    w.fixedChars(QString::fromLatin1(kHeader101), 30);
  } else {
    w.variant(Variant::string(QString::fromLatin1(kFormatTag)));
    // The minor part is padded to two digits, so 204 gives "Version 2.04" and 110 gives "Version
    // 1.10".
    w.variant(Variant::string(QStringLiteral("Version %1.%2").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'))));
  }
  const RecordStore& s = d.store;
  w.integer(qint16(s.persons.count()));
  w.integer(qint16(s.partnerships.count()));
  w.integer(qint16(s.parenthoods.count()));
  // Comments are counted only after 2.02 and lines only after 2.03, and the same limits decide
  // which of them are written at the end.
  if (v > 202) w.integer(qint16(s.comments.count()));
  if (v > 203) w.integer(qint16(s.lines.count()));
  encodeValue(w, d.Title);
  encodeValue(w, d.Subtitle);
  if (v >= 200) {
    encodeValue(w, d.DateItem);
    encodeValue(w, d.Author);
    if (v >= 204) {
      encodeValue(w, d.layout);
    } else {
      encodeLeadingFields(w, d.layout, kOlderLayoutFieldCount);
    }
  }
  // The central person exists from 1.02, and the zoom and symbol scale from 1.03.
  if (v >= 102) w.integer(d.CentralPerson);
  if (v > 102) {
    w.variant(d.ZoomSetting);
    w.variant(d.SymbolScale);
  }
  // From 1.06 to 1.99 the title font name takes 30 characters and its size is scaled by 8/14, so
  // 14 becomes 8; five filler characters follow.
  if (v > 105 && v < 200) {
    w.fixedChars(d.layout.TitleFont.Name, 30);
    w.integer(qint16(d.layout.TitleFont.Size * 8 / 14));
    w.fixedChars(QStringLiteral("xxxxx"), 5);
  }
  for (const auto& p : s.persons) person(w, p, v);
  for (const auto& b : s.partnerships) partnership(w, b, v);
  for (const auto& e : s.parenthoods) parenthood(w, e, v);
  if (v > 202)
    for (const auto& c : s.comments) encodeValue(w, c);
  if (v > 203)
    for (const auto& l : s.lines) encodeValue(w, l);
  return out;
}
