/*
 * Shows and changes which person, partnership and comment data the drawing displays. Each checkbox
 * starts from a layout flag of the document and is ticked only when that flag is exactly 1, or
 * from a bit of CommentDisplay. OK writes all boxes into a copy of the layout, hands it to
 * takeLayout and redraws. Layout settings without a box pass through unchanged.
 */
#include "dialogs/data_visibility_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/layout_commands.h"
#include "dialogs/dialog_support.h"
#include "document/genogram.h"

namespace {

// Creates a named checkbox in its starting state, owned by parent.
QCheckBox* box(const QString& caption, const QString& name, bool on, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  c->setChecked(on);
  return c;
}

}  // namespace

frmDatenEinAus::frmDatenEinAus(Genogram& g, QWidget* parent) : QDialog(parent), g_(g) {
  setObjectName(QStringLiteral("frmDatenEinAus"));
  setWindowTitle(text("DataDialog", "Daten ein-/ausblenden"));
  const LayoutSettings& l = g_.layout;
  auto* lay = new QVBoxLayout(this);

  auto* person = new QGroupBox(text("DataDialog", "Daten zur Person"), this);
  auto* pl = new QVBoxLayout(person);
  surnames_ = box(text("DataDialog", "Name"), QStringLiteral("chkName"), l.ShowSurnames == 1, person);
  firstNames_ = box(text("DataDialog", "Vorname"), QStringLiteral("chkVorname"), l.ShowFirstNames == 1, person);
  birthNames_ = box(text("DataDialog", "Geburtsname"), QStringLiteral("chkGeburtsname"),
                    l.ShowBirthNames == 1, person);
  dates_ = box(text("DataDialog", "Geburts- und Sterbedatum"), QStringLiteral("chkDaten"),
               l.ShowDates == 1, person);
  for (QCheckBox* c : {surnames_, firstNames_, birthNames_, dates_}) pl->addWidget(c);
  lay->addWidget(person);

  auto* features = new QGroupBox(text("DataDialog", "Besonderheiten der Person"), this);
  auto* fl = new QGridLayout(features);
  // Labels come from the document's feature labels; box i reads ShowFeature[i + 1], because those
  // flags are counted from 1. The grid puts features 1 to 4 in the first column and 5 to 8 in the
  // second.
  for (int i = 0; i < 8; ++i) {
    features_[i] = box(l.Features[std::size_t(i)].Label, QStringLiteral("chkBesonderheit%1").arg(i + 1),
                       l.ShowFeature[std::size_t(i + 1)] == 1, features);
    fl->addWidget(features_[i], i % 4, i / 4);
  }
  lay->addWidget(features);

  auto* partnership = new QGroupBox(text("DataDialog", "Daten zur Beziehung"), this);
  auto* bl = new QVBoxLayout(partnership);
  partnershipDates_ = box(text("DataDialog", "Bindung und Trennung"), QStringLiteral("chkBindung"),
                          l.ShowPartnershipDates == 1, partnership);
  partnershipComments_ = box(text("DataDialog", "Kommentar"), QStringLiteral("chkBeziehungKommentar"),
                             l.ShowPartnershipComments == 1, partnership);
  bl->addWidget(partnershipDates_);
  bl->addWidget(partnershipComments_);
  lay->addWidget(partnership);

  auto* parenthood = new QGroupBox(text("DataDialog", "Daten zur Elternschaft"), this);
  auto* el = new QVBoxLayout(parenthood);
  parenthoodComments_ = box(text("DataDialog", "Kommentar"), QStringLiteral("chkElternKommentar"),
                            (l.CommentDisplay & 1) != 0, parenthood);
  el->addWidget(parenthoodComments_);
  lay->addWidget(parenthood);

  freeComments_ = box(text("DataDialog", "Freie Kommentare"), QStringLiteral("chkFreieKommentare"),
                      (l.CommentDisplay & 2) != 0, this);
  lay->addWidget(freeComments_);

  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(text("Strings", "OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(text("Strings", "Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
  // With Cancel not auto-default, Return presses OK even while Cancel has the focus.
  cancel->setAutoDefault(false);
  row->addWidget(ok);
  row->addWidget(cancel);
  lay->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &frmDatenEinAus::cmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmDatenEinAus::cmdAbbrechen_Click);
  // Fixed at its natural size, so the feature labels decide the width.
  setFixedSize(sizeHint());
}

void frmDatenEinAus::cmdOK_Click() {
  // Working on a copy keeps every setting this dialog has no box for.
  LayoutSettings l = g_.layout;
  auto flag = [](QCheckBox* c) { return quint8(c->isChecked() ? 1 : 0); };
  // Any flag value other than 0 or 1 read at the start is written back as 0 or 1.
  l.ShowSurnames = flag(surnames_);
  l.ShowFirstNames = flag(firstNames_);
  l.ShowBirthNames = flag(birthNames_);
  l.ShowDates = flag(dates_);
  for (int i = 0; i < 8; ++i) l.ShowFeature[std::size_t(i + 1)] = flag(features_[i]);
  l.ShowPartnershipDates = flag(partnershipDates_);
  l.ShowPartnershipComments = flag(partnershipComments_);
  // Both boxes ticked give 3; only free comments gives 2.
  l.CommentDisplay = quint8((parenthoodComments_->isChecked() ? 1 : 0) + (freeComments_->isChecked() ? 2 : 0));
  // The flags travel with the document: a change is a change to save.
  ::takeLayout(g_, l);
  // Redrawn before closing, so the change shows at once.
  g_.window().redraw();
  accept();
}
