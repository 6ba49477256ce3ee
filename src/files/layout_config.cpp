#include "files/layout_config.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "document/genogram.h"
#include "files/layout_settings.h"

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
