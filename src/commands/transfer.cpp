/*
 * Builds or extends a genogram from a transfer file handed over by a calling application.
 * DatenUebernehmen reads the key/value lines twice. The first pass reads the caller's folder, file
 * name and mode; the second takes everything else in file order, so AUTOBEZUG affects only the
 * person lines after it. Mode 0 lays out a new family through TransferPersonAnlegen and
 * TransferBeziehung, records each role's person in TransferState.roleSlot, then adds missing
 * parents and couples. Modes 1 and 2 open the caller's document and append the chosen persons
 * through TransferPersonHinzufuegen. Every person and partnership is prepared in g.CurrentPerson
 * or g.CurrentPartnership before it is transferred into the store.
 */
#include "commands/transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/helpers.h"
#include "files/document_file.h"
#include "platform/prompts.h"

namespace {

// One known role: its key in the file, its role text, its drawing position and the roleSlot index
// its person is recorded under.
struct Role {
  const char* key;
  const char* text;
  double x, y;
  int slot;
};

// Slots 1 to 9 except 7 are fixed here; slot 7 is the first child, set in TransferPersonAnlegen.
// Parents and step-parents sit on the row y 1800, adoptive and foster parents on 3600.
const Role kRoles[] = {
    {"MST", "Stiefmutter", -2250, 1800, 1},   {"V", "Vater", -750, 1800, 2},
    {"M", "Mutter", 750, 1800, 3},            {"VST", "Stiefvater", 2250, 1800, 4},
    {"VAD", "Adoptivvater", -3000, 3600, 5},  {"MAD", "Adoptivmutter", -1500, 3600, 6},
    {"VPF", "Pflegevater", 1500, 3600, 8},    {"MPF", "Pflegemutter", 3000, 3600, 9},
};

// Case and surrounding spaces are ignored: "w" gives 2, "u" gives 0, and anything else, empty
// included, gives 1.
quint8 symbolOfSex(const QString& sex) {
  const QString s = sex.trimmed().toUpper();
  if (s == QLatin1String("W")) return 2;
  if (s == QLatin1String("U")) return 0;
  return 1;
}

// Sex, names, dates and features of a person line; feature 1 is left to the
// role text when autoRelation is on.
void fillPerson(PersonRecord& p, const TransferFields& f, bool autoRelation) {
  p.Symbol = symbolOfSex(f[1]);
  p.Surname = f[2];
  p.FirstName = f[3];
  p.BirthName = f[4];
  p.Born = Variant::string(f[5]);
  p.Died = Variant::string(f[6]);
  // With autoRelation, field 7 goes to feature index 1 and field 13 to index 7, leaving index 0
  // for the role text; without it, fields 7 to 14 fill indexes 0 to 7.
  const int first = autoRelation ? 1 : 0;
  for (int i = first; i < 8; ++i) p.Features[std::size_t(i)] = f[7 + i - first];
}

// Stores g.CurrentPerson at the next position; the first failure sets s.full, and after that no
// further store is attempted.
bool addPerson(Genogram& g, TransferState& s) {
  if (s.full) return false;
  if (!g.PersonUebertragen(g.PersonCount() + 1)) {
    s.full = true;
    return false;
  }
  return true;
}

// Shown only when the document has a prompts object; without one the failure is silent.
void showNotFound(Genogram& g) {
  if (Prompts* p = g.prompts()) {
    PromptMessage m;
    m.text = QCoreApplication::translate("Messages", "Ungültiger Dateiname oder Datei nicht gefunden.");
    p->message(m);
  }
}

// Empty names show as "---", so transferEntry and personEntry produce the same form for
// comparison.
QString dash(const QString& s) { return s.isEmpty() ? QStringLiteral("---") : s; }

}  // namespace

// Same lookup as TransferPersonAnlegen, trimmed and upper-cased, so " v " gives "Vater".
QString roleText(const QString& roleIn) {
  const QString role = roleIn.trimmed().toUpper();
  for (const Role& r : kRoles)
    if (role == QLatin1String(r.key)) return QString::fromUtf8(r.text);
  return {};
}

