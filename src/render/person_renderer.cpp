/*
 * Draws a person's symbol, which is a box, circle, triangle or diamond picked from the record and
 * layout, along with a cross, an info dot, labels above, below and inside the symbol, the age and
 * pictograms. drawPersonPicture separately draws the person's picture, or a grey placeholder box.
 * Polygon, Ellipse and Pie take device pixels mapped through the target's pixel transform, while
 * Line, Circle and text positions are in document units. PersonDraw carries one person's position,
 * size and flags and moves CurrentY as labels stack, so label calls must run in order. Images are
 * cached per requested path across calls and reloaded when the file changes.
 */
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "document/genogram.h"
#include "document/helpers.h"
#include "render/renderers.h"
#include "strings/date_rules.h"

namespace {

// A cache entry keyed by the requested path. Existence and modification time tell loadedImage when
// to reload.
struct CachedImage {
  QImage image;
  QDateTime modified;
  bool exists = false;
};

bool dimmedValue(const Variant& v) { return v.toLong() != 0; }

// The working state of one person's drawing.
struct PersonDraw {
  // References into the caller's context and record, used only within one
  // drawPersonSymbolAndLabels call. w is the record's line width in its own units.
  RenderContext& c;
  const PersonRecord& p;
  double x, y, s;
  int w;
  bool dimmed;  // working flag; ArrowMode 1 greys labels above and below
  // When true and the target wants white boxes, each label gets a filled white rectangle first,
  // and prepareBackground makes the text opaque.
  bool boxes = false;

  DrawingSurface& S() { return c.s; }

  void setFont(const FontSpec& f) {
    applyFont(S(), f, c.rules.fontSize(f.Size, s), dimmed);
  }

  // Labels above and below: white boxes (window, printer) or opaque text
  // background (metafile); texts inside the symbol are transparent.
  void prepareBackground() {
    // Window targets leave text transparency as it is.
    if (c.rules.isWindow()) return;
    S().FontTransparent = !boxes;
  }

  // Prints with its bottom at CurrentY and leaves CurrentY at its top, so successive calls stack
  // upwards. A label that crosses the page bottom is skipped, and CurrentY is left unchanged.
  void TextOben(const QString& text, const FontSpec& f) {
    setFont(f);
    DrawingSurface& s = S();
    const double tw = s.TextWidth(text), h = s.TextHeight(text);
    const double cy = s.CurrentY, left = c.rules.labelLeft(x, tw);
    if (c.rules.crossesPageBottom(cy - h, h)) return;
    if (boxes && c.rules.whiteBoxes()) s.Line(left, cy - h, left + tw, cy, kWhite, LineMode::FilledBox);
    prepareBackground();
    s.CurrentX = left;
    s.CurrentY = cy - h;
    s.Print(text);
    s.CurrentY = cy - h;
  }

  // Prints with its top at CurrentY and leaves CurrentY at its bottom, so successive calls stack
  // downwards. It is skipped at the page bottom like TextOben.
  void TextUnten(const QString& text, const FontSpec& f) {
    setFont(f);
    DrawingSurface& s = S();
    const double tw = s.TextWidth(text), h = s.TextHeight(text);
    const double cy = s.CurrentY, left = c.rules.labelLeft(x, tw);
    if (c.rules.crossesPageBottom(cy, h)) return;
    if (boxes && c.rules.whiteBoxes()) s.Line(left, cy, left + tw, cy + h, kWhite, LineMode::FilledBox);
    prepareBackground();
    s.CurrentX = left;
    s.CurrentY = cy;
    s.Print(text);
    s.CurrentY = cy + h;
  }

