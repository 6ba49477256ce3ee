#pragma once
// Real message boxes, input boxes and file dialogs over a parent window.
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "platform/prompts.h"

class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  PromptAnswer message(const PromptMessage& m) override;
  bool input(const QString& prompt, const QString& caption, const QString& proposal,
             QString* answer) override;
  QString openFile(const QString& caption, const QString& filter, const QString& dir) override;
  QString saveFile(const QString& caption, const QString& filter, const QString& proposal) override;
  QString chooseFolder(const QString& caption, const QString& start) override;
  std::optional<qint32> chooseColor(qint32 initial) override;
  bool passphrase(const PassphraseQuestion& q, QString* answer) override;

  // "Description|pattern|Description|pattern" as name filters of a file
  // dialog. "*.*" means every file here, names without a dot included.
  static QStringList nameFilters(const QString& filter);
  // The caption a box without one shows.
  static QString defaultCaption() { return QStringLiteral("Kinscribe"); }

 private:
  QPointer<QWidget> parent_;
};
