#pragma once
// The ancestor and descendant filter around the index person: it only
// rewrites the Dimmed flags of persons, partnerships and parenthoods.
#include <QString>

class Genogram;

// The generation limit of a list position of the filter dialog: position 0
// "Alle Generationen" is 100, position 1 "Keine Generation" is 0, position
// n + 1 is n. Positions outside 0..10 count as 0.
int filterLimit(int choice);

// Recomputes every Dimmed flag from the filter state, the index person and
// the two choices. Each person is walked at most once per remaining limit
// (the highest one reached first), so shared ancestors and recorded loops
// cost no more than the records themselves.
void DatenFiltern(Genogram& g);

// The bordered label of the filter dialog: first name and surname trimmed,
// then ", " and the birth date.
QString filterPersonLabel(const Genogram& g);
