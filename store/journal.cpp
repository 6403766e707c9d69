/*
 * Carries a change of several data files through to its end or leaves it not begun. A JournalStep
 * writes prepared copies; apply() writes the journal through write() and renames each copy over
 * its data file in order, and finish() removes the journal once the caller has cleared links and
 * deleted files. At start-up recover() checks the journal's header and SHA-256 digest with
 * decode() and makes each named change again, removing the journal only when none failed. A data
 * file whose change fails is marked as a load failure in the Store.
 */
#include "store/journal.h"

#include "store/recordfile.h"
#include "store/systemerror.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>

namespace
{

const QByteArray Header = QByteArrayLiteral("ORVALDIS journal 1\n");

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The journal names only data files (checked when it is read).
FileKind kindOfFile(const QString& name)
{
    const datafiles::File* f = datafiles::find(name);
    return f ? f->kind : FileKind::Candidatures;
}

// Renames `from` over `to` in one step: at every moment `to` is the old file
// or the new one (QFile::rename would remove `to` first).
bool replaceFile(const QString& from, const QString& to, QString* error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = systemErrorText(errno);
    return false;
}

QByteArray digest(const QByteArray& body)
{
    // The hexadecimal SHA-256 of everything before the end line; any byte changed or missing in
    // the body changes it.
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

// What a journal asks for.
struct Entries {
    // Data file names whose prepared copy is to be renamed over them, in that order.
    QStringList installs;
    QList<qint32> links;
    QStringList deletions;
};

QByteArray encode(const Entries& e)
{
    QByteArray body = Header;
    for (const QString& f : e.installs)
        body += "install " + f.toUtf8() + '\n';
    // No links line at all when there are none: a bare "links" line has no space after the word,
    // so decode() would refuse the whole journal.
    if (!e.links.isEmpty()) {
        body += "links";
        for (qint32 id : e.links)
            body += ' ' + QByteArray::number(id);
        body += '\n';
    }
    for (const QString& p : e.deletions)
        body += "delete " + p.toUtf8() + '\n';
    // With installs {X.dat} and links {3, 7} the text is the header, "install X.dat", "links 3 7",
    // then "end " and the digest of those three lines.
    return body + "end " + digest(body) + '\n';
}

// False when the text is not a whole journal of this program.
bool decode(const QByteArray& text, Entries* e)
{
    // The last "end " is taken, so a path containing those four characters on an earlier line does
    // not cut the body short.
    const qsizetype end = text.lastIndexOf("end ");
    // A final newline shows that the end line was written whole.
    if (!text.startsWith(Header) || end < 0 || !text.endsWith('\n')) return false;
    const QByteArray body = text.left(end);
    if (text.mid(end + 4).trimmed() != digest(body)) return false;
    const QList<QByteArray> lines = body.mid(Header.size()).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) continue;
        if (line.startsWith("install ")) {
            const QString f = QString::fromUtf8(line.mid(8));
            // An install naming no known data file makes the whole journal count as damaged.
            if (!datafiles::find(f)) return false;
            e->installs.append(f);
        } else if (line.startsWith("links ")) {
            for (const QByteArray& id : line.mid(6).split(' ')) {
                bool ok = false;
                const qint32 n = id.toInt(&ok);
                if (!ok) return false;
                e->links.append(n);
            }
        } else if (line.startsWith("delete ")) {
            e->deletions.append(QString::fromUtf8(line.mid(7)));
        } else {
            return false;
        }
    }
    return true;
}

// Clears the links in candidatures.dat itself, before its table is loaded.
bool clearLinksInFile(const QString& path, const QList<qint32>& ids, QString* error)
{
    QFile f(path);
    // ExistingOnly makes a missing file fail instead of being created empty.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        *error = deviceErrorText(f);
        return false;
    }
    QList<TCandidatureRec> records;
    if (!recordfile::readAll<TCandidatureRec>(f, records, error)) return false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        TCandidatureRec& c = records[i];
        if (!ids.contains(qint32(c.id_contact))) continue;
        c.id_contact = 0;
        // Only records whose link changes are written back, each at its own index and one record
        // wide; setting 0 again on a second run changes nothing.
        if (!recordfile::updateAt(f, sizeof c, i, &c, error)) return false;
    }
    return true;
}

