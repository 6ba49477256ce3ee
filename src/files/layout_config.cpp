#include "files/layout_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "document/genogram.h"
#include "document/record_codec.h"

QString factoryLayoutPath(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("kins.cfg"));
}

QString userLayoutPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
  return dir + QStringLiteral("/Kinscribe/kins.cfg");
}

void LayoutInitialisieren(Genogram& g) {
  LayoutSettings layout;
  if (g.programFolder.isEmpty() || !readLayoutFile(factoryLayoutPath(g.programFolder), layout))
    layout = LayoutSettings::defaults(currentLanguage());
  const LayoutSettings kept = layout;
  if (!readLayoutFile(userLayoutPath(), layout)) layout = kept;
  layout.DefaultLineDashStyle = 2;
  if (layout.DefaultLineWidth == 0) layout.DefaultLineWidth = 1;
  g.layout = layout;
  g.window().layoutApplied();
}

void layoutSpeichern(const Genogram& g) {
  const QString path = userLayoutPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  writeLayoutFile(path, g.layout);
}

void layoutWiederherstellen(Genogram& g) {
  LayoutSettings layout;
  if (readLayoutFile(userLayoutPath(), layout)) g.layout = layout;
  g.window().layoutApplied();
  g.window().viewRescaled();
  g.window().redraw();
}

bool decodeLayoutConfig(const QByteArray& bytes, LayoutSettings& out) {
  LayoutSettings l;
  try {
    RecordReader r(bytes);
    decodeValue(r, l);
  } catch (const FormatError&) {
    return false;
  }
  if (l.TitleFont.Name.isEmpty() || l.TitleFont.Size == 0) return false;
  out = l;
  return true;
}

bool readLayoutFile(const QString& path, LayoutSettings& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // A layout record is a few kilobytes; a larger file still holds just one
  // record at its start, so a bounded read is enough.
  return decodeLayoutConfig(f.read(1 << 20), out);
}

bool writeLayoutFile(const QString& path, const LayoutSettings& layout) {
  QFile f(path);
  // Truncated: bytes of a longer earlier file would end the new one, and
  // the end of a file tells how its texts are stored.
  if (!f.open(QIODevice::ReadWrite | QIODevice::Truncate)) return false;
  const QByteArray bytes = encodeRecord(layout);
  return f.write(bytes) == bytes.size() && f.flush();
}
