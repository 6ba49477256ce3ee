#pragma once
// The mouse on the canvas: press, move and release in document units with
// modifier bits, and the double-click. Presses focus what lies under the
// pointer; drags move, copy, connect, rotate and select; releases commit
// through the editing operations. Needs no window: tests drive it directly.
#include <QPointF>
#include <optional>

#include "document/editing.h"

class CanvasGestures {
 public:
  explicit CanvasGestures(Editing& e);

  // button: kLeftButton, kRightButton or kMiddleButton; buttons in a move
  // may be combined; shift: kShiftBit | kCtrlBit | kAltBit.
  void Form_MouseDown(int button, int shift, double x, double y);
  void Form_MouseMove(int buttons, int shift, double x, double y);
  void Form_MouseUp(int button, int shift, double x, double y);
  void Form_DblClick();

  // Moves everything inside the selection by (x, y) − PressPoint.
  void AuswahlVerschieben(double x, double y, bool raster);
  // Drops the children anchor of the focused partnership.
  void KnotenVerschieben(std::optional<double> x, double y, int shift);
  // The partnership of a and b as stored, or a new one for the preview
  // (nothing is stored) in CurrentPartnership.
  void BeziehungVorbereiten(const PersonRecord& a, const PersonRecord& b);

 private:
  void acquireFocus(int button, const QPointF& p);
  void newParents(const PersonRecord& dragged, const PersonRecord& target);
  void previewConnection(const QPointF& p);
  bool gridOn() const { return g.layout.SnapToGrid != 0; }
  double gridSize() const { return g.layout.GridSize; }
  QPointF full(const QPointF& p) const;
  QPointF half(const QPointF& p) const;

  Editing& e;
  Genogram& g;
  SelectionState& sel;
  OverlayMarkers& m;
  // Top-left corner of a selection rectangle as set at its press.
  QPointF selectionStart_;
};
