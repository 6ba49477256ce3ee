#pragma once
// Lookups, derived values, defaults and small text helpers of the document model.
#include <QString>

#include "document/genogram.h"

// The larger (smaller) value; on equality the second one.
template <class T>
T max(const T& a, const T& b) {
  return a > b ? a : b;
}
template <class T>
T min(const T& a, const T& b) {
  return a < b ? a : b;
}

// Text before (n = 1) or after (n = 2) the first "#$#".
QString CommentPart(const QString& text, int n);
// Replaces every occurrence, continuing after each inserted replacement.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);
// Splits the first ";"-separated item off the list.
QString NextListItem(QString& list);
// The path up to, not including, its last separator ("\" or "/").
QString FolderOfPath(const QString& path);

// Slot of the first partnership between the two persons (either order), 0 if
// none; `out` holds the last record read.
int BeziehungSuchen(const Genogram& g, qint32 id1, qint32 id2, PartnershipRecord& out);
// Slot of the first parenthood of this child under this partnership, 0 if none.
int ElternschaftSuchen(const Genogram& g, qint32 childId, qint32 partnershipId,
                       ParenthoodRecord& out);
// True when child2 has a parenthood under a partnership that child1 also
// has one under; that parenthood of child2 is copied into CurrentParenthood.
bool Zwillingfinden(Genogram& g, qint32 child1, qint32 child2);

// Children anchor of a partnership.
void KnotenBerechnen(PartnershipRecord& p, const LayoutSettings& layout);
// Refreshes ParentX1/ParentX2 of every parenthood from its partnership.
void x1x2Berechnen(Genogram& g);
// Defaults of a new person.
void PersonVorbelegen(PersonRecord& p, const LayoutSettings& layout);
// The two persons of a partnership with the copies of their positions and
// sizes, and the children anchor that follows from them.
void copyPartners(PartnershipRecord& p, const PersonRecord& a, const PersonRecord& b,
                  const LayoutSettings& layout);
// Defaults of a new partnership between a and b, with a fresh Id.
void BeziehungVorbelegen(Genogram& g, PartnershipRecord& p, const PersonRecord& a,
                         const PersonRecord& b);
// Defaults of a new parenthood of `child` under `parents` (kind "L ", layout
// child-line colour and width, the copies of both), with a fresh Id.
void ElternschaftVorbelegen(Genogram& g, ParenthoodRecord& e, const PartnershipRecord& parents,
                            const PersonRecord& child);

// ChildCounts: "ppp#hhh" with the number of parenthoods and of hinted children.
QString childCountsText(int parenthoods, int hinted);

// Cuts every text of the document (records, title block, layout) to what
// one field stores, for texts an import brought in; returns how many were
// cut, and records only what it changes.
int fitStoredTexts(Genogram& g);
// The note an import shows for `cut` shortened texts, in the interface language.
QString textsCutNote(int cut);