QStringList moveDamagedJournal(Store& store)
{
    const QString journal = store.path(QString::fromLatin1(journal::FileName));
    QString error;
    QStringList moved{QString::fromLatin1(journal::FileName)};
    // The journal goes first to backup/journal-endommage.txt, then each prepared copy that exists
    // follows it into backup/.
    bool ok =
        replaceFile(journal, store.path(QStringLiteral("backup/journal-endommage.txt")), &error);
    for (const datafiles::File& f : datafiles::All) {
        const QString prepared = journal::preparedName(QString::fromLatin1(f.name));
        if (!QFileInfo::exists(store.path(prepared))) continue;
        moved.append(prepared);
        // ok comes second, so every prepared copy is still moved after an earlier move failed;
        // error keeps the last failure.
        ok = replaceFile(store.path(prepared), store.path(QStringLiteral("backup/") + prepared),
                         &error) &&
             ok;
    }
    const QString head =
        QStringLiteral("Le journal de la dernière suppression (") +
        quoted(QString::fromLatin1(journal::FileName)) +
        QStringLiteral(") est endommagé : cette suppression n'a peut-être pas été menée à son "
                       "terme. Les fichiers de données sont entiers et n'ont pas été modifiés ; "
                       "vérifiez la dernière suppression et recommencez-la au besoin.");
    if (ok)
        return {head + CR + CR + QStringLiteral("Mis de côté dans le répertoire \"Backup\" : ") +
                moved.join(QStringLiteral(", "))};
    // The journal stays: every data file is kept from writing until it is gone.
    for (const datafiles::File& f : datafiles::All)
        store.setLoadFailure(f.kind, head);
    return {head + CR + CR + error};
}

} // namespace

namespace journal
{

QString preparedName(const QString& dataFile)
{
    return dataFile + QStringLiteral(".new");
}

QStringList recover(Store& store)
{
    const QString path = store.path(QString::fromLatin1(FileName));
    QFile file(path);
    if (!file.exists()) {
        // New contents of a step stopped before its journal: it never began.
        for (const datafiles::File& f : datafiles::All)
            QFile::remove(store.path(preparedName(QString::fromLatin1(f.name))));
        return {};
    }
    Entries e;
    // At most 1 << 20 bytes are read; a journal that cannot be opened or decoded is handled as
    // damaged.
    if (!file.open(QIODevice::ReadOnly) || !decode(file.read(1 << 20), &e))
        return moveDamagedJournal(store);
    file.close();

    QStringList failures;
    // Each failure is reported once and marks the kind of its data file, so that file is not
    // written while the program runs.
    auto failed = [&](const QString& name, const QString& what, const QString& error) {
        failures.append(QStringLiteral("La dernière suppression n'a pas pu être terminée : ") +
                        what + CR + CR + error);
        store.setLoadFailure(kindOfFile(name),
                             QStringLiteral("suppression inachevée (") + error + QLatin1Char(')'));
    };
    for (const QString& f : std::as_const(e.installs)) {
        const QString prepared = store.path(preparedName(f));
        QString error;
        // A prepared copy already renamed is gone, so an install made again is skipped rather than
        // failing; this lets recover() run any number of times.
        if (QFileInfo::exists(prepared) && !replaceFile(prepared, store.path(f), &error))
            failed(f, QStringLiteral("remplacement de ") + quoted(f), error);
    }
    if (!e.links.isEmpty()) {
        // The tables are not loaded yet, so the links are cleared in the file of applications
        // itself.
        const QString f = datafiles::name<TCandidatureRec>();
        QString error;
        if (!clearLinksInFile(store.path(f), e.links, &error))
            failed(f, QStringLiteral("liens des candidatures vers les contacts supprimés"), error);
    }
    // A file left over is told about but does not keep the journal: the
    // data files agree whatever becomes of it.
    QStringList leftOver;
    for (const QString& p : std::as_const(e.deletions)) {
        QFile gone(p);
        if (gone.exists() && !gone.remove())
            leftOver.append(GetTxt(TextId::CannotDeleteTextFile) + QLatin1Char(' ') + p + CR + CR +
                            deviceErrorText(gone));
    }
    // The journal stays when any install or link clearing failed, so the next start tries again;
    // files left over do not keep it.
    if (failures.isEmpty() && !file.remove())
        failures.append(QStringLiteral("Impossible de supprimer ") + quoted(path) + CR + CR +
                        deviceErrorText(file));
    return failures + leftOver;
}

Result write(Store& store, const QStringList& installs, const QList<qint32>& links,
             const QStringList& deletions)
{
    const QString path = store.path(QString::fromLatin1(FileName));
    auto out = store.saveFile(path);
    const QByteArray text = encode({installs, links, deletions});
    QString error;
    if (recordfile::replaceContent(*out, text.constData(), text.size(), &error))
        return Result::success();
    return Result::failure(QStringLiteral("Impossible d'écrire ") + quoted(path) + CR + CR + error);
}

Result clearLinks(Store& store, const QList<qint32>& contactIds)
{
    if (contactIds.isEmpty()) return Result::success();
    const QList<TCandidatureRec>& table = store.candidatures();
    for (int i = 0; i < table.size(); ++i) {
        if (!contactIds.contains(qint32(table[i].id_contact))) continue;
        // A copy is changed and handed to UpdateCandidature, so the table changes only through
        // that write; the first failed write is returned as it is.
        TCandidatureRec c = table[i];
        c.id_contact = 0;
        if (Result written = store.UpdateCandidature(i, c); !written.ok) return written;
    }
    return Result::success();
}

} // namespace journal

