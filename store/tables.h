#pragma once
// Look-ups in the in-memory tables.

#include "store/records.h"

#include <QList>
#include <QString>
#include <cstring>

// Position of the live record with this id; -1 when there is none. Records
// that are not live keep their place in a table but are never found.
template <class T> int findById(const QList<T>& table, qint32 id)
{
    for (int i = 0; i < table.size(); ++i)
        if (isLive(table[i]) && qint32(table[i].id) == id) return i;
    return -1;
}

// Position of the record the user chose: `position` while it still holds
// the live record `id`, else the first live record with that id. Two
// records of a damaged file may share an id; the position tells them apart.
template <class T> int findChosen(const QList<T>& table, qint32 id, int position)
{
    if (position >= 0 && position < table.size() && isLive(table[position]) &&
        qint32(table[position].id) == id)
        return position;
    return findById(table, id);
}

// Position of the first live record at `from` or after whose name is exactly
// `nom`, letter case and accents included; -1 when there is none. For the
// records that have a name: companies, contacts, favourites.
template <class T> int findByName(const QList<T>& table, const QString& nom, int from = 0)
{
    // Windows-1252 gives each character one byte and each byte one
    // character: the stored bytes are compared, nothing is decoded.
    bool lossless = true;
    const QByteArray bytes = cp1252::encode(nom, &lossless);
    if (!lossless) return -1;
    for (int i = from < 0 ? 0 : from; i < table.size(); ++i) {
        const auto& n = table[i].nom;
        if (isLive(table[i]) && n.length() == bytes.size() &&
            std::memcmp(n.chars, bytes.constData(), size_t(bytes.size())) == 0)
            return i;
    }
    return -1;
}
