/*
 * Declares the document's record structs, each with a visitFields overload that calls a callback
 * with each field's name and a reference to it. The overloads are constrained to one struct each,
 * const or not, so one template serves both reading and writing. The default member values are
 * what a newly built record holds, and the defaulted operator== compares every member.
 */
#pragma once
// The five record kinds of a document, the font and title block values, and
// one field list per kind. The field lists drive the encoding, the decoding
// and the JSON dump, so the order written here is the byte order on disk.
#include <QPoint>
#include <QString>
#include <QVector>
#include <array>

#include "document/encoding.h"

using Flag = qint16;  // -1 true, 0 false
constexpr Flag kTrue = -1;
constexpr Flag kFalse = 0;

// Windows colour value 0x00BBGGRR.
constexpr qint32 rgb(int r, int g, int b) { return qint32(r | (g << 8) | (b << 16)); }

// Nested inside CommentRecord as Font; its own visitFields lets the codec expand its seven fields
// in place.
struct FontSpec {
  QString Name;
  double Size = 0;
  Flag Bold = 0;
  Flag Strikethrough = 0;
  Flag Underline = 0;
  Flag Italic = 0;
  qint32 Color = 0;
  bool operator==(const FontSpec&) const = default;
};

// Stripping const lets a const FontSpec (encoding) and a mutable one (decoding) use this template,
// while the constraint keeps every other type out of overload resolution.
template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, FontSpec>
void visitFields(T& r, F&& f) {
  f("Name", r.Name);
  f("Size", r.Size);
  f("Bold", r.Bold);
  f("Strikethrough", r.Strikethrough);
  f("Underline", r.Underline);
  f("Italic", r.Italic);
  f("Color", r.Color);
}

