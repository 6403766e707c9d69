/*
 * Gives Store typed access to its four record tables and the generic append, update and rewrite
 * operations on their data files. table<T>() hands out a mutable table and bumps that kind's
 * change counter on every call, while rows<T>() reads without counting, so the write paths read
 * through rows and call table only once the disk holds the new content. Append and update check
 * that the file may be written, write to disk first and change the table after; a rewrite first
 * makes a safety copy, filters the records in memory and then replaces the whole file. Update and
 * a completed rewrite always refresh the file's stamp afterwards, and append does so only when the
 * file matched its stamp before.
 */
#pragma once
// Template parts of Store; included by store.h only.

#include "store/recordfile.h"

template <> inline QList<TSocieteRec>& Store::table<TSocieteRec>()
{
    // The counter goes up on every call, whether or not the caller then changes the list; reading
    // code should use rows<T>() instead.
    ++tableChanges_[int(FileKind::Societes)];
    return societes_;
}
template <> inline QList<TContactRec>& Store::table<TContactRec>()
{
    ++tableChanges_[int(FileKind::Contacts)];
    return contacts_;
}
template <> inline QList<TCandidatureRec>& Store::table<TCandidatureRec>()
{
    ++tableChanges_[int(FileKind::Candidatures)];
    return candidatures_;
}
template <> inline QList<TFavoriRec>& Store::table<TFavoriRec>()
{
    ++tableChanges_[int(FileKind::Favoris)];
    return favoris_;
}
template <> inline const QList<TSocieteRec>& Store::rows<TSocieteRec>() const
{
    return societes_;
}
template <> inline const QList<TContactRec>& Store::rows<TContactRec>() const
{
    return contacts_;
}
template <> inline const QList<TCandidatureRec>& Store::rows<TCandidatureRec>() const
{
    return candidatures_;
}
template <> inline const QList<TFavoriRec>& Store::rows<TFavoriRec>() const
{
    return favoris_;
}

// The fatal messages of a failed rewrite name the file and the backup directory.
template <> inline QString Store::rewriteFailureText<TCandidatureRec>(const QString& error) const
{
    return GetTxt(TextId::ApplicationsRewriteFailed) + CR + GetTxt(TextId::ProgramWillEnd) +
           QLatin1Char(' ') + GetTxt(TextId::RestoreFromBackup) + CR + CR + error;
}

// `what` names the table in the first sentence, and `file` is the name to restore by hand from the
// Backup directory.
inline QString companyRewriteFailure(const QString& what, const QString& file, const QString& error)
{
    return QStringLiteral("Une erreur critique est survenue lors de la regénération du fichier ") +
           what + QLatin1Char('.') + CR +
           QStringLiteral("L'application va se terminer maintenant. Si au prochain lancement vous "
                          "constatez des erreurs dans le listing, restaurez manuellement le "
                          "fichier \"") +
           file + QStringLiteral("\" qui se trouve dans le répertoire \"Backup\"") + CR + CR +
           error;
}

template <> inline QString Store::rewriteFailureText<TSocieteRec>(const QString& error) const
{
    return companyRewriteFailure(QStringLiteral("sociétés"), datafiles::name<TSocieteRec>(), error);
}

template <> inline QString Store::rewriteFailureText<TContactRec>(const QString& error) const
{
    return companyRewriteFailure(QStringLiteral("contacts"), datafiles::name<TContactRec>(), error);
}

template <> inline QString Store::rewriteFailureText<TFavoriRec>(const QString& error) const
{
    // Unlike the other three messages, this one joins text and error with ": " on a single line.
    return GetTxt(TextId::FavouritesRewriteFailed) + QStringLiteral(": ") + error;
}

template <class T> Result Store::append(T record)
{
    // A single record goes through appendAll so that both share the writability check, the size
    // check and the stamping.
    return appendAll(QList<T>{record});
}

template <class T> Result Store::appendAll(QList<T> records)
{
    const QString name = datafiles::name<T>();
    // This is checked before the empty-list test, so an unwritable file is reported even when
    // there is nothing to add.
    if (Result w = writable(RecordInfo<T>::kind, name); !w.ok) return w;
    if (records.isEmpty()) return Result::success();
    // A file changed by someone else stays so after the append.
    const bool current = unchangedOnDisk(RecordInfo<T>::kind);
    for (T& r : records)
        prepareForWrite(r);
    const QList<T>& t = rows<T>();
    auto file = openFile(path(name));
    QString error;
    // ExistingOnly makes the open fail on a missing file instead of creating an empty one.
    bool ok = file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
    if (!ok) {
        error = deviceErrorText(*file);
    } else if (file->size() / qint64(sizeof(T)) != t.size()) {
        // Someone else changed the file since it was loaded: appending now
        // would put the records at other positions than in the table.
        error = QStringLiteral("le fichier a été modifié en dehors du programme");
        ok = false;
    } else {
        ok = recordfile::appendTo(*file, sizeof(T), records.constData(), records.size(), &error);
    }
    // Even a failed append went through this program (the file was cut back).
    if (current && file->isOpen()) stamps_[int(RecordInfo<T>::kind)] = fileStamp(file->handle());
    if (!ok)
        return Result::failure(QStringLiteral("Impossible d'enregistrer dans \"%1\" :").arg(name) +
                               CR + CR + error);
    // The table grows only after the disk write succeeded, so table positions keep matching record
    // positions in the file.
    table<T>().append(records);
    return Result::success();
}

