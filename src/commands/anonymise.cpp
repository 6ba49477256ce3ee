/*
 * Builds an anonymised copy of a document's data. Family indexes the parenthood and partnership
 * records once into parent, child and partner sets keyed by person slot. relationOf walks those
 * sets from the nearest relation outward, and roleText turns the hit into a word in either
 * language. anonymisedCopy copies the store and then rewrites names, dates, texts, pictures and
 * comments in it. writeAnonymisedCopy and anonymisedPreview both start from a recovery snapshot of
 * the open document, one to write a file and one to draw an image, and saveAnonymisedCopy asks for
 * a path before writing.
 */
#include "commands/anonymise.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "files/recovery_copies.h"
#include "platform/prompts.h"
#include "render/export.h"
#include "render/view_state.h"
#include "strings/date_rules.h"

namespace {

// ---------------------------------------------------------------- roles

enum class Sex { Male, Female, Other };

// Symbol 1 gives male and 2 female; every other value, 0 included, falls to Other and so to the
// neutral word of a role.
Sex sexOf(const PersonRecord& p) {
  return p.Symbol == 1 ? Sex::Male : p.Symbol == 2 ? Sex::Female : Sex::Other;
}

// One kinship word in both languages, by the person's sex.
struct RoleWords {
  const char* deMale;
  const char* deFemale;
  const char* deOther;
  const char* enMale;
  const char* enFemale;
  const char* enOther;
};

// Each enumerator indexes kRoles by its value, so this order and the row order of kRoles must
// match; a new role needs a new row at the same position.
enum Role {
  Parent, Partner, Spouse, Child, Sibling, HalfSibling, Grandparent, StepParent, ParentsSibling,
  Grandchild, SiblingsChild, ChildsPartner, PartnersParent, SiblingsPartner, GreatGrandparent, Cousin,
};

const RoleWords kRoles[] = {
    {"Vater", "Mutter", "Elternteil", "father", "mother", "parent"},
    {"Partner", "Partnerin", "Partner/in", "partner", "partner", "partner"},
    {"Ehemann", "Ehefrau", "Ehepartner/in", "husband", "wife", "spouse"},
    {"Sohn", "Tochter", "Kind", "son", "daughter", "child"},
    {"Bruder", "Schwester", "Geschwister", "brother", "sister", "sibling"},
    {"Halbbruder", "Halbschwester", "Halbgeschwister", "half-brother", "half-sister", "half-sibling"},
    {"Großvater", "Großmutter", "Großelternteil", "grandfather", "grandmother", "grandparent"},
    {"Stiefvater", "Stiefmutter", "Stiefelternteil", "stepfather", "stepmother", "step-parent"},
    {"Onkel", "Tante", "Onkel/Tante", "uncle", "aunt", "uncle/aunt"},
    {"Enkel", "Enkelin", "Enkelkind", "grandson", "granddaughter", "grandchild"},
    {"Neffe", "Nichte", "Neffe/Nichte", "nephew", "niece", "nephew/niece"},
    {"Schwiegersohn", "Schwiegertochter", "Schwiegerkind", "son-in-law", "daughter-in-law", "child-in-law"},
    {"Schwiegervater", "Schwiegermutter", "Schwiegerelternteil", "father-in-law", "mother-in-law", "parent-in-law"},
    {"Schwager", "Schwägerin", "Schwager/Schwägerin", "brother-in-law", "sister-in-law", "sibling-in-law"},
    {"Urgroßvater", "Urgroßmutter", "Urgroßelternteil", "great-grandfather", "great-grandmother", "great-grandparent"},
    {"Cousin", "Cousine", "Cousin/e", "cousin", "cousin", "cousin"},
};

// Which side of the family a relative belongs to, through the index
// person's father or mother.
enum class Side { None, Father, Mother };

// The word is chosen by sex and language, then marked with the side. Example: Grandparent, Female,
// Side::Mother gives "Großmutter m." in German and "maternal grandmother" in English.
QString roleText(Role r, Sex sex, Side side, Language lang) {
  const RoleWords& w = kRoles[r];
  const bool en = lang == Language::English;
  const char* word = sex == Sex::Male     ? (en ? w.enMale : w.deMale)
                     : sex == Sex::Female ? (en ? w.enFemale : w.deFemale)
                                          : (en ? w.enOther : w.deOther);
  QString text = QString::fromUtf8(word);
  if (side == Side::None) return text;
  if (en) return (side == Side::Father ? QStringLiteral("paternal ") : QStringLiteral("maternal ")) + text;
  return text + (side == Side::Father ? QStringLiteral(" v.") : QStringLiteral(" m."));
}

// The kinship links of a document: parents from the parenthood records,
// partners from the partnership records of kind "E" or "P" (kind "N" marks
// no couple: arrows and sibling links).
class Family {
 public:
  // Slots are 1-based and QHash::value yields 0 for an unknown Id, so 0 throughout means "no such
  // person". partnershipSlot lets the parenthood pass find a couple by the partnership Id a
  // parenthood names.
  explicit Family(const RecordStore& s) : s_(s) {
    QHash<qint64, int> partnershipSlot;
    for (int i = 1; i <= s.persons.count(); ++i) slotOfId_.insert(s.persons.at(i).Id, i);
    for (int i = 1; i <= s.partnerships.count(); ++i) {
      const PartnershipRecord& p = s.partnerships.at(i);
      partnershipSlot.insert(p.Id.toLong(), i);
      const int a = slotOf(p.Person1.toLong()), b = slotOf(p.Person2.toLong());
      const QString kind = p.Kind.toString();
      // A record whose person is unknown is skipped. Married pairs are stored smaller slot first,
      // so married() finds them in either order.
      if (a && b && (kind.startsWith(u'E') || kind.startsWith(u'P'))) {
        partners_[a].insert(b);
        partners_[b].insert(a);
        if (kind.startsWith(u'E')) married_.insert({std::min(a, b), std::max(a, b)});
      }
    }
    // Parents come from whatever partnership a parenthood names, of any kind, so a child of an "N"
    // record still gets both of its persons as parents. A parent that is unknown or the child
    // itself is left out.
    for (int i = 1; i <= s.parenthoods.count(); ++i) {
      const ParenthoodRecord& r = s.parenthoods.at(i);
      const int child = slotOf(r.Child.toLong());
      const int couple = partnershipSlot.value(r.Partnership.toLong());
      if (!child || !couple) continue;
      const PartnershipRecord& p = s.partnerships.at(couple);
      for (const Variant& parent : {p.Person1, p.Person2}) {
        const int slot = slotOf(parent.toLong());
        if (!slot || slot == child) continue;
        parents_[child].insert(slot);
        children_[slot].insert(child);
      }
    }
  }

