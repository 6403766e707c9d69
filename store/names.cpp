/*
 * Orders names with a French-of-France collator that ignores letter case, then breaks ties by
 * plain code-unit comparison so the order is total; sorting and finding an insertion point both
 * use that one comparison.
 */
#include "store/names.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace
{

// A collator may not be shared between threads: each has its own.
const QCollator& collator()
{
    // Built once per thread, on its first use.
    thread_local const QCollator c = [] {
        QCollator french(QLocale(QLocale::French, QLocale::France));
        french.setCaseSensitivity(Qt::CaseInsensitive);
        return french;
    }();
    return c;
}

} // namespace

int compareNames(const QString& a, const QString& b)
{
    const int c = collator().compare(a, b);
    if (c != 0) return c;
    return a.compare(b);
}

void sortNames(QStringList& names)
{
    std::stable_sort(names.begin(), names.end(), lessName);
}

int sortedPosition(const QStringList& sortedNames, const QString& name)
{
    return int(std::upper_bound(sortedNames.begin(), sortedNames.end(), name, lessName) -
               sortedNames.begin());
}
