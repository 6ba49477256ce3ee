/*
 * Builds the factory layout. Every font starts from one base face and size, then each role
 * overrides size, weight or colour. The eight feature slots get labels and abbreviations in the
 * requested language.
 */
#include "document/layout_settings.h"

namespace {

FontSpec baseFont() {
  FontSpec f;
  f.Name = QStringLiteral("Arial");
  f.Size = 9.25;
  return f;
}

}  // namespace

LayoutSettings LayoutSettings::defaults(Language lang) {
  LayoutSettings l;
  const FontSpec base = baseFont();
  l.FirstNameFont = base;
  l.FirstNameFont.Bold = kTrue;
  l.FirstNameFont.Size = 8;
  l.SurnameFont = base;
  l.SurnameFont.Name = QStringLiteral("Times New Roman");
  l.SurnameFont.Bold = kTrue;
  l.SurnameFont.Size = 12;
  l.DatesFont = base;
  l.AgeFont = base;
  l.AgeFont.Size = 24;
  l.BirthNameFont = base;
  l.PartnershipFont = base;
  l.PartnershipFont.Color = rgb(128, 0, 0);
  l.ParenthoodFont = base;
  l.ParenthoodFont.Color = rgb(0, 0, 128);
  l.TitleFont = base;
  l.TitleFont.Size = 14;

  const bool en = lang == Language::English;
  // Slots 1 and 2 are italic dark-blue job labels, and slot 3 is a green birthplace label. Slots 4
  // to 8 are numbered: index 4 gives n = 5, with abbreviation "F5" in English and "B5" otherwise.
  for (int i = 0; i < 8; ++i) {
    FeatureSlot& s = l.Features[std::size_t(i)];
    const int n = i + 1;
    s.Font = base;
    switch (n) {
      case 1:
      case 2:
        s.Font.Italic = kTrue;
        s.Font.Color = rgb(0, 0, 128);
        if (en) {
          s.Label = n == 1 ? QStringLiteral("First Job") : QStringLiteral("Second Job");
          s.Abbreviation = QStringLiteral("Job %1").arg(n);
        } else {
          s.Label = n == 1 ? QStringLiteral("Erster Beruf") : QStringLiteral("Zweiter Beruf");
          s.Abbreviation = QStringLiteral("Ber.%1").arg(n);
        }
        break;
      case 3:
        s.Font.Color = rgb(0, 128, 0);
        s.Label = en ? QStringLiteral("Place of Birth") : QStringLiteral("Geburtsort");
        s.Abbreviation = en ? QStringLiteral("*Birth") : QStringLiteral("*Ort");
        break;
      default:
        s.Label = (en ? QStringLiteral("Feature ") : QStringLiteral("Besonderheit ")) +
                  QString::number(n);
        s.Abbreviation = (en ? QStringLiteral("F") : QStringLiteral("B")) + QString::number(n);
        break;
    }
  }
  // The English layout has no birth-name prefix.
  l.BirthNamePrefix = en ? QString() : QStringLiteral("geb.");
  return l;
}
