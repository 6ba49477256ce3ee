#pragma once
// Text extents as a 96-dpi window measures them, for the targets that draw
// no pixels themselves (metafile, extent pass). A text's width is the sum of
// its characters' advances: the metafile places every character at exactly
// these advances, so what is measured is what a reader draws. Fonts and
// their advance tables live for the whole run.
#include <QFontMetricsF>
#include <QString>
#include <QVector>

class TextMeasure {
 public:
  struct Font {
    QString name;
    double size = 9;  // points
    bool bold = false, italic = false, underline = false, strikeout = false;
  };

  // Selects the font for the following calls; cheap when it is unchanged.
  void setFont(const QString& name, double size, bool bold, bool italic, bool underline,
               bool strikeout);
  // In pixels of a 96-dpi device.
  double width(const QString& text);
  double advance(QChar c);
  double lineHeight();
  // The character height the font is made with (its pixel size).
  double pixelSize() const;

  struct Entry;

 private:
  Entry* entry_ = nullptr;
  QString name_;
  qint64 size100_ = -1;
  int flags_ = -1;
};
