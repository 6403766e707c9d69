#pragma once
// The one order of names in the program: every sorted list of names (the
// companies of the directory and of the wizard, the contacts, the sources
// of the applications, the favourites) follows it.
//
// French of France, letter case aside, accents as French sorts them
// ("Eddy", "Émile", "Fabrice"). Names that this leaves equal ("dupont",
// "Dupont") are ordered by their plain text, code unit by code unit, so
// that the order is total: a list sorts the same whatever order it came in.

#include <QString>
#include <QStringList>

// Below zero when `a` comes before `b`, zero only when they are the same
// text, above zero when it comes after. Cheap in a loop: each thread builds
// its collator once.
int compareNames(const QString& a, const QString& b);
inline bool lessName(const QString& a, const QString& b)
{
    return compareNames(a, b) < 0;
}

// Sorts names in that order.
void sortNames(QStringList& names);

// Where a name goes in a list already in that order: after the names equal to it.
int sortedPosition(const QStringList& sortedNames, const QString& name);
