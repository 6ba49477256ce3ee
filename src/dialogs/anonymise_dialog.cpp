/*
 * Gathers the options for an anonymised copy and shows a preview of it. Each radio group numbers
 * its buttons from 0 in the order given, and options() casts those ids straight to
 * AnonymiseOptions::Names and Dates, so the item order must follow the enum order. Every click or
 * toggle rebuilds the options and renders the preview again from g_, which is read but never
 * changed and must outlive the dialog. Saving is left to the caller after accept.
 */
#include "dialogs/anonymise_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

AnonymiseDialog::AnonymiseDialog(const Genogram& g, QWidget* parent) : QDialog(parent), g_(g) {
  setObjectName(QStringLiteral("frmAnonymisieren"));
  setWindowTitle(QCoreApplication::translate("Anonymise", "Anonymisierte Kopie"));
  auto* columns = new QHBoxLayout(this);
  auto* choices = new QVBoxLayout;
  columns->addLayout(choices);

  // Builds one titled radio group in the left column and checks its first button, so each group
  // starts with a checked id.
  auto group = [&](const QString& title, QButtonGroup*& buttons,
                   std::initializer_list<std::pair<const char*, QString>> items) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    buttons = new QButtonGroup(this);
    int id = 0;
    for (const auto& [name, text] : items) {
      auto* b = new QRadioButton(text, box);
      b->setObjectName(QString::fromLatin1(name));
      buttons->addButton(b, id++);
      layout->addWidget(b);
    }
    buttons->button(0)->setChecked(true);
    choices->addWidget(box);
  };
  group(QCoreApplication::translate("Anonymise", "Namen ersetzen durch"), names_,
        {{"optInitialen", QCoreApplication::translate("Anonymise", "Initialen")},
         {"optRollen", QCoreApplication::translate("Anonymise", "Rollen aus Sicht der Zentralfigur (Vater, Mutter, …)")},
         {"optNummern", QCoreApplication::translate("Anonymise", "Nummern")}});
  // Roles need someone to be seen from.
  names_->button(1)->setEnabled(g.CentralPerson > 0);
  // Without a central person the roles button stays disabled and its tooltip says why, while
  // initials remain selected.
  if (g.CentralPerson <= 0)
    names_->button(1)->setToolTip(QCoreApplication::translate("Anonymise", "Das Dokument hat keine Zentralfigur."));
  group(QCoreApplication::translate("Anonymise", "Daten"), dates_,
        {{"optJahre", QCoreApplication::translate("Anonymise", "nur Jahre")}, {"optAlter", QCoreApplication::translate("Anonymise", "Alter am Stichtag")}, {"optOhneDaten", QCoreApplication::translate("Anonymise", "entfernen")}});
  comments_ = new QCheckBox(QCoreApplication::translate("Anonymise", "Kommentare behalten"), this);
  comments_->setObjectName(QStringLiteral("chkKommentare"));
  choices->addWidget(comments_);
  auto* note = new QLabel(QCoreApplication::translate("Anonymise", "Infotexte, Bilder und der Titelblock werden nicht übernommen; "
                             "das Original bleibt unverändert."),
                          this);
  note->setWordWrap(true);
  choices->addWidget(note);
  choices->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("Anonymise", "Speichern unter..."));
  buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Prompts", "Abbrechen"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  choices->addWidget(buttons);

  // The preview's minimum size, 480 by 360, is also the size the preview image is rendered at.
  preview_ = new QLabel(this);
  preview_->setObjectName(QStringLiteral("picVorschau"));
  preview_->setMinimumSize(480, 360);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  columns->addWidget(preview_, 1);

  connect(names_, &QButtonGroup::idClicked, this, [this] { updatePreview(); });
  connect(dates_, &QButtonGroup::idClicked, this, [this] { updatePreview(); });
  connect(comments_, &QCheckBox::toggled, this, [this] { updatePreview(); });
  updatePreview();
}

AnonymiseOptions AnonymiseDialog::options() const {
  AnonymiseOptions o;
  // The first button of each group starts checked, so a checked id is always there to cast.
  o.names = AnonymiseOptions::Names(names_->checkedId());
  o.dates = AnonymiseOptions::Dates(dates_->checkedId());
  o.keepComments = comments_->isChecked();
  o.language = currentLanguage();
  return o;
}

void AnonymiseDialog::updatePreview() {
  // Renders from the current choices on every change, so the preview follows the controls.
  preview_->setPixmap(QPixmap::fromImage(anonymisedPreview(g_, options(), preview_->minimumSize())));
}
