/*
 * Builds one fixed genogram for the exchange tests through the program's own staging calls. Each
 * person is filled into CurrentPerson and committed with PersonUebertragen. Each couple is staged
 * with BeziehungVorbelegen and committed with BeziehungUebertragen, and each child link goes
 * through ElternschaftVorbelegen and KinderUebertragen. Every helper appends at count + 1, so
 * slots are 1-based and follow the order of the calls. Later calls therefore name persons and
 * couples by the position in which they were added.
 */
#pragma once
// A family for the exchange tests: married, divorced and unmarried couples,
// a couple whose first person is the woman, an arrow-only pair, twins, a
// person without names, umlauts and ß, valid and free-text dates, a person
// drawn as deceased without a date, features and a two-line information text.
// Ids run 1..n in slot order, as an import makes them.
#include "document/helpers.h"
#include "fixtures.h"

// The id is read from store.NextPersonId, and the counter is then set one past it, so consecutive
// calls give consecutive ids. The person is committed to slot PersonCount() + 1.
inline void addExchangePerson(Genogram& g, const QString& first, const QString& surname, quint8 symbol,
                              const QString& born = {}, const QString& died = {}) {
  g.CurrentPerson = makePerson(g.store.NextPersonId.toLong(), 0, 0, surname, first);
  g.CurrentPerson.Symbol = symbol;
  g.CurrentPerson.Born = Variant::string(born);
  g.CurrentPerson.Died = Variant::string(died);
  g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
  g.PersonUebertragen(g.PersonCount() + 1);
}

// slot1 and slot2 are 1-based person slots. The returned reference is the record just committed at
// PartnershipCount(), so a caller's edits change the stored couple directly.
inline PartnershipRecord& addExchangeCouple(Genogram& g, int slot1, int slot2, const char* kind) {
  BeziehungVorbelegen(g, g.CurrentPartnership, g.store.persons.at(slot1), g.store.persons.at(slot2));
  g.CurrentPartnership.Kind = Variant::string(QString::fromLatin1(kind));
  g.BeziehungUebertragen(g.PartnershipCount() + 1);
  return g.store.partnerships.edit(g.PartnershipCount());
}

// partnershipSlot counts couples in the order they were added: 1 is the first couple built.
inline void addExchangeChild(Genogram& g, int partnershipSlot, int childSlot) {
  ElternschaftVorbelegen(g, g.CurrentParenthood, g.store.partnerships.at(partnershipSlot),
                         g.store.persons.at(childSlot));
  g.KinderUebertragen(g.ParenthoodCount() + 1);
}

// Person slots run Hans 1, Anna 2, Ärmel 3, Jörg 4, Jana 5, the nameless person 6, Eva 7, Karl 8,
// Olga 9 and Baby 10.
inline void buildExchangeFamily(Genogram& g) {
  g.Author.Text = QStringLiteral("Praxis Lüdenscheid");
  addExchangePerson(g, QStringLiteral("Hans"), QStringLiteral("Müller"), 1, QStringLiteral("12.03.1950"));
  addExchangePerson(g, QStringLiteral("Anna"), QStringLiteral("Weiß"), 2, QStringLiteral("3.4.52"));
  // These fields are set on the stored record at slot 2 after its commit. The CR LF in Info makes
  // the two-line text.
  g.store.persons.edit(2).BirthName = QStringLiteral("Groß");
  g.store.persons.edit(2).Features[0] = QStringLiteral("Lehrerin");
  g.store.persons.edit(2).Info = QStringLiteral("Zeile eins\r\nZeile zwei");
  addExchangePerson(g, QStringLiteral("Ärmel"), QStringLiteral("Übel"), 1, QStringLiteral("um 1975"));
  // Crossed is set without a death date: this is the person drawn as deceased with no date.
  g.store.persons.edit(3).Crossed = 1;
  addExchangePerson(g, QStringLiteral("Jörg"), QStringLiteral("Müller"), 1, QStringLiteral("01.06.1980"));
  addExchangePerson(g, QStringLiteral("Jana"), QStringLiteral("Müller"), 2, QStringLiteral("01.06.1980"));
  // Empty names and no dates: this is the person without names.
  addExchangePerson(g, QString(), QString(), 1);
  addExchangePerson(g, QStringLiteral("Eva"), QStringLiteral("Schulz"), 2, QStringLiteral("1960"));
  addExchangePerson(g, QStringLiteral("Karl"), QStringLiteral("Schulz"), 1, QStringLiteral("5.5.1958"),
                    QStringLiteral("11.04.1999"));
  addExchangePerson(g, QStringLiteral("Olga"), QStringLiteral("Straße"), 2);
  addExchangePerson(g, QStringLiteral("Baby"), QStringLiteral("Übel"), 3);

  // The couples become slots 1 Hans and Anna, 2 Eva and Karl, 3 Ärmel and Olga, and 4 Hans and
  // Eva.
  PartnershipRecord& f1 = addExchangeCouple(g, 1, 2, "E");
  f1.MarriageDate = QStringLiteral("20.05.1975");
  f1.SinceDate = QStringLiteral("1974");
  f1.Separation = Variant::integer(2);
  f1.SeparationDate = QStringLiteral("1989");
  f1.DivorceDate = QStringLiteral("1990");
  PartnershipRecord& f2 = addExchangeCouple(g, 7, 8, "E");  // the woman first
  f2.MarriageDate = QStringLiteral("1.1.2000");
  PartnershipRecord& f3 = addExchangeCouple(g, 3, 9, "P");
  f3.SinceDate = QStringLiteral("2001");
  f3.Comment = QStringLiteral("kennen sich seit der Schulzeit");
  addExchangeCouple(g, 1, 7, "N");  // arrow only
  // Jörg and Jana share a birth date and the same parents, which makes them the twins.
  for (int child : {3, 4, 5}) addExchangeChild(g, 1, child);
  addExchangeChild(g, 2, 6);
  addExchangeChild(g, 3, 10);
}
