/*
 * Finds the data folder: ../share/kinscribe beside the executable when it exists, otherwise the
 * executable's own folder.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString programFolder() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  const QString installed = QDir(exeDir).absoluteFilePath(QStringLiteral("../share/kinscribe"));
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  return exeDir;
}
