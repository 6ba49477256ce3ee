#include "commands/layout_commands.h"

#include <QCoreApplication>
#include <cmath>

#include "document/filter.h"
#include "platform/prompts.h"

void takeLayout(Genogram& g, const LayoutSettings& edited) {
  if (g.layout == edited) return;
  g.layout = edited;
  g.Modified = true;
}

void SymboleAutoformat(Genogram& g, quint8 width, qint32 fore, qint32 fill, qint32 second) {
  for (int i = 1; i <= g.PersonCount(); ++i) {
    PersonRecord p = g.store.persons.at(i);
    p.LineWidth = width;
    p.ForeColor = Variant::longValue(fore);
    p.FillColor = Variant::longValue(fill);
    p.SecondColor = Variant::longValue(second);
    g.store.persons.commit(i, std::move(p));
  }
  g.Modified = true;
}

void BeziehungenAutoformat(Genogram& g, quint8 width, qint32 color) {
  for (int i = 1; i <= g.PartnershipCount(); ++i) {
    PartnershipRecord b = g.store.partnerships.at(i);
    b.LineWidth = width;
    b.ForeColor = Variant::longValue(color);
    g.store.partnerships.commit(i, std::move(b));
  }
  g.Modified = true;
}

void PfeilAutoformat(Genogram& g, quint8 width, qint32 color) {
  for (int i = 1; i <= g.PartnershipCount(); ++i) {
    PartnershipRecord b = g.store.partnerships.at(i);
    b.ArrowWidth = width;
    b.ArrowColor = Variant::longValue(color);
    g.store.partnerships.commit(i, std::move(b));
  }
  g.Modified = true;
}

void KinderAutoformat(Genogram& g, quint8 width, qint32 color) {
  for (int i = 1; i <= g.ParenthoodCount(); ++i) {
    ParenthoodRecord e = g.store.parenthoods.at(i);
    e.LineWidth = width;
    e.ForeColor = Variant::longValue(color);
    g.store.parenthoods.commit(i, std::move(e));
  }
  g.Modified = true;
}

void LinieAutoformat(Genogram& g, quint8 width, qint32 color) {
  for (int i = 1; i <= g.LineCount(); ++i) {
    LineRecord l = g.store.lines.at(i);
    l.LineWidth = width;
    l.ForeColor = Variant::longValue(color);
    g.store.lines.commit(i, std::move(l));
  }
  g.Modified = true;
}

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
  return "";
}

bool autoformat(Genogram& g, Prompts& prompts, AutoformatKind kind, const LayoutSettings& v) {
  PromptMessage m;
  m.text = QCoreApplication::translate("LayoutDialog", autoformatQuestion(kind));
  m.caption = QStringLiteral("Kinscribe");
  m.icon = PromptIcon::Question;
  m.buttons = PromptButtons::YesNo;
  if (prompts.message(m) != PromptAnswer::Yes) return false;
  switch (kind) {
    case AutoformatKind::Symbols:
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
  g.window().redraw();
  return true;
}

QString gridSpacingText(double gridSize) {
  const double shown = gridSize * 5 / 3;
  // Whole numbers without a fraction; otherwise as few digits as hold it.
  return QString::number(std::round(shown * 1e6) / 1e6, 'g', 10);
}

std::optional<double> gridSizeFromText(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 1 || v > 2000) return std::nullopt;
  return v * 3 / 5;
}

void MOFilter_Click(Genogram& g, Prompts& prompts,
                    const std::function<QString(const QString&)>& dialog) {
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
  g.filterActive = label != filterRemovedMarker();
  DatenFiltern(g);
  // The check mark follows the filter state; the entry stays enabled.
  g.window().autofilterEnabled(true);
  g.window().redraw();
}
