/*
 * Declares the document-wide drawing settings as plain value types with member-wise equality.
 * Overloads of visitFields hand a callback each field's name and a reference to it, in declaration
 * order. The requires clause lets one template body serve const and mutable records, so reading
 * and writing see the same field list. Member initializers give the non-font defaults;
 * LayoutSettings::defaults adds fonts, feature texts and the birth-name prefix.
 */
#pragma once
// Every document-wide drawing choice and the defaults for new objects. One
// record is in force; it travels inside documents and in kins.cfg.
#include <array>

#include "document/records.h"
#include "strings/language.h"

// One feature line: its long label, short form and font.
struct FeatureSlot {
  QString Label;
  QString Abbreviation;
  FontSpec Font;
  bool operator==(const FeatureSlot&) const = default;
};

template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, FeatureSlot>
void visitFields(T& r, F&& f) {
  f("Label", r.Label);
  f("Abbreviation", r.Abbreviation);
  f("Font", r.Font);
}

// A value-initialized record has default-constructed fonts and empty feature texts; defaults() is
// what fills them.
struct LayoutSettings {
  qint16 Reserved = -1;
  Flag SnapToGrid = kTrue;
  Flag PartnerLineBelow = kTrue;
  double GridSize = 150;
  quint8 DefaultPicturePlacement = 0;
  Flag PictureToSymbolSize = kFalse;
  quint8 FirstNamePosition = 2;
  quint8 SurnamePosition = 0;
  quint8 DatesPosition = 2;
  quint8 AgePosition = 1;
  quint8 BirthNamePosition = 1;
  FontSpec FirstNameFont;
  FontSpec SurnameFont;
  FontSpec DatesFont;
  FontSpec AgeFont;
  FontSpec BirthNameFont;
  FontSpec PartnershipFont;
  FontSpec ParenthoodFont;
  std::array<FeatureSlot, 8> Features;
  Flag CrossDeceased = kTrue;
  Flag YearsOnly = kTrue;
  Flag PartnerYearsOnly = kTrue;
  Flag RectanglesOnly = kFalse;
  Flag FeaturesJustified = kTrue;
  QString BirthNamePrefix;
  FontSpec TitleFont;
  Variant DefaultPartnerLineColor = Variant::longValue(rgb(128, 0, 0));
  Variant DefaultPersonForeColor = Variant::longValue(0);
  Variant DefaultPersonFillColor = Variant::longValue(rgb(254, 255, 223));
  quint8 DefaultPersonLineWidth = 1;
  quint8 DefaultPartnerLineWidth = 2;
  Variant DefaultChildLineColor = Variant::longValue(rgb(0, 0, 128));
  quint8 DefaultChildLineWidth = 2;
  quint8 Orientation = 2;
  quint8 ShowSurnames = 1;
  quint8 ShowFirstNames = 1;
  quint8 ShowBirthNames = 1;
  quint8 ShowDates = 1;
  std::array<quint8, 9> ShowFeature{1, 1, 1, 1, 1, 1, 1, 1, 1};
  quint8 ShowPartnershipDates = 1;
  quint8 ShowPartnershipComments = 1;
  quint8 CommentDisplay = 3;
  quint8 PictureMode = 0;
  Flag ShowHint = kFalse;
  Variant DefaultArrowColor = Variant::longValue(rgb(64, 128, 128));
  quint8 DefaultArrowWidth = 2;
  quint8 ArrowMode = 2;
  // Fields below are missing from the older 47-field record.
  Variant DefaultSecondColor = Variant::longValue(rgb(128, 128, 128));
  Variant DefaultLineColor = Variant::longValue(0);
  quint8 DefaultLineWidth = 2;
  qint16 DefaultLineDashStyle = 2;
  // Compares every field, Reserved included.
  bool operator==(const LayoutSettings&) const = default;

  // The factory defaults, with the feature texts and birth-name prefix of
  // the given interface language.
  static LayoutSettings defaults(Language lang);
};

// Equals the number of fields visitFields lists before DefaultSecondColor: Reserved through
// ArrowMode are 47.
constexpr int kOlderLayoutFieldCount = 47;

// This list fixes the field order. New fields belong at the end, so the first
// kOlderLayoutFieldCount entries stay exactly the older record's fields. A field missing from this
// list is never visited.
template <class T, class F>
  requires std::is_same_v<std::remove_const_t<T>, LayoutSettings>
void visitFields(T& r, F&& f) {
  f("Reserved", r.Reserved);
  f("SnapToGrid", r.SnapToGrid);
  f("PartnerLineBelow", r.PartnerLineBelow);
  f("GridSize", r.GridSize);
  f("DefaultPicturePlacement", r.DefaultPicturePlacement);
  f("PictureToSymbolSize", r.PictureToSymbolSize);
  f("FirstNamePosition", r.FirstNamePosition);
  f("SurnamePosition", r.SurnamePosition);
  f("DatesPosition", r.DatesPosition);
  f("AgePosition", r.AgePosition);
  f("BirthNamePosition", r.BirthNamePosition);
  f("FirstNameFont", r.FirstNameFont);
  f("SurnameFont", r.SurnameFont);
  f("DatesFont", r.DatesFont);
  f("AgeFont", r.AgeFont);
  f("BirthNameFont", r.BirthNameFont);
  f("PartnershipFont", r.PartnershipFont);
  f("ParenthoodFont", r.ParenthoodFont);
  f("Features", r.Features);
  f("CrossDeceased", r.CrossDeceased);
  f("YearsOnly", r.YearsOnly);
  f("PartnerYearsOnly", r.PartnerYearsOnly);
  f("RectanglesOnly", r.RectanglesOnly);
  f("FeaturesJustified", r.FeaturesJustified);
  f("BirthNamePrefix", r.BirthNamePrefix);
  f("TitleFont", r.TitleFont);
  f("DefaultPartnerLineColor", r.DefaultPartnerLineColor);
  f("DefaultPersonForeColor", r.DefaultPersonForeColor);
  f("DefaultPersonFillColor", r.DefaultPersonFillColor);
  f("DefaultPersonLineWidth", r.DefaultPersonLineWidth);
  f("DefaultPartnerLineWidth", r.DefaultPartnerLineWidth);
  f("DefaultChildLineColor", r.DefaultChildLineColor);
  f("DefaultChildLineWidth", r.DefaultChildLineWidth);
  f("Orientation", r.Orientation);
  f("ShowSurnames", r.ShowSurnames);
  f("ShowFirstNames", r.ShowFirstNames);
  f("ShowBirthNames", r.ShowBirthNames);
  f("ShowDates", r.ShowDates);
  f("ShowFeature", r.ShowFeature);
  f("ShowPartnershipDates", r.ShowPartnershipDates);
  f("ShowPartnershipComments", r.ShowPartnershipComments);
  f("CommentDisplay", r.CommentDisplay);
  f("PictureMode", r.PictureMode);
  f("ShowHint", r.ShowHint);
  f("DefaultArrowColor", r.DefaultArrowColor);
  f("DefaultArrowWidth", r.DefaultArrowWidth);
  f("ArrowMode", r.ArrowMode);
  f("DefaultSecondColor", r.DefaultSecondColor);
  f("DefaultLineColor", r.DefaultLineColor);
  f("DefaultLineWidth", r.DefaultLineWidth);
  f("DefaultLineDashStyle", r.DefaultLineDashStyle);
}