  // An unknown slot gets the shared empty set from get() instead of a new map entry, so these stay
  // const and the references they return never dangle.
  const std::set<int>& parents(int p) const { return get(parents_, p); }
  const std::set<int>& children(int p) const { return get(children_, p); }
  const std::set<int>& partners(int p) const { return get(partners_, p); }
  bool married(int a, int b) const { return married_.count({std::min(a, b), std::max(a, b)}) > 0; }
  // Those who share a parent with p; `full` when they share all of them.
  std::set<int> siblings(int p, std::set<int>* full = nullptr) const {
    // Every other child of any of p's parents is a sibling; a full sibling's parent set equals p's
    // exactly. Example: p has parents {3, 4} and x has only {3}, so x is in out but not in full
    // and counts as a half-sibling.
    std::set<int> out;
    for (int parent : parents(p))
      for (int c : children(parent))
        if (c != p) out.insert(c);
    if (full)
      for (int c : out)
        if (parents(c) == parents(p)) full->insert(c);
    return out;
  }
  Sex sex(int slot) const { return sexOf(s_.persons.at(slot)); }

 private:
  int slotOf(qint64 id) const { return slotOfId_.value(id); }
  static const std::set<int>& get(const std::map<int, std::set<int>>& m, int p) {
    static const std::set<int> none;
    const auto it = m.find(p);
    return it == m.end() ? none : it->second;
  }
  const RecordStore& s_;
  QHash<qint64, int> slotOfId_;
  std::map<int, std::set<int>> parents_, children_, partners_;
  std::set<std::pair<int, int>> married_;
};

// side stays None except for grandparents, parents' siblings, great-grandparents and cousins,
// where the parent it came through is known.
struct Relation {
  Role role;
  Side side = Side::None;
};

// The closest relation first: a person who is both a sibling and a cousin
// (a small world) is called a sibling.
std::optional<Relation> relationOf(const Family& f, int ip, int x) {
  // The tests run nearest first and the first hit returns, so their order decides the role when x
  // is reachable by several paths.
  auto in = [](const std::set<int>& s, int v) { return s.count(v) > 0; };
  // A parent of neither sex gives Side::None, and the role word then has no side mark.
  auto sideOf = [&](int parent) {
    const Sex s = f.sex(parent);
    return s == Sex::Male ? Side::Father : s == Sex::Female ? Side::Mother : Side::None;
  };
  if (in(f.parents(ip), x)) return Relation{Parent};
  if (in(f.partners(ip), x)) return Relation{f.married(ip, x) ? Spouse : Partner};
  if (in(f.children(ip), x)) return Relation{Child};
  std::set<int> fullSiblings;
  const std::set<int> siblings = f.siblings(ip, &fullSiblings);
  if (in(siblings, x)) return Relation{in(fullSiblings, x) ? Sibling : HalfSibling};
  for (int p : f.parents(ip)) {
    if (in(f.parents(p), x)) return Relation{Grandparent, sideOf(p)};
    // A parent's partner is already known not to be a parent of ip, since that test ran first;
    // married or not, the partner is a step-parent.
    if (in(f.partners(p), x)) return Relation{StepParent};
    if (in(f.siblings(p), x)) return Relation{ParentsSibling, sideOf(p)};
  }
  for (int c : f.children(ip)) {
    if (in(f.children(c), x)) return Relation{Grandchild};
    if (in(f.partners(c), x)) return Relation{ChildsPartner};
  }
  for (int s : siblings) {
    if (in(f.children(s), x)) return Relation{SiblingsChild};
    if (in(f.partners(s), x)) return Relation{SiblingsPartner};
  }
  for (int q : f.partners(ip))
    if (in(f.parents(q), x)) return Relation{PartnersParent};
  // Great-grandparents and cousins come last, after every nearer link has been ruled out.
  for (int p : f.parents(ip)) {
    for (int gp : f.parents(p))
      if (in(f.parents(gp), x)) return Relation{GreatGrandparent, sideOf(p)};
    for (int u : f.siblings(p))
      if (in(f.children(u), x)) return Relation{Cousin, sideOf(p)};
  }
  // No known relation; callers turn this into "?" or an empty text.
  return std::nullopt;
}

// ---------------------------------------------------------------- names

// "Hans-Peter" → "H.-P.", "von der Heide" → "v. d. H."; empty stays empty.
QString initialsOf(const QString& name) {
  QString out;
  QString word;
  auto flush = [&] {
    if (!word.isEmpty()) out += word.left(1) + u'.';
    word.clear();
  };
  // The name is trimmed first. Characters that are neither letters, digits, spaces nor hyphens are
  // dropped without ending a word, so "O'Neil" reads as one word and gives "O.".
  for (const QChar c : name.trimmed()) {
    // A hyphen ends a word and is kept right after its initial; a run of spaces ends a word and
    // adds at most one space, none before the first initial.
    if (c == u'-' || c.isSpace()) {
      flush();
      if (c == u'-')
        out += u'-';
      else if (!out.isEmpty() && !out.endsWith(u' '))
        out += u' ';
    } else if (c.isLetterOrNumber()) {
      word += c;
    }
  }
  flush();
  // The final trim drops a space left when the name ends in skipped characters, e.g. "Anna ,"
  // gives "A." and not "A. ".
  return out.trimmed();
}

// Persons in reading order: generations top to bottom, left to right.
std::vector<int> readingOrder(const RecordStore& s) {
  // Slots 1..count are sorted by Y, then X; stable_sort keeps slot order for persons at the same
  // point.
  std::vector<int> order(std::size_t(s.persons.count()));
  for (int i = 0; i < s.persons.count(); ++i) order[std::size_t(i)] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const PersonRecord& p = s.persons.at(a);
    const PersonRecord& q = s.persons.at(b);
    return p.Y != q.Y ? p.Y < q.Y : p.X < q.X;
  });
  return order;
}

