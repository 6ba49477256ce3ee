#include "commands/recovery_keeper.h"

#include <QCoreApplication>

#include "platform/prompts.h"

// The context "Recovery" is spelled out at each text: inside this QObject a
// plain tr() would be QObject's own, under a context no translation names.

RecoveryKeeper::RecoveryKeeper(Genogram& g, const QString& folder) : g_(g), copies_(folder) {
  pool_.setMaxThreadCount(1);
  // A child, so a test can drive it instead of waiting for the clock.
  timer_.setParent(this);
  timer_.setObjectName(QStringLiteral("recoveryTimer"));
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  if (listener_) g_.history.removeListener(listener_);
  pool_.waitForDone();
}

bool RecoveryKeeper::offerLeftovers() {
  Prompts* prompts = g_.prompts();
  bool restored = false;
  for (RecoveryCopies::Leftover& l : copies_.claimLeftovers()) {
    // Once a document is restored, an encrypted copy waits for the next start
    // without asking for its passphrase.
    if (restored && l.sealed) {
      copies_.keep(l);
      continue;
    }
    DocumentData d;
    std::shared_ptr<const DocumentKey> key;
    const RecoveryCopies::ReadResult read = copies_.read(l, g_.layout, d, prompts, &key);
    const QString name = !l.documentPath.isEmpty() ? l.documentPath
                         : l.sealed                ? QCoreApplication::translate("Recovery", "ein verschlüsseltes Dokument")
                                                   : QCoreApplication::translate("Recovery", "ein neues Dokument");
    const QString when = recoveryTimeText(l.time);
    if (read == RecoveryCopies::ReadResult::Locked) {
      // Not opened with its passphrase: kept as it is for the next start.
      copies_.keep(l);
      continue;
    }
    if (read == RecoveryCopies::ReadResult::Damaged) {
      const QString kept = copies_.setAside(l);
      PromptMessage m;
      m.caption = QCoreApplication::translate("Recovery", "Wiederherstellen");
      m.icon = PromptIcon::Warning;
      m.text = QCoreApplication::translate("Recovery", "Die Sicherungskopie von %1 vom %2 ist beschädigt und kann nicht wiederhergestellt "
                  "werden.\nSie wurde unter %3 aufbewahrt.")
                   .arg(name, when, kept);
      if (prompts) prompts->message(m);
      continue;
    }
    // One document at a time: further copies wait for the next start.
    if (restored) continue;
    PromptMessage m;
    m.caption = QCoreApplication::translate("Recovery", "Wiederherstellen");
    m.icon = PromptIcon::Question;
    m.buttons = PromptButtons::YesNo;
    m.text = QCoreApplication::translate("Recovery", "Kinscribe wurde nicht ordnungsgemäß beendet. Von %1 gibt es ungespeicherte "
                "Änderungen vom %2.\n\nMöchten Sie sie wiederherstellen? (Nein verwirft sie.)")
                 .arg(name, when);
    if (!prompts || prompts->message(m) != PromptAnswer::Yes) {
      copies_.discard(l);
      continue;
    }
    g_.key = std::move(key);
    g_.plainExportNoted = false;
    adoptDocument(g_, std::move(d), l.documentPath);
    g_.history.clear(g_);
    g_.Modified = true;
    g_.window().redraw();
    restored = true;
    // The work is safe in this editor's copy before the old one goes.
    if (copies_.claimOwn() && copies_.write(takeRecoverySnapshot(g_)).isEmpty()) copies_.discard(l);
    writtenGeneration_ = g_.history.generation();
  }
  return restored;
}

void RecoveryKeeper::start() {
  if (started_) return;
  started_ = true;
  listener_ = g_.history.addListener([this] { historyChanged(); });
  stepsAtLastWrite_ = g_.history.generation();
  timer_.start();
}

void RecoveryKeeper::historyChanged() {
  if (!g_.Modified) {
    // Saved, or back at the saved state: nothing to recover.
    if (copies_.ownCopyExists()) {
      waitForWriting();
      copies_.removeOwn();
    }
    writtenGeneration_ = stepsAtLastWrite_ = g_.history.generation();
    return;
  }
  if (g_.history.generation() - stepsAtLastWrite_ >= quint64(kStepsBetweenCopies)) writeNow();
}

void RecoveryKeeper::tick() {
  if (g_.Modified && g_.history.generation() != writtenGeneration_) writeNow();
  else if (!g_.Modified && copies_.ownCopyExists()) historyChanged();
}

void RecoveryKeeper::writeNow() {
  if (!copies_.claimOwn()) return;
  waitForWriting();
  // The snapshot shares the records' texts, so taking it is quick; the
  // encoding and the disk run on the worker.
  auto snapshot = std::make_shared<RecoverySnapshot>(takeRecoverySnapshot(g_));
  writtenGeneration_ = stepsAtLastWrite_ = g_.history.generation();
  RecoveryCopies* copies = &copies_;
  pool_.start([copies, snapshot] { copies->write(*snapshot); });
}

void RecoveryKeeper::waitForWriting() { pool_.waitForDone(); }

void RecoveryKeeper::finish() {
  timer_.stop();
  waitForWriting();
  copies_.removeOwn();
}
