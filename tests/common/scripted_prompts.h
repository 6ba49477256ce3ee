#pragma once
// A Prompts that answers from a script, in order, and records every question.
#include <QList>
#include <QStringList>
#include <QTest>

#include "platform/prompts.h"

// The questions asked so far. Reading one that was never asked fails the test
// and yields an empty message, instead of reading past the list: a question
// the code forgot must end its test as a failure, never crash the program.
class AskedList : public QList<PromptMessage> {
 public:
  const PromptMessage& at(qsizetype i) const {
    if (i >= 0 && i < size()) return QList<PromptMessage>::at(i);
    QTest::qFail(qPrintable(QStringLiteral("question %1 read, but only %2 asked").arg(i).arg(size())),
                 __FILE__, __LINE__);
    static const PromptMessage none;
    return none;
  }
  const PromptMessage& operator[](qsizetype i) const { return at(i); }
  const PromptMessage& first() const { return at(0); }
  const PromptMessage& last() const { return at(size() - 1); }
};

class ScriptedPrompts : public Prompts {
 public:
  AskedList asked;
  QList<PromptAnswer> answers;  // taken from the front; Ok when empty
  QStringList inputs;           // answers of input boxes; cancel when empty
  QStringList files;            // answers of file and folder dialogs; cancel when empty
  QStringList fileDialogs;      // "open|caption|filter|dir" records
  QList<std::optional<qint32>> colors;  // answers of colour dialogs; cancel when empty
  QList<qint32> colorsOffered;          // the colours the colour dialogs opened with
  QStringList passphrases;              // answers of passphrase questions; cancel when empty
  QList<PassphraseQuestion> passphraseQuestions;

  // Let events run while a message is "shown", as a real modal box does.
  bool runEventsWhileAsking = false;

  PromptAnswer message(const PromptMessage& m) override {
    if (runEventsWhileAsking) QTest::qWait(20);
    asked.append(m);
    return answers.isEmpty() ? PromptAnswer::Ok : answers.takeFirst();
  }
  bool input(const QString& prompt, const QString& caption, const QString& proposal,
             QString* answer) override {
    PromptMessage m;
    m.text = prompt;
    m.caption = caption;
    asked.append(m);
    if (inputs.isEmpty()) return false;
    *answer = inputs.takeFirst();
    return true;
  }
  QString openFile(const QString& caption, const QString& filter, const QString& dir) override {
    fileDialogs.append(QStringLiteral("open|%1|%2|%3").arg(caption, filter, dir));
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  QString saveFile(const QString& caption, const QString& filter, const QString& proposal) override {
    fileDialogs.append(QStringLiteral("save|%1|%2|%3").arg(caption, filter, proposal));
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  std::optional<qint32> chooseColor(qint32 initial) override {
    colorsOffered.append(initial);
    return colors.isEmpty() ? std::nullopt : colors.takeFirst();
  }
  bool passphrase(const PassphraseQuestion& q, QString* answer) override {
    passphraseQuestions.append(q);
    if (passphrases.isEmpty()) return false;
    *answer = passphrases.takeFirst();
    return true;
  }
  QString chooseFolder(const QString& caption, const QString& start) override {
    fileDialogs.append(QStringLiteral("folder|%1|%2").arg(caption, start));
    return files.isEmpty() ? QString() : files.takeFirst();
  }
};
