/*
 * Registers the metafile export, copy and copy-settings commands on the main window through a
 * QObject child holding a MetafileCommands instance. Its clipboard receiver is the desktop
 * clipboard, and its copy buffer writer rewrites the window's temporary copy buffer file.
 */
#include "app/clipboard_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/canvas.h"
#include "app/canvas_editing.h"
#include "app/main_window.h"
#include "commands/metafile_commands.h"
#include "dialogs/copy_settings_dialog.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Lives as long as the window.
class ClipboardCommands : public QObject {
 public:
  explicit ClipboardCommands(frmMain& w) : QObject(&w), w_(w), m_(w.genogram(), w.prompts()) {
    // release() hands the mime data to the clipboard, which takes ownership of it.
    m_.setClipboard = [](std::unique_ptr<QMimeData> mime) {
      // Errors of the clipboard are disregarded.
      if (QClipboard* c = QGuiApplication::clipboard()) c->setMimeData(mime.release());
    };
    m_.writeCopyBuffer = [&w](const QByteArray& bytes) {
      return rewriteOpenFile(w.commands().temporaryFiles().copyBufferDescriptor(), bytes);
    };
    w.setCommand(u("MDEMetafile"), [this] { run(true); });
    w.setCommand(u("MBBildausschnittKopieren"), [this] { run(false); });
    w.setCommand(u("mnuOptionenKopierenUndEinfügen"), [this] {
      const double k = mnuOptionenKopierenUndEinfuegen_Click(w_.commands().correctionFactor(),
                                                             w_.prompts(), w_.settings(), &w_);
      w_.commands().setCorrectionFactor(k);
    });
  }

 private:
  void run(bool exportFile) {
    CanvasEditing* editing = w_.findChild<CanvasEditing*>();
    // Nothing happens if the window has no CanvasEditing child.
    if (!editing) return;
    // The correction factor is read on each run, so a value set through the settings command takes
    // effect on the next copy.
    m_.correctionFactor = w_.commands().correctionFactor();
    const ViewState& v = w_.canvas()->view();
    const Editing& e = editing->editing();
    if (exportFile)
      m_.MDEMetafile_Click(v, e.sel, e.markers);
    else
      m_.MBBildausschnittKopieren_Click(v, e.sel, e.markers);
  }

  frmMain& w_;
  MetafileCommands m_;
};

}  // namespace

// The window is the parent and deletes the object; no pointer is kept here.
void connectClipboardCommands(frmMain& window) { new ClipboardCommands(window); }
