#pragma once
// "Personen übernehmen": which of the persons handed over by the calling
// application are added to the open genogram.
#include <QDialog>
#include <QStringList>
#include <QVector>

#include "commands/transfer.h"

class QListWidget;
class QPushButton;
class QLabel;

// No Q_OBJECT: the buttons are connected to plain member functions.
class frmPersonenUebernehmen : public QDialog {
 public:
  frmPersonenUebernehmen(const QStringList& entries, const QVector<bool>& preselected,
                        QWidget* parent = nullptr);
  // One flag per entry: selected when the window closed.
  QVector<bool> selection() const;

  QLabel* lblFrage = nullptr;
  QListWidget* lstPersonenAuswaehlen = nullptr;
  QPushButton* cmdPersonenUebertragen = nullptr;
  QPushButton* cmdAbbrechen = nullptr;

  void cmdPersonenUebertragen_Click();
  void cmdAbbrechen_Click();

 protected:
  void reject() override;  // Escape and the close box cancel like "Abbrechen"
};

// The selection window as the transfer's host.
class TransferSelectionHost : public TransferHost {
 public:
  explicit TransferSelectionHost(QWidget* parent) : parent_(parent) {}
  QVector<bool> choosePersons(const QStringList& entries, const QVector<bool>& preselected) override;

 private:
  QWidget* parent_;
};
