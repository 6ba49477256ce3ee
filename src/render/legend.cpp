/*
 * Builds the legend of a genogram: a framed box with a caption and one row for each symbol or
 * relation kind that undimmed records use. legendItems picks the rows and legendSize derives the
 * box size from their count. legendBox finds a free place on a printed sheet, and drawLegendOn
 * draws the box. For the samples, drawLegendOn builds a separate Genogram with this document's
 * layout, adds a small record for each row and draws them with the ordinary record renderers.
 */
#include "render/legend.h"

#include <QCoreApplication>

#include "document/genogram.h"
#include "render/renderers.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

// Legend geometry in document units: rows, the sample column, the text.
constexpr double kRow = 270;
constexpr double kSample = 900;
constexpr double kText = 1500;
constexpr double kPad = 120;
constexpr double kTitle = 250;
constexpr double kSize = 0.3;  // symbol size factor of the samples
constexpr double kMargin = 250;

// A record counts for the legend only when its Dimmed value is 0.
bool undimmed(const Variant& d) { return d.toLong() == 0; }

// Crossed persons always count; otherwise a non-blank death date counts only when the layout
// crosses deceased persons.
bool deceased(const Genogram& g, const PersonRecord& p) {
  if (p.Crossed == 1) return true;
  return g.layout.CrossDeceased != 0 && !p.Died.toString().trimmed().isEmpty();
}

double scaleOf(const Genogram& g) { return g.SymbolScale.toDouble() > 0 ? g.SymbolScale.toDouble() : 1.8; }

}  // namespace

// The array is indexed by the enum value, so its order must follow LegendItem exactly.
// QT_TRANSLATE_NOOP only marks the strings; translation happens at runtime in the Legend context.
QString legendText(LegendItem item) {
  static const char* const texts[] = {
      QT_TRANSLATE_NOOP("Legend", "Mann"),
      QT_TRANSLATE_NOOP("Legend", "Frau"),
      QT_TRANSLATE_NOOP("Legend", "Schwangerschaft"),
      QT_TRANSLATE_NOOP("Legend", "verstorben"),
      QT_TRANSLATE_NOOP("Legend", "verheiratet"),
      QT_TRANSLATE_NOOP("Legend", "befreundet"),
      QT_TRANSLATE_NOOP("Legend", "getrennt"),
      QT_TRANSLATE_NOOP("Legend", "geschieden"),
      QT_TRANSLATE_NOOP("Legend", "Pflegekind"),
      QT_TRANSLATE_NOOP("Legend", "Adoptivkind"),
      QT_TRANSLATE_NOOP("Legend", "zweieiige Zwillinge"),
      QT_TRANSLATE_NOOP("Legend", "eineiige Zwillinge"),
      QT_TRANSLATE_NOOP("Legend", "Beziehung"),
      QT_TRANSLATE_NOOP("Legend", "enge Beziehung"),
      QT_TRANSLATE_NOOP("Legend", "sehr enge Beziehung"),
      QT_TRANSLATE_NOOP("Legend", "distanziert"),
      QT_TRANSLATE_NOOP("Legend", "konfliktreich"),
      QT_TRANSLATE_NOOP("Legend", "gestört (unterbrochen)"),
      QT_TRANSLATE_NOOP("Legend", "verdeckt oder vermutet"),
  };
  return QCoreApplication::translate("Legend", texts[int(item)]);
}

