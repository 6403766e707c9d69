/*
 * Builds a throwaway program folder in a temporary directory and starts the main frame on it. The
 * constructor writes the language module, settings and the three data files, builds the frame and
 * waits for its first load. Tests then drive the frame through the helpers and read the data files
 * back to see what was written. Modal dialogs go through an exec hook installed after the start.
 * The hook records each dialog's object name and hands the dialog to the answer registered under
 * that name. Messages from the start are kept apart from those of later steps.
 */
#pragma once
// A program folder for the interface tests: the language module, the data
// files, the settings, the frame started and the files loaded. Modal dialogs
// are answered by object name.

#include "applications/applicationspage.h"
#include "applications/editor.h"
#include "applications/listingpage.h"
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "directory/directorypage.h"
#include "platform/dialogs.h"
#include "shell/formgeneral.h"
#include "shell/mdiparent.h"
#include "store/settings.h"

#include <QDialog>
#include <QListWidget>
#include <QMap>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// Settings written before the start.
using StoredSettings = QList<std::pair<settings::Key, QString>>;

struct ProgramFolder {
    // Declared first so it is destroyed last: the frame, destroyed before it, still has its folder
    // while it closes.
    QTemporaryDir dir;
    FakeMessages messages;
    std::unique_ptr<TMDIParent> frame;
    // The answer to a modal dialog: it is shown as exec would show it, and
    // its result is what the answer left.
    QMap<QString, std::function<void(QDialog&)>> answers;
    QStringList opened;
    QStringList startupMessages; // what the start showed, before any test step

    // Everything the frame is meant to find is written before it is built. The registry file is
    // chosen before any setting is stored, so the settings land in this folder.
    ProgramFolder(const QList<TSocieteRec>& societes, const QList<TContactRec>& contacts,
                  const QList<TCandidatureRec>& apps, const QString& defaultSource = {},
                  const StoredSettings& stored = {})
    {
        QDir(dir.path()).mkdir("Lang");
        QFile::copy(QStringLiteral(LANG_DIR "/Francais.so"), dir.filePath("Lang/Francais.so"));
        setRegistryFile(dir.filePath("ORVALDIS.ini"));
        if (!defaultSource.isEmpty()) settings::set(Setting::DefaultSource, defaultSource);
        if (!stored.isEmpty()) settings::set(stored);
        writeBytes(dir.filePath("societes.dat"), bytesOf(societes));
        writeBytes(dir.filePath("contacts.dat"), bytesOf(contacts));
        writeBytes(dir.filePath("candidatures.dat"), bytesOf(apps));
        frame = std::make_unique<TMDIParent>(dir.path());
        frame->FormCreate();
        frame->createMainWindow();
        QSignalSpy loaded(f(), &TFormGeneral::loaded);
        // Waits up to ten seconds for the first load; the outcome is not checked, so the program
        // is shown either way.
        loaded.wait(10000);
        frame->show();
        // Moved aside so messages.texts() in a test holds only what its own steps produced.
        startupMessages = messages.texts();
        messages.clear();
        dialogs::setExecHook([this](QDialog& d) {
            opened.append(d.objectName());
            auto a = answers.find(d.objectName());
            // Without an answer the dialog is never shown and counts as rejected, though its name
            // is still in opened.
            if (a == answers.end()) return int(QDialog::Rejected);
            // Rejected is the default, so an answer that cancels or closes nothing yields
            // Rejected. Showing the dialog lets the answer check isVisible(), which QDialog's
            // accept and reject turn off.
            d.setResult(QDialog::Rejected);
            d.show();
            a.value()(d);
            d.hide();
            return d.result();
        });
    }
    ~ProgramFolder()
    {
        // Cleared first so no later dialog calls a lambda that points at this destroyed folder.
        dialogs::setExecHook({});
        if (frame) frame->close();
    }
    template <class T> static QByteArray bytesOf(const QList<T>& t)
    {
        QByteArray b;
        for (const T& r : t)
            b += recordBytes(r);
        return b;
    }
    TFormGeneral* f() const { return frame->formGeneral(); }
    DirectoryPage* page() const { return f()->directory(); }
    QByteArray contactsFile() const { return readBytes(dir.filePath("contacts.dat")); }
    QByteArray applications() const { return readBytes(dir.filePath("candidatures.dat")); }
    // Application records are 1644 bytes each: position 2 covers bytes 3288 to 4931.
    QByteArray record(int position) const { return applications().mid(position * 1644, 1644); }
    TCandidatureRec onDisk(int position) const
    {
        TCandidatureRec c;
        std::memcpy(&c, record(position).constData(), sizeof c);
        return c;
    }
    // The user picks a company in the directory.
    void chooseCompany(const QString& name)
    {
        f()->Tabulations->setCurrentIndex(TFormGeneral::PageAnnuaire);
        page()->AnnuSelect(QLatin1Char('_'));
        page()->ListeSocietes->setCurrentItem(
            page()->ListeSocietes->findItems(name, Qt::MatchExactly).value(0));
        page()->ListeSocietesClick();
    }
    // Opens an application in the editor, as a double click in the listing does.
    void open(qint32 id)
    {
        f()->state().IdCandidature = id;
        f()->editor()->StringGrid1DblClick();
    }
};

// Warns on a missing control but still returns null; the callers in these tests dereference the
// result directly.
template <class W> W* child(QObject* parent, const char* name)
{
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w) qWarning("no control %s", name);
    return w;
}

inline QStringList items(const QListWidget* list)
{
    QStringList s;
    for (int i = 0; i < list->count(); ++i)
        s.append(list->item(i)->text());
    return s;
}

inline void select(QListWidget* list, const QString& text)
{
    // With namesakes the first match is picked; no match clears the current item.
    list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
}

// Civilité defaults to Mr and fonction to empty; the other fields come from makeContact.
inline TContactRec person(qint32 id, qint32 societe, const QString& nom,
                          const char* civilite = "Mr", const QString& fonction = {})
{
    TContactRec k = makeContact(id, societe, nom);
    k.civilite = QString::fromLatin1(civilite);
    k.fonction = fonction;
    return k;
}

inline TCandidatureRec linkedApplication(qint32 id, qint32 societe, qint32 contact)
{
    TCandidatureRec c = makeCandidature(id, societe, QStringLiteral("Poste %1").arg(id));
    c.id_contact = contact;
    return c;
}
