#pragma once
// A TrueType font cut down to the glyphs a PDF uses, for embedding: glyph
// ids stay as they are (the PDF addresses glyphs by id), the outlines of
// unused glyphs are left out, and only the tables a PDF reader needs are
// kept. Hinting is left out: outlines are drawn as they are designed.
#include <QByteArray>
#include <QSet>

class QRawFont;

// Empty when the font has no TrueType outlines (no 'glyf' table, such as
// an OpenType font with CFF outlines) or a table is malformed. Glyph 0 and
// the parts of composite glyphs are kept with the glyphs asked for.
QByteArray subsetTrueType(const QRawFont& font, const QSet<quint32>& glyphs);
