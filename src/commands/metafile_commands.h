#pragma once
// "&Metafile (Grafik)..." and "&Kopieren": the drawing of a region as an
// enhanced metafile, to a file or to the clipboard, and the copied records
// into the copy buffer. The region is the selection rectangle while there is
// one, else the visible band of the window. Window-free: the clipboard and the
// copy buffer file are reached through the members below.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>

#include "document/copy_buffer.h"
#include "document/selection_state.h"

class Genogram;
class Prompts;
class QMimeData;
struct ViewState;

// MIME type of the copied records (the copy buffer's bytes).
inline const char* const kRecordsMimeType = "application/x-kinscribe-records";

// The region copied or exported, in document units: the selection rectangle
// ("Auswahl", "Auswahl2"), otherwise ScaleWidth wide around x = 0 from
// ScaleTop down, ScaleHeight high.
QRectF copyRegion(const ViewState& v, const SelectionState& sel, const OverlayMarkers& m);

// What the copy command puts into the copy buffer for the current focus.
CopyBufferContent copyBufferContent(const Genogram& g, const SelectionState& sel,
                                    const OverlayMarkers& m);

// The picture of a region in every form the clipboard offers (the metafile
// with correction factor k, SVG, PDF, a bitmap), each drawn by the same
// renderers when a program first asks for it, from a copy of the document
// taken now; beside it the copied records when given. `emf`, when given, is
// the metafile already drawn.
std::unique_ptr<QMimeData> clipboardPicture(const Genogram& g, const ViewState& v,
                                            const QRectF& region, double k, bool whiteBackground,
                                            const QByteArray* emf, const QByteArray& records);

// Replaces the whole content of a file kept open (the copy buffer).
bool rewriteOpenFile(int fd, const QByteArray& bytes);

class MetafileCommands {
 public:
  MetafileCommands(Genogram& g, Prompts& prompts) : g_(g), prompts_(prompts) {}

  // Receives what goes on the clipboard (replacing what was there).
  std::function<void(std::unique_ptr<QMimeData>)> setClipboard;
  // Rewrites the copy buffer; false when it cannot be written.
  std::function<bool(const QByteArray&)> writeCopyBuffer;
  // The correction factor k (1 to 4).
  double correctionFactor = 2;

  // Save dialog, then the metafile of the region with a white background,
  // written beside the target and renamed over it when complete; then the
  // picture on the clipboard. Returns whether a file was written.
  bool MDEMetafile_Click(const ViewState& v, const SelectionState& sel, const OverlayMarkers& m);
  // The picture of the region on the clipboard with the copied records, and
  // the copy buffer rewritten.
  void MBBildausschnittKopieren_Click(const ViewState& v, const SelectionState& sel,
                                      const OverlayMarkers& m);

 private:
  Genogram& g_;
  Prompts& prompts_;
};
