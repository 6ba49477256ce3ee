/*
 * Draws a drawing's free annotations onto the surface of a RenderContext: comment texts, free
 * lines, the title block, the sheet outlines with their imprint, and the printer imprint. Each
 * function sets the surface state it needs, such as font, colour, draw width and fill style. Some
 * of that state is restored afterwards (FontTransparent, DrawStyle, the printer's DrawWidth,
 * ForeColor, font size), so later drawing starts from known values. Behaviour depends on the
 * target: window drawing paints text backgrounds and records where title items landed, and printer
 * drawing skips comment lines outside the visible page.
 */
#include <QCoreApplication>
#include <cmath>

#include "document/genogram.h"
#include "render/renderers.h"
#include "strings/string_table.h"

// Lines are spaced by hx, the height of "XX" in the comment's font, rather than by each line's own
// height; a right-aligned line ends at x + W. Example: three lines at y=100 with hx=20 are drawn
// at 100, 120 and 140.
void drawComment(RenderContext& c, const CommentRecord& k) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  const double x = k.X.toDouble() + R.dx, y = k.Y.toDouble() + R.dy;
  const double W = k.Width.toDouble();
  const bool transparent = k.Transparent.toLong() != 0;
  const bool right = k.RightAligned.toLong() != 0;
  applyFont(S, k.Font, R.fontSize(k.Font.Size), false);
  QStringList lines = k.Text.split('\n');
  // A final newline would leave an empty last part: "a\nb\n" gives two lines, not three.
  if (k.Text.endsWith('\n')) lines.removeLast();
  const double hx = S.TextHeight(QStringLiteral("XX"));
  // Only non-window targets take the comment's transparency; it is reset to false at the end.
  if (!R.isWindow()) S.FontTransparent = transparent;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    // Text with "\r\n" line ends keeps a '\r' after the split on '\n'.
    if (line.endsWith('\r')) line.chop(1);
    const double wi = S.TextWidth(line);
    const double yi = y + hx * i;
    const double xi = right ? x + W - wi : x;
    if (R.isPrinter()) {
      const double hi = S.TextHeight(line);
      const QRectF& page = R.visible;
      // Skips a line lying wholly outside the visible page, judged from x and the line's own width
      // and height.
      if (x < page.left() - wi || x > page.right() || yi < page.top() - hi || yi > page.bottom() - hi)
        continue;
    }
    // On screen an opaque comment gets a white box, hx high, behind each line.
    if (R.isWindow() && !transparent) S.Line(xi, yi, xi + wi, yi + hx, kWhite, LineMode::FilledBox);
    S.CurrentX = xi;
    S.CurrentY = yi;
    S.Print(line);
  }
  if (!R.isWindow()) S.FontTransparent = false;
}

// Draws the points as connected segments in the record's colour, width and dash style; fewer than
// two points draw nothing. Afterwards the style goes back to solid and, on printers, the width
// back to 1.
void drawFreeLine(RenderContext& c, const LineRecord& l) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  if (l.Points.size() < 2) return;
  S.ForeColor = l.ForeColor.toLong();
  S.DrawWidth = R.freeLineWidth(l.LineWidth);
  S.DrawStyle = l.DashStyle;
  for (int i = 0; i + 1 < l.Points.size(); ++i)
    StreckeZeichnen(c, l.Points[i].x() + R.dx, l.Points[i].y() + R.dy, l.Points[i + 1].x() + R.dx,
                    l.Points[i + 1].y() + R.dy);
  S.DrawStyle = 0;
  if (R.isPrinter()) S.DrawWidth = 1;
}

namespace {

// Matches the item by address against the title members; anything that is not the title, subtitle
// or date is taken as the author.
const char* placeholderOf(const TitleBlock* item, const Genogram& g) {
  if (item == &g.Title) return "Titel";
  if (item == &g.Subtitle) return "Untertitel";
  if (item == &g.DateItem) return "Datum";
  return "Autor";
}

// Writes one title item, centred on cx (or left-aligned at `left` when
// given), and keeps its place for hit testing and the edit box.
void TitelElementSchreiben(RenderContext& c, TitleBlock& item, double cx, double top,
                           std::optional<double> left) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  const bool placeholder = isTitlePlaceholder(item.Text, placeholderOf(&item, c.g));
  // A placeholder is drawn, in light grey, only on targets that show placeholders.
  if (placeholder && !R.showsPlaceholders()) return;
  const qint32 color = S.ForeColor;
  if (placeholder) S.ForeColor = kLightGrey;
  const QString text = item.Text.trimmed();
  const double w = S.TextWidth(text), h = S.TextHeight(text);
  // With `left`, the centre moves so that the text starts there: left=100 and w=40 give cx=120.
  if (left) cx = *left + w / 2;
  if (R.labelVisible(cx, top, w, h)) {
    S.CurrentX = cx - w / 2;
    S.CurrentY = top;
    S.Print(text);
    // Only window drawing stores the item's bounds, which hit testing and the edit box read; other
    // targets leave them untouched.
    if (R.isWindow()) {
      item.X = Variant::real(cx);
      item.Y = Variant::real(top);
      item.Left = Variant::real(cx - w / 2);
      item.Top = Variant::real(top);
      item.Width = Variant::real(w);
      item.Height = Variant::real(h);
    }
  }
  S.ForeColor = color;
}

}  // namespace

