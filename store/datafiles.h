#pragma once
// The data files of the program folder, one row each: its name, the size of
// its records and whether they carry an id. Everything that walks the data
// files (creating them, their stamps, the journal, the loading, the messages
// that name them) walks this table; a new record file is one more row, with
// its record type and its RecordInfo in store/records.h.

#include "store/records.h"

#include <QString>
#include <iterator>

namespace datafiles
{

struct File {
    FileKind kind;
    const char* name;
    int recordSize;
    // Records with an id and a version tag: the user's records, which the
    // progress of the loading counts. The favourites have neither.
    bool withIds;
};

template <class T> constexpr File fileOf()
{
    return {RecordInfo<T>::kind, RecordInfo<T>::file, int(sizeof(T)),
            RecordInfo<T>::tag != nullptr};
}

inline constexpr File All[] = {
    fileOf<TSocieteRec>(),
    fileOf<TContactRec>(),
    fileOf<TCandidatureRec>(),
    fileOf<TFavoriRec>(),
};
inline constexpr int Count = int(std::size(All));

constexpr bool inKindOrder()
{
    for (int k = 0; k < Count; ++k)
        if (All[k].kind != FileKind(k)) return false;
    return true;
}
static_assert(inKindOrder(), "row k of the table is the file of FileKind k");

inline const File& of(FileKind kind)
{
    return All[int(kind)];
}
inline QString name(FileKind kind)
{
    return QString::fromLatin1(of(kind).name);
}
template <class T> QString name()
{
    return name(RecordInfo<T>::kind);
}

// The data file of that name; nullptr for any other name.
inline const File* find(const QString& fileName)
{
    for (const File& f : All)
        if (fileName == QLatin1String(f.name)) return &f;
    return nullptr;
}

} // namespace datafiles
