#pragma once
// The view of the main window: zoom, the rectangle of document space shown,
// scroll-bar ranges, paper size and the pixel transform. AnsichtSkalieren
// computes all of it from the window's size, the zoom setting and the symbol
// scale; the canvas applies the ranges to its scroll bars.
#include <QPointF>
#include <QString>
#include <QStringList>

#include "document/encoding.h"

class Genogram;

struct ScrollBarRange {
  int Min = 0, Max = 0, LargeChange = 1, SmallChange = 1;
  int Value = 0;
  bool Visible = false;
};

struct ViewState {
  // Window twips per document unit; equals the effective zoom × SymbolScale.
  double ViewFactor = 1.5;
  double Zoom = 1.0 / 1.2;
  double PaperWidth = 11909, PaperHeight = 16834;
  bool PrinterInstalled = false;
  double TitleTop = 400 / 1.8;
  double PrinterScale = 1.8;
  double PrinterLeft = 0;  // left coordinate of the printer page
  bool ScrollGuard = true;

  // The rectangle of document space the drawing area shows.
  double ScaleLeft = -4000, ScaleTop = 0, ScaleWidth = 8000, ScaleHeight = 6000;
  // Pixel of document point (0, 0) and pixels per document unit.
  double PixelOffsetX = 0, PixelOffsetY = 0, PixelsPerUnit = 1;

  ScrollBarRange HScroll, VScroll;
};

// The window in twips (outer size, which the zoom rules are written for) and
// the drawing area in pixels.
struct WindowMetrics {
  double OuterWidth = 12000, OuterHeight = 9000;  // twips
  int AreaWidthPx = 800, AreaHeightPx = 600;
  double TwipsPerPixel = 15;
};

// The effective zoom of a zoom setting for this window and paper, at least 0.05.
double zoomFor(const Variant& zoomSetting, const ViewState& v, const WindowMetrics& w);

// Recomputes the view. The scroll values in v.HScroll.Value / v.VScroll.Value
// are taken as the bars stand and clamped into their new ranges.
void AnsichtSkalieren(const Genogram& g, ViewState& v, const WindowMetrics& w);

// Horizontal value that centres the drawing, and the top of the vertical bar.
void centreScrollValues(ViewState& v);

// The four zoom keywords, stored in German whatever the interface language.
QStringList zoomKeywords();
// The zoom keyword in the interface language.
QString zoomKeywordText(const QString& keyword);
// The zoom dialog's list: percentages and the keywords in the interface language.
QStringList zoomChoices();
// What the zoom dialog shows for a setting: the keyword, or 120 × zoom and "%".
QString zoomSettingText(const Variant& zoomSetting);
// Reads the zoom dialog's text: a keyword of the interface language or a
// number 5 to 200 (optionally followed by "%"). Returns true and the new
// setting when acceptable; `empty` tells that the text was empty (no change).
bool parseZoomInput(const QString& text, Variant* setting, bool* empty = nullptr);

// Document units to drawing-area pixels and back.
inline double toPixelX(const ViewState& v, double x) { return v.PixelsPerUnit * x + v.PixelOffsetX; }
inline double toPixelY(const ViewState& v, double y) { return v.PixelsPerUnit * y + v.PixelOffsetY; }
inline double fromPixelX(const ViewState& v, double px) { return (px - v.PixelOffsetX) / v.PixelsPerUnit; }
inline double fromPixelY(const ViewState& v, double py) { return (py - v.PixelOffsetY) / v.PixelsPerUnit; }

// Where a metafile target puts a document point: window twips measured from
// the left edge of the band -ScaleWidth/2 .. ScaleWidth/2 and from y = 0.
inline QPointF metafileTwips(const ViewState& v, double x, double y) {
  return QPointF(v.ViewFactor * (x + v.ScaleWidth / 2), v.ViewFactor * y);
}

// The sheet size in document units and the left edge of the middle column.
struct SheetGeometry {
  double Pw, Ph, L;
};
SheetGeometry sheetGeometry(const ViewState& v, double symbolScale);