// ---------------------------------------------------------------- dates

// The year a date text names: the year of a valid date, else the last
// four-digit number in it; 0 when there is none.
int yearOf(const QString& text, Language lang) {
  // A text parseDateText rejects, such as "um 1950 oder 1952", gives 1952, the last match. The
  // digit lookarounds keep a four-digit part of a longer number from counting.
  if (const auto d = parseDateText(text, lang)) return d->year();
  static const QRegularExpression year(QStringLiteral("(?<!\\d)(\\d{4})(?!\\d)"));
  int found = 0;
  for (auto it = year.globalMatch(text); it.hasNext();) found = it.next().captured(1).toInt();
  return found;
}

QString yearText(const QString& text, Language lang) {
  const int y = yearOf(text, lang);
  // Year 0 (none found) becomes an empty text rather than "0".
  return y > 0 ? QString::number(y) : QString();
}

QString words(Language lang, const char* de, const char* en) {
  return QString::fromUtf8(lang == Language::English ? en : de);
}

// A partnership date: its year, the years since, or nothing.
QString partnershipDate(const QString& text, const AnonymiseOptions& o, const QDate& reference) {
  // Blank text or Dates::Removed gives an empty date. In Ages mode the years are counted to the
  // reference year and never below 0. Example: reference 2020, married 1995 gives "vor 25 J." or
  // "25 yrs ago".
  if (text.trimmed().isEmpty() || o.dates == AnonymiseOptions::Dates::Removed) return {};
  const int y = yearOf(text, o.language);
  if (y <= 0) return {};
  if (o.dates == AnonymiseOptions::Dates::Years) return QString::number(y);
  return words(o.language, "vor %1 J.", "%1 yrs ago").arg(std::max(0, reference.year() - y));
}