QVector<LegendItem> legendItems(const Genogram& g) {
  // Sized by ConcealedArrow, which must be the last LegendItem. The final loop emits used items in
  // enum order, each once, whatever order the records come in.
  bool used[int(LegendItem::ConcealedArrow) + 1] = {};
  auto use = [&](LegendItem i) { used[int(i)] = true; };
  const int mode = g.layout.ArrowMode;
  for (const PersonRecord& p : g.store.persons) {
    if (!undimmed(p.Dimmed)) continue;
    // With RectanglesOnly every person with a symbol counts as a man. Persons with symbol 0 add no
    // row, not even for being deceased.
    if (p.Symbol == 1 || (p.Symbol != 0 && g.layout.RectanglesOnly != 0)) use(LegendItem::Man);
    else if (p.Symbol == 2) use(LegendItem::Woman);
    else if (p.Symbol == 3) use(LegendItem::Pregnancy);
    if (p.Symbol != 0 && deceased(g, p)) use(LegendItem::Deceased);
  }
  for (const PartnershipRecord& p : g.store.partnerships) {
    if (!undimmed(p.Dimmed)) continue;
    const QString kind = p.Kind.toString();
    // Arrow mode 3 drops the rows for partnership kinds, separation, twins and child kinds; mode 0
    // drops the arrow rows.
    if (mode != 3) {
      if (kind.startsWith('E')) use(LegendItem::Married);
      if (kind.startsWith('P')) use(LegendItem::Partners);
      if (!kind.startsWith('N') && p.Separation.toLong() == 1) use(LegendItem::Separated);
      if (!kind.startsWith('N') && p.Separation.toLong() == 2) use(LegendItem::Divorced);
      if (kind.endsWith('1')) use(LegendItem::FraternalTwins);
      if (kind.endsWith('2')) use(LegendItem::IdenticalTwins);
    }
    // Bit 1 marks an arrow at all; bit 2 means distant and bit 4 conflict. The plain, close and
    // very close rows apply only when none of these marks is set, chosen by line count: 3 or more,
    // 2, otherwise 1.
    if (mode != 0 && (p.ArrowFlags & 1)) {
      if (p.ArrowFlags & 2) use(LegendItem::DistantArrow);
      if (p.ArrowFlags & 4) use(LegendItem::ConflictArrow);
      if (p.ArrowSevered) use(LegendItem::DisturbedArrow);
      if (p.Concealed) use(LegendItem::ConcealedArrow);
      if (!(p.ArrowFlags & 6) && !p.ArrowSevered && !p.Concealed)
        use(p.ArrowLines >= 3 ? LegendItem::VeryCloseArrow
            : p.ArrowLines == 2 ? LegendItem::CloseArrow
                                : LegendItem::Arrow);
    }
  }
  if (mode != 3)
    for (const ParenthoodRecord& e : g.store.parenthoods) {
      if (!undimmed(e.Dimmed)) continue;
      const QString kind = e.Kind.toString();
      if (kind.startsWith('P')) use(LegendItem::FosterChild);
      if (kind.startsWith('A')) use(LegendItem::AdoptiveChild);
    }
  QVector<LegendItem> out;
  for (int i = 0; i <= int(LegendItem::ConcealedArrow); ++i)
    if (used[i]) out.append(LegendItem(i));
  return out;
}

QSizeF legendSize(const Genogram& g) {
  const qsizetype n = legendItems(g).size();
  if (n == 0) return {};
  // For three items: 900 + 1500 + 240 = 2640 wide and 250 + 3 × 270 + 240 = 1300 high.
  return QSizeF(kSample + kText + 2 * kPad, kTitle + double(n) * kRow + 2 * kPad);
}

QRectF legendBox(const Genogram& g, const ViewState& v, int sheet, LegendCorner corner,
                 bool avoidPersons) {
  const QSizeF size = legendSize(g);
  if (size.isEmpty()) return {};
  const SheetGeometry sg = sheetGeometry(v, scaleOf(g));
  const QPointF offset = sheetOffset(v, scaleOf(g), sheet);
  const QRectF page(sg.L, 0, sg.Pw, sg.Ph);
  auto boxAt = [&](LegendCorner c) {
    const bool right = c == LegendCorner::TopRight || c == LegendCorner::BottomRight;
    const bool bottom = c == LegendCorner::BottomLeft || c == LegendCorner::BottomRight;
    const double x = right ? page.right() - kMargin - size.width() : page.left() + kMargin;
    // Left and top corners keep kMargin from the page edge; bottom corners keep twice kMargin from
    // the bottom.
    const double y = bottom ? page.bottom() - 2 * kMargin - size.height() : page.top() + kMargin;
    return QRectF(QPointF(x, y), size);
  };
  // A person is in the way when its symbol with its labels reaches the box.
  auto free = [&](const QRectF& box) {
    if (!avoidPersons) return true;
    for (const PersonRecord& p : g.store.persons) {
      if (!undimmed(p.Dimmed)) continue;
      // The blocking rectangle is 4r wide and 5r tall around the person, moved onto the page by
      // the sheet offset; Size 1 gives r = 300 and 1200 × 1500 units.
      const double r = 300 * p.Size;
      const QRectF person(p.X + offset.x() - r * 2, p.Y + offset.y() - r * 2.5, r * 4, r * 5);
      if (person.intersects(box)) return false;
    }
    return true;
  };
  // The requested corner is tried first, then the rest in a fixed order. The first box inside the
  // page that meets no person wins; otherwise the result is empty and drawLegend draws nothing.
  const LegendCorner order[] = {corner, LegendCorner::BottomLeft, LegendCorner::BottomRight,
                                LegendCorner::TopLeft, LegendCorner::TopRight};
  for (LegendCorner c : order) {
    const QRectF box = boxAt(c);
    if (page.contains(box) && free(box)) return box;
  }
  return {};
}

void drawLegend(Genogram& g, const ViewState& v, DrawingSurface& s, double width, double height,
                const QRectF& box) {
  if (box.isEmpty()) return;
  // The page of a sheet, as printSheet sets it up.
  const double scale = scaleOf(g);
  const SheetGeometry sg = sheetGeometry(v, scale);
  showSheetPage(s, sg);
  // Passes the ratio of the given width and height to the page's size to the printer rules.
  drawLegendOn(g, v, s, printerRules(v, scale, width / sg.Pw, height / sg.Ph, 0, 0), box);
}

