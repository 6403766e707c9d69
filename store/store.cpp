/*
 * Resolves paths in the program directory, creates missing data files and directories at start-up,
 * refuses writes to files whose loading failed or that changed on disk, and wraps moves, deletions
 * and safety copies into Result messages. It also hands out record ids. noteIdsInUse(), called
 * after loading, raises the three maxima from ids still in use and from the settings file.
 * nextId() then increments a maximum and writes it back through saveMaxIds(). Messages from the
 * settings file collect in settingsMessages_ until takeSettingsMessages() empties it.
 */
#include "store/store.h"

#include "store/journal.h"
#include "store/settings.h"
#include "store/systemerror.h"
#include "store/texts.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <utility>

namespace
{
QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A file that could not be deleted (CannotDeleteFile) or moved away (CannotMoveToBackup):
// the text, the file and the system's reason on lines of their own.
Result fileFailure(TextId textId, const QString& path, const QString& error)
{
    // The message reads: the text of textId, the path on its own line, a blank line, then the
    // system's reason.
    return Result::failure(GetTxt(textId) + CR + path + CR + CR + error);
}
} // namespace

// The directory is made absolute once, so later calls to path() do not depend on the current
// directory.
Store::Store(const QString& programDir) : dir_(QDir(programDir).absolutePath()) {}

QString Store::path(const QString& name) const
{
    return dir_ + QLatin1Char('/') + name;
}

QStringList Store::Initialisation()
{
    QStringList failures;
    for (const datafiles::File& file : datafiles::All) {
        const QString n = QString::fromLatin1(file.name);
        QFileInfo info(path(n));
        // A dangling symbolic link reports that it does not exist; it is skipped as well, so
        // nothing is created where it points.
        if (info.exists() || info.isSymLink()) continue;
        QFile f(path(n));
        // NewOnly makes the open fail instead of truncating when the file appears between the
        // check and the open; the empty file is closed when f leaves scope.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            failures.append(QStringLiteral("Erreur lors de la création du fichier ") + quoted(n) +
                            CR + CR + deviceErrorText(f));
    }
    for (const char* name : {"txt", "backup", "Import"}) {
        const QString n = QString::fromLatin1(name);
        // A file already bearing the directory's name makes mkdir fail, and the message tells that
        // case apart from a refused access.
        if (QFileInfo(path(n)).isDir()) continue;
        if (!QDir(dir_).mkdir(n))
            failures.append(
                QStringLiteral("Erreur lors de la création du répertoire ") + quoted(n) + CR + CR +
                (QFileInfo::exists(path(n)) ? QStringLiteral("Un fichier porte déjà ce nom.")
                                            : QStringLiteral("Accès refusé.")));
    }
    // A deletion of several files stopped in its middle is finished now,
    // before anything reads the files.
    failures += journal::recover(*this);
    return failures;
}

void Store::setLoadFailure(FileKind kind, const QString& error)
{
    // loadFailed() tests only whether the text is empty, so an empty error is replaced by a
    // generic one to still mark the failure.
    loadErrors_[int(kind)] = error.isEmpty() ? QStringLiteral("erreur de lecture") : error;
}

void Store::stampFile(FileKind kind)
{
    stamps_[int(kind)] = fileStamp(path(datafiles::name(kind)));
}

bool Store::unchangedOnDisk(FileKind kind) const
{
    const FileStamp& known = stamps_[int(kind)];
    // A file never stamped counts as unchanged; otherwise its current stamp must equal the one
    // last recorded.
    return !known.known || fileStamp(path(datafiles::name(kind))) == known;
}

Result Store::overwritable(FileKind kind, const QString& fileName) const
{
    // The load failure is checked first, so its message takes precedence over a change on disk.
    if (Result w = writable(kind, fileName); !w.ok) return w;
    if (unchangedOnDisk(kind)) return Result::success();
    return Result::failure(
        QStringLiteral("Le fichier ") + quoted(fileName) +
        QStringLiteral(" a été modifié sur le disque depuis son chargement, peut-être par "
                       "une autre copie du programme : cette modification n'y est pas "
                       "enregistrée, afin de ne rien écraser.") +
        CR + CR +
        QStringLiteral("Quittez le programme puis relancez-le pour travailler sur son contenu "
                       "actuel."));
}

Result Store::writable(FileKind kind, const QString& fileName) const
{
    if (!loadFailed(kind)) return Result::success();
    return Result::failure(
        QStringLiteral("Le fichier ") + quoted(fileName) +
        QStringLiteral(" n'a pas pu être lu en entier au démarrage : aucune modification "
                       "n'y est enregistrée, afin de ne rien perdre de ce qu'il contient.") +
        CR + CR + loadError(kind));
}

namespace
{
// Indexed like the arrays in noteIdsInUse(), reserveIds() and saveMaxIds(): 0 société, 1 contact,
// 2 candidature.
const settings::NumberKey MaxIdSettings[3] = {Setting::MaxIdSociete, Setting::MaxIdContact,
                                              Setting::MaxIdCandidature};
}

Result Store::nextId(qint32& highest, const QString& what, qint32* id)
{
    // Incrementing the largest qint32 would overflow, so the call fails and leaves *id untouched;
    // otherwise a maximum of 41 gives id 42 and becomes 42.
    if (highest == std::numeric_limits<qint32>::max())
        return Result::failure(
            QStringLiteral("Le plus grand numéro de %1 (%2) a déjà été donné : aucune nouvelle "
                           "fiche ne peut être ajoutée dans ce dossier.")
                .arg(what)
                .arg(highest));
    *id = ++highest;
    // A failed save does not withdraw the id; its message waits in settingsMessages_.
    saveMaxIds();
    return Result::success();
}

