#pragma once
// The two files the program keeps in the temporary folder while it runs:
// the record store "~kns"N".tmp" and the copy buffer "~kopy"N".tmp", each
// with the smallest free number N. The folder is shared with other users, so
// both are created exclusively (an existing name or a link is never opened)
// and readable by their owner only.
#include <QString>

// The system's temporary folder; the program folder when there is none.
QString temporaryFolder(const QString& programFolder);

// Creates prefix + N + ".tmp" in folder for the smallest N that is free and
// returns its descriptor, or -1 with *errorNumber set.
int createNumberedTempFile(const QString& folder, const QString& prefix, QString* path,
                           int* errorNumber);

// Removes the user's "~kns"N".tmp" and "~kopy"N".tmp" files in folder that
// no running editor holds (each editor keeps a lock on its own while it
// runs); returns how many.
int removeStaleTemporaryFiles(const QString& folder);

class TemporaryFiles {
 public:
  TemporaryFiles() = default;
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;
  ~TemporaryFiles() { closeAndDelete(); }

  // Removes stale files of ended editors, then creates both files; the copy
  // buffer starts with five Integers 0. On
  // failure nothing is left behind and *errorNumber tells why.
  bool create(const QString& folder, int* errorNumber);
  // Closes and deletes both; errors are disregarded.
  void closeAndDelete();

  bool isOpen() const { return storeFd_ >= 0; }
  const QString& folder() const { return folder_; }
  const QString& storePath() const { return storePath_; }
  const QString& copyBufferPath() const { return copyPath_; }
  int copyBufferDescriptor() const { return copyFd_; }

 private:
  QString folder_;
  QString storePath_;
  QString copyPath_;
  int storeFd_ = -1;
  int copyFd_ = -1;
};
