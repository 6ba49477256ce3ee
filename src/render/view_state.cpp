/*
 * Turns the zoom setting, the window's twip size and the symbol scale into the ViewState the
 * canvas uses. A zoom setting is either one of four German keywords, which zoomFor resolves
 * against paper and window size, or a factor the dialog shows times 120 as a percentage;
 * parseZoomInput and zoomSettingText convert between dialog text and setting. AnsichtSkalieren
 * derives the visible document rectangle, both scroll-bar ranges and finally the pixel transform,
 * which depends on the ScaleLeft and ScaleTop set before it.
 */
#include "render/view_state.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "document/genogram.h"

namespace {

int roundEven(double v) { return int(roundHalfEven(v)); }

// A SymbolScale that reads as zero or less falls back to 1.8, the default PrinterScale also
// carries.
double symbolScaleOf(const Genogram& g) {
  const double s = g.SymbolScale.toDouble();
  return s > 0 ? s : 1.8;
}

// The macro only marks the strings for translation; the stored values stay German and
// zoomKeywordText translates them when shown.
const char* const kKeywords[] = {QT_TRANSLATE_NOOP("ZoomList", "Seitenbreite"),
                                 QT_TRANSLATE_NOOP("ZoomList", "Ganze Seite"),
                                 QT_TRANSLATE_NOOP("ZoomList", "Drei Seiten"),
                                 QT_TRANSLATE_NOOP("ZoomList", "Sechs Seiten")};

}  // namespace

QStringList zoomKeywords() {
  QStringList out;
  for (const char* k : kKeywords) out << QString::fromUtf8(k);
  return out;
}

QString zoomKeywordText(const QString& keyword) {
  return QCoreApplication::translate("ZoomList", keyword.toUtf8().constData());
}

QStringList zoomChoices() {
  QStringList out = {QStringLiteral("25%"),  QStringLiteral("50%"),  QStringLiteral("75%"),
                     QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%"),
                     QStringLiteral("200%")};
  for (const QString& k : zoomKeywords()) out << zoomKeywordText(k);
  return out;
}

QString zoomSettingText(const Variant& zoomSetting) {
  if (zoomSetting.isString() && zoomKeywords().contains(zoomSetting.toString()))
    return zoomKeywordText(zoomSetting.toString());
  // Rounding to six decimals removes float noise: the default zoom 1/1.2 gives 120 × 0.8333… ≈ 100
  // and reads "100%".
  const double p = std::round(120 * zoomSetting.toDouble() * 1e6) / 1e6;
  return QString::number(p, 'g', 12) + QLatin1Char('%');
}

bool parseZoomInput(const QString& textIn, Variant* setting, bool* empty) {
  QString text = textIn.trimmed();
  const int percent = int(text.indexOf('%'));
  if (percent >= 0) text = text.left(percent).trimmed();
  if (empty) *empty = text.isEmpty();
  if (text.isEmpty()) return false;
  for (const QString& k : zoomKeywords()) {
    // Both the translated and the German form are accepted, and the setting always keeps the
    // German one.
    if (text == zoomKeywordText(k) || text == k) {
      *setting = Variant::string(k);
      return true;
    }
  }
  bool ok = false;
  double p = text.toDouble(&ok);
  // A decimal comma is retried as a point, so "87,5" reads as 87.5.
  if (!ok) p = QString(text).replace(',', '.').toDouble(&ok);
  // Written so that "nan", which reads as a number, is refused as well.
  if (!ok || !(p >= 5 && p <= 200)) return false;
  *setting = Variant::real(p / 120);
  return true;
}

double zoomFor(const Variant& zoomSetting, const ViewState& v, const WindowMetrics& w) {
  // Keyword zooms fit the paper into the outer window size less fixed twip allowances: a
  // 12000-twip window and 11909-twip paper give (12000 − 705) / 11909 ≈ 0.948 for page width.
  const double wa = w.OuterWidth - 705;
  const double ha = w.OuterHeight - 1875;
  const QString key = zoomSetting.isString() ? zoomSetting.toString() : QString();
  double z;
  if (key == QLatin1String("Seitenbreite"))
    z = wa / v.PaperWidth;
  else if (key == QLatin1String("Ganze Seite"))
    z = std::min(wa / v.PaperWidth, ha / v.PaperHeight);
  else if (key == QLatin1String("Drei Seiten"))
    z = std::min(wa / (3 * v.PaperWidth), ha / v.PaperHeight);
  else if (key == QLatin1String("Sechs Seiten"))
    z = std::min(wa / (3 * v.PaperWidth), ha / (2 * v.PaperHeight));
  else
    z = zoomSetting.toDouble();
  // Written with ! so that NaN, like any value below 0.05 or a negative one from a very small
  // window, becomes 0.05.
  if (!(z >= 0.05)) z = 0.05;
  return z;
}

