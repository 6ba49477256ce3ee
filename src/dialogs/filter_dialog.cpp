/*
 * Builds the modal filter dialog and its static ask(). The two lists write the chosen generations
 * into the Genogram as soon as their selection changes. The buttons therefore only decide what the
 * person label holds when the dialog closes: OK leaves it, Filter aufheben replaces it with
 * filterRemovedMarker(), and every path through reject() empties it. ask() runs the dialog and
 * returns that label.
 */
#include "dialogs/filter_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "commands/layout_commands.h"
#include "dialogs/dialog_support.h"
#include "document/genogram.h"

namespace {

// These buttons are not auto-default, so Return triggers only the button made default, which is
// OK.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Index 0 is all generations and index 1 is none; index n + 1 reads "up to the nth generation".
// Both lists therefore hold eleven entries, 0 to 10.
QStringList FilterFrm::generationEntries() {
  QStringList out{text("FilterDialog", "Alle Generationen"), text("FilterDialog", "Keine Generation")};
  for (int n = 1; n <= 9; ++n)
    out << text("FilterDialog", "Bis zur ") + QString::number(n) + text("FilterDialog", ". Generation");
  return out;
}

FilterFrm::FilterFrm(Genogram& g, const QString& personLabel, QWidget* parent)
    : QDialog(parent), g_(g) {
  setObjectName(QStringLiteral("FilterFrm"));
  // Gives a title bar without the system's window buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(text("FilterDialog", "Filter"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(text("FilterDialog", "Von"), this), 0, 0);
  person_ = new QLabel(personLabel, this);
  person_->setObjectName(QStringLiteral("lblPerson"));
  person_->setFrameShape(QFrame::Box);
  person_->setMinimumWidth(200);
  grid->addWidget(person_, 0, 1);
  grid->addWidget(new QLabel(text("FilterDialog", "sollen angezeigt werden:"), this), 1, 0, 1, 2);
  grid->addWidget(new QLabel(text("FilterDialog", "Vorfahren"), this), 2, 0);
  ancestors_ = new QComboBox(this);
  ancestors_->setObjectName(QStringLiteral("cboVorfahren"));
  ancestors_->addItems(generationEntries());
  grid->addWidget(ancestors_, 2, 1);
  grid->addWidget(new QLabel(text("FilterDialog", "Nachfahren"), this), 3, 0);
  descendants_ = new QComboBox(this);
  descendants_->setObjectName(QStringLiteral("cboNachfahren"));
  descendants_->addItems(generationEntries());
  grid->addWidget(descendants_, 3, 1);

  auto* row = new QHBoxLayout;
  QPushButton* ok = button(text("Strings", "OK"), "cmdOK", this);
  ok->setDefault(true);
  QPushButton* remove = button(text("FilterDialog", "Filter aufheben"), "cmdAufheben", this);
  remove->setToolTip(text("FilterDialog", "Hier klicken, um alle Personen einzublenden"));
  // Filter aufheben is offered only while a filter is active.
  remove->setEnabled(g_.filterActive);
  QPushButton* cancel = button(text("Strings", "Abbrechen"), "cmdAbbrechen", this);
  row->addWidget(ok);
  row->addWidget(remove);
  row->addWidget(cancel);
  grid->addLayout(row, 4, 0, 1, 2);

  // These are set before the connections below, so loading writes nothing back. A stored count
  // outside 0..10 selects the nearest entry; for example, 12 selects the last.
  ancestors_->setCurrentIndex(std::clamp(g_.filterAncestorGenerations, 0, 10));
  descendants_->setCurrentIndex(std::clamp(g_.filterDescendantGenerations, 0, 10));
  // A choice counts at once, even when the dialog is then cancelled.
  connect(ancestors_, &QComboBox::currentIndexChanged, this,
          [this](int i) { g_.filterAncestorGenerations = std::max(0, i); });
  // std::max keeps the −1 a list sends when it has no current entry out of the document; the same
  // holds for the ancestors list above.
  connect(descendants_, &QComboBox::currentIndexChanged, this,
          [this](int i) { g_.filterDescendantGenerations = std::max(0, i); });
  connect(ok, &QPushButton::clicked, this, &FilterFrm::cmdOK_Click);
  connect(remove, &QPushButton::clicked, this, &FilterFrm::cmdAufheben_Click);
  connect(cancel, &QPushButton::clicked, this, &FilterFrm::cmdAbbrechen_Click);
  ancestors_->setFocus();
  // Fixes the dialog at the size of its finished layout.
  setFixedSize(sizeHint());
}

QString FilterFrm::personLabel() const { return person_->text(); }

void FilterFrm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ancestors_->setFocus();
  // Centres the dialog on its screen each time it is shown.
  if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

void FilterFrm::cmdOK_Click() { accept(); }

void FilterFrm::cmdAufheben_Click() {
  person_->setText(filterRemovedMarker());
  accept();
}

void FilterFrm::cmdAbbrechen_Click() { reject(); }

// Escape and closing the window also end up here, so every way out other than the two accepting
// buttons returns an empty label.
void FilterFrm::reject() {
  person_->clear();
  QDialog::reject();
}

QString FilterFrm::ask(Genogram& g, const QString& personLabel, QWidget* parent) {
  FilterFrm d(g, personLabel, parent);
  d.exec();
  return d.personLabel();
}
