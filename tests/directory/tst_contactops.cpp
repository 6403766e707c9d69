// The contacts of a company on real files: listing and counting, creating,
// deleting with the links of the applications, and what a failed safety
// copy or rewrite leaves behind.
#include "common/fakemessages.h"
#include "common/testfiles.h"
#include "directory/contactops.h"
#include "store/journal.h"
#include "store/texts.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A program folder whose files hold exactly what the tables hold.
struct Folder {
    // Declared before store because members are built in declaration order, and store is built
    // from this folder's path; the folder and all its files go away with the Folder.
    QTemporaryDir dir;
    TestStore store{dir.path()};

    // Writes both tables to disk and puts the same lists in the store, so file and memory start
    // equal. MaxIdContact becomes the largest contact id given, so with contacts 1 and 4 the next
    // created contact gets 5.
    Folder(const QList<TContactRec>& contacts, const QList<TCandidatureRec>& apps = {})
    {
        // Gives the safety copies that deletions make a folder to go into.
        QDir(dir.path()).mkdir("backup");
        for (const TContactRec& k : contacts)
            store.MaxIdContact = std::max(store.MaxIdContact, qint32(k.id));
        writeBytes(contactsPath(), bytesOf(contacts));
        writeBytes(store.path("candidatures.dat"), bytesOf(apps));
        store.table<TContactRec>() = contacts;
        store.table<TCandidatureRec>() = apps;
    }
    // Joins the records in list order; an empty list gives an empty file, as for a folder without
    // applications.
    template <class T> static QByteArray bytesOf(const QList<T>& t)
    {
        QByteArray b;
        for (const T& r : t)
            b += recordBytes(r);
        return b;
    }
    QString contactsPath() const { return store.path("contacts.dat"); }
    QByteArray contactsBytes() const { return readBytes(contactsPath()); }
    QByteArray applicationsBytes() const { return readBytes(store.path("candidatures.dat")); }
    // Reads the link of one application straight from the file, taking 1644 bytes per record as
    // this slicing assumes, so a test sees what was written and not only the table in memory.
    qint32 linkOnDisk(int position) const
    {
        TCandidatureRec c;
        std::memcpy(&c, applicationsBytes().mid(position * 1644, 1644).constData(), sizeof c);
        return c.id_contact;
    }
};

TContactRec contact(qint32 id, qint32 societe, const QString& nom, const QString& fonction = {})
{
    TContactRec k = makeContact(id, societe, nom);
    k.fonction = fonction;
    return k;
}

ContactFields named(const QString& civilite, const QString& nom)
{
    ContactFields k;
    k.civilite = civilite;
    k.nom = nom;
    return k;
}

// Each application belongs to company 1 and has the title "Poste <id>"; a non-empty title is what
// keeps it live in these tests.
TCandidatureRec linkedTo(qint32 id, qint32 contactId)
{
    TCandidatureRec c = makeCandidature(id, 1, QStringLiteral("Poste %1").arg(id));
    c.id_contact = contactId;
    return c;
}

} // namespace

class TestContactOps : public QObject
{
    Q_OBJECT
private slots:
    // Every text id now reads as "T" followed by its number, so messages built from texts can be
    // matched without their real wording, as "T229" further down.
    void initTestCase()
    {
        setTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
    }

    void listsCountsAndCaptions()
    {
        QCOMPARE(contactDisplayText(contact(1, 1, "Dupont", "Directeur")),
                 QStringLiteral("Dupont (Directeur)"));
        QCOMPARE(contactDisplayText(contact(2, 1, "Martin")), QStringLiteral("Martin"));

        // Of company 1 only ids 1, 3, 4 and 5 are live: id 2 belongs to company 2 and id 9 has no
        // name.
        const QList<TContactRec> ks{contact(1, 1, "Martin", "DRH"),
                                    contact(2, 2, "Autre"),
                                    contact(9, 1, QString()), // not live: never shown
                                    contact(3, 1, "dupont"),
                                    contact(4, 1, "Dupont", "Directeur"),
                                    contact(5, 1, "Dupont", "Directeur")};
        // Four, counted from ids 1, 3, 4 and 5; a company with no contacts gives 0.
        QCOMPARE(countContacts(ks, 1), 4);
        QCOMPARE(countContacts(ks, 7), 0);
        // In the order of names: "Dupont" and "dupont" by their plain text.
        QCOMPARE(contactNames(ks, 1), QStringList({"Dupont", "Dupont", "dupont", "Martin"}));
        // Here "dupont" comes before "Dupont (Directeur)", so display texts are not ordered by
        // plain character codes as the names above are.
        QCOMPARE(contactDisplayTexts(ks, 1), QStringList({"dupont", "Dupont (Directeur)",
                                                          "Dupont (Directeur)", "Martin (DRH)"}));
        // A miss gives -1; "Autre" exists only under company 2.
        QCOMPARE(findContactByName(ks, 1, "Dupont"), 4); // exact, first in table order
        QCOMPARE(findContactByName(ks, 1, "Autre"), -1);
        // A miss here gives 0, not -1 as with findContactByName.
        QCOMPARE(contactByDisplayText(ks, 1, "Dupont (Directeur)"), 5); // the last one
        QCOMPARE(contactByDisplayText(ks, 1, "Durand"), 0);

        // Zero has its own wording, one is singular and larger counts take the plural.
        QCOMPARE(contactsCaption(0), QStringLiteral("Pas de contact"));
        QCOMPARE(contactsCaption(1), QStringLiteral("1 contact"));
        QCOMPARE(contactsCaption(12), QStringLiteral("12 contacts"));
    }