void AnsichtSkalieren(const Genogram& g, ViewState& v, const WindowMetrics& w) {
  // ScrollGuard is cleared while the view is recomputed and set back to its saved value
  // afterwards.
  const bool guard = v.ScrollGuard;
  v.ScrollGuard = false;
  if (!v.PrinterInstalled) {
    v.PaperWidth = 11909;
    v.PaperHeight = 16834;
  }
  const double z = zoomFor(g.ZoomSetting, v, w);
  const double s = symbolScaleOf(g);
  const double tpp = w.TwipsPerPixel;
  const double wo = w.OuterWidth, ho = w.OuterHeight;
  v.Zoom = z;
  // ScaleWidth is the document width that fits the outer window at z × s twips per unit;
  // ScaleHeight follows the drawing area's pixel aspect, sizes under 1 pixel taken as 1.
  v.ScaleWidth = wo / (z * s);
  v.ScaleHeight = v.ScaleWidth * std::max(1, w.AreaHeightPx) / std::max(1, w.AreaWidthPx);

  ScrollBarRange& h = v.HScroll;
  // The horizontal bar runs reversed: Max mirrors Min around -8.5, so it is shown only when Min
  // exceeds -8.5, and Value 0 centres document x = 0.
  h.Min = roundEven((3 * v.PaperWidth * z - wo + 705) / (2 * tpp) - 128 / tpp);
  h.Max = roundEven(-h.Min - 17);
  // With 15 twips per pixel and a 12000-twip window, LargeChange is 753 and SmallChange 753 / 15 ≈
  // 50.
  h.LargeChange = std::max(1, roundEven((wo - 705) / tpp));
  h.SmallChange = std::max(1, roundEven(h.LargeChange / tpp));
  h.Visible = h.Max < h.Min;
  if (h.Visible) {
    h.Value = std::clamp(h.Value, h.Max, h.Min);
    v.ScaleLeft = -tpp * h.Value / (z * s) - v.ScaleWidth / 2;
  } else {
    // With the bar hidden, the view is centred on document x = 128.
    v.ScaleLeft = 128 - v.ScaleWidth / 2;
  }

  ScrollBarRange& vs = v.VScroll;
  vs.Min = -47;
  vs.Max = roundEven((2 * v.PaperHeight * z - ho + 1178) / tpp);
  vs.LargeChange = std::max(1, roundEven((ho - 1620) / tpp));
  vs.SmallChange = std::max(1, roundEven(vs.LargeChange / tpp));
  // The vertical bar runs the normal way from a fixed Min, and its value is converted back to
  // document units as the horizontal one is.
  vs.Visible = vs.Min < vs.Max;
  if (vs.Visible) {
    vs.Value = std::clamp(vs.Value, vs.Min, vs.Max);
    v.ScaleTop = tpp * vs.Value / (z * s);
  } else {
    v.ScaleTop = -360 - 420 / (z * s);
  }

  // Equals z × s, since ScaleWidth was wo / (z × s).
  v.ViewFactor = wo / v.ScaleWidth;
  v.TitleTop = 400 / s;
  if (v.PrinterInstalled) {
    v.PrinterLeft = -(v.PaperWidth / 2) / s;
    v.PrinterScale = s;
  }
  v.ScrollGuard = guard;
  // Computed last from the final ScaleLeft and ScaleTop, so toPixelX(ScaleLeft) is 0.
  v.PixelsPerUnit = std::max(1, w.AreaWidthPx) / v.ScaleWidth;
  v.PixelOffsetX = -v.ScaleLeft * v.PixelsPerUnit;
  v.PixelOffsetY = -v.ScaleTop * v.PixelsPerUnit;
}

void centreScrollValues(ViewState& v) {
  // Since AnsichtSkalieren sets Max to -Min - 17, this midpoint is -8.5 before rounding, whatever
  // the window.
  v.HScroll.Value = roundEven((v.HScroll.Max + v.HScroll.Min) / 2.0);
  v.VScroll.Value = v.VScroll.Min;
}

// Paper size divided by the symbol scale, with the middle column's left edge at -Pw / 2 so the
// column is centred on x = 0.
SheetGeometry sheetGeometry(const ViewState& v, double symbolScale) {
  const double s = symbolScale > 0 ? symbolScale : 1.8;
  SheetGeometry sg;
  sg.Pw = v.PaperWidth / s;
  sg.Ph = v.PaperHeight / s;
  sg.L = -sg.Pw / 2;
  return sg;
}
