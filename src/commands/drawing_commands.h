#pragma once
// The commands of the menus, the toolbar and the canvas keys that act on the
// focused object, on the display modes or on the whole drawing: colours and
// line widths, the nose and index-person toggles, arrow, picture and hint
// modes, symbol and font sizing, the person order, shifting the drawing,
// select all and paste. They work on the editing state (focus, markers,
// command states) and the records; the window reaches them through the
// small host below, so every rule runs without a window.
#include <QByteArray>
#include <QPointF>
#include <QString>

#include "document/copy_buffer.h"
#include "document/editing.h"

// What the commands need from the window. Every method has a harmless default.
class DrawingCommandsHost {
 public:
  virtual ~DrawingCommandsHost() = default;
  // The line-width dialog preset with `width`; returns the width chosen, or
  // `width` when cancelled.
  virtual int chooseLineWidth(int width) { return width; }
  // Document coordinates of the visible area's top-left corner and the
  // toolbar's height in document units (where a paste lands).
  virtual QPointF visibleTopLeft() { return {}; }
  virtual double toolbarHeight() { return 0; }
};

// Where paste takes its records from: the private clipboard type when it
// holds anything, the program's copy buffer otherwise.
inline const char* kRecordsMimeType = "application/x-kinscribe-records";
QByteArray pasteSource(const QByteArray& clipboardRecords, const QString& copyBufferPath);

class DrawingCommands {
 public:
  explicit DrawingCommands(Editing& e, DrawingCommandsHost* host = nullptr);

  Editing& e;
  Genogram& g;

  void setHost(DrawingCommandsHost* h) { host_ = h ? h : &noHost_; }

  // --- toolbar commands on the focused object
  void Vordergrund_Click();
  void Hintergrund_Click();
  void Dicke_Click();
  void Zeig_Click();
  void MBAlsZentralfigurMarkieren_Click();

  // --- display modes kept in the layout (they travel with the document)
  void setArrowMode(int mode);
  void setPictureMode(int mode);
  void MAHinweis_Click();
  void toggleSnapToGrid();
  void setPartnerLineBelow(bool below);
  void SeiteAusrichten(int orientation);
  // "Layout &wiederherstellen": the user's saved layout replaces the one in
  // force; the document is changed when the layout differs.
  void MOEinstellugenWiederherstellen_Click();

  // --- sizing and arranging
  void MBSymboleVergroessern_Click() { symbolSizing(true); }
  void MBSymboleVerkleinern_Click() { symbolSizing(false); }
  void MarkierteSymboleSkalieren(bool grow);
  void MBSchriftVergroessern_Click() { fontSizing(true); }
  void MBSchriftVerkleinern_Click() { fontSizing(false); }
  void MBInDenVordergrund_Click();
  void MBInDenHintergrund_Click();
  void ZeichnungVerschieben(double dx, double dy);
  void MBGNachLinks_Click() { ZeichnungVerschieben(-4 * g.layout.GridSize, 0); }
  void MBGNachOben_Click() { ZeichnungVerschieben(0, -4 * g.layout.GridSize); }
  void MBGNachRechts_Click() { ZeichnungVerschieben(4 * g.layout.GridSize, 0); }
  void MBGNachUnten_Click() { ZeichnungVerschieben(0, 4 * g.layout.GridSize); }
  void MBAllesAuswaehlen_Click();
  // "&Anordnen": lays out the whole drawing, or the persons inside the
  // selection rectangle, by the genogram layout; one undo step.
  void MBAnordnen_Click();

  // Paste of a copy buffer's bytes. A damaged buffer pastes nothing and says
  // so; returns whether anything was pasted.
  bool MBEinfuegen_Click(const QByteArray& copyBuffer);
  bool paste(const CopyBufferContent& content);

  // The canvas keys besides Escape and Delete (key codes of Qt::Key, modifier
  // bits kShiftBit, kCtrlBit, kAltBit). Returns whether the key was used.
  bool Form_KeyDown(int key, int shift);

  // The size steps a marked person goes through.
  static double nextSizeStep(double size, bool grow);

 private:
  void symbolSizing(bool grow);
  void fontSizing(bool grow);
  void redraw() { g.window().redraw(); }
  // Colour of the focused object; which = 1 line colour, 2 fill colour.
  void colourCommand(bool fill);
  void damagedBufferMessage();

  DrawingCommandsHost noHost_;
  DrawingCommandsHost* host_;
};