    void aNewContactIsAppendedWithTheNextId()
    {
        FakeMessages m;
        // The largest id on file is 4, so the new contact must get 5.
        Folder f({contact(4, 1, "Martin")});
        ContactFields k{"Mme",           "Durand Sophie",  "Responsable du recrutement",
                        "s.durand@x.fr", "01 02 03 04 05", "01 02 03 04 06",
                        "06 07 08 09 10"};
        QVERIFY(createContact(f.store, 3, k).ok);
        // Built from a zero-filled record, so comparing raw bytes also checks that every field not
        // set here stays zero.
        TContactRec expected{};
        expected.version = QStringLiteral("cnt1");
        expected.nom = k.nom;
        expected.fonction = k.fonction;
        expected.email = k.email;
        expected.tel = k.tel;
        expected.fax = k.fax;
        expected.gsm = k.gsm;
        expected.civilite = k.civilite;
        expected.id = 5;
        expected.id_societe = 3;
        // The existing record stays first and the new one is appended after it.
        QCOMPARE(f.contactsBytes(), recordBytes(contact(4, 1, "Martin")) + recordBytes(expected));
        // The table in memory gets the same record as the file.
        QCOMPARE(recordBytes(f.store.contacts().last()), recordBytes(expected));

        // The same name again is allowed; texts are cut to the capacities.
        const QString phone = QStringLiteral("0123456789012345678901234");
        QVERIFY(
            createContact(f.store, 3, {"Mr", "Durand Sophie", QString(70, 'f'), {}, phone, {}, {}})
                .ok);
        // Third record, taking 236 bytes per contact as this slicing assumes.
        const QByteArray b = f.contactsBytes().mid(2 * 236);
        // The 70-letter function is expected to be kept to 50.
        QCOMPARE(quint8(b[58]), quint8(50));
        // The 25-digit phone is kept as a count of 20 followed by its first 20 digits.
        QCOMPARE(b.mid(160, 21), "\x14" + phone.left(20).toLatin1());
        QCOMPARE(contactNames(f.store.contacts(), 3),
                 QStringList({"Durand Sophie", "Durand Sophie"}));
        // Success and refusals are reported through the returned result; no message box is shown.
        QCOMPARE(m.count(), 0);
    }

    void refusedContactsWriteNothing()
    {
        FakeMessages m;
        Folder f({contact(1, 1, "Martin")});
        const QByteArray before = f.contactsBytes();
        QCOMPARE(createContact(f.store, 1, named("Mr", QString())).error,
                 QStringLiteral("Le nom doit être renseigné."));
        // The message names the field and lists the characters that cannot be stored after the
        // colon; "\r" separates its lines.
        const QString unstorable =
            QStringLiteral("Le champ « Nom/Prénom » contient des caractères que le programme ne "
                           "peut pas enregistrer : 王\rRemplacez-les, puis recommencez.");
        QCOMPARE(createContact(f.store, 1, named("Mr", QStringLiteral("Wang 王"))).error,
                 unstorable);
        QCOMPARE(updateContactAt(f.store, 0, named("Mr", QStringLiteral("王 Wang"))).error,
                 unstorable);
        QCOMPARE(f.contactsBytes(), before);
        // A refused creation does not use up an id.
        QCOMPARE(f.store.MaxIdContact, 1);
        QCOMPARE(f.store.contacts()[0].nom.text(), QStringLiteral("Martin"));
        // A position that is no longer in the table: refused, nothing to tell.
        const Result outside = updateContactAt(f.store, 1, named("Mr", "Petit"));
        QVERIFY(!outside.ok);
        QVERIFY(outside.error.isEmpty());
        QCOMPARE(m.count(), 0);
    }