JournalStep::~JournalStep()
{
    // Before apply(), or after apply() has handed the step back, the prepared copies are removed;
    // once applied, they are renamed or named by the journal for recover().
    if (!applied_) dropPrepared();
}

void JournalStep::dropPrepared()
{
    for (const Prepared& p : std::as_const(prepared_))
        QFile::remove(store_.path(journal::preparedName(p.file)));
    prepared_.clear();
}

Result JournalStep::ready() const
{
    // A journal on disk means an earlier step is unfinished, and a new step is refused until the
    // next start recovers it.
    if (!QFileInfo::exists(store_.path(QString::fromLatin1(journal::FileName))))
        return Result::success();
    return Result::failure(QStringLiteral("Une suppression précédente n'a pas pu être terminée "
                                          "et le sera au prochain lancement du programme. "
                                          "Quittez le programme et relancez-le avant de "
                                          "supprimer autre chose."));
}

bool JournalStep::writePrepared(const QString& file, const char* data, qint64 size, QString* error)
{
    auto out = store_.saveFile(store_.path(journal::preparedName(file)));
    return recordfile::replaceContent(*out, data, size, error);
}

QString JournalStep::stoppedText(qsizetype failed, const QString& error) const
{
    // What is already done stays done: the journal finishes the rest at the
    // next start, so the user is not sent to the safety copies.
    QString text = QStringLiteral("Une erreur critique est survenue lors du remplacement du "
                                  "fichier ") +
                   quoted(prepared_[failed].file) + QLatin1Char('.') + CR;
    QStringList done;
    // Copies before `failed` were renamed in prepared order, so they are the files already
    // replaced.
    for (qsizetype j = 0; j < failed; ++j)
        done.append(quoted(prepared_[j].file));
    if (done.size() == 1)
        text +=
            QStringLiteral("Le fichier ") + done.first() + QStringLiteral(" est déjà remplacé. ");
    else if (!done.isEmpty())
        text += QStringLiteral("Les fichiers ") + done.join(QStringLiteral(", ")) +
                QStringLiteral(" sont déjà remplacés. ");
    return text +
           QStringLiteral("L'application va se terminer maintenant ; l'opération commencée sera "
                          "terminée à son prochain lancement.") +
           CR + CR + error;
}

RewriteResult JournalStep::apply()
{
    const QString journalPath = store_.path(QString::fromLatin1(journal::FileName));
    QStringList installs;
    for (const Prepared& p : std::as_const(prepared_))
        installs.append(p.file);
    // The journal is written before any rename: when that fails nothing has changed, and the
    // destructor removes the prepared copies since applied_ is still false.
    if (Result w = journal::write(store_, installs, links_, deletions_); !w.ok)
        return {Rewrite::Unchanged, w.error};
    // Set before the first rename, so the destructor leaves the prepared copies that the journal
    // names for recover().
    applied_ = true;
    for (qsizetype i = 0; i < prepared_.size(); ++i) {
        const Prepared& p = prepared_[i];
        QString error;
        if (replaceFile(store_.path(journal::preparedName(p.file)), store_.path(p.file), &error)) {
            // The table takes its records only once its file is in place, so the two agree.
            p.toTable();
            // The file in place is this program's: later writes may follow it.
            store_.stampFile(kindOfFile(p.file));
            continue;
        }
        // Nothing in place yet: the step can still be dropped whole.
        if (i == 0 && QFile::remove(journalPath)) {
            applied_ = false;
            return {Rewrite::Unchanged,
                    QStringLiteral("Impossible de remplacer ") + quoted(p.file) + CR + CR + error};
        }
        // A later failure leaves the earlier files replaced and the journal in place for the next
        // start.
        return {Rewrite::Failed, stoppedText(i, error)};
    }
    return {Rewrite::Done, QString()};
}

Result JournalStep::finish()
{
    QFile f(store_.path(QString::fromLatin1(journal::FileName)));
    if (!f.exists() || f.remove()) return Result::success();
    return Result::failure(QStringLiteral("Impossible de supprimer ") + quoted(f.fileName()) + CR +
                           CR + deviceErrorText(f));
}
