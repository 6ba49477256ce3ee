#pragma once
// Every message box, question, input box and file dialog goes through this
// seam: the editor shows real dialogs, tests answer from a script.
#include <QString>
#include <QTextStream>
#include <QStringList>
#include <optional>

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// A passphrase question of an encrypted document. Open: one field, for a
// file being read. Choose: a new passphrase, typed twice and shown with a
// strength hint; an empty answer there means no encryption.
struct PassphraseQuestion {
  enum Kind { Open, Choose };
  Kind kind = Open;
  QString text;
  QString caption;
};

struct PromptMessage {
  QString text;
  QString caption;
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual PromptAnswer message(const PromptMessage& m) = 0;
  // Returns false when cancelled.
  virtual bool input(const QString& prompt, const QString& caption, const QString& proposal,
                     QString* answer) = 0;
  // The filter is in the "Description|pattern|Description|pattern" form.
  // Returns an empty string when cancelled.
  virtual QString openFile(const QString& caption, const QString& filter, const QString& dir) = 0;
  virtual QString saveFile(const QString& caption, const QString& filter,
                           const QString& proposal) = 0;
  virtual QString chooseFolder(const QString& caption, const QString& start) = 0;
  // The colour dialog preset with `initial` (0x00BBGGRR); nothing when cancelled.
  virtual std::optional<qint32> chooseColor(qint32 initial) { return std::nullopt; }
  // Returns false when cancelled.
  virtual bool passphrase(const PassphraseQuestion& q, QString* answer) { return false; }
};

// Answers nothing and shows nothing: for command-line runs that report
// errors themselves.
class SilentPrompts : public Prompts {
 public:
  PromptAnswer message(const PromptMessage& m) override {
    messages.append(m.text);
    return PromptAnswer::Cancel;
  }
  bool input(const QString&, const QString&, const QString&, QString*) override { return false; }
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  QString chooseFolder(const QString&, const QString&) override { return {}; }
  QStringList messages;
};

// For the command line: messages go to a stream (stderr) instead of boxes and
// count as answered with OK; every other question is cancelled.
class StreamPrompts : public SilentPrompts {
 public:
  explicit StreamPrompts(QTextStream& out) : out_(out) {}
  PromptAnswer message(const PromptMessage& m) override {
    out_ << m.text << Qt::endl;
    return PromptAnswer::Ok;
  }

 private:
  QTextStream& out_;
};