template <class T> Result Store::update(int i, const T& record, const QString& failureText)
{
    const QString name = datafiles::name<T>();
    // Update rewrites a record in place, so it uses the overwrite check rather than the append
    // one.
    if (Result w = overwritable(RecordInfo<T>::kind, name); !w.ok) return w;
    const QList<T>& t = rows<T>();
    T rec = record;
    prepareForWrite(rec);
    // Held until return, so the store counts as busy during the write and the put-back.
    const Busy busy(*this);
    auto file = openFile(path(name));
    QString error;
    // A position outside the table is reported 1-based and the file is never opened; for example,
    // i = 5 gives "Enregistrement 6".
    bool ok = i >= 0 && i < t.size();
    if (!ok) error = QStringLiteral("Enregistrement %1 absent de la table").arg(i + 1);
    if (ok &&
        !(ok = file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)))
        error = deviceErrorText(*file);
    if (ok && !(ok = recordfile::updateAt(*file, sizeof(T), i, &rec, &error))) {
        // Put back what part of the record may have been written.
        file->close();
        // A fresh device on the same name, because the first one was just closed; the put-back's
        // own error is dropped and only the first error is reported.
        QFile again(file->fileName());
        if (again.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
            recordfile::updateAt(again, sizeof(T), i, &t[i], nullptr);
    }
    file->close();
    // Stamped on every path, failures and bad positions included, so this program's own partial
    // write is not later taken for an outside change.
    stampFile(RecordInfo<T>::kind);
    if (!ok) return Result::failure(failureText + CR + CR + error);
    // The table takes the prepared copy, so it holds the same bytes as the file.
    table<T>()[i] = rec;
    return Result::success();
}

template <class T>
RewriteResult Store::rewriteWithout(const std::function<bool(const T&)>& drop, Progress progress)
{
    QList<T> kept;
    RewriteResult r = writeWithout<T>(drop, progress, path(datafiles::name<T>()), &kept);
    if (r.outcome == Rewrite::Done) {
        // Only a Done rewrite replaces the table and the stamp; Unchanged and Failed leave both as
        // they were.
        table<T>() = std::move(kept);
        stampFile(RecordInfo<T>::kind);
    }
    return r;
}

// Writes the records that `drop` rejects to `target` and leaves the table alone; `kept` receives
// those records so the caller can install them.
template <class T>
RewriteResult Store::writeWithout(const std::function<bool(const T&)>& drop, Progress progress,
                                  const QString& target, QList<T>* kept)
{
    const QString name = datafiles::name<T>();
    if (Result w = overwritable(RecordInfo<T>::kind, name); !w.ok)
        return {Rewrite::Unchanged, w.error};
    const Busy busy(*this);
    // The safety copy is made before anything is written; if it fails, the outcome is Unchanged.
    if (Result copy = safetyCopy(name); !copy.ok) return {Rewrite::Unchanged, copy.error};
    const QList<T>& old = rows<T>();
    // A negative maximum means the bar runs over the table's size.
    if (progress.start) ui().progressStart(progress.maximum >= 0 ? progress.maximum : old.size());
    kept->clear();
    kept->reserve(old.size());
    qint64 walked = 0;
    for (const T& r : old) {
        // Steps go in batches of 4096 with the rest sent after the loop; for example, 10000
        // records give two steps of 4096 and then one of 1808.
        if (++walked % 4096 == 0) ui().progressStep(4096);
        if (!drop(r)) kept->append(r);
    }
    ui().progressStep(walked % 4096);

    auto out = saveFile(target);
    QString error;
    // The kept records are written as raw bytes back to back, so the file content is exactly the
    // in-memory layout of T.
    const bool ok =
        recordfile::replaceContent(*out, reinterpret_cast<const char*>(kept->constData()),
                                   qint64(kept->size()) * qint64(sizeof(T)), &error);
    if (!ok) {
        // The bar is hidden on failure even when the caller asked to keep it, because the fatal
        // message follows.
        ui().progressHide();
        return {Rewrite::Failed, rewriteFailureText<T>(error)};
    }
    if (progress.hide) ui().progressHide();
    return {Rewrite::Done, QString()};
}
