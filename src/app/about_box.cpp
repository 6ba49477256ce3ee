/*
 * Builds the modal about dialog, which stacks the program icon, name, version, a two-language
 * description and an OK button in a vertical layout. The same dialog is reused as a timed start
 * screen with the button hidden.
 */
#include "app/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/toolbar_icons.h"

frmInfo::frmInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInfo"));
  setWindowTitle(QStringLiteral("Kinscribe"));
  setModal(true);
  auto* icon = new QLabel(this);
  icon->setPixmap(programIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel(QStringLiteral("<h2>Kinscribe</h2>"), this);
  name->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(KINSCRIBE_VERSION)), this);
  version->setAlignment(Qt::AlignCenter);
  auto* about = new QLabel(QStringLiteral("Genogramme für Beratung und Familientherapie\n"
                                          "Genograms for counselling and family therapy"),
                           this);
  about->setAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(icon);
  layout->addWidget(name);
  layout->addWidget(version);
  layout->addSpacing(8);
  layout->addWidget(about);
  layout->addSpacing(8);
  layout->addWidget(buttons);
  // SetFixedSize makes the dialog exactly as large as its contents, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmInfo::showStartScreen(QWidget* parent, int milliseconds) {
  frmInfo box(parent);
  // The only QDialogButtonBox child is the OK box made in the constructor, so findChild finds it
  // and the timer alone closes the start screen.
  box.findChild<QDialogButtonBox*>()->hide();
  // With &box as the context object, the pending accept is dropped if the box is destroyed first;
  // accept ends the exec() loop below.
  QTimer::singleShot(milliseconds, &box, &QDialog::accept);
  box.exec();
}