void TransferPersonAnlegen(Genogram& g, const TransferFields& f, bool indexPerson, TransferState& s) {
  if (s.full) return;
  PersonRecord& p = g.CurrentPerson;
  PersonVorbelegen(p, g.layout);
  // The position number the person gets if the store succeeds; it is also used as its Id.
  const int number = g.PersonCount() + 1;
  const QString role = f[0].trimmed().toUpper();
  QString text;
  int slot = 0;
  double x = 0, y = 0;
  bool known = false;
  for (const Role& r : kRoles) {
    if (role == QLatin1String(r.key)) {
      text = QString::fromUtf8(r.text);
      x = r.x;
      y = r.y;
      slot = r.slot;
      known = true;
    }
  }
  // K and U count together in s.siblings. Only the first K, while slot 7 is empty, becomes the
  // child under the parents; later Ks and every U go on the row y 5400. For example, a second K
  // after the child gives siblings 2 and x = 300 × (8 − 20) = −3600.
  if (!known && (role == QLatin1String("K") || role == QLatin1String("U"))) {
    ++s.siblings;
    if (role == QLatin1String("K") && s.roleSlot[7] == 0) {
      text = QStringLiteral("Kind");
      x = 0;
      y = 3600;
      slot = 7;
    } else {
      text = role == QLatin1String("K") ? QStringLiteral("Br./Schw.") : QStringLiteral("Bezugsperson");
      x = 300.0 * (4.0 * s.siblings - 20);
      y = 5400;
      slot = -1;  // no role slot
    }
  } else if (!known) {
    // A role the table does not know: beside the family, a row below the
    // index person's, as persons added to an existing genogram are.
    ++s.others;
    // The first unknown role gives x = 300 × (4 − 15) = −3300; each next one moves 1200 further
    // right.
    x = 300.0 * (4.0 * s.others - 15);
    y = 7200;
    slot = -1;
  }
  p.X = x;
  p.Y = y;
  fillPerson(p, f, s.autoRelation);
  // The role text, empty for an unknown role, fills feature index 0, which fillPerson left free.
  if (s.autoRelation) p.Features[0] = text;
  p.Id = number;
  // Slot and index person are recorded only after a successful store, so a full table leaves
  // roleSlot and CentralPerson untouched.
  if (!addPerson(g, s)) return;
  // A later person of the same role overwrites the slot, so the last one wins.
  if (slot >= 0) s.roleSlot[std::size_t(slot)] = number;
  // CentralPerson is 16-bit, so the number is capped at 32767.
  if (indexPerson) g.CentralPerson = qint16(qMin(number, 32767));
}

void TransferPersonHinzufuegen(Genogram& g, const TransferFields& f, bool autoRelation, TransferState& s) {
  if (s.full) return;
  PersonRecord& p = g.CurrentPerson;
  PersonVorbelegen(p, g.layout);
  fillPerson(p, f, autoRelation);
  // Added persons share the row y 5700: the first at x −3300, each next 1200 further right.
  const int m = s.added + 1;
  p.X = 300.0 * (4.0 * m - 15);
  p.Y = 5700;
  // The Id comes from the document's NextPersonId, which advances only when the store succeeds.
  p.Id = g.store.NextPersonId.toLong();
  if (!addPerson(g, s)) return;
  s.added = m;
  g.store.NextPersonId = Variant::longValue(p.Id + 1);
}