// Title and subtitle are centred in the title font, at full size and at 3/5 size; date and author
// are left-aligned 50 units in from the paper's left edge. Example: PaperWidth 2000 and
// symbolScale 1 give left = -950 plus R.dx.
void drawTitleBlock(RenderContext& c) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  const FontSpec& f = c.g.layout.TitleFont;
  const double big = R.fontSize(f.Size);
  const double small = R.fontSize(f.Size * 3 / 5);
  const double top = c.v.TitleTop + R.dy;
  const double left = -c.v.PaperWidth / (2 * c.symbolScale) + 50 + R.dx;
  if (!R.isWindow()) S.FontTransparent = true;
  applyFont(S, f, big, false);
  // Measured before the font shrinks, so the subtitle sits one big-font line below the title.
  const double titleHeight = S.TextHeight(c.g.Title.Text.trimmed());
  TitelElementSchreiben(c, c.g.Title, R.dx, top, std::nullopt);
  applyFont(S, f, small, false);
  TitelElementSchreiben(c, c.g.Subtitle, R.dx, top + titleHeight, std::nullopt);
  // Measured in the small font, which gives the author's distance below the date.
  const double dateHeight = S.TextHeight(c.g.DateItem.Text.trimmed());
  TitelElementSchreiben(c, c.g.DateItem, 0, top, left);
  TitelElementSchreiben(c, c.g.Author, 0, top + dateHeight, left);
  if (!R.isWindow()) S.FontTransparent = false;
}

QString imprintText() {
  return QCoreApplication::translate("Strings", "Gezeichnet mit Kinscribe");
}

// Outlines a grid of 2 rows by 3 columns of sheets, Pw by Ph each, with the first column starting
// one sheet left of sg.L. The imprint is then printed at each sheet's bottom-right corner, sized
// by Zoom.
void drawSheets(RenderContext& c) {
  DrawingSurface& S = c.s;
  const SheetGeometry sg = sheetGeometry(c.v, c.symbolScale);
  // FillStyle 1 leaves the boxes hollow; PainterSurface fills a box only when FillStyle is 0.
  S.FillStyle = 1;
  S.ForeColor = kLightGrey;
  S.DrawWidth = 1;
  S.DrawStyle = 0;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const double l = sg.L + (col - 1) * sg.Pw, t = row * sg.Ph;
      S.Line(l, t, l + sg.Pw, t + sg.Ph, kLightGrey, LineMode::Box);
    }
  // The imprint at the bottom-right corner of every sheet.
  S.setFontName(QStringLiteral("Arial"));
  S.FontSize = 4 * c.v.Zoom;
  S.FontBold = S.FontItalic = S.FontUnderline = S.FontStrikethru = false;
  const QString text = imprintText();
  const double w = S.TextWidth(text), h = S.TextHeight(text);
  const QRectF& vis = c.rules.visible;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      const double cx = sg.L + col * sg.Pw, cy = (row + 1) * sg.Ph;
      // The text spans cx-w to cx across and cy-h to cy down; a corner is skipped when that box
      // lies wholly outside the visible area.
      if (cx < vis.left() || cx - w > vis.right() || cy < vis.top() || cy - h > vis.bottom()) continue;
      S.CurrentX = cx - w;
      S.CurrentY = cy - h;
      S.Print(text);
    }
  S.FillStyle = 0;
}

// Runs only when the rules ask for an imprint, and places it at the visible page's bottom-right
// corner. Its width is measured with a leading space, leaving that gap from the edge. Only the
// font size is restored afterwards.
void drawPrinterImprint(RenderContext& c) {
  DrawingSurface& S = c.s;
  if (!c.rules.imprint) return;
  const double size = S.FontSize;
  S.setFontName(QStringLiteral("Arial"));
  S.FontSize = 20 * c.v.ViewFactor / c.symbolScale;
  S.FontBold = S.FontItalic = S.FontUnderline = S.FontStrikethru = false;
  S.ForeColor = kBlack;
  const QString text = imprintText();
  const QRectF& page = c.rules.visible;
  S.CurrentX = page.right() - S.TextWidth(QStringLiteral(" ") + text);
  S.CurrentY = page.bottom() - S.TextHeight(text);
  S.Print(text);
  S.FontSize = size;
}
