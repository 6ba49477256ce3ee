#pragma once
// Text extents as a 96-dpi window measures them, for the targets that draw
// no pixels themselves (metafile, extent pass). A text's width is the sum of
// its characters' advances: the metafile places every character at exactly
// these advances, so what is measured is what a reader draws. Fonts and
// their advance tables live for the whole run.
#include <QFont>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QString>
#include <QVector>
#include <memory>

class QImage;
class QTextLayout;

// The font cache keys of the surfaces and the measure: bold 1, italic 2,
// underline 4, strikethrough 8, and the size in hundredths of a point.
inline int fontFlags(bool bold, bool italic, bool underline, bool strikeout) {
  return int(bold) | int(italic) << 1 | int(underline) << 2 | int(strikeout) << 3;
}
// The font such a key stands for.
QFont keyedFont(const QString& name, qint64 size100, int flags);

// A font cache's key: name, size in hundredths of a point and the flags above.
struct TextFontKey {
  QString name;
  qint64 size100;
  int flags;
  bool operator==(const TextFontKey&) const = default;
};
inline size_t qHash(const TextFontKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.name, k.size100, k.flags);
}

// The last few fonts a surface or measure switched to, found by comparing
// the key's parts instead of hashing the name: labels switch among a few.
template <typename Entry>
class RecentFonts {
 public:
  Entry* find(const QString& name, qint64 size100, int flags) const {
    for (const Slot& s : slots_)
      if (s.entry && s.size100 == size100 && s.flags == flags && s.name == name) return s.entry;
    return nullptr;
  }
  void remember(const QString& name, qint64 size100, int flags, Entry* entry) {
    slots_[next_] = Slot{name, size100, flags, entry};
    next_ = (next_ + 1) % kSlots;
  }

 private:
  struct Slot {
    QString name;
    qint64 size100 = -1;
    int flags = -1;
    Entry* entry = nullptr;
  };
  static constexpr int kSlots = 8;
  Slot slots_[kSlots];
  int next_ = 0;
};

// A 1×1 image of 96 dpi: the device the window's text metrics are taken on.
const QImage& referenceDevice96();

// A text laid out as a static text lays itself out: one unwrapped line per
// line break, leading included. Painters that take text item by item and the
// PDF writer draw from it, so both place every glyph alike.
std::shared_ptr<QTextLayout> laidOutText(const QString& text, const QFont& font);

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
  RecentFonts<Entry> recent_;
};