// Links the persons at two position numbers as a couple, reusing their partnership if one exists;
// numbers outside 1..PersonCount do nothing.
void TransferPaarVerknuepfen(Genogram& g, int slotA, int slotB, bool withChild) {
  if (slotA < 1 || slotB < 1 || slotA > g.PersonCount() || slotB > g.PersonCount()) return;
  const PersonRecord a = g.store.persons.at(slotA);
  const PersonRecord b = g.store.persons.at(slotB);
  PartnershipRecord& r = g.CurrentPartnership;
  int slot = BeziehungSuchen(g, a.Id, b.Id, r);
  if (slot == 0) BeziehungVorbelegen(g, r, a, b);
  r.Kind = Variant::string(QStringLiteral("E"));
  // Keeps what follows '#' in ChildCounts and sets the part before it to 001. For example,
  // "002#001" becomes "001#001", and a value without '#' becomes "001#000".
  if (withChild) {
    const QString counts = r.ChildCounts.toString();
    const qsizetype hash = counts.indexOf(QLatin1Char('#'));
    r.ChildCounts = Variant::string(QStringLiteral("001") + (hash >= 0 ? counts.mid(hash) : QStringLiteral("#000")));
  }
  KnotenBerechnen(r, g.layout);
  // An existing partnership is written back to its slot; a new one is appended.
  g.BeziehungUebertragen(slot ? slot : g.PartnershipCount() + 1);
}

// Fields are two position numbers, the arrow codes and a text for the arrow comment. A line naming
// a person not yet created is ignored, so a BEZIEHUNG must follow the lines of both persons.
void TransferBeziehung(Genogram& g, const TransferFields& f, TransferState& s) {
  const int n1 = transferNumber(f[0]), n2 = transferNumber(f[1]);
  if (n1 <= 0 || n2 <= 0 || n1 > g.PersonCount() || n2 > g.PersonCount()) return;
  const PersonRecord a = g.store.persons.at(n1);
  const PersonRecord b = g.store.persons.at(n2);
  PartnershipRecord& r = g.CurrentPartnership;
  int slot = BeziehungSuchen(g, a.Id, b.Id, r);
  if (slot == 0) {
    // Once the table is full, further new lines are skipped without a
    // message each: the one message already said so.
    if (s.partnershipsFull) return;
    BeziehungVorbelegen(g, r, a, b);
    // Arrow defaults apply only to a new record; an existing one keeps its flags and line count,
    // and further codes add to them.
    r.ArrowFlags = 1;
    r.ArrowLines = 0;
  }
  // Arrow heads are stored per person of the record, whichever was named first.
  const bool firstIsPerson1 = r.Person1.toLong() == a.Id;
  for (QChar c : f[2].toUpper()) {
    switch (c.unicode()) {
      case '<':
        (firstIsPerson1 ? r.ArrowHead1 : r.ArrowHead2) = 1;
        break;
      case '>':
        (firstIsPerson1 ? r.ArrowHead2 : r.ArrowHead1) = 1;
        break;
      case '/':
        r.ArrowSevered = 1;
        break;
      case 'O':
        r.ArrowSevered = 1;
        r.Concealed = 1;
        break;
      case 'X':
        r.ArrowFlags |= 4;
        r.ArrowColor = Variant::longValue(rgb(255, 0, 0));
        break;
      case '1':
      case '2':
      case '3':
        // Digits add lines, capped at 3: "12" gives 3, and so does "33".
        r.ArrowLines = quint8(qMin(3, r.ArrowLines + (c.unicode() - '0')));
        break;
      case '-':
        r.ArrowFlags |= 2;
        break;
      default:
        break;
    }
  }
  const QString text = f[3];
  // The comment has two parts joined by "#$#". Part 1 is kept; the new text is appended to part 2
  // after "<br>", or becomes part 2 if it was empty.
  QString arrowPart = CommentPart(r.Comment, 2);
  arrowPart = arrowPart.isEmpty() ? text : arrowPart + QStringLiteral("<br>") + text;
  r.Comment = CommentPart(r.Comment, 1) + QStringLiteral("#$#") + arrowPart;
  // Only a failed store of a new record marks the table full; rewriting an existing slot never
  // does.
  if (!g.BeziehungUebertragen(slot ? slot : g.PartnershipCount() + 1) && !slot) s.partnershipsFull = true;
}

// With f[1] "W", f[3] "Eva" and an empty surname this gives "---, Eva (w)"; an empty sex field
// leaves a trailing space.
QString transferEntry(const TransferFields& f) {
  QString s = dash(f[2]) + QStringLiteral(", ") + dash(f[3]) + QLatin1Char(' ');
  if (!f[1].isEmpty()) s += QLatin1Char('(') + f[1].toLower() + QLatin1Char(')');
  if (!f[5].isEmpty()) s += QStringLiteral(", geb. ") + f[5];
  return s;
}