// Born and Died of a person. A person who died keeps a non-empty Died, so
// the drawing still marks the death; age texts start with a word, so they
// are not read back as a year of birth.
void anonymiseDates(PersonRecord& p, const AnonymiseOptions& o, const QDate& reference) {
  const QString born = p.Born.toString();
  const QString died = p.Died.toString();
  const bool hasDeath = !died.trimmed().isEmpty();
  const QString deathMark = QStringLiteral("†");
  QString b, d;
  switch (o.dates) {
    // Born becomes its bare year; a death text with no readable year still becomes "†", so the
    // death stays marked.
    case AnonymiseOptions::Dates::Years:
      b = yearText(born, o.language);
      d = hasDeath ? yearText(died, o.language) : QString();
      if (hasDeath && d.isEmpty()) d = deathMark;
      break;
    case AnonymiseOptions::Dates::Ages: {
      // ageInYears reads dates in the interface language.
      const int age = ageInYears(born, died, reference);
      // When the death passes NichtZurueck against the reference, the age goes into Died ("mit
      // 80", or "†" if no age could be found) and Born stays empty; otherwise a non-negative age
      // goes into Born.
      if (hasDeath && NichtZurueck(died, reference))
        d = age >= 0 ? words(o.language, "mit %1", "aged %1").arg(age) : deathMark;
      else if (age >= 0)
        b = words(o.language, "Alter %1", "age %1").arg(age);
      break;
    }
    case AnonymiseOptions::Dates::Removed:
      if (hasDeath) d = deathMark;
      break;
  }
  // Both fields are always replaced, so no part of the original date texts reaches the copy.
  p.Born = Variant::string(b);
  p.Died = Variant::string(d);
}

}  // namespace

// The central slot is checked against the person count before anything else. A fresh Family is
// built from the whole store on every call.
QString roleFromIndexPerson(const RecordStore& s, int central, int slot, Language lang) {
  if (central < 1 || central > s.persons.count()) return {};
  if (slot == central) return QStringLiteral("IP");
  const Family f(s);
  const auto r = relationOf(f, central, slot);
  return r ? roleText(r->role, f.sex(slot), r->side, lang) : QString();
}

