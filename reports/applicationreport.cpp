/*
 * Builds the values of the application report: a map from field names to texts for one
 * application, its company and its contact, plus a memo of its notes and documents. Each record is
 * looked up by id, and an empty record stands in when none is found, so every key is filled, if
 * only with empty text. reportMemo reads one text file per section for the application and joins
 * them under headings, with CRLF line ends.
 */
#include "reports/applicationreport.h"

#include "applications/documents.h"
#include "store/helpers.h"
#include "store/tables.h"
#include "store/texts.h"

#include <QFileInfo>

namespace
{

// The memo's line end throughout, including after each line of a document.
const QString CRLF = QStringLiteral("\r\n");

// "<prefix>: a / b", as the report writes telephone and fax numbers: with
// only the second number the text starts with " / ".
QString numbers(TextId prefix, const QString& a, const QString& b)
{
    QString t;
    if (!a.isEmpty()) t = GetTxt(prefix) + QStringLiteral(": ") + a;
    if (!b.isEmpty()) t += QStringLiteral(" / ") + b;
    return t;
}

} // namespace

QString reportMemo(const Store& store, const TCandidatureRec& c)
{
    struct Section {
        const char* kind;
        const char* heading;
        int slot; // -1: the notes, whatever the slots hold
    };
    const Section sections[6] = {
        {"BN", "Bloc-Notes", -1},
        {"Offre", "Offre", int(DocSlot::Offre)},
        {"CV", "CV envoyé pour cette candidature", int(DocSlot::CV)},
        {"Lettre", "Lettre de motivation envoyée pour cette candidature", int(DocSlot::Lettre)},
        {"Accuse", "Accusé de réception", int(DocSlot::Accuse)},
        {"Suite", "Suite ou refus", int(DocSlot::Suite)}};
    QString memo;
    for (const Section& s : sections) {
        // A document section is read only when its slot holds MarqueurTexte. The notes (slot -1)
        // are always tried.
        if (s.slot >= 0 && pathField(c, DocSlot(s.slot)).text() != MarqueurTexte) continue;
        const QString path = applicationTextPath(store, QString::fromLatin1(s.kind), c.id);
        QString text, error;
        // A missing or unreadable file is skipped without a heading, so the memo shows only the
        // sections that have a text.
        if (!QFileInfo(path).isFile() || !readTextFile(path, &text, &error)) continue;
        // Each heading follows a blank line and sits above a rule of 156 dashes. An empty file
        // still gets its heading.
        memo += CRLF + CRLF + QString::fromUtf8(s.heading) + CRLF + QString(156, QLatin1Char('-')) +
                CRLF;
        if (!text.isEmpty()) {
            for (const QString& line : text.split(QLatin1Char('\n')))
                memo += line + CRLF;
        }
    }
    // Tabs become four spaces across the whole memo, headings included.
    memo.replace(QLatin1Char('\t'), QStringLiteral("    "));
    return memo;
}

QMap<QString, QString> RapportCandidature(const Store& store, qint32 id,
                                          const EditorCaptions& captions, const QDate& today,
                                          int position)
{
    QMap<QString, QString> v;
    // When no application matches, i is negative. The empty record is used for the fields and the
    // Memo stays empty.
    const int i = findChosen(store.candidatures(), id, position);
    const TCandidatureRec c = i >= 0 ? store.candidatures()[i] : TCandidatureRec{};
    v["madate"] = today.toString(QStringLiteral("dd/MM/yyyy"));
    v["Titre"] =
        GetTxt(TextId::ApplicationReportTitle) + QLatin1Char(' ') + SQL2Date(c.date.text());
    v["Intitule"] = c.intitule.text();

    const int si = findById(store.societes(), qint32(c.id_societe));
    const TSocieteRec s = si >= 0 ? store.societes()[si] : TSocieteRec{};
    v["societe"] = s.nom.text();
    v["adresse_a"] = s.adresse_a.text();
    v["adresse_b"] = s.adresse_b.text();
    // "BP " is added only when there is a post box, so an empty one gives an empty field.
    v["bp"] = s.bp.isEmpty() ? QString() : QStringLiteral("BP ") + s.bp.text();
    // Always holds the separating space, even when both postcode and town are empty.
    v["cpville"] = s.cp.text() + QLatin1Char(' ') + s.ville.text();
    v["pays"] = s.pays.text();
    v["tel"] = numbers(TextId::Phone, s.tela.text(), s.telb.text());
    v["fax"] = numbers(TextId::Fax, s.faxa.text(), s.faxb.text());
    v["service"] = s.service.text();
    v["email"] = s.email.text();
    v["url"] = s.url.text();

    // Contact ids below 1 mean no contact and are not looked up. Contact_nom is then empty rather
    // than a lone space.
    const int ki = qint32(c.id_contact) >= 1 ? findById(store.contacts(), qint32(c.id_contact)) : -1;
    const TContactRec k = ki >= 0 ? store.contacts()[ki] : TContactRec{};
    v["Contact_nom"] = ki >= 0 ? k.civilite.text() + QLatin1Char(' ') + k.nom.text() : QString();
    v["Contact_fonction"] = k.fonction.text();
    v["Contact_email"] = k.email.text();
    v["Contact_tel"] = k.tel.text();
    v["Contact_fax"] = k.fax.text();
    v["Contact_gsm"] = k.gsm.text();

    // names[slot] must name DocSlot(slot): the loop uses the same index for both the key and the
    // slot.
    const char* names[5] = {"Offre", "CV", "Lettre", "Accuse", "Suite"};
    for (int slot = 0; slot < 5; ++slot) {
        const QString name = QString::fromLatin1(names[slot]);
        // Gives "Oui" when the slot holds MarqueurTexte. The keys ending in 1 and 2, such as "CV1"
        // and "CV2", take the editor's description and date for that slot.
        v[name] = pathField(c, DocSlot(slot)).text() == MarqueurTexte ? QStringLiteral("Oui")
                                                                      : QStringLiteral("Non");
        v[name + QLatin1Char('1')] = captions.description[slot];
        v[name + QLatin1Char('2')] = captions.date[slot];
    }
    v["RDV"] = captions.rdv;
    v["Memo"] = i >= 0 ? reportMemo(store, c) : QString();
    return v;
}