// Symbol 0 adds no sex mark.
QString personEntry(const PersonRecord& p) {
  QString s = dash(p.Surname) + QStringLiteral(", ") + dash(p.FirstName);
  if (p.Symbol == 1) s += QStringLiteral(" (m)");
  if (p.Symbol == 2) s += QStringLiteral(" (w)");
  const QString born = p.Born.toString();
  if (!born.isEmpty()) s += QStringLiteral(", geb. ") + born;
  return s;
}

bool DatenUebernehmen(Genogram& g, const QString& path, TransferHost* host) {
  QFile file(path);
  // An empty or directory path is refused before opening, with the same message as a missing file;
  // nothing is read and the document stays unchanged.
  if (path.trimmed().isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    showNotFound(g);
    return false;
  }
  DatenUebernehmen(g, file.readAll(), host);
  return true;
}

void DatenUebernehmen(Genogram& g, const QByteArray& bytes, TransferHost* host) {
  TransferHost noHost;
  // The default host returns the preselection unchanged, so mode 2 without a window adds only the
  // persons not already present.
  if (!host) host = &noHost;
  const QVector<TransferLine> lines = parseTransferLines(decodeTransferText(bytes));

  int mode = 0;
  // First pass: these keys take effect wherever they stand in the file.
  for (const TransferLine& l : lines) {
    if (l.key == QLatin1String("PFAD"))
      g.CallerFolder = l.value;
    else if (l.key == QStringLiteral("DATEINAME"))
      g.CallerFileName = l.value;
    else if (l.key == QStringLiteral("DATEIÜBERNAHME"))
      mode = transferNumber(l.value);
  }
  // Any other value is a new genogram: a half-way mode would add persons
  // without building the family or advancing the next person's Id.
  if (mode != 1 && mode != 2) mode = 0;
  if (mode > 0) {
    const QString target = g.CallerFolder.isEmpty() || g.CallerFileName.isEmpty()
                               ? QString()
                               : QDir(g.CallerFolder).filePath(g.CallerFileName);
    // Modes 1 and 2 need the caller's file to exist and to open into g; otherwise the transfer
    // falls back to a new genogram.
    if (target.isEmpty() || !QFileInfo(target).isFile() || !DateiOeffnen(g, target)) mode = 0;
  }

  TransferState s;
  QVector<std::pair<TransferFields, bool>> collected;  // fields, AUTOBEZUG in force
  for (const TransferLine& l : lines) {
    const QString& k = l.key;
    if (k == QLatin1String("AUTOBEZUG")) {
      s.autoRelation = transferNumber(l.value) != 0;
      continue;
    }
    // Modes 1 and 2 take only person lines, each with the AUTOBEZUG in force at that line; titles,
    // relations and features are ignored.
    if (mode > 0) {
      if (k == QLatin1String("PERSON") || k == QLatin1String("PERSONI"))
        collected.push_back({TransferFields(l.value), s.autoRelation});
      continue;
    }
    if (k == QLatin1String("BEZIEHUNGEN")) {
      s.relations = transferNumber(l.value) != 0;
    } else if (k == QLatin1String("TITEL")) {
      g.Title.Text = l.value;
    } else if (k == QLatin1String("UNTERTITEL")) {
      g.Subtitle.Text = l.value;
    } else if (k == QLatin1String("DATUM")) {
      g.DateItem.Text = l.value;
    } else if (k == QLatin1String("AUTOR")) {
      g.Author.Text = l.value;
    } else if (k == QLatin1String("PERSON") || k == QLatin1String("PERSONI")) {
      TransferPersonAnlegen(g, TransferFields(l.value), k == QLatin1String("PERSONI"), s);
    } else if (k == QLatin1String("BEZIEHUNG")) {
      TransferBeziehung(g, TransferFields(l.value), s);
    } else if (k == QLatin1String("MERKMALE")) {
      // Sixteen fields: the label and abbreviation of features 1 to 8, in pairs.
      const TransferFields f(l.value);
      for (int i = 0; i < 8; ++i) {
        g.layout.Features[std::size_t(i)].Label = f[2 * i];
        g.layout.Features[std::size_t(i)].Abbreviation = f[2 * i + 1];
      }
    }
  }

  if (mode == 0) {
    // A missing father or mother is created as "V" male or "M" female with no other data, unless
    // the person table is full.
    if (s.roleSlot[2] == 0) TransferPersonAnlegen(g, TransferFields(QStringLiteral("V;m")), false, s);
    if (s.roleSlot[3] == 0) TransferPersonAnlegen(g, TransferFields(QStringLiteral("M;w")), false, s);
    if (s.relations) {
      const int father = s.roleSlot[2], mother = s.roleSlot[3], child = s.roleSlot[7];
      if (father && mother) {
        TransferPaarVerknuepfen(g, father, mother, child != 0);
        PartnershipRecord parents;
        const int slot = BeziehungSuchen(g, g.store.persons.at(father).Id,
                                         g.store.persons.at(mother).Id, parents);
        // The child is joined to the parents' partnership only if that partnership was found and
        // the parenthood table has room; this parenthood gets Id 1.
        if (child && slot && !g.store.parenthoods.full()) {
          ParenthoodRecord& e = g.CurrentParenthood;
          ElternschaftVorbelegen(g, e, parents, g.store.persons.at(child));
          e.Id = Variant::integer(1);
          e.Kind = Variant::string(QStringLiteral("L "));
          e.Comment.clear();
          e.Dimmed = Variant::integer(0);
          g.KinderUebertragen(g.ParenthoodCount() + 1);
        }
      }
      // Stepmother with father, mother with stepfather, then the adoptive and the foster parents,
      // each pair only where both were given.
      const std::pair<int, int> pairs[] = {{1, 2}, {3, 4}, {5, 6}, {8, 9}};
      for (const auto& [x, y] : pairs)
        if (s.roleSlot[std::size_t(x)] && s.roleSlot[std::size_t(y)])
          TransferPaarVerknuepfen(g, s.roleSlot[std::size_t(x)], s.roleSlot[std::size_t(y)], false);
      g.store.NextParenthoodId = Variant::integer(2);
    }
    // Ids in a new genogram continue from at least 100: with 5 persons the next Id is 100.
    g.store.NextPersonId = Variant::longValue(qMax(100, g.PersonCount() + 1));
  } else {
    QVector<bool> chosen(collected.size(), true);
    if (mode == 2) {
      QStringList entries;
      QStringList existing;
      for (const PersonRecord& p : g.store.persons) existing << personEntry(p);
      for (int i = 0; i < collected.size(); ++i) {
        const QString e = transferEntry(collected[i].first);
        entries << e;
        // A transferred person whose entry starts with an existing person's entry is not
        // preselected.
        for (const QString& x : existing)
          if (e.startsWith(x)) chosen[i] = false;
      }
      chosen = host->choosePersons(entries, chosen);
      // If the host answers with fewer entries, the rest count as not chosen.
      chosen.resize(collected.size());
    }
    for (int i = 0; i < collected.size(); ++i)
      if (chosen[i]) TransferPersonHinzufuegen(g, collected[i].first, collected[i].second, s);
  }

  // A field stores at most 65535 bytes: what is longer is cut and said so.
  if (const int cut = fitStoredTexts(g)) {
    // The number of cut fields is reported only when the document has a prompts object; the cut
    // happens either way.
    if (Prompts* p = g.prompts()) {
      PromptMessage m;
      m.text = textsCutNote(cut);
      m.caption = QCoreApplication::translate("Strings", "Achtung:");
      m.icon = PromptIcon::Information;
      p->message(m);
    }
  }

  // Every transfer ends with the whole page shown, orientation 2, and the document marked
  // modified.
  g.ZoomSetting = Variant::string(QStringLiteral("Ganze Seite"));
  g.layout.Orientation = 2;
  g.window().layoutApplied();
  g.window().viewRescaled();
  g.window().redraw();
  g.Modified = true;
}
