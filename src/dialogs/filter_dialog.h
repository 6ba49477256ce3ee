#pragma once
// "Filter": which generations of ancestors and descendants of the index
// person stay in colour. Choosing an entry stores it in the document's
// filter state at once; the person label tells the caller how it closed.
#include <QDialog>

class Genogram;
class QComboBox;
class QLabel;
class QPushButton;

class FilterFrm : public QDialog {
  Q_OBJECT
 public:
  FilterFrm(Genogram& g, const QString& personLabel, QWidget* parent = nullptr);

  // Unchanged after "OK", the marker "Aufheben" after "Filter aufheben",
  // empty after "Abbrechen" (or closing otherwise).
  QString personLabel() const;

  // The eleven entries of both lists in the interface language.
  static QStringList generationEntries();

  // Shows the dialog modally and returns its person label.
  static QString ask(Genogram& g, const QString& personLabel, QWidget* parent);

 public:  // handlers
  void cmdOK_Click();
  void cmdAufheben_Click();
  void cmdAbbrechen_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;

 private:
  Genogram& g_;
  QLabel* person_;
  QComboBox* ancestors_;
  QComboBox* descendants_;
};
