#pragma once
// What the print tests share: the PDF tools, the CUPS PDF printer and where
// it puts its files. Without them a test skips, except in CI (CI=true), where
// a missing printer or tool is a failure.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <optional>

#include "document/genogram.h"
#include "fixtures.h"
#include "output/printing.h"

namespace printtest {

inline bool inCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

// Skips (or fails in CI) the calling test when `ok` is false.
#define KINSCRIBE_REQUIRE(ok, what)                                              \
  do {                                                                           \
    if (!(ok)) {                                                                 \
      if (printtest::inCi()) QFAIL(qPrintable(QStringLiteral("CI: ") + (what))); \
      QSKIP(qPrintable(what));                                                   \
    }                                                                            \
  } while (0)

inline bool havePdfTools() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// The text of one page (1-based), or of the whole file with page 0.
inline QString pdfText(const QString& pdf, int page = 0) {
  QStringList args;
  if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  args << pdf << QStringLiteral("-");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

// The CUPS PDF printer "PDF", when a CUPS server answers.
inline bool haveCupsPdf() { return QPrinterInfo::availablePrinterNames().contains(QStringLiteral("PDF")); }

// Where a PDF printer writes: the "Out" folder of its configuration (the
// printer "PDF" uses the common one, another queue its own, if it has one).
inline QString cupsPdfFolder(const QString& queue = QStringLiteral("PDF")) {
  QFile own(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue));
  QFile common(QStringLiteral("/etc/cups/cups-pdf.conf"));
  QFile& f = own.exists() ? own : common;
  if (f.open(QIODevice::ReadOnly))
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("Out "))) {
        QString out = line.mid(4).trimmed();
        out.replace(QLatin1String("${HOME}"), QDir::homePath());
        return out;
      }
  return QDir::homePath() + QStringLiteral("/PDF");
}

// The first page's size in whole points, as pdfinfo reports it.
inline QSize pdfPageSize(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Page size:"))) {
      const QStringList w = line.mid(10).simplified().split(QLatin1Char(' '));
      if (w.size() >= 3) return QSize(qRound(w[0].toDouble()), qRound(w[2].toDouble()));
    }
  return {};
}

// Whether `word` runs across the first page (true) or up or down it (false),
// from the box pdftotext gives it: a queue prints landscape pages turned
// onto upright paper. Nothing when the word is not on the page.
inline std::optional<bool> pdfWordRunsAcross(const QString& pdf, const QString& word) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  static const QRegularExpression box(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  auto it = box.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(5) != word) continue;
    return m.captured(3).toDouble() - m.captured(1).toDouble() > m.captured(4).toDouble() - m.captured(2).toDouble();
  }
  return std::nullopt;
}

// Printing through CUPS is asynchronous: waits (bounded) for a finished PDF
// whose name holds `token`.
inline QString waitForPdf(const QString& token, int timeoutMs = 60000, const QString& queue = QStringLiteral("PDF")) {
  QElapsedTimer t;
  t.start();
  QString found;
  qint64 lastSize = -1;
  while (t.elapsed() < timeoutMs) {
    const QFileInfoList files = QDir(cupsPdfFolder(queue)).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QFileInfo& f : files)
      if (f.fileName().contains(token)) {
        // Finished once its size holds still and it reads as a PDF.
        if (f.filePath() == found && f.size() == lastSize && f.size() > 0 && pdfPages(found) > 0)
          return found;
        found = f.filePath();
        lastSize = f.size();
      }
    QThread::msleep(250);
  }
  return {};
}

inline void addPerson(Genogram& g, qint32 id, double x, double y, const QString& surname,
                      bool dimmed = false) {
  g.CurrentPerson = makePerson(id, x, y, surname, QStringLiteral("Vorname"));
  g.PersonUebertragen(g.PersonCount() + 1);
  // New records start shown; the filter's mark comes afterwards.
  g.store.persons.edit(g.PersonCount()).Dimmed = Variant::integer(dimmed ? 1 : 0);
}

// Persons on sheets 2, 4 and 6 of A4 portrait sheets, a dimmed one on sheet
// 2, and a title.
inline void spreadFamily(Genogram& g) {
  addPerson(g, 1, 0, 2000, QStringLiteral("Mittmann"));
  addPerson(g, 2, -5000, 11000, QStringLiteral("Linksberg"));
  addPerson(g, 3, 5000, 11000, QStringLiteral("Rechtsholz"));
  addPerson(g, 4, 1500, 4000, QStringLiteral("Grauwald"), true);
  g.Title.Text = QStringLiteral("Familie Probe");
}

inline SheetChoice sheets(std::initializer_list<int> list) {
  SheetChoice c{};
  for (int n : list) c[size_t(n - 1)] = true;
  return c;
}

// What pdfinfo says about a file: "Pages", "Page size", "Title", … .
inline QString pdfInfo(const QString& pdf, const QString& key, bool meta = false) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), meta ? QStringList{QStringLiteral("-meta"), pdf} : QStringList{pdf});
  p.waitForFinished(30000);
  const QString all = QString::fromUtf8(p.readAllStandardOutput());
  if (meta) return all;
  for (const QString& line : all.split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
  return {};
}

// One page rendered in grey at `dpi` (pdftoppm), or a null image.
inline QImage pdfPageImage(const QString& pdf, int page, int dpi, const QString& stem) {
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
           QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
           QStringLiteral("-singlefile"), pdf, stem});
  p.waitForFinished(30000);
  return QImage(stem + QStringLiteral(".png"));
}

}  // namespace printtest
