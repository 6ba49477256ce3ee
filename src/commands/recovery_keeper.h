#pragma once
// Keeps the recovery copy of the open document current: at most every 30
// seconds and after every 20 steps while there are unsaved changes, written
// beside the window; removed when the document is saved or closed cleanly.
// At start, copies left by editors that ended are offered back.
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

#include "document/genogram.h"
#include "files/recovery_copies.h"

class RecoveryKeeper : public QObject {
 public:
  static constexpr int kIntervalMs = 30000;
  static constexpr int kStepsBetweenCopies = 20;

  RecoveryKeeper(Genogram& g, const QString& folder);
  ~RecoveryKeeper() override;

  RecoveryCopies& copies() { return copies_; }

  // Offers every left-over copy, newest first: restore (the default) or
  // discard; a damaged one is reported and set aside. True when a document
  // was restored (it is then the open document, modified, under its path).
  bool offerLeftovers();
  // Starts following the document.
  void start();
  // A copy of the document as it is now, written beside the window; a
  // write still running is waited for first.
  void writeNow();
  // Waits for the writing in progress.
  void waitForWriting();
  // The clean end: no copy remains.
  void finish();

 private:
  void historyChanged();
  void tick();
  Genogram& g_;
  RecoveryCopies copies_;
  QTimer timer_;
  QThreadPool pool_;
  int listener_ = 0;
  quint64 writtenGeneration_ = 0;
  quint64 stepsAtLastWrite_ = 0;
  bool started_ = false;
};
