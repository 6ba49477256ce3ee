#pragma once
// The open document and everything the main window owns about it: records,
// title block, layout in force, view values, caller mode. Tests create it
// without a window; the main window implements DocumentWindow to follow it.
#include <QString>
#include <memory>

#include "document/record_store.h"
#include "document/layout_settings.h"
#include "document/undo_history.h"

class Prompts;
class SpatialIndex;
class DocumentKey;  // files/encrypted_document.h

// What the window does when the document changes. Every method may do
// nothing: the command line and the tests run without a window.
class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;
  virtual void captionChanged(const QString& caption) {}
  virtual void autofilterEnabled(bool enabled) {}
  // Page orientation, menu check marks of arrow and picture modes, the hint
  // check mark and the toolbar buttons for grid and partnership lines.
  virtual void layoutApplied() {}
  // Rescale, centre the horizontal scroll bar, top of the vertical one,
  // rescale again; clear the focus.
  virtual void viewReset() {}
  // Rescale the view after a change of the layout or the symbol scale.
  virtual void viewRescaled() {}
  virtual void redraw() {}
  virtual void recentFileUsed(const QString& path) {}
};

enum class RecordKind { Person, Partnership, Parenthood, Comment, Line };

class Genogram {
 public:
  explicit Genogram(Prompts* prompts = nullptr, DocumentWindow* window = nullptr);

  RecordStore store;
  PersonRecord CurrentPerson;
  PartnershipRecord CurrentPartnership;
  ParenthoodRecord CurrentParenthood;
  CommentRecord CurrentComment;
  LineRecord CurrentLine;

  TitleBlock Title, Subtitle, DateItem, Author;
  qint16 CentralPerson = 0;
  bool Modified = false;

  // Undo and redo; every change of the fields above and of the store is
  // followed by it (undo_history.h).
  UndoHistory history;

  LayoutSettings layout = LayoutSettings::defaults(Language::German);

  // View values stored in documents.
  Variant ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
  Variant SymbolScale = Variant::real(1.8);
  double ViewFactor = 1.5;

  // Filter state (the filter itself lives with the filter commands).
  bool filterActive = false;
  int filterAncestorGenerations = 0;
  int filterDescendantGenerations = 0;

  // Caller mode.
  QString CallerFolder;
  QString CallerFileName;
  bool callerMode() const { return !CallerFolder.isEmpty() || !CallerFileName.isEmpty(); }

  // The window caption: "Kinscribe - " and the document path as it is
  // written (file names are case-sensitive here, and users copy it), or the
  // new-document text. The path itself is kept as well.
  QString caption;
  void setCaption(const QString& c);
  void setDocumentCaption(const QString& path);
  void setNewDocumentCaption();
  // What the caption shows after "Kinscribe - ": the path or the
  // new-document text; the unsaved-changes question names the document by it.
  QString captionName() const { return caption.mid(12); }
  // The path of the open document; empty while it has never been saved.
  QString documentPath() const { return path_; }
  static QString newDocumentCaption();
  static QString pathCaption(const QString& path);
  // Decided by the path rather than the caption text, which would stop
  // matching after a change of the interface language.
  bool neverSaved() const { return path_.isEmpty(); }

  // The key of an encrypted document while it is open (saves and recovery
  // copies are sealed with it); null for a plain document.
  std::shared_ptr<const DocumentKey> key;
  bool encrypted() const { return key != nullptr; }
  // Whether the user was told that exports of this encrypted document are plain.
  bool plainExportNoted = false;

  // Version number of the document last read (210 for a new document).
  int versionRead = 210;
  // Where normal.kns, kins.cfg, Symbole/ … are found.
  QString programFolder;

  Prompts* prompts() const { return prompts_; }
  DocumentWindow& window() const { return *window_; }
  void setWindow(DocumentWindow* w) { window_ = w ? w : &noWindow_; }
  void setPrompts(Prompts* p) { prompts_ = p; }

  int PersonCount() const { return store.persons.count(); }
  int PartnershipCount() const { return store.partnerships.count(); }
  int ParenthoodCount() const { return store.parenthoods.count(); }
  int CommentCount() const { return store.comments.count(); }
  int LineCount() const { return store.lines.count(); }

  // Commits of the working records into a slot (1..count+1). Adding to a full
  // kind is refused with a message; the commits neither set Modified nor redraw.
  bool PersonUebertragen(int slot);
  bool BeziehungUebertragen(int slot);
  bool KinderUebertragen(int slot);
  bool TextUebertragen(int slot);
  bool LinieUebertragen(int slot);

  // Steps of a new document that do not involve the user: counts, Ids, title
  // texts, caption, view values. The document commands add the prompts and
  // the template.
  void resetToNewDocument();
  // The title, subtitle, date and author texts of a new document, in the
  // interface language.
  void fillTitlePlaceholders();

  // Sets Width and Height of a comment from its text and font.
  void measureComment(CommentRecord& c) const;

  // Where the records lie, for the redraw and the hit tests; it follows the
  // store by itself (spatial_index.h).
  SpatialIndex& spatial() const { return *spatial_.p; }

 private:
  bool refuseWhenFull(bool full, RecordKind kind);
  QString path_;
  Prompts* prompts_;
  DocumentWindow noWindow_;
  DocumentWindow* window_;
  // Each copy of a document gets an index of its own, built on first use
  // (the copied tables note every slot as changed).
  struct OwnIndex {
    OwnIndex();
    OwnIndex(const OwnIndex&);
    OwnIndex& operator=(const OwnIndex&) { return *this; }
    ~OwnIndex();
    std::unique_ptr<SpatialIndex> p;
  };
  OwnIndex spatial_;
};

// The title texts of a new document in the interface language.
QString todayText();
