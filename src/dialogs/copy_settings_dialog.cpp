/*
 * Lets the user set the copy correction factor k: it shows k, checks the typed value on OK and
 * stores it in the settings. k_ starts as the caller's value and changes only on a valid OK, so
 * factor() returns the old value after a cancel. mnuOptionenKopierenUndEinfuegen_Click runs the
 * dialog modally and hands back that value.
 */
#include "dialogs/copy_settings_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

#include "files/preferences.h"
#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "strings/string_table.h"

// Two decimals with the system's separator: under a German locale 1.5 shows as "1,50".
QString formatCorrectionFactor(double k) { return QLocale::system().toString(k, 'f', 2); }

namespace {

// A number in the system's notation, or with "." or "," as the decimal point.
bool parseFactor(const QString& input, double* out) {
  const QString t = input.trimmed();
  bool ok = false;
  // The system's notation is tried first. If that fails, commas become points and the C locale
  // parses the text, so "2,25" is read as 2.25 where the system's own parse refuses it.
  double v = QLocale::system().toDouble(t, &ok);
  if (!ok) {
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    v = QLocale::c().toDouble(c, &ok);
  }
  // Infinity and NaN are refused like any text that is not a number.
  if (!ok || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

}  // namespace

frmKopieren::frmKopieren(double k, Prompts& prompts, SettingsStore& settings, QWidget* parent)
    : QDialog(parent), k_(k), prompts_(prompts), settings_(settings) {
  setObjectName(QStringLiteral("frmKopieren"));
  setWindowTitle(QStringLiteral("Kopieren und Einfügen"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* grid = new QGridLayout(this);
  auto label = [&](const QString& t) {
    auto* l = new QLabel(t, this);
    l->setWordWrap(true);
    l->setMinimumWidth(420);
    return l;
  };
  grid->addWidget(label(QStringLiteral("Auf einigen Rechnern wird beim Kopieren und Einfügen eines "
                                       "Genogramms über die Zwischenablage der rechte, untere Teil des "
                                       "Genogramms abgeschnitten.")),
                  0, 0, 1, 3);
  grid->addWidget(label(QStringLiteral("Sollte dieses Problem auf Ihrem Rechner auftreten, können Sie an "
                                       "dieser Stelle angeben, um welchen Faktor der gewählte "
                                       "Bildausschnitt beim Einfügen in eine andere Anwendung vergrößert "
                                       "werden soll, so dass das Genogramm vollständig kopiert wird.")),
                  1, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Korrekturfaktor:"), this), 2, 0);
  edit_ = new QLineEdit(formatCorrectionFactor(k), this);
  edit_->setObjectName(QStringLiteral("txtKorrekturfaktor"));
  edit_->selectAll();  // typing replaces the factor shown
  grid->addWidget(edit_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("(Wert zwischen 1 und 4)"), this), 2, 2);
  auto* ok = new QPushButton(QCoreApplication::translate("Strings", "OK"), this);
  ok->setObjectName(QStringLiteral("BOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QCoreApplication::translate("Strings", "Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("BAbbrechen"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 3, 0, 1, 3);
  connect(ok, &QPushButton::clicked, this, &frmKopieren::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmKopieren::BAbbrechen_Click);
}

void frmKopieren::BOK_Click() {
  double v = 0;
  // The range check is inclusive: 1 and 4 are accepted, while 0.99 and 4.01 are refused. On
  // refusal k_ and the stored setting stay as they were.
  if (!parseFactor(edit_->text(), &v) || v < 1 || v > 4) {
    PromptMessage m;
    m.text = fixedText("Der eingetragene Wert muss eine Zahl zwischen 1 und 4 sein.");
    m.caption = QCoreApplication::translate("Strings", "Achtung:");
    m.icon = PromptIcon::Warning;
    prompts_.message(m);
    return;
  }
  // Rounded to two decimals before storing: 1.234 becomes 1.23.
  k_ = std::round(v * 100.0) / 100.0;
  // QString::number always writes a point, whatever the system's separator.
  settings_.setValue(prefs::kCopySection, prefs::kCopyFactorKey, QString::number(k_, 'f', 2));
  accept();
}

void frmKopieren::BAbbrechen_Click() { reject(); }

double mnuOptionenKopierenUndEinfuegen_Click(double k, Prompts& prompts, SettingsStore& settings,
                                             QWidget* parent) {
  frmKopieren d(k, prompts, settings, parent);
  // The result of exec is not needed, because factor() already reflects whether OK changed k.
  d.exec();
  return d.factor();
}
