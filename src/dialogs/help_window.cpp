/*
 * Finds the manual file for a language and shows it in a window with a search bar. manualFile
 * tries the docs folder beside the program, then ../doc/kinscribe, and returns the first path
 * where the file exists. HelpWindow loads that file as Markdown into a text browser. findNext
 * searches forward from the cursor and wraps to the top once.
 */
#include "dialogs/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

// English picks en/manual.md; every other language picks the German de/handbuch.md.
QString manualFile(const QString& programFolder, Language language) {
  const QString name = language == Language::English ? QStringLiteral("en/manual.md")
                                                     : QStringLiteral("de/handbuch.md");
  const QDir program(programFolder);
  for (const QString& folder : {program.filePath(QStringLiteral("docs")),
                                program.filePath(QStringLiteral("../doc/kinscribe"))}) {
    const QString path = QDir(folder).filePath(name);
    // cleanPath folds away the ".." of the second folder.
    if (QFileInfo::exists(path)) return QDir::cleanPath(path);
  }
  return {};
}

HelpWindow::HelpWindow(const QString& file, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QCoreApplication::translate("Help", "Kinscribe – Handbuch"));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("Manual"));
  // Links to other pages open in the system's browser; pictures come from
  // the manual's own folder.
  browser_->setOpenExternalLinks(true);
  // An empty name, which is what manualFile returns when nothing is found, leaves the browser
  // blank.
  if (!file.isEmpty())
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()),
                        QTextDocument::MarkdownResource);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("Search"));
  search_->setPlaceholderText(QCoreApplication::translate("Help", "Suchen"));
  search_->setClearButtonEnabled(true);
  auto* next = new QPushButton(QCoreApplication::translate("Help", "&Weitersuchen"), this);
  status_ = new QLabel(this);
  connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
  connect(next, &QPushButton::clicked, this, &HelpWindow::findNext);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QCoreApplication::translate("Help", "Suchen:"), this));
  bar->addWidget(search_, 1);
  bar->addWidget(next);
  bar->addWidget(status_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_, 1);
  resize(900, 700);
}

bool HelpWindow::findNext() {
  const QString text = search_->text();
  status_->clear();
  if (text.isEmpty()) return false;
  // find searches forward from the current cursor and selects the match, so repeated calls step
  // through the text.
  if (browser_->find(text)) return true;
  // From the top again.
  QTextCursor top = browser_->textCursor();
  top.movePosition(QTextCursor::Start);
  browser_->setTextCursor(top);
  if (browser_->find(text)) return true;
  // This is reached only after the search from the top has also failed; the cursor is then left at
  // the start.
  status_->setText(QCoreApplication::translate("Help", "Nicht gefunden"));
  return false;
}