  // A justified feature line of width W, centred on the symbol. The left text starts at the
  // block's left edge and the right text ends at its right edge.
  void BesonderheitBlock(const QString& left, const QString& right, const FontSpec& f, double W) {
    setFont(f);
    DrawingSurface& s = S();
    const double h = s.TextHeight(left);
    const double cy = s.CurrentY, blockLeft = c.rules.labelLeft(x, W);
    if (c.rules.crossesPageBottom(cy, h)) return;
    if (boxes && c.rules.whiteBoxes()) s.Line(blockLeft, cy, blockLeft + W, cy + h, kWhite, LineMode::FilledBox);
    prepareBackground();
    s.CurrentX = blockLeft;
    s.CurrentY = cy;
    s.Print(left);
    if (!right.isEmpty()) {
      s.CurrentY = cy;
      s.CurrentX = blockLeft + W - s.TextWidth(right);
      s.Print(right);
    }
    s.CurrentY = cy + h;
  }
};

}  // namespace

// A square of half-side r, rotated by angle a, whose one side is indented by a V reaching half-way
// to the centre. With cos b = 1 and sin b = 0, the left side runs (X−r, Y+r), (X−r, Y+r/2),
// (X−r/2, Y), (X−r, Y−r/2), (X−r, Y−r).
QVector<QPointF> squareNosePolygon(double X, double Y, double r, double a) {
  const double b = 4.71225 - a;
  const double u = std::cos(b), v = std::sin(b);
  return {QPointF(X - r * u - r * v, Y + r * u - r * v),
          QPointF(X - r * u - r * v / 2, Y + r * u / 2 - r * v),
          QPointF(X - r * u / 2, Y - r * v / 2),
          QPointF(X - r * u + r * v / 2, Y - r * u / 2 - r * v),
          QPointF(X - r * u + r * v, Y - r * u - r * v),
          QPointF(X + r * u + r * v, Y - r * u + r * v),
          QPointF(X + r * u - r * v, Y + r * u + r * v)};
}

// An upward triangle as tall as it is wide. Left 0, right 600 and top 0 give (0,600), (600,600)
// and (300,0).
QVector<QPointF> DreieckBerechnen(double left, double right, double top) {
  return {QPointF(left, top + (right - left)), QPointF(right, top + (right - left)),
          QPointF((left + right) / 2, top)};
}

// Returns a reference into a static cache, or a static null image for an empty path. A missing
// path containing backslashes is retried with slashes. An entry is reloaded when the file's
// existence or modification time changes, or when an existing file previously failed to load.
const QImage& loadedImage(const QString& pathIn) {
  static QHash<QString, CachedImage> cache;
  static const QImage none;
  if (pathIn.isEmpty()) return none;
  QString path = pathIn;
  QFileInfo info(path);
  if (!info.exists() && path.contains('\\')) {
    path.replace('\\', '/');
    info = QFileInfo(path);
  }
  CachedImage& entry = cache[pathIn];
  const bool exists = info.exists();
  const QDateTime modified = exists ? info.lastModified() : QDateTime();
  if (entry.exists != exists || entry.modified != modified || (exists && entry.image.isNull())) {
    entry.exists = exists;
    entry.modified = modified;
    entry.image = exists ? QImage(path) : QImage();
  }
  return entry.image;
}

// For example, folder "/p" and name "x" give "/p/Symbole/x.bmp".
QString pictogramPath(const QString& programFolder, const QString& name) {
  return programFolder + QStringLiteral("/Symbole/") + name + QStringLiteral(".bmp");
}

// Shape 1 draws the whole notched square. Other shapes first cover part of the round outline with
// a white quadrilateral, then draw the V in the frame colour. The V runs from the rim at angle a ±
// 0.5 to a point 120/300 of the radius from the centre. FillColor is left at the fill colour.
void Ecke(DrawingSurface& s, double X, double Y, double r, double a, int shape, int pen,
          qint32 frame, qint32 fill) {
  if (shape == 1) {
    s.ForeColor = frame;
    s.FillColor = fill;
    s.FillStyle = 0;
    s.DrawWidth = pen;
    s.Polygon(squareNosePolygon(X, Y, r, a));
    return;
  }
  auto P = [&](double k, double th) { return QPointF(X + k * r * std::sin(th), Y + k * r * std::cos(th)); };
  s.ForeColor = kWhite;
  s.FillColor = kWhite;
  s.FillStyle = 0;
  s.DrawWidth = pen;
  s.Polygon({P(310.0 / 300, a + 0.5), P(120.0 / 300, a), P(310.0 / 300, a - 0.5), P(350.0 / 300, a)});
  s.FillColor = fill;
  s.ForeColor = frame;
  s.Polyline({P(1, a + 0.5), P(120.0 / 300, a), P(1, a - 0.5)});
}

