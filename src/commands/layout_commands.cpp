/*
 * Carries out the layout dialog's commands on a Genogram without a window: taking edited settings,
 * restyling every record of one table, converting the grid spacing between its shown text and
 * GridSize, and the filter command. The five autoformat functions share restyleAll, which copies
 * each record out by its 1-based index, changes the copy and commits it back. autoformat asks its
 * question through Prompts before it calls one of them, and redraws once afterwards. Each change
 * sets Modified, so the document counts as unsaved.
 */
#include "commands/layout_commands.h"

#include <QCoreApplication>
#include <cmath>

#include "document/filter.h"
#include "platform/prompts.h"

// Comparing first keeps Modified unset when the dialog is closed without a change.
void takeLayout(Genogram& g, const LayoutSettings& edited) {
  if (g.layout == edited) return;
  g.layout = edited;
  g.Modified = true;
}

namespace {

// Gives every record of a table the style that `restyle` sets, committing each.
template <class Table, class Restyle>
void restyleAll(Genogram& g, Table& table, Restyle&& restyle) {
  // Tables are numbered from 1 to count(). Each record is copied out, restyled and committed back
  // into the same slot.
  for (int i = 1; i <= table.count(); ++i) {
    auto r = table.at(i);
    restyle(r);
    table.commit(i, std::move(r));
  }
  // This is set even when the table holds no records.
  g.Modified = true;
}

}  // namespace

void SymboleAutoformat(Genogram& g, quint8 width, qint32 fore, qint32 fill, qint32 second) {
  restyleAll(g, g.store.persons, [&](PersonRecord& p) {
    p.LineWidth = width;
    p.ForeColor = Variant::longValue(fore);
    p.FillColor = Variant::longValue(fill);
    p.SecondColor = Variant::longValue(second);
  });
}

void BeziehungenAutoformat(Genogram& g, quint8 width, qint32 color) {
  restyleAll(g, g.store.partnerships, [&](PartnershipRecord& b) {
    b.LineWidth = width;
    b.ForeColor = Variant::longValue(color);
  });
}

void PfeilAutoformat(Genogram& g, quint8 width, qint32 color) {
  restyleAll(g, g.store.partnerships, [&](PartnershipRecord& b) {
    b.ArrowWidth = width;
    b.ArrowColor = Variant::longValue(color);
  });
}

void KinderAutoformat(Genogram& g, quint8 width, qint32 color) {
  restyleAll(g, g.store.parenthoods, [&](ParenthoodRecord& e) {
    e.LineWidth = width;
    e.ForeColor = Variant::longValue(color);
  });
}

void LinieAutoformat(Genogram& g, quint8 width, qint32 color) {
  restyleAll(g, g.store.lines, [&](LineRecord& l) {
    l.LineWidth = width;
    l.ForeColor = Variant::longValue(color);
  });
}

// Returns the untranslated source text. QT_TRANSLATE_NOOP only marks it for extraction, so the
// caller must translate it under the same "LayoutDialog" context.
const char* autoformatQuestion(AutoformatKind kind) {
  switch (kind) {
    case AutoformatKind::Symbols:
      return QT_TRANSLATE_NOOP("LayoutDialog", "Sind Sie sicher, daß Sie alle Personsymbole mit den aktuellen Farbwerten formatieren wollen?");
    case AutoformatKind::Partnerships:
      return QT_TRANSLATE_NOOP("LayoutDialog", "Sind Sie sicher, daß Sie alle Partnerschaftslinien mit den aktuellen Werten formatieren wollen?");
    case AutoformatKind::Arrows:
      return QT_TRANSLATE_NOOP("LayoutDialog", "Sind Sie sicher, daß Sie alle Beziehungspfeile mit den aktuellen Werten formatieren wollen?");
    case AutoformatKind::ChildLines:
      return QT_TRANSLATE_NOOP("LayoutDialog", "Sind Sie sicher, daß Sie alle Kindschaftslinien mit den aktuellen Werten formatieren wollen?");
    case AutoformatKind::FreeLines:
      return QT_TRANSLATE_NOOP("LayoutDialog", "Sind Sie sicher, daß Sie alle Linien (Haushaltszugehörigkeiten) mit den aktuellen Farbwerten formatieren wollen?");
  }
  // Only a value outside the five enumerators reaches this line.
  return "";
}