// Only the fields copied here carry over; every other field of DocumentData keeps its default in
// the copy.
DocumentData anonymisedCopy(const DocumentData& src, const AnonymiseOptions& o) {
  DocumentData d;
  d.version = src.version;
  d.versionString = src.versionString;
  d.layout = src.layout;
  d.CentralPerson = src.CentralPerson;
  d.ZoomSetting = src.ZoomSetting;
  d.SymbolScale = src.SymbolScale;
  d.store = src.store;
  d.store.restartJournal();
  RecordStore& s = d.store;
  // The drawing counts every age to the title block's date, or to today
  // when it holds none.
  const QDate reference = referenceDate(src.DateItem.Text, o.today);

  // Title block: a neutral title in place of the family's name, the author
  // and whatever else it said. The date item stays the date the ages are
  // counted to, written as a plain date, so the copy shows the original's
  // ages and says as of when; the subtitle names the day of the copy.
  // Without dates the copy needs no such date and carries only its own.
  const QString dateFormat =
      o.language == Language::English ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd.MM.yyyy");
  // Years and Ages both keep the reference date. Example: a title date of 01.03.2020 and a copy
  // made on 15.06.2024 give DateItem "01.03.2020" and subtitle "Kopie vom 15.06.2024"; with
  // Removed, DateItem reads "15.06.2024" and the subtitle is empty.
  const bool keepsAges = o.dates != AnonymiseOptions::Dates::Removed;
  d.Title = src.Title;
  d.Title.Text = words(o.language, "Genogramm (anonymisiert)", "Genogram (anonymised)");
  d.Subtitle = src.Subtitle;
  d.Subtitle.Text = keepsAges ? words(o.language, "Kopie vom %1", "Copy of %1").arg(o.today.toString(dateFormat))
                              : QString();
  d.Author = src.Author;
  d.Author.Text.clear();
  d.DateItem = src.DateItem;
  d.DateItem.Text = (keepsAges ? reference : o.today).toString(dateFormat);

  // Names.
  std::vector<QString> names(std::size_t(s.persons.count()) + 1);
  const std::vector<int> order = readingOrder(s);
  // names is indexed by slot, so entry 0 is unused. In Initials mode it stays empty, because the
  // loop below reads the records' own names instead.
  if (o.names == AnonymiseOptions::Names::Roles) {
    const Family f(s);
    QHash<QString, std::vector<int>> byRole;
    for (int slot : order) {
      QString role;
      // With no central person, or none related, the role is "?", so the unrelated are numbered as
      // "? 1", "? 2" and so on.
      if (slot == d.CentralPerson) {
        role = QStringLiteral("IP");
      } else if (d.CentralPerson > 0) {
        if (const auto r = relationOf(f, d.CentralPerson, slot))
          role = roleText(r->role, f.sex(slot), r->side, o.language);
      }
      if (role.isEmpty()) role = QStringLiteral("?");
      byRole[role].push_back(slot);
    }
    // Two brothers become "Bruder 1" and "Bruder 2", in reading order.
    for (auto it = byRole.cbegin(); it != byRole.cend(); ++it) {
      // Each byRole list was filled in reading order, so the numbers follow it too; a role held by
      // one person keeps the bare word.
      int n = 0;
      for (int slot : it.value())
        names[std::size_t(slot)] = it.value().size() == 1 ? it.key() : QStringLiteral("%1 %2").arg(it.key()).arg(++n);
    }
  } else if (o.names == AnonymiseOptions::Names::Numbers) {
    // Numbers count 1, 2, 3 … in reading order, top generation first.
    int n = 0;
    for (int slot : order) names[std::size_t(slot)] = QString::number(++n);
  }

  for (int slot = 1; slot <= s.persons.count(); ++slot) {
    PersonRecord& p = s.persons.edit(slot);
    // Initials keep each name field as its initials; every other mode puts the label into Surname
    // and empties the first and birth names.
    if (o.names == AnonymiseOptions::Names::Initials) {
      p.Surname = initialsOf(p.Surname);
      p.FirstName = initialsOf(p.FirstName);
      p.BirthName = initialsOf(p.BirthName);
    } else {
      p.Surname = names[std::size_t(slot)];
      p.FirstName.clear();
      p.BirthName.clear();
      p.ShowSurname = 1;
    }
    anonymiseDates(p, o, reference);
    // Information text and picture, with its size, go for every person whatever the options.
    p.Info.clear();
    p.Picture.clear();
    p.PictureWidth = 0;
    p.PictureHeight = 0;
  }
  // Each of the four partnership dates goes through partnershipDate, so all of them follow the
  // same Dates choice.
  for (PartnershipRecord& p : s.partnerships.editAll()) {
    p.SinceDate = partnershipDate(p.SinceDate, o, reference);
    p.MarriageDate = partnershipDate(p.MarriageDate, o, reference);
    p.SeparationDate = partnershipDate(p.SeparationDate, o, reference);
    p.DivorceDate = partnershipDate(p.DivorceDate, o, reference);
    if (!o.keepComments) p.Comment.clear();
  }
  // Without keepComments, parenthood comments and every comment record go too, in addition to the
  // partnership comments cleared above.
  if (!o.keepComments) {
    for (ParenthoodRecord& p : s.parenthoods.editAll()) p.Comment.clear();
    s.comments.clear();
  }
  s.restartJournal();
  return d;
}