// The fill pass draws the disc in the fill colour, then half-pies in the second colour for each
// division. A final unfilled ellipse draws the outline. The fill pass uses pen width 1, except on
// metafiles. The centre uses half the box width rounded down, one less on metafiles.
void GeteilterKreis(DrawingSurface& s, const QRectF& box, bool horizontal, bool vertical, int pen,
                    qint32 frame, qint32 fill, qint32 second, bool meta) {
  double half = std::floor((box.right() - box.left()) / 2);
  if (meta) half -= 1;
  const double cx = box.left() + half, cy = box.top() + half;
  s.FillStyle = 0;
  s.DrawWidth = meta ? pen : 1;
  s.ForeColor = fill;
  s.FillColor = fill;
  s.Ellipse(box);
  if (horizontal || vertical) {
    s.ForeColor = second;
    s.FillColor = second;
    if (horizontal) s.Pie(box, QPointF(cx - half, cy), QPointF(cx + half, cy));
    if (vertical) s.Pie(box, QPointF(cx, cy - half), QPointF(cx, cy + half));
  }
  s.FillStyle = 1;
  s.ForeColor = frame;
  s.DrawWidth = pen;
  s.Ellipse(box);
  s.FillStyle = 0;
  s.FillColor = fill;
}

void drawPersonSymbolAndLabels(RenderContext& c, int slot, const PersonRecord& rec) {
  const TargetRules& R = c.rules;
  DrawingSurface& S = c.s;
  const LayoutSettings& L = c.g.layout;
  const double s = rec.Size;
  const double x = rec.X + R.dx, y = rec.Y + R.dy;

  // Non-finite positions are rejected. So are sizes outside 0..1000, including NaN, which fails s
  // >= 0.
  if (!std::isfinite(x) || !std::isfinite(y) || !(s >= 0 && s < 1000)) return;
  // 1. Culling, labels included.
  const QRectF& vis = R.visible;
  // The margin of 1200 × size keeps persons whose labels may still reach the visible area. With
  // size 1, a centre up to 1200 units outside is kept.
  const double m = 1200 * s;
  if (x < vis.left() - m || x > vis.right() + m || y < vis.top() - m || y > vis.bottom() + m) return;

  // 2./3. Pen, fill, dimming of the working copy.
  const int w = rec.LineWidth;
  const int pen = R.penWidth(w, s);
  const bool dimmed = dimmedValue(rec.Dimmed);
  qint32 frame = rec.ForeColor.toLong();
  qint32 fill = rec.FillColor.toLong();
  qint32 second = rec.SecondColor.toLong();
  // Dimmed persons get a light grey frame and division colour over a white fill.
  if (dimmed) {
    frame = kLightGrey;
    second = kLightGrey;
    fill = kWhite;
  }
  S.ForeColor = frame;
  S.FillStyle = 0;
  S.DrawWidth = pen;
  S.FillColor = fill;

  // 4. Shape.
  const bool replaced = rec.PicturePlacement == 1 && !rec.Picture.isEmpty();
  int shape = 0;
  if (!replaced) {
    // RectanglesOnly forces a box for every symbol. A symbol value outside the four handled gives
    // shape 0 and no outline.
    if (rec.Symbol == 1 || L.RectanglesOnly != 0)
      shape = 1;
    else if (rec.Symbol == 2)
      shape = 2;
    else if (rec.Symbol == 3)
      shape = 3;
    else if (rec.Symbol == kUnknownSexSymbol)
      shape = 4;
  }
  const bool nose = rec.Nose.toLong() != 0;
  const double angle = rec.NoseAngle.toDouble();
  // Slot 0 is never central. The central person gets a second, inner outline at 270 instead of
  // 300.
  const bool central = slot != 0 && slot == c.g.CentralPerson;
  // dc is the centre in device pixels, as Ecke takes it.
  const QPointF dc = R.pixel.map(x, y);
  const double h300 = 300 * s, h270 = 270 * s;

  // 5. The shape.
  if (shape == 1) {
    if (!nose) {
      auto filledBox = [&](double x1, double y1, double x2, double y2, qint32 color) {
        // On metafiles, filled areas are drawn as boxes in their own colour with solid fill, and
        // the previous fill style and colour are restored.
        if (R.isMetafile()) {
          // Metafile rectangles carry an outline of width p in their own colour.
          const int fs = S.FillStyle;
          const qint32 fc = S.FillColor;
          S.FillStyle = 0;
          S.FillColor = color;
          S.Line(x1, y1, x2, y2, color, LineMode::Box);
          S.FillStyle = fs;
          S.FillColor = fc;
        } else {
          S.Line(x1, y1, x2, y2, color, LineMode::FilledBox);
        }
      };
      filledBox(x - h300, y - h300, x + h300, y + h300, fill);
      // Divisions paint the lower half or the left half in the second colour before the frame is
      // drawn.
      if (rec.DividedHorizontally) filledBox(x - h300, y, x + h300, y + h300, second);
      if (rec.DividedVertically) filledBox(x - h300, y - h300, x, y + h300, second);
      S.FillStyle = 1;
      S.Line(x - h300, y - h300, x + h300, y + h300, frame, LineMode::Box);
      if (central) S.Line(x - h270, y - h270, x + h270, y + h270, frame, LineMode::Box);
      S.FillStyle = 0;
    } else {
      // A box with a nose is the notched polygon. The central ring is a second, smaller notched
      // polygon.
      Ecke(S, dc.x(), dc.y(), R.pixel.length(h300), angle, 1, pen, frame, fill);
      if (central) Ecke(S, dc.x(), dc.y(), R.pixel.length(h270), angle, 1, pen, frame, fill);
    }
  } else if (shape == 2) {
    const QPointF tl = R.pixel.map(x - h300, y - h300), br = R.pixel.map(x + h300, y + h300);
    const QRectF box(tl, br);
    if (!nose) {
      GeteilterKreis(S, box, rec.DividedHorizontally, rec.DividedVertically, pen, frame, fill, second,
                     R.isMetafile());
    } else {
      S.FillStyle = 0;
      S.FillColor = fill;
      S.ForeColor = frame;
      S.DrawWidth = pen;
      S.Ellipse(box);
    }
    if (central) {
      S.FillStyle = 1;
      S.ForeColor = frame;
      S.DrawWidth = pen;
      S.Ellipse(QRectF(R.pixel.map(x - h270, y - h270), R.pixel.map(x + h270, y + h270)));
      S.FillStyle = 0;
    }
    if (nose) Ecke(S, dc.x(), dc.y(), R.pixel.length(h300), angle, 2, pen, frame, fill);
  } else if (shape == 3) {
    const QPointF l = R.pixel.map(x - h300, y - h300);
    const QPointF r = R.pixel.map(x + h300, y - h300);
    S.FillStyle = 0;
    S.FillColor = fill;
    S.ForeColor = frame;
    S.DrawWidth = pen;
    S.Polygon(DreieckBerechnen(l.x(), r.x(), l.y()));
  } else if (shape == 4) {
    S.FillStyle = 0;
    S.FillColor = fill;
    S.ForeColor = frame;
    S.DrawWidth = pen;
    auto diamond = [&](double r) {
      return QVector<QPointF>{R.pixel.map(x, y - r), R.pixel.map(x + r, y), R.pixel.map(x, y + r),
                              R.pixel.map(x - r, y)};
    };
    S.Polygon(diamond(h300));
    if (central) {
      S.FillStyle = 1;
      // The central diamond's inner radius is 270 − 30 units per size; size 1 gives 240.
      S.Polygon(diamond(h270 - 30 * s));
      S.FillStyle = 0;
    }
  }

  // 6. Cross and further-information dot.
  const QString died = rec.Died.toString();
  bool cross = false;
  // Symbols are crossed when marked crossed, or when CrossDeceased is set, a death date exists and
  // NichtZurueck accepts it against the reference.
  if (shape != 0)
    cross = rec.Crossed == 1 || (L.CrossDeceased != 0 && !died.isEmpty() && NichtZurueck(died, c.reference));
  else
    cross = rec.Crossed == 1 && !replaced;
  if (cross) {
    // The cross's half-width H, top offset U and bottom offset Lo depend on the shape. A triangle
    // of size 1 gets lines between (x−150, y−50) and (x+150, y+250).
    double H = 270, U = 270, Lo = 270;
    if (shape == 2) H = U = Lo = 200;
    if (shape == 4) H = U = Lo = 150;
    if (shape == 3) {
      H = 150;
      U = 50;
      Lo = 250;
    }
    S.ForeColor = frame;
    S.DrawWidth = pen;
    S.DrawStyle = 0;
    S.Line(x - H * s, y - U * s, x + H * s, y + Lo * s);
    S.Line(x - H * s, y + Lo * s, x + H * s, y - U * s);
  }
  // The info dot is a small grey circle of radius 30 × size at the symbol's lower left, drawn only
  // where the target's rules allow it.
  if (L.ShowHint != 0 && !rec.Info.trimmed().isEmpty() && R.drawsInfoDot()) {
    S.ForeColor = kBlack;
    S.DrawWidth = 1;
    S.FillStyle = 0;
    S.FillColor = kLightGrey;
    S.Circle(x - 255 * s, y + 255 * s, 30 * s);
  }

  // Labels.
  PersonDraw d{c, rec, x, y, s, w, dimmed};
  if (L.ArrowMode == 1) d.dimmed = true;
  const QString B = dateForDisplay(rec.Born.toString(), L.YearsOnly != 0);
  const QString D = dateForDisplay(died, L.YearsOnly != 0);
  // dateLine reads "born-died" and keeps the hyphen when one date is empty. haveDates needs at
  // least one date.
  const QString dateLine = B + QLatin1Char('-') + D;
  const bool haveDates = !(B + D).isEmpty();
  const QString birthLine = L.BirthNamePrefix + QLatin1Char(' ') + rec.BirthName;
  d.boxes = true;

  const bool showDates = L.ShowDates != 0 && haveDates;
  const bool showBirth = L.ShowBirthNames != 0 && rec.ShowBirthName != 0 && !rec.BirthName.isEmpty();
  const bool showSurname = L.ShowSurnames != 0 && rec.ShowSurname != 0 && !rec.Surname.isEmpty();
  const bool showFirst = L.ShowFirstNames != 0 && rec.ShowFirstName != 0 && !rec.FirstName.isEmpty();

  // Above the symbol, the first call ends nearest it: dates lowest, first name topmost. Below, the
  // first name comes first and dates last, followed by features.
  S.CurrentY = y - R.labelAbove * s - R.labelAboveLineWidths * w;
  if (showDates && L.DatesPosition == 0) d.TextOben(dateLine, L.DatesFont);
  if (showBirth && L.BirthNamePosition == 0) d.TextOben(birthLine, L.BirthNameFont);
  if (showSurname && L.SurnamePosition == 0) d.TextOben(rec.Surname, L.SurnameFont);
  if (showFirst && L.FirstNamePosition == 0) d.TextOben(rec.FirstName, L.FirstNameFont);

  S.CurrentY = y + R.labelBelow * s;
  if (showFirst && L.FirstNamePosition == 1) d.TextUnten(rec.FirstName, L.FirstNameFont);
  if (showSurname && L.SurnamePosition == 1) d.TextUnten(rec.Surname, L.SurnameFont);
  if (showBirth && L.BirthNamePosition == 1) d.TextUnten(birthLine, L.BirthNameFont);
  if (showDates && L.DatesPosition == 1) d.TextUnten(dateLine, L.DatesFont);

  // Features.
  auto featureText = [&](int i) {
    const FeatureSlot& slotDef = L.Features[std::size_t(i)];
    const QString& text = rec.Features[std::size_t(i)];
    return slotDef.Abbreviation.isEmpty() ? text : slotDef.Abbreviation + QStringLiteral(": ") + text;
  };
  auto featureShown = [&](int i) {
    // The layout's ShowFeature flags are offset by one against the record's features.
    return L.ShowFeature[std::size_t(i + 1)] != 0 && rec.FeatureShown[std::size_t(i)] == 1 &&
           !rec.Features[std::size_t(i)].isEmpty();
  };
  if (L.FeaturesJustified == 0) {
    for (int i = 0; i < 8; ++i)
      if (featureShown(i)) d.TextUnten(featureText(i), L.Features[std::size_t(i)].Font);
  } else {
    // W is the widest "abbreviation: text" among features the layout shows and that have text,
    // whatever the record's own shown flag. The blocks are then drawn only for shown features.
    double W = 0;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
      if (featureShown(i)) any = true;
      if (L.ShowFeature[std::size_t(i + 1)] == 0 || rec.Features[std::size_t(i)].isEmpty()) continue;
      const FontSpec& f = L.Features[std::size_t(i)].Font;
      applyFont(S, f, R.fontSize(f.Size, s), d.dimmed);
      const FeatureSlot& slotDef = L.Features[std::size_t(i)];
      W = std::max(W, S.TextWidth(slotDef.Abbreviation + QStringLiteral(": ") + rec.Features[std::size_t(i)]));
    }
    if (any) {
      for (int i = 0; i < 8; ++i) {
        if (!featureShown(i)) continue;
        const FeatureSlot& slotDef = L.Features[std::size_t(i)];
        if (!slotDef.Abbreviation.isEmpty())
          d.BesonderheitBlock(slotDef.Abbreviation + QLatin1Char(':'), rec.Features[std::size_t(i)], slotDef.Font, W);
        else
          d.BesonderheitBlock(rec.Features[std::size_t(i)], QString(), slotDef.Font, W);
      }
    }
  }
  // Inside texts return to the record's own dimming and to transparent text without white boxes.
  d.dimmed = dimmed;
  d.boxes = false;

  // Inside the symbol: first names in the upper half, dates in the lower.
  if (L.FirstNamePosition == 2 && L.ShowFirstNames != 0 && !rec.FirstName.isEmpty()) {
    S.CurrentY = y;
    const int space = int(rec.FirstName.indexOf(' '));
    if (space < 0) {
      d.TextOben(rec.FirstName, L.FirstNameFont);
    } else {
      d.TextOben(rec.FirstName.mid(space + 1), L.FirstNameFont);
      d.TextOben(rec.FirstName.left(space), L.FirstNameFont);
    }
  }
  // Inside dates start at the centre and go downwards: "* born", then "† died", each only when
  // present.
  if (L.DatesPosition == 2 && L.ShowDates != 0) {
    S.CurrentY = y;
    if (!B.isEmpty()) d.TextUnten(QStringLiteral("* ") + B, L.DatesFont);
    if (!D.isEmpty()) d.TextUnten(QStringLiteral("† ") + D, L.DatesFont);
  }

  // Age.
  if (L.AgePosition == 0) {
    // The age is centred on the symbol's centre. A negative result from ageInYears shows nothing.
    const int age = ageInYears(rec.Born.toString(), died, c.reference);
    if (age >= 0) {
      applyFont(S, L.AgeFont, R.fontSize(L.AgeFont.Size, s), dimmed);
      const QString text = QString::number(age);
      const double tw = S.TextWidth(text), h = S.TextHeight(text);
      if (!R.crossesPageBottom(y - h / 2, h)) {
        if (!R.isWindow()) S.FontTransparent = true;
        S.CurrentX = x - tw / 2;
        S.CurrentY = y - h / 2;
        S.Print(text);
      }
    }
  }
  // Transparency is reset so later drawing on printers and metafiles starts with opaque text.
  if (!R.isWindow()) S.FontTransparent = false;

  // Pictograms in columns of three right of the symbol.
  QString list = rec.Pictograms.toString();
  int k = 0;
  // k counts every list item, including images that failed to load, so a missing pictogram leaves
  // its slot empty. Item k goes to column k/3 and row k%3. k = 4 sits 200 × size right of and
  // below the first item. Each item is 180 × size high, with width kept to the image's aspect.
  while (!list.isEmpty()) {
    const QString name = NextListItem(list);
    const QImage& img = loadedImage(pictogramPath(c.g.programFolder, name));
    if (!img.isNull() && img.height() > 0) {
      const double ph = 180 * s;
      const double pw = 180 * s * img.width() / img.height();
      S.PaintPicture(img, x + 330 * s + 15 * w + 200 * s * (k / 3), y - 300 * s + 200 * s * (k % 3), pw, ph);
    }
    ++k;
  }
}

