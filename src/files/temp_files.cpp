#include "files/temp_files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString temporaryFolder(const QString& programFolder) {
  const QString temp = QDir::tempPath();
  if (temp.isEmpty()) return programFolder;
  return temp;
}

int createNumberedTempFile(const QString& folder, const QString& prefix, QString* path,
                           int* errorNumber) {
  *errorNumber = 0;
  // A bound keeps a folder full of leftovers from turning into an endless search.
  for (int n = 1; n <= 100000; ++n) {
    const QString candidate =
        QDir(folder).filePath(prefix + QString::number(n) + QStringLiteral(".tmp"));
    const QByteArray name = QFile::encodeName(candidate);
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The mode above is filtered by the umask; owner-only holds either way.
      ::fchmod(fd, 0600);
      // Held while this editor runs; the system drops it when the process
      // ends, however it ends, which tells later editors the file is stale.
      ::flock(fd, LOCK_EX | LOCK_NB);
      *path = candidate;
      return fd;
    }
    if (errno != EEXIST) {
      *errorNumber = errno;
      return -1;
    }
  }
  *errorNumber = EEXIST;
  return -1;
}

int removeStaleTemporaryFiles(const QString& folder) {
  static const QRegularExpression ours(QStringLiteral("^~(kns|kopy)[0-9]+\\.tmp$"));
  int removed = 0;
  const time_t now = ::time(nullptr);
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!ours.match(name).hasMatch()) continue;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {}, again {};
    // Only the user's own plain files, and none just being created (its
    // lock may not be taken yet); a running editor holds the lock.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        st.st_mtime < now - 60 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.constData(), &again) == 0 && again.st_ino == st.st_ino &&
        again.st_dev == st.st_dev && ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

bool TemporaryFiles::create(const QString& folder, int* errorNumber) {
  closeAndDelete();
  // Files of editors that ended without cleaning up hold client records.
  removeStaleTemporaryFiles(folder);
  folder_ = folder;
  storeFd_ = createNumberedTempFile(folder, QStringLiteral("~kns"), &storePath_, errorNumber);
  if (storeFd_ < 0) {
    storePath_.clear();
    return false;
  }
  copyFd_ = createNumberedTempFile(folder, QStringLiteral("~kopy"), &copyPath_, errorNumber);
  if (copyFd_ < 0) {
    copyPath_.clear();
    closeAndDelete();
    return false;
  }
  // Five Integers 0: the copy buffer holds nothing yet.
  const char zeros[10] = {};
  ssize_t written = 0;
  while (written < ssize_t(sizeof zeros)) {
    const ssize_t n = ::write(copyFd_, zeros + written, sizeof zeros - size_t(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *errorNumber = n < 0 ? errno : EIO;
      closeAndDelete();
      return false;
    }
    written += n;
  }
  return true;
}

void TemporaryFiles::closeAndDelete() {
  if (storeFd_ >= 0) ::close(storeFd_);
  if (copyFd_ >= 0) ::close(copyFd_);
  storeFd_ = copyFd_ = -1;
  if (!storePath_.isEmpty()) ::unlink(QFile::encodeName(storePath_).constData());
  if (!copyPath_.isEmpty()) ::unlink(QFile::encodeName(copyPath_).constData());
  storePath_.clear();
  copyPath_.clear();
}