// The copy is built from a recovery snapshot of g, and g itself is left unchanged. An empty error
// text means the write succeeded; a failure is reported only when g has prompts.
bool writeAnonymisedCopy(const Genogram& g, const QString& path, const AnonymiseOptions& o) {
  const DocumentData copy = anonymisedCopy(takeRecoverySnapshot(g).data, o);
  int errorNumber = 0;
  const QString error = writeFileAtomically(path, serializeDocument(copy), &errorNumber);
  if (error.isEmpty()) return true;
  if (g.prompts()) g.prompts()->message(saveFailureMessage(error, errorNumber, path));
  return false;
}

// A throwaway Genogram adopts the copy so the export and drawing code can work on it as on any
// document.
QImage anonymisedPreview(const Genogram& g, const AnonymiseOptions& o, const QSize& size) {
  Genogram copy;
  copy.programFolder = g.programFolder;
  copy.ViewFactor = g.ViewFactor;
  adoptDocument(copy, anonymisedCopy(takeRecoverySnapshot(g).data, o), QString());
  const QRectF area = drawingBounds(copy);
  const ViewState v = exportView(copy, area);
  const double wPx = area.width() * v.PixelsPerUnit, hPx = area.height() * v.PixelsPerUnit;
  // The negated test also rejects NaN sizes; an empty image is returned then or for an empty
  // target size.
  if (!(wPx >= 1 && hPx >= 1) || size.isEmpty()) return {};
  // The scale is capped at 1, so the preview is never enlarged. Example: a 2000×1000 px drawing
  // into 500×500 gives min(1, 0.25, 0.5) = 0.25, an image of 500×250 and dpm = round(96 × 0.25 /
  // 0.0254) = 945.
  const double scale = std::min({1.0, size.width() / wPx, size.height() / hPx});
  QImage img(std::max(1, int(wPx * scale)), std::max(1, int(hPx * scale)), QImage::Format_RGB32);
  const int dpm = int(std::lround(96 * scale / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  drawOnDevice(copy, v, &img, true);
  return img;
}

bool saveAnonymisedCopy(const Genogram& g, Prompts& prompts, const AnonymiseOptions& o) {
  // A never-saved document has no folder, so the proposal goes to the home folder.
  const QString folder = g.neverSaved() ? QString() : QFileInfo(g.documentPath()).absolutePath();
  const QString proposal = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                               .filePath(QCoreApplication::translate("Anonymise", "anonymisiert") + QStringLiteral(".kns"));
  QString path = prompts.saveFile(QCoreApplication::translate("Anonymise", "Anonymisierte Kopie speichern"),
                                  QCoreApplication::translate("Messages", "Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*"),
                                  proposal);
  if (path.isEmpty()) return false;
  // The suffix is added before the comparison below, so "name" and "name.kns" are caught alike.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kns");
  // Absolute paths are compared, so a relative or differently written path to the original is
  // refused as well.
  if (!g.neverSaved() && QFileInfo(path).absoluteFilePath() == QFileInfo(g.documentPath()).absoluteFilePath()) {
    PromptMessage m;
    m.caption = QCoreApplication::translate("Anonymise", "Anonymisierte Kopie");
    m.icon = PromptIcon::Warning;
    m.text = QCoreApplication::translate("Anonymise", "Die anonymisierte Kopie kann nicht an die Stelle des Originals treten. Bitte wählen "
                "Sie einen anderen Dateinamen.");
    prompts.message(m);
    return false;
  }
  return writeAnonymisedCopy(g, path, o);
}
