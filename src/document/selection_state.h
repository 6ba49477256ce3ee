#pragma once
// What is focused on the canvas, the overlay markers that show it and the
// enabled state of the commands that depend on it. Plain data: the editing
// operations and the gestures change it, the main window shows it.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <cmath>

#include "document/records.h"

// Modifier bits as the gestures receive them.
enum ModifierBit : int { kShiftBit = 1, kCtrlBit = 2, kAltBit = 4 };
// Mouse buttons as the gestures receive them (several may be combined in a move).
enum MouseButtonBit : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

struct SelectionState {
  QString FocusKind = QStringLiteral("Kein");
  qint16 FocusNumber = 0;
  QPointF PressPoint;
  qint16 PressShift = 0;
  QPointF GrabOffset;
  bool ContextMenuPending = false;

  bool is(const char* kind) const { return FocusKind == QLatin1String(kind); }
};

// A square or circle over a person, a box over a comment, or the selection
// rectangle (no fill, black border).
struct MarkerShape {
  bool visible = false;
  QRectF rect;
  bool circle = false;
  bool filled = true;
  bool dotted = false;
  bool operator==(const MarkerShape&) const = default;
};

// The 150 × 150 disc whose top-left corner lies 60 units left of and above
// the point it marks.
struct MarkerDot {
  bool visible = false;
  QPointF point;
  qint32 color = rgb(0, 0, 255);
  QRectF box() const { return QRectF(point.x() - 60, point.y() - 60, 150, 150); }
  bool operator==(const MarkerDot&) const = default;
};

struct MarkerLine {
  bool visible = false;
  QPointF a, b;
  qint32 color = rgb(255, 0, 0);
  bool dashed = false;
  bool operator==(const MarkerLine&) const = default;
};

// Drawn above the scene, never into it; the scene redraw leaves them alone.
struct OverlayMarkers {
  MarkerShape PersonSymbol;
  MarkerDot KnotenSymbol;
  MarkerLine Linie, Linie2, Linie3;
  // The free line being drawn, as black dotted strokes.
  QVector<QPointF> rubberStrokes;
};

// Menu items of "&Bearbeiten" and toolbar buttons that follow the focus.
struct CommandStates {
  bool MBAlsZentralFigurMarkieren = false;
  bool MBPersonBearbeiten = false;
  bool MBPersonLoeschen = false;
  bool MBInDenVordergrund = false;
  bool MBInDenHintergrund = false;
  bool Zentralfigur = false;
  bool ZentralfigurPressed = false;
  bool Zeig = false;
  bool ZeigPressed = false;
  bool Vordergrund = false;
  bool Hintergrund = false;
  bool Dicke = false;
  // The five top menus and the toolbar; MenüEnDis inverts it.
  bool menusAndToolbarEnabled = true;
  bool operator==(const CommandStates&) const = default;
};

enum class CanvasCursor { Default, Move, IBeam, Draw, Busy };

// Which item the context menu makes its default.
enum class ContextMenuKind { Edit, Copy, Insert };

// Grid rounding of a reference point: full grid, a half-way value going up.
inline double fullGrid(double v, double g) { return g * std::floor((v + g / 2) / g); }
inline double halfGrid(double v, double g) { return (g / 2) * std::floor((v + g / 4) / (g / 2)); }
