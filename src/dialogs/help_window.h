#pragma once
// "Hand&buch...": the manual in the interface language, rendered from its
// Markdown with its pictures, searchable, without network.
#include <QString>
#include <QWidget>

#include "strings/language.h"

class QLabel;
class QLineEdit;
class QTextBrowser;

// The manual's Markdown file for a language: beside the program in a build
// (docs/), or where the package installs it (share/doc/kinscribe/); empty
// when there is none.
QString manualFile(const QString& programFolder, Language language);

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow(const QString& file, QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }
  QLineEdit* searchField() const { return search_; }
  // Finds the next place of the search text, from the top again at the end.
  bool findNext();

 private:
  QTextBrowser* browser_;
  QLineEdit* search_;
  QLabel* status_;
};