struct TitleBlock {
  Variant X, Y, Left, Top, Width, Height;
  QString Text;
  bool operator==(const TitleBlock&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, TitleBlock>
void visitFields(T& r, F&& f) {
  f("X", r.X);
  f("Y", r.Y);
  f("Left", r.Left);
  f("Top", r.Top);
  f("Width", r.Width);
  f("Height", r.Height);
  f("Text", r.Text);
}

// Id is a plain qint32 here but a Variant in the other kinds. RecordTable::replay keys records
// through toLong() or a plain cast, so it covers both.
struct PersonRecord {
  qint32 Id = 0;
  qint32 Reserved = 0;
  double X = 0;
  double Y = 0;
  double Size = 1.0;
  quint8 LineWidth = 1;
  QString Surname;
  QString FirstName;
  QString BirthName;
  quint8 Symbol = 1;
  quint8 Crossed = 0;
  Variant Born = Variant::string({});
  Variant Died = Variant::string({});
  // Visited as one field each, then expanded element by element: eight strings followed by eight
  // bytes. Every feature starts shown.
  std::array<QString, 8> Features;
  std::array<quint8, 8> FeatureShown{1, 1, 1, 1, 1, 1, 1, 1};
  quint8 ShowSurname = 1;
  quint8 ShowFirstName = 1;
  quint8 ShowBirthName = 1;
  Variant ForeColor = Variant::longValue(0);
  // rgb(254, 255, 223) packs to 0x00DFFFFE.
  Variant FillColor = Variant::longValue(rgb(254, 255, 223));
  QString Picture;
  quint8 PicturePlacement = 0;
  double PictureScale = 1.0;
  qint32 PictureWidth = 0;
  qint32 PictureHeight = 0;
  quint8 ShowPicture = 1;
  QString Info;
  // RecordTable::replay restores this mark by Id and resets it to 0 for a record that comes back
  // to a slot.
  Variant Dimmed = Variant::integer(0);
  Variant SecondColor = Variant::longValue(rgb(128, 128, 128));
  quint8 DividedHorizontally = 0;
  quint8 DividedVertically = 0;
  Variant Nose = Variant::integer(0);
  Variant NoseAngle = Variant::real(0);
  Variant Pictograms = Variant::string({});
  // Five default Variants; as the last field, a leading-field count takes the whole array or none
  // of it.
  std::array<Variant, 5> Spare;
  bool operator==(const PersonRecord&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, PersonRecord>
void visitFields(T& r, F&& f) {
  f("Id", r.Id);
  f("Reserved", r.Reserved);
  f("X", r.X);
  f("Y", r.Y);
  f("Size", r.Size);
  f("LineWidth", r.LineWidth);
  f("Surname", r.Surname);
  f("FirstName", r.FirstName);
  f("BirthName", r.BirthName);
  f("Symbol", r.Symbol);
  f("Crossed", r.Crossed);
  f("Born", r.Born);
  f("Died", r.Died);
  f("Features", r.Features);
  f("FeatureShown", r.FeatureShown);
  f("ShowSurname", r.ShowSurname);
  f("ShowFirstName", r.ShowFirstName);
  f("ShowBirthName", r.ShowBirthName);
  f("ForeColor", r.ForeColor);
  f("FillColor", r.FillColor);
  f("Picture", r.Picture);
  f("PicturePlacement", r.PicturePlacement);
  f("PictureScale", r.PictureScale);
  f("PictureWidth", r.PictureWidth);
  f("PictureHeight", r.PictureHeight);
  f("ShowPicture", r.ShowPicture);
  f("Info", r.Info);
  f("Dimmed", r.Dimmed);
  f("SecondColor", r.SecondColor);
  f("DividedHorizontally", r.DividedHorizontally);
  f("DividedVertically", r.DividedVertically);
  f("Nose", r.Nose);
  f("NoseAngle", r.NoseAngle);
  f("Pictograms", r.Pictograms);
  // Spare stays last, so encodeLeadingFields with one field fewer leaves out the whole array.
  f("Spare", r.Spare);
}

struct PartnershipRecord {
  Variant Id;
  Variant Person1;
  Variant Person2;
  Variant X1, Y1, X2, Y2;
  // SpatialIndex treats a Kind ending in '1' or '2' as having no bounded extent.
  Variant Kind = Variant::string("N");
  Variant Separation = Variant::integer(0);
  QString SinceDate;
  QString MarriageDate;
  QString SeparationDate;
  QString DivorceDate;
  QString Comment;
  Variant ChildCounts = Variant::string("000#000");
  Variant ForeColor = Variant::longValue(rgb(128, 0, 0));
  quint8 LineWidth = 2;
  Variant AnchorX;
  Variant AnchorY;
  Variant Dimmed = Variant::integer(0);
  Variant Reserved;
  Variant Size1;
  Variant Size2;
  // Bit 1 makes SpatialIndex include the relationship arrow and its comment in the extent.
  quint8 ArrowFlags = 0;
  quint8 ArrowHead1 = 0;
  quint8 ArrowHead2 = 0;
  quint8 ArrowLines = 1;
  Variant ArrowColor = Variant::longValue(rgb(64, 128, 128));
  quint8 ArrowWidth = 2;
  quint8 ArrowSevered = 0;
  quint8 Concealed = 0;
  quint8 SeveredKind = 1;
  std::array<Variant, 6> Spare;
  bool operator==(const PartnershipRecord&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, PartnershipRecord>
void visitFields(T& r, F&& f) {
  f("Id", r.Id);
  f("Person1", r.Person1);
  f("Person2", r.Person2);
  f("X1", r.X1);
  f("Y1", r.Y1);
  f("X2", r.X2);
  f("Y2", r.Y2);
  f("Kind", r.Kind);
  f("Separation", r.Separation);
  f("SinceDate", r.SinceDate);
  f("MarriageDate", r.MarriageDate);
  f("SeparationDate", r.SeparationDate);
  f("DivorceDate", r.DivorceDate);
  f("Comment", r.Comment);
  f("ChildCounts", r.ChildCounts);
  f("ForeColor", r.ForeColor);
  f("LineWidth", r.LineWidth);
  f("AnchorX", r.AnchorX);
  f("AnchorY", r.AnchorY);
  f("Dimmed", r.Dimmed);
  f("Reserved", r.Reserved);
  f("Size1", r.Size1);
  f("Size2", r.Size2);
  f("ArrowFlags", r.ArrowFlags);
  f("ArrowHead1", r.ArrowHead1);
  f("ArrowHead2", r.ArrowHead2);
  f("ArrowLines", r.ArrowLines);
  f("ArrowColor", r.ArrowColor);
  f("ArrowWidth", r.ArrowWidth);
  f("ArrowSevered", r.ArrowSevered);
  f("Concealed", r.Concealed);
  f("SeveredKind", r.SeveredKind);
  f("Spare", r.Spare);
}

struct ParenthoodRecord {
  Variant Id;
  Variant Child;
  Variant Partnership;
  // Two characters, the second a space.
  Variant Kind = Variant::string("L ");
  QString Comment;
  Variant ChildX, ChildY;
  Variant AnchorX, AnchorY;
  Variant Dimmed = Variant::integer(0);
  Variant ChildSize;
  Variant ParentX1, ParentX2;
  Variant ForeColor = Variant::longValue(rgb(0, 0, 128));
  quint8 LineWidth = 2;
  bool operator==(const ParenthoodRecord&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, ParenthoodRecord>
void visitFields(T& r, F&& f) {
  f("Id", r.Id);
  f("Child", r.Child);
  f("Partnership", r.Partnership);
  f("Kind", r.Kind);
  f("Comment", r.Comment);
  f("ChildX", r.ChildX);
  f("ChildY", r.ChildY);
  f("AnchorX", r.AnchorX);
  f("AnchorY", r.AnchorY);
  f("Dimmed", r.Dimmed);
  f("ChildSize", r.ChildSize);
  f("ParentX1", r.ParentX1);
  f("ParentX2", r.ParentX2);
  f("ForeColor", r.ForeColor);
  f("LineWidth", r.LineWidth);
}

struct CommentRecord {
  Variant Id;
  Variant X, Y;
  Variant Width, Height;
  QString Text;
  // Its fields are written between Text and Transparent, in FontSpec's own order.
  FontSpec Font;
  Variant Transparent = Variant::integer(0);
  Variant RightAligned = Variant::integer(0);
  bool operator==(const CommentRecord&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, CommentRecord>
void visitFields(T& r, F&& f) {
  f("Id", r.Id);
  f("X", r.X);
  f("Y", r.Y);
  f("Width", r.Width);
  f("Height", r.Height);
  f("Text", r.Text);
  f("Font", r.Font);
  f("Transparent", r.Transparent);
  f("RightAligned", r.RightAligned);
}

struct LineRecord {
  // Integer points; SpatialIndex gives a line with no points no bounded extent.
  QVector<QPoint> Points;
  quint8 LineWidth = 2;
  Variant ForeColor = Variant::longValue(0);
  qint16 DashStyle = 0;
  bool operator==(const LineRecord&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, LineRecord>
void visitFields(T& r, F&& f) {
  f("Points", r.Points);
  f("LineWidth", r.LineWidth);
  f("ForeColor", r.ForeColor);
  f("DashStyle", r.DashStyle);
}
