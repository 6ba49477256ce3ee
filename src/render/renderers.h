#pragma once
// The renderers of the scene, one per object kind. Each is written once and
// draws on any target; the window, printer and metafile entry points only
// choose the target rules.
#include <QImage>
#include <QString>

#include "render/render_context.h"

// The symbol value of a person of unknown sex: a diamond (a square on its
// corner), which no other meaning of a genogram uses.
constexpr quint8 kUnknownSexSymbol = 4;

// Person symbol with its labels, age and pictograms.
void drawPersonSymbolAndLabels(RenderContext& c, int slot, const PersonRecord& person);
// Picture or its placeholder frame.
void drawPersonPicture(RenderContext& c, const PersonRecord& person);
void drawPartnership(RenderContext& c, const PartnershipRecord& p);
void drawParenthood(RenderContext& c, const ParenthoodRecord& e);
void drawArrow(RenderContext& c, const PartnershipRecord& p);
void drawComment(RenderContext& c, const CommentRecord& k);
void drawFreeLine(RenderContext& c, const LineRecord& l);
void drawTitleBlock(RenderContext& c);
void drawSheets(RenderContext& c);
void drawPrinterImprint(RenderContext& c);

// The imprint text written at the corner of every sheet.
QString imprintText();

// The nose polygon of a square (device units, seven points).
QVector<QPointF> squareNosePolygon(double X, double Y, double r, double angle);
// The nose of a square (shape 1) or circle (shape 2) of half-size r centred
// on (X, Y), in device units; the circle's notch is cut into what is drawn.
void Ecke(DrawingSurface& s, double X, double Y, double r, double angle, int shape, int pen,
          qint32 frame, qint32 fill);
// A circle symbol with its divisions, in device units (metafile: pen p for
// the disc and pies and a half width one unit smaller).
void GeteilterKreis(DrawingSurface& s, const QRectF& box, bool horizontal, bool vertical, int pen,
                    qint32 frame, qint32 fill, qint32 second, bool metafile = false);
// Triangle corners for left, right and top: base left, base right, apex.
QVector<QPointF> DreieckBerechnen(double left, double right, double top);

// Pictograms and pictures, loaded when drawn and kept while unchanged on disk.
const QImage& loadedImage(const QString& path);
QString pictogramPath(const QString& programFolder, const QString& name);

// Named entry points of the three targets.
inline void PersonZeichnen(RenderContext& c, int n, const PersonRecord& p) { drawPersonSymbolAndLabels(c, n, p); }
inline void PrinterPersonZeichnen(RenderContext& c, int n, const PersonRecord& p) { drawPersonSymbolAndLabels(c, n, p); }
inline void drawPersonZeichnen(RenderContext& c, int n, const PersonRecord& p) { drawPersonSymbolAndLabels(c, n, p); }
inline void PersonBildZeichnen(RenderContext& c, const PersonRecord& p) { drawPersonPicture(c, p); }
inline void PrinterPersonBildZeichnen(RenderContext& c, const PersonRecord& p) { drawPersonPicture(c, p); }
inline void drawPersonBildZeichnen(RenderContext& c, const PersonRecord& p) { drawPersonPicture(c, p); }
inline void PartnerlinieZeichnen(RenderContext& c, const PartnershipRecord& p) { drawPartnership(c, p); }
inline void PrinterPartnerlinieZeichnen(RenderContext& c, const PartnershipRecord& p) { drawPartnership(c, p); }
inline void drawPartnerlinieZeichnen(RenderContext& c, const PartnershipRecord& p) { drawPartnership(c, p); }
inline void ElternschaftZeichnen(RenderContext& c, const ParenthoodRecord& e) { drawParenthood(c, e); }
inline void PrinterElternschaftZeichnen(RenderContext& c, const ParenthoodRecord& e) { drawParenthood(c, e); }
inline void drawElternschaftZeichnen(RenderContext& c, const ParenthoodRecord& e) { drawParenthood(c, e); }
inline void PfeilZeichnen(RenderContext& c, const PartnershipRecord& p) { drawArrow(c, p); }
inline void PrinterPfeilZeichnen(RenderContext& c, const PartnershipRecord& p) { drawArrow(c, p); }
inline void drawPfeilZeichnen(RenderContext& c, const PartnershipRecord& p) { drawArrow(c, p); }
inline void KommentarZeichnen(RenderContext& c, const CommentRecord& k) { drawComment(c, k); }
inline void PrinterKommentarZeichnen(RenderContext& c, const CommentRecord& k) { drawComment(c, k); }
inline void drawKommentarZeichnen(RenderContext& c, const CommentRecord& k) { drawComment(c, k); }
inline void LinieZeichnen(RenderContext& c, const LineRecord& l) { drawFreeLine(c, l); }
inline void PrinterLinieZeichnen(RenderContext& c, const LineRecord& l) { drawFreeLine(c, l); }
inline void drawLinieZeichnen(RenderContext& c, const LineRecord& l) { drawFreeLine(c, l); }
inline void TitelSchreiben(RenderContext& c) { drawTitleBlock(c); }
inline void PrinterTitelSchreiben(RenderContext& c) { drawTitleBlock(c); }
inline void DrawTitelSchreiben(RenderContext& c) { drawTitleBlock(c); }
inline void BlattZeichnen(RenderContext& c) { drawSheets(c); }