// Mode 2 draws the real image. Mode 1 draws a grey box of the record's stored size. Placement
// picks left of the symbol, on it or right of it.
void drawPersonPicture(RenderContext& c, const PersonRecord& rec) {
  const LayoutSettings& L = c.g.layout;
  DrawingSurface& S = c.s;
  if (rec.Picture.isEmpty() || rec.ShowPicture == 0 || L.PictureMode == 0) return;
  const double s = rec.Size;
  const double x = rec.X + c.rules.dx, y = rec.Y + c.rules.dy;
  double W = 0, H = 0;
  const QImage* img = nullptr;
  if (L.PictureMode == 2) {
    img = &loadedImage(rec.Picture);
    if (!img->isNull()) {
      // The image's pixels are converted through dots per inch to 1440 units per inch, times the
      // scale divided by 1.5. At 3780 dots per metre, scale 1 and 300 pixels wide, this gives
      // about 3000 units.
      const double dpmX = img->dotsPerMeterX() > 0 ? img->dotsPerMeterX() : 3780;
      const double dpmY = img->dotsPerMeterY() > 0 ? img->dotsPerMeterY() : 3780;
      W = img->width() * 1440 / (dpmX * 0.0254) * rec.PictureScale / 1.5;
      H = img->height() * 1440 / (dpmY * 0.0254) * rec.PictureScale / 1.5;
    }
  } else {
    W = rec.PictureWidth * rec.PictureScale / 1.5;
    H = rec.PictureHeight * rec.PictureScale / 1.5;
  }
  // Fits the picture within a 600 × size square while keeping its aspect. With size 1, 3000 × 1500
  // becomes 1200 × 600 after the height step, then 600 × 300.
  if (L.PictureToSymbolSize != 0 && W > 0) {
    if (H > 600 * s) {
      W = 600 * s * W / H;
      H = 600 * s;
    }
    if (W > 600 * s) {
      H = 600 * s * H / W;
      W = 600 * s;
    }
  }
  // Placement 1 centres the picture on the symbol. Placement 2 starts it 330 × size right of the
  // centre. Placement 0 ends it 330 × size left of the centre.
  const int k = rec.PicturePlacement - 1;
  const double left = x - W / 2 + k * (330 * s + W / 2);
  const double top = y - H / 2;
  S.ForeColor = kBlack;
  S.DrawWidth = 1;
  S.DrawStyle = 0;
  if (L.PictureMode == 1) {
    S.FillStyle = 0;
    S.FillColor = 0xE0E0E0;
    // The placeholder outline is drawn 15 units short of the full width and height.
    S.Line(left, top, left + W - 15, top + H - 15, kBlack, LineMode::Box);
  } else if (W > 0) {
    S.FillStyle = 1;
    S.PaintPicture(*img, left, top, W, H);
  }
  S.FillStyle = 0;
}
