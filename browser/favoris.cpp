/*
 * Reads and changes the favourites table of the store. It gives the sorted list of names, finds a
 * record by exact name, adds a record after checks, and deletes by name through a rewrite of the
 * file. The name works as the key: ajoute refuses a name already present, and supprime drops every
 * record whose name matches.
 */
#include "browser/favoris.h"

#include "store/cp1252.h"
#include "store/names.h"
#include "store/texts.h"

#include <QUrl>

namespace favoris
{

QStringList noms(const QList<TFavoriRec>& table)
{
    QStringList names;
    names.reserve(table.size());
    for (const TFavoriRec& f : table)
        names.append(f.nom.text());
    sortNames(names);
    return names;
}

// A linear search for the first record with exactly this name; -1 when none matches.
int indexOf(const QList<TFavoriRec>& table, const QString& nom)
{
    for (int i = 0; i < table.size(); ++i)
        if (table[i].nom.text() == nom) return i;
    return -1;
}

Result ajoute(Store& store, const QString& nom, const QString& url)
{
    // The name is cut to 255 characters before the duplicate check, so the check compares the form
    // that is stored. A longer name whose first 255 characters match an existing name counts as a
    // duplicate.
    const QString name = nom.left(255);
    if (indexOf(store.favoris(), name) >= 0)
        return Result::failure(QStringLiteral("Un favori portant ce nom existe déjà."));
    if (!cp1252::canEncode(name))
        return Result::failure(
            QStringLiteral("Impossible d'enregistrer le favori: le nom contient des caractères "
                           "que le fichier des favoris ne peut pas contenir. Veuillez les "
                           "remplacer."));
    // An address with other characters is kept in its encoded form, which
    // the browser reads the same.
    QString address = url;
    // An address the favourites file cannot hold is replaced by its encoded form, and then cut at
    // 255 characters.
    if (!cp1252::canEncode(address))
        address = QString::fromLatin1(QUrl::fromUserInput(url).toEncoded());
    TFavoriRec f{};
    f.nom = name;
    f.url = address.left(255);
    const Result r = store.append(f);
    // The store's message ends with the reason, after an empty line.
    if (!r.ok)
        return Result::failure(QStringLiteral("Impossible d'enregistrer le favori: ") +
                               r.error.section(CR + CR, -1));
    return r;
}

Result supprime(Store& store, const QString& nom)
{
    const QString file = datafiles::name(FileKind::Favoris);
    // If the file cannot be overwritten, that result is returned unchanged and nothing is
    // rewritten.
    if (Result w = store.overwritable(FileKind::Favoris, file); !w.ok) return w;
    const RewriteResult r =
        store.rewriteWithout<TFavoriRec>([&](const TFavoriRec& f) { return f.nom.text() == nom; });
    if (r.outcome == Rewrite::Done) return Result::success();
    // Nothing was rewritten: the previous file could not be put in backup/.
    if (r.outcome == Rewrite::Unchanged)
        return Result::failure(GetTxt(TextId::FavouritesBackupFailed) + QLatin1Char('.') + CR +
                               GetTxt(TextId::FavouriteNotDeleted) + QLatin1Char('.'));
    return Result::failure(r.error);
}

} // namespace favoris
