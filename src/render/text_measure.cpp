/*
 * Measures text in pixels of a fixed 96-dpi image, so the result does not depend on the screen the
 * program runs on. setFont turns its arguments into a key (size in hundredths of a point plus
 * style flags), looks in the measure's ring of recent fonts, then in one process-wide cache, and
 * builds a metrics entry only when both miss. width and advance then read that entry and fill its
 * per-character table on first use. laidOutText stands apart and lays out whole strings with Qt's
 * text layout.
 */
#include "render/text_measure.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <limits>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

struct TextMeasure::Entry {
  QFontMetricsF metrics;
  double height;
  double pixelSize;
  // Advances of the first 0x250 characters (Latin scripts), -1 until measured.
  std::vector<double> advances;
};

namespace {

using Key = TextFontKey;

constexpr int kTable = 0x250;

// A function-local static shared by every TextMeasure; entries are never removed, so the raw Entry
// pointers kept by measures and their recent lists stay valid for the run.
QHash<Key, std::shared_ptr<TextMeasure::Entry>>& entries() {
  static QHash<Key, std::shared_ptr<TextMeasure::Entry>> cache;
  return cache;
}

}  // namespace

const QImage& referenceDevice96() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(3780);  // 96 dpi
    i.setDotsPerMeterY(3780);
    return i;
  }();
  return image;
}

QFont keyedFont(const QString& name, qint64 size100, int flags) {
  QFont f(name);
  f.setPointSizeF(double(size100) / 100.0);
  f.setBold(flags & 1);
  f.setItalic(flags & 2);
  f.setUnderline(flags & 4);
  f.setStrikeOut(flags & 8);
  return f;
}

void TextMeasure::setFont(const QString& name, double size, bool bold, bool italic, bool underline,
                          bool strikeout) {
  // Sizes are clamped before rounding, so 9.004 and 9.0 share key 900 and a zero or negative size
  // still gives a font.
  const qint64 size100 = qint64(std::llround(std::clamp(size, 0.1, 10000.0) * 100));
  const int flags = fontFlags(bold, italic, underline, strikeout);
  // The early return also needs entry_, so the very first call looks the font up even when the key
  // equals the -1 defaults.
  if (entry_ && size100 == size100_ && flags == flags_ && name == name_) return;
  name_ = name;
  size100_ = size100;
  flags_ = flags;
  if (Entry* known = recent_.find(name, size100, flags)) {
    entry_ = known;
    return;
  }
  const Key key{name, size100, flags};
  auto& cache = entries();
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFontMetricsF m(keyedFont(name, size100, flags), &referenceDevice96());
    // Points to 96-dpi pixels: a 9-point font gives 900 / 100 × 96 / 72 = 12.
    auto e = std::make_shared<Entry>(Entry{m, m.height(), size100 / 100.0 * 96 / 72,
                                           std::vector<double>(kTable, -1)});
    it = cache.insert(key, e);
  }
  entry_ = it.value().get();
  recent_.remember(name, size100, flags, entry_);
}

// Needs a prior setFont: entry_ is dereferenced here without a check.
double TextMeasure::advance(QChar c) {
  const ushort u = c.unicode();
  if (u < kTable) {
    // The table lives in the shared entry, so every measure using this font benefits; -1 marks a
    // character not yet measured.
    double& a = entry_->advances[u];
    if (a < 0) a = entry_->metrics.horizontalAdvance(c);
    return a;
  }
  return entry_->metrics.horizontalAdvance(c);
}

double TextMeasure::width(const QString& text) {
  double w = 0;
  for (QChar c : text) w += advance(c);
  return w;
}

double TextMeasure::lineHeight() { return entry_->height; }

// 12 before any font is set, the pixel size of the 9-point default Font.
double TextMeasure::pixelSize() const { return entry_ ? entry_->pixelSize : 12; }

std::shared_ptr<QTextLayout> laidOutText(const QString& text, const QFont& font) {
  auto layout = std::make_shared<QTextLayout>(text, font);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  double height = 0;
  for (;;) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    // The line is made far wider than any text, so nothing wraps and only explicit line breaks
    // start new lines.
    line.setLineWidth(std::numeric_limits<int>::max() / 256);
    line.setPosition(QPointF(0, height));
    height += line.height();
    // A negative leading additionally moves the next line up by its value rounded toward zero,
    // e.g. -1.5 gives -1.
    if (line.leading() < 0) height += std::ceil(line.leading());
  }
  layout->endLayout();
  return layout;
}
