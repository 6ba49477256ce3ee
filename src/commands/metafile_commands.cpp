/*
 * Draws a region of the genogram into the forms that the clipboard and the metafile command need,
 * and collects the records copied for the copy buffer. copyRegion chooses the region, and
 * copyBufferContent picks records either by the focused item or by the selection rectangle.
 * clipboardPicture wraps a PictureOnRequest, which snapshots the document and renders EMF, SVG,
 * PDF or a bitmap only when a program asks for that format, caching each result. MetafileCommands
 * ties these together: the save command writes the metafile and then puts the same bytes on the
 * clipboard, while the copy command hands the encoded records both to the clipboard and to
 * writeCopyBuffer.
 */
#include "commands/metafile_commands.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <unistd.h>

#include "document/genogram.h"
#include "files/document_file.h"
#include "platform/prompts.h"
#include "render/export.h"
#include "render/metafile.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "strings/string_table.h"

namespace {

// Rounds to the nearest value and clamps to the qint16 range, so 40000.4 becomes 32767 instead of
// wrapping. NaN and infinities become 0.
qint16 toInteger(double v) {
  if (!std::isfinite(v)) return 0;
  return qint16(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// True only when no edge of the box touches the region: a comment whose left edge equals r.left()
// is left out.
bool strictlyInside(const QRectF& r, double l, double t, double rr, double b) {
  return l > r.left() && rr < r.right() && t > r.top() && b < r.bottom();
}

// The view that shows exactly the region at the window's scale.
ViewState regionView(const ViewState& v, const QRectF& region) {
  // Keeps PixelsPerUnit and moves the origin so that the region's top-left corner lands on pixel
  // 0,0. A region with left edge 100 at 2 pixels per unit gives PixelOffsetX −200.
  ViewState r = v;
  r.ScaleLeft = region.left();
  r.ScaleTop = region.top();
  r.ScaleWidth = region.width();
  r.ScaleHeight = region.height();
  r.PixelOffsetX = -region.left() * v.PixelsPerUnit;
  r.PixelOffsetY = -region.top() * v.PixelsPerUnit;
  return r;
}

}  // namespace

// Empties the file, then writes from offset 0 with pwrite, which neither uses nor moves the
// descriptor's position. A negative descriptor or a failed truncate gives false. A short write
// continues where it stopped, and EINTR is retried. Any other error returns false with the file
// holding only what was already written.
bool rewriteOpenFile(int fd, const QByteArray& bytes) {
  if (fd < 0 || ::ftruncate(fd, 0) != 0) return false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += n;
  }
  return true;
}

QRectF copyRegion(const ViewState& v, const SelectionState& sel, const OverlayMarkers& m) {
  if (sel.is("Auswahl") || sel.is("Auswahl2")) return m.PersonSymbol.rect;
  // ScaleLeft is not used: the band is always centred on x = 0.
  return QRectF(-v.ScaleWidth / 2, v.ScaleTop, v.ScaleWidth, v.ScaleHeight);
}

CopyBufferContent copyBufferContent(const Genogram& g, const SelectionState& sel,
                                    const OverlayMarkers& m) {
  CopyBufferContent c;
  // For a line the corner comes from the node marker's box, and otherwise from the person marker's
  // rectangle.
  const QPointF corner = sel.is("Linie") ? m.KnotenSymbol.box().topLeft() : m.PersonSymbol.rect.topLeft();
  c.x0 = toInteger(corner.x());
  c.y0 = toInteger(corner.y());
  // FocusNumber is 1-based. An out-of-range number copies nothing for the focused kind.
  const int n = sel.FocusNumber;
  if (sel.is("Person")) {
    if (n >= 1 && n <= g.PersonCount()) c.persons.push_back(g.store.persons.at(n));
  } else if (sel.is("Linie")) {
    if (n >= 1 && n <= g.LineCount()) c.lines.push_back(g.store.lines.at(n));
  } else if (sel.is("Text")) {
    if (n >= 1 && n <= g.CommentCount()) c.comments.push_back(g.store.comments.at(n));
  } else if (sel.is("Auswahl2")) {
    const QRectF r = m.PersonSymbol.rect;
    QSet<qint32> persons, partnerships;
    for (const PersonRecord& p : g.store.persons) {
      // Each person's centre must keep a margin of 285 × Size from every edge. With Size 1 and a
      // rectangle from 0 to 1000, only 285 < X < 715 is taken.
      const double e = 285 * p.Size;
      if (r.left() + e < p.X && p.X < r.right() - e && r.top() + e < p.Y && p.Y < r.bottom() - e) {
        c.persons.push_back(p);
        persons.insert(p.Id);
      }
    }
    // A partnership is taken only when both partners were taken. A parenthood is taken only when
    // its child and its partnership were. This way the copy holds no reference to a record that
    // was left behind.
    for (const PartnershipRecord& k : g.store.partnerships) {
      if (persons.contains(k.Person1.toLong()) && persons.contains(k.Person2.toLong())) {
        c.partnerships.push_back(k);
        partnerships.insert(k.Id.toLong());
      }
    }
    for (const ParenthoodRecord& e : g.store.parenthoods)
      if (persons.contains(e.Child.toLong()) && partnerships.contains(e.Partnership.toLong()))
        c.parenthoods.push_back(e);
    for (const CommentRecord& k : g.store.comments) {
      const double x = k.X.toDouble(), y = k.Y.toDouble();
      if (strictlyInside(r, x, y, x + k.Width.toDouble(), y + k.Height.toDouble()))
        c.comments.push_back(k);
    }
    for (const LineRecord& l : g.store.lines) {
      // Edges count as inside here, unlike for comments. A line with no points passes all_of and
      // is taken.
      const bool inside = std::all_of(l.Points.begin(), l.Points.end(), [&](const QPoint& p) {
        return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
      });
      if (inside) c.lines.push_back(l);
    }
  }
  return c;
}

namespace {

// Only regions at least 1 and under 20000 pixels on each side at the window's scale pass. The SVG,
// PDF and bitmap forms are drawn and offered only for such regions.
bool drawableRegion(const ViewState& v, const QRectF& region) {
  const double wPx = region.width() * v.PixelsPerUnit, hPx = region.height() * v.PixelsPerUnit;
  return wPx >= 1 && hPx >= 1 && wPx < 20000 && hPx < 20000;
}

QByteArray svgOf(Genogram& g, const ViewState& v, const QRectF& region) {
  if (!drawableRegion(v, region)) return {};
  const int w = int(std::ceil(region.width() * v.PixelsPerUnit)),
            h = int(std::ceil(region.height() * v.PixelsPerUnit));
  return drawSvg(g, regionView(v, region), QSize(w, h));
}

QByteArray pdfOf(Genogram& g, const ViewState& v, const QRectF& region) {
  QByteArray bytes;
  if (!drawableRegion(v, region)) return bytes;
  const double wPx = region.width() * v.PixelsPerUnit, hPx = region.height() * v.PixelsPerUnit;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(600);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  // The page size treats pixels as 96 per inch. A region of 960 × 480 pixels becomes a page of 720
  // × 360 points with no margins.
  pdf.setPageSize(QPageSize(QSizeF(wPx / 96 * 72, hPx / 96 * 72), QPageSize::Point));
  pdf.setCreator(QStringLiteral("Kinscribe"));
  // A failed drawing returns empty bytes instead of a partial PDF.
  if (!drawOnDevice(g, regionView(v, region), &pdf, false)) bytes.clear();
  return bytes;
}

// The bitmap at twice the window's resolution, within 4000 pixels a side.
QImage imageOf(Genogram& g, const ViewState& v, const QRectF& region) {
  if (!drawableRegion(v, region)) return {};
  const double wPx = region.width() * v.PixelsPerUnit, hPx = region.height() * v.PixelsPerUnit;
  // The image is twice the window's size, reduced so the longer side stays within 4000 pixels. A
  // region of 3000 × 1000 pixels gives a scale of 4000/3000 and an image of 4000 × 1334.
  const double scale = std::min(2.0, 4000 / std::max(wPx, hPx));
  QImage image(std::max(1, int(std::ceil(wPx * scale))), std::max(1, int(std::ceil(hPx * scale))),
               QImage::Format_RGB32);
  // A null image, for example when allocation fails, yields an empty QImage.
  if (image.isNull()) return {};
  // The resolution is 96 dpi times the scale, converted to dots per metre: scale 2 gives
  // lround(192 / 0.0254) = 7559.
  const int dpm = int(std::lround(96 * scale / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  if (!drawOnDevice(g, regionView(v, region), &image, true)) return {};
  return image;
}

// Offers every form at once and draws each when a program first asks for
// it, from a copy of what the drawing shows taken at copy time: copying a
// large drawing costs the copy of its records, and later edits do not
// change what was copied.
class PictureOnRequest : public QMimeData {
 public:
  // Copies the records and the fields that drawing reads into snapshot_. A given emf becomes the
  // cached metafile, so it is not drawn again. Non-empty records are stored as ordinary QMimeData
  // data under kRecordsMimeType.
  PictureOnRequest(const Genogram& g, const ViewState& v, const QRectF& region, double k,
                   bool white, const QByteArray* emf, const QByteArray& records)
      : v_(v), region_(region), k_(k), white_(white) {
    snapshot_.store = g.store;
    snapshot_.layout = g.layout;
    snapshot_.Title = g.Title;
    snapshot_.Subtitle = g.Subtitle;
    snapshot_.DateItem = g.DateItem;
    snapshot_.Author = g.Author;
    snapshot_.CentralPerson = g.CentralPerson;
    snapshot_.ZoomSetting = g.ZoomSetting;
    snapshot_.SymbolScale = g.SymbolScale;
    snapshot_.ViewFactor = g.ViewFactor;
    snapshot_.programFolder = g.programFolder;
    if (emf) emf_ = *emf;
    drawable_ = drawableRegion(v, region);
    if (!records.isEmpty()) setData(QString::fromLatin1(kRecordsMimeType), records);
  }

  // The two metafile names are always listed, and the other three only for a drawable region.
  // Formats stored through setData, such as the records, follow without duplicates.
  QStringList formats() const override {
    QStringList f{QStringLiteral("image/x-emf"), QStringLiteral("image/emf")};
    if (drawable_)
      f << QStringLiteral("image/svg+xml") << QStringLiteral("application/pdf")
        << QStringLiteral("application/x-qt-image");
    for (const QString& own : QMimeData::formats())
      if (!f.contains(own)) f << own;
    return f;
  }
  // Answers from formats(), so hasFormat and formats always agree.
  bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

 protected:
  // Each form is drawn on its first request and kept in its mutable cache, so later requests
  // return the same result. A bitmap that could not be made gives an empty QVariant. Any other
  // type falls through to QMimeData, which serves the stored records.
  QVariant retrieveData(const QString& mime, QMetaType type) const override {
    if (mime == QLatin1String("image/x-emf") || mime == QLatin1String("image/emf")) {
      if (!emf_) emf_ = drawMetafile(snapshot_, v_, region_, k_, white_);
      return *emf_;
    }
    if (drawable_ && mime == QLatin1String("image/svg+xml")) {
      if (!svg_) svg_ = svgOf(snapshot_, v_, region_);
      return *svg_;
    }
    if (drawable_ && mime == QLatin1String("application/pdf")) {
      if (!pdf_) pdf_ = pdfOf(snapshot_, v_, region_);
      return *pdf_;
    }
    if (drawable_ && mime == QLatin1String("application/x-qt-image")) {
      if (!image_) image_ = imageOf(snapshot_, v_, region_);
      if (image_->isNull()) return {};
      return *image_;
    }
    return QMimeData::retrieveData(mime, type);
  }

 private:
  // Drawing writes the title items' last drawn boxes into the document.
  mutable Genogram snapshot_;
  ViewState v_;
  QRectF region_;
  double k_;
  bool white_;
  bool drawable_ = false;
  // Each cache stays empty until its form is first requested.
  mutable std::optional<QByteArray> emf_, svg_, pdf_;
  mutable std::optional<QImage> image_;
};

}  // namespace

// The caller owns the returned object and usually hands it to the clipboard.
std::unique_ptr<QMimeData> clipboardPicture(const Genogram& g, const ViewState& v,
                                            const QRectF& region, double k, bool white,
                                            const QByteArray* emf, const QByteArray& records) {
  return std::make_unique<PictureOnRequest>(g, v, region, k, white, emf, records);
}

bool MetafileCommands::MDEMetafile_Click(const ViewState& v, const SelectionState& sel,
                                         const OverlayMarkers& m) {
  const QString path = prompts_.saveFile(
      QString(), QCoreApplication::translate("Messages", "Metafile-Dateien (*.emf)|*.emf|Alle Dateien (*.*)|*.*"),
      QStringLiteral("*.emf"));
  // An empty path means the dialog was cancelled, and nothing is drawn.
  if (path.isEmpty()) return false;
  const QRectF region = copyRegion(v, sel, m);
  const QByteArray emf = drawMetafile(g_, v, region, correctionFactor, true);
  // The target is replaced only by a complete file: a failure leaves the
  // previous one as it was.
  int errorNumber = 0;
  const QString error = writeFileAtomically(path, emf, &errorNumber);
  if (!error.isEmpty()) {
    PromptMessage msg;
    // The number alone tells the user nothing: the system's description and
    // the path follow, as when a document cannot be saved.
    msg.text = fixedText("Fehler ") + QString::number(errorNumber) + QStringLiteral(": ") + error +
               QLatin1Char('\n') + path;
    msg.caption = QCoreApplication::translate("Strings", "Achtung:");
    msg.icon = PromptIcon::Error;
    prompts_.message(msg);
    return false;
  }
  // The clipboard gets the metafile bytes just written, with the same white background, and no
  // records.
  if (setClipboard) setClipboard(clipboardPicture(g_, v, region, correctionFactor, true, &emf, {}));
  return true;
}

void MetafileCommands::MBBildausschnittKopieren_Click(const ViewState& v, const SelectionState& sel,
                                                      const OverlayMarkers& m) {
  const QRectF region = copyRegion(v, sel, m);
  // The records are encoded once. The same bytes go beside the picture on the clipboard and into
  // the copy buffer, and either step is skipped when its callback is unset. This picture has no
  // white background, and its metafile is drawn only on request.
  const QByteArray records = encodeCopyBuffer(copyBufferContent(g_, sel, m));
  if (setClipboard) setClipboard(clipboardPicture(g_, v, region, correctionFactor, false, nullptr, records));
  if (writeCopyBuffer) writeCopyBuffer(records);
}