    void deletingANameRemovesEveryNamesakeAndClearsTheirLinks()
    {
        FakeMessages m;
        // Only ids 2 and 4 match: id 3 is under company 2 and id 5 differs in case, so matching is
        // exact and limited to one company.
        const QList<TContactRec> ks{contact(1, 1, "Martin"), contact(2, 1, "Durand"),
                                    contact(3, 2, "Durand"), contact(4, 1, "Durand", "DRH"),
                                    contact(5, 1, "durand")};
        // Applications 10 and 15 point to contact 2, 12 to contact 4, 13 to the company-2 namesake
        // and 14 to no contact.
        const QList<TCandidatureRec> apps{linkedTo(10, 2), linkedTo(11, 1), linkedTo(12, 4),
                                          linkedTo(13, 3), linkedTo(14, 0), linkedTo(15, 2)};
        Folder f(ks, apps);
        const QByteArray before = f.contactsBytes();
        const ContactDeletionResult d = deleteContactsNamed(f.store, 1, "Durand");
        QCOMPARE(d.outcome, ContactDeletion::Done);
        QVERIFY(d.result.ok);
        // Removed ids come in table order.
        QCOMPARE(d.removedIds, QList<qint32>({2, 4}));
        // The safety copy holds the contacts file exactly as it was before the deletion.
        QCOMPARE(readBytes(f.store.path("backup/contacts.dat")), before);
        const QList<TContactRec> kept{ks[0], ks[2], ks[4]};
        QCOMPARE(f.contactsBytes(), Folder::bytesOf(kept));
        QCOMPARE(Folder::bytesOf(f.store.contacts()), Folder::bytesOf(kept));
        // Applications linked to a removed contact have none, on disk and in memory.
        const qint32 links[] = {0, 1, 0, 3, 0, 0};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(f.linkOnDisk(i), links[i]);
            QCOMPARE(qint32(f.store.candidatures()[i].id_contact), links[i]);
        }
        TCandidatureRec first = apps[0];
        first.id_contact = 0; // and nothing else changed
        // Comparing the whole first record shows that only the link field was rewritten.
        QCOMPARE(f.applicationsBytes().left(1644), recordBytes(first));
        QCOMPARE(m.count(), 0);
        // The store's busy flag is down again once the deletion ends.
        QVERIFY(!f.store.Occupe);
    }

    void aFailedSafetyCopyChangesNothing()
    {
        FakeMessages m;
        Folder f({contact(1, 1, "Martin"), contact(2, 1, "Durand")}, {linkedTo(10, 2)});
        // An earlier safety copy whose survival is checked below.
        writeBytes(f.store.path("backup/contacts.dat"), "older copy");
        const QByteArray contactsBefore = f.contactsBytes(), appsBefore = f.applicationsBytes();
        // Writing the safety copy of the contacts fails from its first byte.
        f.store.failingSuffix = QStringLiteral("backup/contacts.dat");
        f.store.saveBudget = 0;
        const ContactDeletionResult d = deleteContactsNamed(f.store, 1, "Durand");
        QCOMPARE(d.outcome, ContactDeletion::Unchanged);
        // The message says why, after its own words.
        QCOMPARE(d.result.error,
                 QStringLiteral("Impossible de créer la sauvegarde.\rErreur disque.\r\r"
                                "Espace disque insuffisant"));
        QVERIFY(d.removedIds.isEmpty());
        QCOMPARE(m.count(), 0);
        QCOMPARE(f.contactsBytes(), contactsBefore);
        QCOMPARE(f.applicationsBytes(), appsBefore);
        // The failed copy did not replace the earlier one.
        QCOMPARE(readBytes(f.store.path("backup/contacts.dat")), QByteArray("older copy"));
        QCOMPARE(f.store.contacts().size(), 2);
        // The link in memory also still points to the contact that was to be removed.
        QCOMPARE(qint32(f.store.candidatures()[0].id_contact), 2);
        QVERIFY(!f.store.Occupe);
    }

    void aFailedRewriteChangesNothingAndTheProgramGoesOn()
    {
        FakeMessages m;
        Folder f({contact(1, 1, "Martin"), contact(2, 1, "Durand"), contact(3, 1, "Petit")},
                 {linkedTo(10, 2)});
        const QByteArray contactsBefore = f.contactsBytes(), appsBefore = f.applicationsBytes();
        // The new content of the file, not its safety copy.
        f.store.failingSuffix = f.store.path(journal::preparedName("contacts.dat"));
        // With 236-byte records, two kept contacts need 472 bytes, so writing stops during the
        // second one.
        f.store.saveBudget = 300; // the disk fills after one record and a bit
        const ContactDeletionResult d = deleteContactsNamed(f.store, 1, "Durand");
        QCOMPARE(d.outcome, ContactDeletion::Unchanged);
        QCOMPARE(m.count(), 0);
        QVERIFY(d.result.error.startsWith(
            QStringLiteral("Le fichier \"contacts.dat\" n'a pas pu être réécrit : aucun contact "
                           "n'a été supprimé.\r\r")));
        QCOMPARE(f.contactsBytes(), contactsBefore);
        // The table in memory is put back to what the file holds.
        QCOMPARE(Folder::bytesOf(f.store.contacts()), contactsBefore);
        QCOMPARE(f.applicationsBytes(), appsBefore);
        QCOMPARE(qint32(f.store.candidatures()[0].id_contact), 2);
        QVERIFY(!f.store.Occupe);
    }

    void aFailedLinkWriteLeavesTheContactsDeletedAndSaysWhy()
    {
        FakeMessages m;
        Folder f({contact(1, 1, "Martin"), contact(2, 1, "Durand")},
                 {linkedTo(10, 2), linkedTo(11, 2)});
        // Contacts are rewritten, but the rewrite of the applications fails from its first byte.
        f.store.failingSuffix = QStringLiteral("candidatures.dat");
        f.store.fileBudget = 0;
        const ContactDeletionResult d = deleteContactsNamed(f.store, 1, "Durand");
        // Unlike the two cases above, the contacts stay deleted and the outcome says links are
        // left.
        QCOMPARE(d.outcome, ContactDeletion::LinksRemaining);
        QCOMPARE(d.removedIds, QList<qint32>{2});
        QVERIFY(d.result.error.startsWith(QStringLiteral("T229 \"candidatures.dat\"\r\r")));
        // Only Martin is left in the contacts file.
        QCOMPARE(f.contactsBytes(), recordBytes(contact(1, 1, "Martin")));
        // On disk the application still points to the removed contact 2.
        QCOMPARE(f.linkOnDisk(0), 2);
        QVERIFY(!f.store.Occupe);
        QCOMPARE(m.count(), 0);
    }

    void aContactIsLinkedToALiveApplicationOnly()
    {
        FakeMessages m;
        TCandidatureRec hidden = linkedTo(12, 0);
        hidden.intitule = QString(); // not live
        // Application 12 has no title, so it is not live.
        Folder f({contact(1, 1, "Martin")}, {linkedTo(10, 0), hidden});
        QVERIFY(linkContact(f.store, 10, 1).ok);
        QCOMPARE(f.linkOnDisk(0), 1);
        // Linking to an application that is not live fails with no text to show.
        const Result r = linkContact(f.store, 12, 1);
        QVERIFY(!r.ok && r.error.isEmpty());
        QCOMPARE(f.linkOnDisk(1), 0);
        f.store.failingSuffix = QStringLiteral("candidatures.dat");
        f.store.fileBudget = 0;
        // Unlinking, with contact 0, fails when the file cannot be written, and the link on disk
        // stays 1.
        QVERIFY(linkContact(f.store, 10, 0).error.startsWith("T229 \"candidatures.dat\"\r\r"));
        QCOMPARE(f.linkOnDisk(0), 1);
        QCOMPARE(m.count(), 0);
    }

    void ofTwoApplicationsWithOneIdTheChosenOneIsLinked()
    {
        FakeMessages m;
        // Two records share the application id 10.
        Folder f({contact(1, 1, "Martin")}, {linkedTo(10, 0), linkedTo(10, 0)});
        // The fourth argument 1 makes the second of the two records, not the first, take the link.
        QVERIFY(linkContact(f.store, 10, 1, 1).ok);
        QCOMPARE(f.linkOnDisk(1), 1);
        QCOMPARE(f.linkOnDisk(0), 0);
        QCOMPARE(m.count(), 0);
    }
};

// These tests use no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestContactOps)
#include "tst_contactops.moc"