Result Store::nextIdSociete(qint32* id)
{
    return nextId(MaxIdSociete, QStringLiteral("société"), id);
}

Result Store::nextIdContact(qint32* id)
{
    return nextId(MaxIdContact, QStringLiteral("contact"), id);
}

Result Store::nextIdCandidature(qint32* id)
{
    return nextId(MaxIdCandidature, QStringLiteral("candidature"), id);
}

void Store::noteIdsInUse(const IdsInUse& used)
{
    qint32* const maxima[3] = {&MaxIdSociete, &MaxIdContact, &MaxIdCandidature};
    const qint32 inUse[3] = {used.societe, used.contact, used.candidature};
    // Without a settings file, savedMax_ keeps its previous values, zero at first.
    const bool kept = !registryFile().isEmpty();
    for (int k = 0; k < 3; ++k) {
        if (kept) {
            // A stored text that is not a number reads as the default 0 and, like any value not
            // above 0, is ignored. With 17 in use, 25 stored and 0 in memory, the maximum becomes
            // 25.
            const qint32 given = settings::number(MaxIdSettings[k], &settingsMessages_);
            if (given > 0) savedMax_[k] = given;
        }
        *maxima[k] = std::max({*maxima[k], inUse[k], savedMax_[k]});
    }
}

QStringList Store::takeSettingsMessages()
{
    // Gives the collected messages and leaves the list empty for the next operation.
    return std::exchange(settingsMessages_, {});
}

void Store::saveMaxIds()
{
    saveMaxIds({MaxIdSociete, MaxIdContact, MaxIdCandidature});
}

void Store::reserveIds(qint32 societes, qint32 contacts, qint32 candidatures)
{
    const qint32 maxima[3] = {MaxIdSociete, MaxIdContact, MaxIdCandidature};
    const qint32 counts[3] = {societes, contacts, candidatures};
    std::array<qint32, 3> reserved;
    for (int k = 0; k < 3; ++k)
        reserved[k] = qint32(std::min<qint64>(qint64(maxima[k]) + std::max(counts[k], 0),
                                              std::numeric_limits<qint32>::max()));
    saveMaxIds(reserved);
}

void Store::saveMaxIds(const std::array<qint32, 3>& maxima)
{
    if (registryFile().isEmpty()) return;
    // Only a maximum that grew is written: ids given back after a failed
    // write do not lower what the file keeps.
    QList<std::pair<settings::Key, QString>> grown;
    for (int k = 0; k < 3; ++k)
        if (maxima[k] > savedMax_[k]) grown.append({MaxIdSettings[k], QString::number(maxima[k])});
    // A failed write leaves savedMax_ unchanged, so the next call tries those values again.
    if (grown.isEmpty() || !settings::set(grown, &settingsMessages_)) return;
    for (int k = 0; k < 3; ++k)
        savedMax_[k] = std::max(savedMax_[k], maxima[k]);
}

Result Store::UpdateCandidature(int i, const TCandidatureRec& record)
{
    return update(i, record,
                  GetTxt(TextId::UpdateFailed) + QLatin1Char(' ') +
                      quoted(datafiles::name<TCandidatureRec>()));
}

Result Store::UpdateSociete(int i, const TSocieteRec& record)
{
    return update(i, record,
                  QStringLiteral("Une erreur est survenue lors de la mise à jour de ") +
                      quoted(datafiles::name<TSocieteRec>()));
}

Result Store::updateContact(int i, const TContactRec& record, const QString& failureText)
{
    return update(i, record, failureText);
}

Result Store::DeplaceFichier(const QString& source, const QString& target)
{
    QFile t(target);
    // The target is removed first because QFile::rename does not replace an existing file.
    if (t.exists() && !t.remove())
        return fileFailure(TextId::CannotDeleteFile, target, deviceErrorText(t));
    QFile s(source);
    if (!s.rename(target))
        return fileFailure(TextId::CannotMoveToBackup, source, deviceErrorText(s));
    return Result::success();
}

Result Store::DeleteFichier(const QString& p)
{
    QFile f(p);
    // A file that is already missing counts as deleted.
    if (!f.exists() || f.remove()) return Result::success();
    return fileFailure(TextId::CannotDeleteFile, p, deviceErrorText(f));
}

Result Store::safetyCopy(const QString& fileName)
{
    const QString source = path(fileName);
    const QString target = path(QStringLiteral("backup/") + fileName);
    // The copy is written through saveFile(), so a test can make the target device fail.
    auto out = saveFile(target);
    QString sourceError, targetError;
    if (recordfile::copyFile(source, *out, &sourceError, &targetError)) return Result::success();
    // Either way the safety copy could not be made: the message says so for
    // the data file, and names the copy's place when that is what failed.
    if (!sourceError.isEmpty()) return fileFailure(TextId::CannotMoveToBackup, source, sourceError);
    // The target's path comes before its error, since the message's own path names the data file.
    return fileFailure(TextId::CannotMoveToBackup, source,
                       target + QStringLiteral(" : ") + targetError);
}

std::unique_ptr<QFile> Store::openFile(const QString& p)
{
    // Virtual, so tests can return a device that fails.
    return std::make_unique<QFile>(p);
}

std::unique_ptr<QSaveFile> Store::saveFile(const QString& p)
{
    return std::make_unique<QSaveFile>(p);
}
