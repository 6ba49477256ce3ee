#include "output/person_listing.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "document/genogram.h"
#include "output/printing.h"
#include "render/drawing_surface.h"
#include "render/renderers.h"

QString LiesZeile(QString& text) {
  const qsizetype cr = text.indexOf(QLatin1Char('\r'));
  const qsizetype lf = text.indexOf(QLatin1Char('\n'));
  qsizetype end = cr;
  if (end < 0 || (lf >= 0 && lf < end)) end = lf;
  if (end < 0) {
    const QString line = text.trimmed();
    text.clear();
    return line;
  }
  const QString line = text.left(end).trimmed();
  qsizetype skip = 1;
  if (text.at(end) == QLatin1Char('\r') && end + 1 < text.size() && text.at(end + 1) == QLatin1Char('\n'))
    skip = 2;
  text.remove(0, end + skip);
  return line;
}

QStringList wrapInfoLine(const QString& lineIn, double limit,
                         const std::function<double(const QString&)>& width) {
  QStringList out;
  QString line = lineIn;
  // The last of the candidates lo+1..hi for which `fits` holds, or lo when
  // none does. Prefix widths grow with length, so `fits` holds up to some
  // candidate and not after it: probing outwards from a guess and halving
  // what is left finds the same cut as moving one character at a time, with
  // few measurements when the guess is near.
  auto lastFitting = [](qsizetype guess, qsizetype lo, qsizetype hi, auto fits) {
    if (guess > lo && guess <= hi) {
      if (fits(guess)) {
        lo = guess;
        for (qsizetype step = 1; lo < hi; step *= 2) {
          const qsizetype probe = std::min(hi, lo + step);
          if (!fits(probe)) {
            hi = probe - 1;
            break;
          }
          lo = probe;
        }
      } else {
        hi = guess - 1;
        for (qsizetype step = 1; lo < hi; step *= 2) {
          const qsizetype probe = std::max(lo + 1, hi - step + 1);
          if (fits(probe)) {
            lo = probe;
            break;
          }
          hi = probe - 1;
        }
      }
    }
    while (lo < hi) {
      const qsizetype mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  };
  for (double full = width(line); line.size() > 1 && full > limit; full = width(line)) {
    // Where the line would be cut if its characters were equally wide.
    const qsizetype guess = qsizetype(double(line.size()) * limit / full);
    // A piece ends after the last blank of the longest front part that fits
    // (the blank stays on the printed part). That blank is the last one
    // whose front part up to and with it fits, so only those parts need
    // measuring.
    QVector<qsizetype> blanks;
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
      if (line.at(i) == QLatin1Char(' ')) blanks << i;
    const qsizetype nearBlank =
        qsizetype(std::upper_bound(blanks.cbegin(), blanks.cend(), guess - 1) - blanks.cbegin()) - 1;
    const qsizetype lastBlank = lastFitting(nearBlank, -1, blanks.size() - 1, [&](qsizetype k) {
      return width(line.left(blanks[k] + 1)) <= limit;
    });
    // Without such a blank, the longest front part that fits, at least
    // one character.
    const qsizetype cut = lastBlank >= 0 ? blanks[lastBlank] + 1
                                         : lastFitting(guess, 1, line.size() - 1, [&](qsizetype k) {
                                             return width(line.left(k)) <= limit;
                                           });
    out << line.left(cut);
    line = line.mid(cut);
  }
  out << line;
  return out;
}

QString sexText(int symbol) {
  switch (symbol) {
    case 1: return QCoreApplication::translate("Printout", "männlich");
    case 2: return QCoreApplication::translate("Printout", "weiblich");
    case 0: return QCoreApplication::translate("Printout", "(kein Symbol)");
    case 3: return QCoreApplication::translate("Printout", "Dreieck");
    default: return QCoreApplication::translate("Printout", "Kreuz");
  }
}

namespace {

class Listing {
 public:
  Listing(DrawingSurface& s, const std::function<bool()>& newPage) : s_(s), newPage_(newPage) {}

  // Room for one row of the current font; a new page when it would pass the bottom.
  bool room() {
    const double h = s_.TextHeight(QStringLiteral("Xg"));
    if (s_.CurrentY + h <= s_.ScaleTop + s_.ScaleHeight) return true;
    if (!newPage_ || !newPage_()) {
      stopped_ = true;
      return false;
    }
    s_.CurrentY = s_.ScaleTop + h;
    return true;
  }
  // Text at the cursor; the cursor moves right behind it.
  void put(const QString& text) {
    if (stopped_) return;
    const double x = s_.CurrentX, y = s_.CurrentY;
    s_.Print(text);
    s_.CurrentX = x + s_.TextWidth(text);
    s_.CurrentY = y;
  }
  void putAt(double x, const QString& text) {
    s_.CurrentX = x;
    put(text);
  }
  // Ends the row: the next one starts at x = 0.
  void endLine() {
    if (stopped_) return;
    s_.CurrentX = 0;
    s_.CurrentY += s_.TextHeight(QStringLiteral("Xg"));
  }
  void rule() {
    if (stopped_) return;
    if (s_.CurrentY > s_.ScaleTop + s_.ScaleHeight && !room()) return;
    s_.Line(0, s_.CurrentY, kListingLine, s_.CurrentY, kBlack, LineMode::Line);
  }
  bool stopped() const { return stopped_; }

 private:
  DrawingSurface& s_;
  const std::function<bool()>& newPage_;
  bool stopped_ = false;
};

}  // namespace

bool drawPersonListing(const Genogram& g, DrawingSurface& s, const QString& caption,
                       const std::function<bool()>& newPage) {
  auto tr = [](const char* t) { return QCoreApplication::translate("Printout", t); };
  s.setFontName(QStringLiteral("Arial"));
  s.FontBold = s.FontItalic = s.FontUnderline = s.FontStrikethru = false;
  s.ForeColor = kBlack;
  s.FontTransparent = true;
  s.DrawWidth = 1;
  s.DrawStyle = 0;
  Listing out(s, newPage);

  s.FontSize = 14;
  s.CurrentX = 0;
  s.CurrentY = 2 * s.TextHeight(QStringLiteral("Hallo"));
  out.put(caption);
  out.endLine();
  s.FontSize = 12;
  out.put(tr(QT_TRANSLATE_NOOP("Printout", "Daten zu Personen")));
  out.endLine();
  s.FontSize = 5;
  out.put(imprintText());
  out.endLine();
  s.FontSize = 9;
  out.endLine();

  // The measuring texts are the same in both languages.
  const double c1 = s.TextWidth(QStringLiteral("Geburtsname:       "));
  const double c2 = kListingLine / 2;
  const double c3 = c2 + s.TextWidth(QStringLiteral("Geschl:  "));

  auto row = [&](const QString& label, const QString& value, const QString& label2,
                 const QString& value2) {
    if (!out.room()) return;
    out.putAt(0, label);
    out.putAt(c1, value);
    out.putAt(c2, label2);
    out.putAt(c3, value2);
    out.endLine();
  };

  for (const PersonRecord& p : g.store.persons) {
    if (out.stopped()) break;
    if (p.Dimmed.toLong() != 0) continue;
    out.room();
    out.rule();
    s.CurrentY += 30;
    s.CurrentX = 0;
    row(tr(QT_TRANSLATE_NOOP("Printout", "Name:")), p.Surname, tr(QT_TRANSLATE_NOOP("Printout", "Geschl.:")), sexText(p.Symbol));
    row(tr(QT_TRANSLATE_NOOP("Printout", "Vorname:")), p.FirstName, tr(QT_TRANSLATE_NOOP("Printout", "geb.:")), p.Born.toString());
    row(tr(QT_TRANSLATE_NOOP("Printout", "Geburtsname:")), p.BirthName, tr(QT_TRANSLATE_NOOP("Printout", "gest.:")), p.Died.toString());
    if (out.room()) {
      out.putAt(0, tr(QT_TRANSLATE_NOOP("Printout", "Bild:")));
      out.endLine();
    }
    if (out.room()) {
      out.putAt(c1, p.Picture);
      out.endLine();
    }
    out.rule();
    s.CurrentY += 30;
    s.CurrentX = 0;
    for (int i = 0; i < 8; ++i) {
      const QString& text = p.Features[size_t(i)];
      if (text.isEmpty() || !out.room()) continue;
      out.putAt(0, g.layout.Features[size_t(i)].Label + QStringLiteral(": "));
      // A longer label pushes the text further right.
      if (s.CurrentX < c1) s.CurrentX = c1;
      out.put(text);
      out.endLine();
    }
    out.rule();
    s.CurrentX = 0;
    if (!p.Info.isEmpty()) {
      s.CurrentY += 30;
      QString info = p.Info;
      while (!info.isEmpty() && !out.stopped()) {
        const QString line = LiesZeile(info);
        const QStringList pieces = wrapInfoLine(
            line, kListingLine, [&s](const QString& t) { return s.TextWidth(t); });
        for (const QString& piece : pieces) {
          if (!out.room()) break;
          out.putAt(0, piece);
          out.endLine();
        }
      }
    }
    out.rule();
    if (out.room()) out.endLine();
  }
  return !out.stopped();
}

void setListingPage(DrawingSurface& s, double deviceWidth, double deviceHeight) {
  s.ScaleLeft = -480;
  s.ScaleTop = 0;
  s.ScaleWidth = kListingWidth;
  // Units of the same length across and down the page.
  s.ScaleHeight = kListingWidth * deviceHeight / std::max(1.0, deviceWidth);
}

PagesResult paintListingPages(const Genogram& g, QPagedPaintDevice& device, const QString& caption) {
  QPainter painter;
  if (!painter.begin(&device)) return PagesResult::NoPainter;
  PainterSurface s(&painter, &device);
  setListingPage(s, device.width(), device.height());
  bool pageFailed = false;
  drawPersonListing(g, s, caption, [&] {
    if (device.newPage()) return true;
    pageFailed = true;
    return false;
  });
  painter.end();
  return pageFailed ? PagesResult::NoNewPage : PagesResult::Done;
}

bool InfosDrucken(const Genogram& g, QPrinter& printer, const QString& printerName,
                  const QString& caption, QString* error) {
  if (g.PersonCount() == 0) return true;
  const QPageLayout::Orientation before = printer.pageLayout().orientation();
  printer.setPageOrientation(QPageLayout::Portrait);
  const QString name = jobPrinterName(printer, printerName);
  const PagesResult result = paintListingPages(g, printer, caption);
  bool ok = result == PagesResult::Done;
  if (result == PagesResult::NoPainter) {
    if (error)
      *error = printErrorMessage(name, QCoreApplication::translate(
                                           "Printing", "Der Drucker nimmt keinen Auftrag an."));
  } else if (!ok || printer.printerState() == QPrinter::Error ||
             printer.printerState() == QPrinter::Aborted) {
    ok = false;
    if (error) *error = printErrorMessage(name, {});
  }
  printer.setPageOrientation(before);
  return ok;
}