void drawLegendOn(Genogram& g, const ViewState& v, DrawingSurface& s, const TargetRules& rules,
                  const QRectF& box) {
  const QVector<LegendItem> items = legendItems(g);
  if (items.isEmpty() || box.isEmpty()) return;

  // The samples are records of a document of their own, with this
  // document's layout, placed on the page.
  Genogram sample;
  sample.layout = g.layout;
  sample.SymbolScale = g.SymbolScale;
  sample.programFolder = g.programFolder;
  // 2 is neither 0 nor 3, the two modes in which legendItems leaves out a group of rows.
  sample.layout.ArrowMode = 2;
  sample.layout.CommentDisplay = 0;
  qint32 nextId = 1;
  // nextId is shared by persons, partnerships and parenthoods, so every sample record gets its own
  // id. The returned id links partnerships and parenthoods to their persons.
  auto person = [&](double x, double y, quint8 symbol, bool crossed = false) {
    PersonRecord p;
    p.Id = nextId++;
    p.X = x;
    p.Y = y;
    p.Size = kSize;
    p.Symbol = symbol;
    p.Crossed = crossed ? 1 : 0;
    p.ForeColor = g.layout.DefaultPersonForeColor;
    p.FillColor = g.layout.DefaultPersonFillColor;
    p.LineWidth = g.layout.DefaultPersonLineWidth;
    p.ShowSurname = p.ShowFirstName = p.ShowBirthName = 0;
    sample.CurrentPerson = p;
    // The new record goes to the position after the last person.
    sample.PersonUebertragen(sample.PersonCount() + 1);
    return p.Id;
  };
  auto partnership = [&](double x1, double x2, double y, const QString& kind, int separation,
                         quint8 arrowFlags = 0, quint8 lines = 1, bool severed = false,
                         bool concealed = false) {
    PartnershipRecord p;
    p.Id = Variant::longValue(nextId++);
    // Each partnership sample is a man at x1 and a woman at x2 on the same row.
    p.Person1 = Variant::longValue(person(x1, y, 1));
    p.Person2 = Variant::longValue(person(x2, y, 2));
    p.X1 = Variant::real(x1);
    p.X2 = Variant::real(x2);
    p.Y1 = p.Y2 = Variant::real(y);
    p.Size1 = p.Size2 = Variant::real(kSize);
    p.Kind = Variant::string(kind);
    p.Separation = Variant::integer(separation);
    p.AnchorX = Variant::real((x1 + x2) / 2);
    // The anchor sits 300 × 0.3 × 1.4 = 126 units below the row.
    p.AnchorY = Variant::real(y + 300 * kSize * 1.4);
    p.ForeColor = g.layout.DefaultPartnerLineColor;
    p.LineWidth = g.layout.DefaultPartnerLineWidth;
    p.ArrowFlags = arrowFlags;
    p.ArrowHead2 = arrowFlags ? 1 : 0;
    p.ArrowLines = lines;
    // Conflict samples (bit 4) get a red arrow; all others get the layout's default arrow colour.
    p.ArrowColor = (arrowFlags & 4) ? Variant::longValue(rgb(255, 0, 0)) : g.layout.DefaultArrowColor;
    p.ArrowWidth = g.layout.DefaultArrowWidth;
    p.ArrowSevered = severed ? 1 : 0;
    p.Concealed = concealed ? 1 : 0;
    sample.CurrentPartnership = p;
    sample.BeziehungUebertragen(sample.PartnershipCount() + 1);
  };
  auto parenthood = [&](double x, double y, const QString& kind) {
    ParenthoodRecord e;
    e.Id = Variant::longValue(nextId++);
    // The child sits a quarter sample (225 units) right of the centre and 60 below. The anchor and
    // both parent x values sit 225 left and 120 above.
    e.Child = Variant::longValue(person(x + kSample / 4, y + 60, 1));
    e.Kind = Variant::string(kind);
    e.ChildX = Variant::real(x + kSample / 4);
    e.ChildY = Variant::real(y + 60);
    e.ChildSize = Variant::real(kSize);
    e.AnchorX = Variant::real(x - kSample / 4);
    e.AnchorY = Variant::real(y - 120);
    e.ParentX1 = e.ParentX2 = e.AnchorX;
    e.ForeColor = g.layout.DefaultChildLineColor;
    e.LineWidth = g.layout.DefaultChildLineWidth;
    sample.CurrentParenthood = e;
    sample.KinderUebertragen(sample.ParenthoodCount() + 1);
  };

  const double cx = box.left() + kPad + kSample / 2;
  // cx is the middle of the sample column; partners stand 120 units inside its edges, 660 apart.
  const double left = cx - kSample / 2 + 120, right = cx + kSample / 2 - 120;
  for (int i = 0; i < items.size(); ++i) {
    // The first row centre lies 120 + 250 + 135 = 505 below the box top and each further row 270
    // lower. The text loop uses the same formula, so text and sample share a row.
    const double y = box.top() + kPad + kTitle + (i + 0.5) * kRow;
    switch (items[i]) {
      case LegendItem::Man: person(cx, y, 1); break;
      case LegendItem::Woman: person(cx, y, 2); break;
      case LegendItem::Pregnancy: person(cx, y, 3); break;
      case LegendItem::Deceased: person(cx, y, 1, true); break;
      // Partnership rows sit 40 above the row centre, twin rows 40 below, and arrows on it.
      case LegendItem::Married: partnership(left, right, y - 40, QStringLiteral("E"), 0); break;
      case LegendItem::Partners: partnership(left, right, y - 40, QStringLiteral("P"), 0); break;
      case LegendItem::Separated: partnership(left, right, y - 40, QStringLiteral("E"), 1); break;
      case LegendItem::Divorced: partnership(left, right, y - 40, QStringLiteral("E"), 2); break;
      case LegendItem::FosterChild: parenthood(cx, y, QStringLiteral("P ")); break;
      case LegendItem::AdoptiveChild: parenthood(cx, y, QStringLiteral("A ")); break;
      case LegendItem::FraternalTwins: partnership(left, right, y + 40, QStringLiteral("N1"), 0); break;
      case LegendItem::IdenticalTwins: partnership(left, right, y + 40, QStringLiteral("N2"), 0); break;
      case LegendItem::Arrow: partnership(left, right, y, QStringLiteral("N"), 0, 1, 1); break;
      case LegendItem::CloseArrow: partnership(left, right, y, QStringLiteral("N"), 0, 1, 2); break;
      case LegendItem::VeryCloseArrow: partnership(left, right, y, QStringLiteral("N"), 0, 1, 3); break;
      // Arrow flags: 1 is a plain arrow, 3 adds the distant bit 2, and 5 adds the conflict bit 4.
      case LegendItem::DistantArrow: partnership(left, right, y, QStringLiteral("N"), 0, 3, 1); break;
      case LegendItem::ConflictArrow: partnership(left, right, y, QStringLiteral("N"), 0, 5, 1); break;
      case LegendItem::DisturbedArrow: partnership(left, right, y, QStringLiteral("N"), 0, 1, 1, true); break;
      case LegendItem::ConcealedArrow: partnership(left, right, y, QStringLiteral("N"), 0, 1, 1, true, true); break;
    }
  }

  s.FontTransparent = true;
  RenderContext c = makeContext(sample, v, s, rules);

  // A white box with a thin frame, the caption, then each sample and its text.
  s.DrawWidth = 1;
  s.DrawStyle = 0;
  s.FillStyle = 0;
  s.FillColor = 0xFFFFFF;
  s.ForeColor = kBlack;
  s.Line(box.left(), box.top(), box.right(), box.bottom(), kBlack, LineMode::Box);
  s.FillStyle = 1;
  s.FontName = QStringLiteral("Arial");
  s.FontBold = true;
  s.FontItalic = s.FontUnderline = s.FontStrikethru = false;
  s.FontSize = rules.fontSize(9);
  s.CurrentX = box.left() + kPad;
  s.CurrentY = box.top() + kPad - 40;
  s.Print(QCoreApplication::translate("Legend", "Legende"));
  s.FontBold = false;
  s.FontSize = rules.fontSize(8);
  for (int i = 0; i < items.size(); ++i) {
    const double y = box.top() + kPad + kTitle + (i + 0.5) * kRow;
    s.ForeColor = kBlack;
    s.CurrentX = box.left() + kPad + kSample + 60;
    // Moving up by half the height of "Ag" centres the text on the row.
    s.CurrentY = y - s.TextHeight(QStringLiteral("Ag")) / 2;
    s.Print(legendText(items[i]));
  }
  // Child lines come first, then partner lines, symbols and finally arrows, so symbols cover line
  // ends and arrows lie on top.
  for (const ParenthoodRecord& e : sample.store.parenthoods) drawParenthood(c, e);
  for (const PartnershipRecord& p : sample.store.partnerships) drawPartnership(c, p);
  int slot = 0;
  for (const PersonRecord& p : sample.store.persons) drawPersonSymbolAndLabels(c, ++slot, p);
  for (const PartnershipRecord& p : sample.store.partnerships) drawArrow(c, p);
  // Resets line width and style to 1 and 0 for whatever the surface draws next.
  s.DrawWidth = 1;
  s.DrawStyle = 0;
}