bool autoformat(Genogram& g, Prompts& prompts, AutoformatKind kind, const LayoutSettings& v) {
  PromptMessage m;
  m.text = QCoreApplication::translate("LayoutDialog", autoformatQuestion(kind));
  m.caption = QStringLiteral("Kinscribe");
  m.icon = PromptIcon::Question;
  m.buttons = PromptButtons::YesNo;
  // Any answer but Yes leaves the document untouched and returns false.
  if (prompts.message(m) != PromptAnswer::Yes) return false;
  switch (kind) {
    case AutoformatKind::Symbols:
      // The colours are read as longs from the dialog's Variants and written back with
      // Variant::longValue by the format function.
      SymboleAutoformat(g, v.DefaultPersonLineWidth, v.DefaultPersonForeColor.toLong(),
                        v.DefaultPersonFillColor.toLong(), v.DefaultSecondColor.toLong());
      break;
    case AutoformatKind::Partnerships:
      BeziehungenAutoformat(g, v.DefaultPartnerLineWidth, v.DefaultPartnerLineColor.toLong());
      break;
    case AutoformatKind::Arrows:
      PfeilAutoformat(g, v.DefaultArrowWidth, v.DefaultArrowColor.toLong());
      break;
    case AutoformatKind::ChildLines:
      KinderAutoformat(g, v.DefaultChildLineWidth, v.DefaultChildLineColor.toLong());
      break;
    case AutoformatKind::FreeLines:
      LinieAutoformat(g, v.DefaultLineWidth, v.DefaultLineColor.toLong());
      break;
  }
  // One redraw after the whole table has been committed.
  g.window().redraw();
  return true;
}

QString gridSpacingText(double gridSize) {
  // GridSize is kept at 3/5 of the shown spacing: a GridSize of 60 shows as 100.
  const double shown = gridSize * 5 / 3;
  // Whole numbers without a fraction; otherwise as few digits as hold it.
  return QString::number(std::round(shown * 1e6) / 1e6, 'g', 10);
}

std::optional<double> gridSizeFromText(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  // Non-finite values, unparsable text and values outside 1 to 2000 are refused. For example,
  // "100" gives a GridSize of 60.
  if (!ok || !std::isfinite(v) || v < 1 || v > 2000) return std::nullopt;
  return v * 3 / 5;
}

void MOFilter_Click(Genogram& g, Prompts& prompts,
                    const std::function<QString(const QString&)>& dialog) {
  // CentralPerson must be a valid 1-based person index. Zero or a stale number gets the warning,
  // and the dialog is not shown.
  if (g.CentralPerson < 1 || g.CentralPerson > g.PersonCount()) {
    PromptMessage m;
    m.text = QCoreApplication::translate("Messages",
                                         "Sie können nur dann einen Filter anwenden, wenn Sie zuvor "
                                         "eine Person als Zentralfigur markiert haben.") +
             QLatin1Char('\n') +
             QCoreApplication::translate(
                 "Messages",
                 "Klicken Sie dazu mit der linken Maustaste auf eine Person, so daß diese grau "
                 "unterlegt erscheint, und wählen Sie dann aus dem Menü 'Bearbeiten' den Eintrag "
                 "'Als Zentralfigur markieren'.");
    m.caption = QCoreApplication::translate("Strings", "Achtung:");
    m.icon = PromptIcon::Warning;
    prompts.message(m);
    return;
  }
  const QString label = dialog(filterPersonLabel(g));
  if (label.isEmpty()) return;
  // Any non-empty label other than the marker turns the filter on, and the marker turns it off.
  // DatenFiltern then applies whichever state was set.
  g.filterActive = label != filterRemovedMarker();
  DatenFiltern(g);
  // The check mark follows the filter state; the entry stays enabled.
  g.window().autofilterEnabled(true);
  g.window().redraw();
}
