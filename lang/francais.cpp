// The French language module, Lang/Francais.so: the default texts of the
// frame's menus and of the main window.
//
// Where the program builds a message around a text, the comment gives what
// comes before or after it, so that each text reads well in its place.
// A line break inside a message is "\r".

#include "cp1252.h"

namespace
{

using langmodule::Text;

constexpr Text kTexts[] = {
    // Frame menus; "&" marks the accelerator letter.
    {TextId::MenuFile, "&Fichier"},
    {TextId::MenuQuit, "&Quitter"},
    {TextId::MenuView, "&Affichage"},
    {TextId::MenuSortByDate, "&Tri par date"},
    {TextId::MenuSortByCompany, "T&ri par société"},
    {TextId::MenuSortByCategory, "Tr&i par catégorie"},
    {TextId::MenuSortByTitle, "Tri &par intitulé"},
    {TextId::MenuSortByAppointment, "Tri p&ar rendez-vous"},
    {TextId::MenuSortByStatus, "Tri par &statut"},
    {TextId::MenuSortByMarker, "Tri par &marqueur"},
    {TextId::MenuAscending, "&Ordre croissant"},
    {TextId::MenuDescending, "Or&dre décroissant"},
    {TextId::MenuOptions, "&Options"},
    {TextId::MenuCustomise, "&Personnaliser..."},
    {TextId::MenuHelp, "A&ide"},
    {TextId::MenuAbout, "&A Propos"},

    // Frame caption: "ORVALDIS <version> :: <text> ::".
    {TextId::FrameCaption, "Gestion de vos candidatures"},

    // Side panels, links and pages of the main window.
    {TextId::ProgramPanel, "Application"},
    {TextId::QuitProgram, "Quitter le logiciel"},
    {TextId::AssistantPanel, "Assistant"},
    {TextId::WhichApplicationToEdit, "Quelle candidature voulez-vous éditer ?"},
    {TextId::NewApplication, "Nouvelle candidature"},
    {TextId::PrintPreview, "Aperçu avant impression"},
    {TextId::PrintListing, "Imprimer le listing"},
    {TextId::ExportToExcel, "Exporter vers Excel"},
    {TextId::Application, "Candidature"}, // also the company's count in the editor, for 0 or 1
    {TextId::PrintReport, "Imprimer le rapport"},
    {TextId::SaveReport, "Enregistrer le rapport"},
    {TextId::DeleteApplication, "Supprimer"},
    {TextId::BackToListing, "Retour au listing"},
    {TextId::CompanyDirectory, "Annuaire des sociétés"},
    {TextId::AddCompany, "Ajouter une société"},
    {TextId::Print, "Imprimer"},
    {TextId::ImportData, "Importer des données"},
    {TextId::ExportData, "Exporter les données"},
    {TextId::SendSheetByEmail, "Envoyer fiche par Email"},
    {TextId::Applications, "Candidatures"}, // also the company's count in the editor, for 2 or more
    {TextId::Directory, "Annuaire"},
    {TextId::Browser, "Navigateur"},

    // Groups, radio buttons and buttons of the application editor.
    {TextId::GroupType, "Type"},
    {TextId::GroupMethod, "Méthode"},
    {TextId::GroupCompany, "Société"},
    {TextId::GroupContact, "Contact"},
    {TextId::GroupTitle, "Intitulé de la candidature"},
    {TextId::GroupSource, "Source de la candidature"},
    {TextId::GroupOffer, "Offre"},
    {TextId::GroupCv, "CV"},
    {TextId::GroupLetter, "Lettre de motivation"},
    {TextId::GroupAcknowledgement, "Accusé de réception"},
    {TextId::GroupAppointment, "RDV/Entretien"},
    {TextId::GroupReply, "Suite/Refus"},
    {TextId::GroupNotes, "Bloc-notes"},
    {TextId::GroupCompanyFigures, "Quelques chiffres sur cette société"},
    {TextId::MarkAsFinished, "Marquer cette candidature comme terminée"},
    {TextId::AnswerToOffer, "Réponse à une offre"},
    {TextId::UnsolicitedApplication, "Candidature spontanée"},
    {TextId::MethodWebSite, "Site Internet"},
    {TextId::MethodEmail, "Email"},
    {TextId::MethodPaper, "Candidature papier"},
    {TextId::Add, "Ajout"},    // add button while nothing is attached
    {TextId::Modify, "Modif"}, // add button once something is attached
    {TextId::Remove, "Supprimer"},
    {TextId::NoOfferLinked, "Pas d'offre liée"},
    {TextId::NoCvLinked, "Pas de CV lié"},
    {TextId::NoLetterLinked, "Pas de lettre de motivation liée"},
    {TextId::NoAcknowledgementLinked, "Pas d'accusé de réception lié"},
    {TextId::NoReplyLinked, "Pas de suite liée"},
    {TextId::SetDate, "Définir"},

    // Contact numbers: "<text> <number>"; in the report "<text>: <number>".
    {TextId::Phone, "Tél"},
    {TextId::Fax, "Fax"},
    {TextId::Mobile, "Portable"},
    // Date labels of the document slots: "<text> dd/mm/yyyy".
    {TextId::ApplicationDateLabel, "Date de candidature:"},
    // An attached file: "<text> 'name'"; also the first word of the save
    // dialogs' filters, "<text> PDF" and "<text> Excel (*.xls)".
    {TextId::File, "Fichier"},
    {TextId::OfferTextInserted, "Texte de l'offre inséré"},
    {TextId::DateSentLabel, "Date d'envoi:"},
    {TextId::CvTextInserted, "Texte du CV inséré"},
    {TextId::LetterTextInserted, "Texte de la lettre de motivation inséré"},
    {TextId::NoAppointment, "Aucun rendez-vous fixé"},
    {TextId::AppointmentSetOn, "Rendez-vous fixé le"},
    {TextId::DateReceivedLabel, "Date de réception:"},
    {TextId::AcknowledgementTextInserted, "Texte de l'accusé de réception inséré"},
    {TextId::ReplyTextInserted, "Texte de la suite inséré"},

    // The company's figures in the editor: "<text>: <count> (...)".
    {TextId::Reply, "Réponse"},
    {TextId::Replies, "Réponses"},
    {TextId::Interview, "Entretien"},
    {TextId::Interviews, "Entretiens"},
    {TextId::Rate, "Taux"},                               // "(<text>: 25%)"
    {TextId::MeanResponseTime, "Temps de réponse moyen"}, // "<text>: 3,5 <Day or Days>"
    {TextId::Day, "jour"},
    {TextId::Days, "jours"},
    {TextId::MeanResponseTimeUnknown, "Temps de réponse moyen: ND"},

    // Questions before detaching a document.
    {TextId::DetachCvQuestion, "Voulez-vous vraiment détacher le CV de cette candidature ?"},
    {TextId::DetachLetterQuestion,
     "Voulez-vous vraiment détacher la lettre de motivation de cette candidature ?"},
    {TextId::DetachAcknowledgementQuestion,
     "Voulez-vous vraiment détacher l'accusé de réception de cette candidature ?"},
    {TextId::DetachReplyQuestion, "Voulez-vous vraiment détacher la suite de cette candidature ?"},
    {TextId::DetachOfferQuestion, "Voulez-vous vraiment détacher l'offre de cette candidature ?"},

    // Filter links under the listing.
    {TextId::ShowFinished, "Voir les candidatures terminées"},     // while they are hidden
    {TextId::HideFinished, "Masquer les candidatures terminées"},  // while they are shown
    {TextId::ShowAllApplications, "Voir toutes les candidatures"}, // while a filter is on
    {TextId::ShowAlarmsOnly, "Voir les alarmes uniquement"},
    {TextId::ShowFollowUpsOnly, "Voir les candidatures à relancer uniquement"},

    // Title of the application report: "<text> dd/mm/yyyy".
    {TextId::ApplicationReportTitle, "Candidature du"},
    {TextId::DeleteApplicationQuestion,
     "Voulez-vous vraiment supprimer cette candidature ?\r"
     "Ses notes, ses textes insérés et ses pages web importées seront également supprimés."},
    {TextId::AttachmentUnavailable,
     "Une pièce jointe est introuvable ou ne peut pas être ouverte."},

    // Deleting a favourite: "<FavouritesBackupFailed>.\r<FavouriteNotDeleted>." and
    // "<FavouritesRewriteFailed>: <error>".
    {TextId::DeleteFavouriteQuestion, "Voulez-vous vraiment supprimer ce favori ?"},
    {TextId::FavouritesBackupFailed,
     "Impossible de faire la copie de sécurité du fichier des favoris"},
    {TextId::FavouriteNotDeleted, "Le favori n'a pas été supprimé"},
    {TextId::FavouritesRewriteFailed,
     "Une erreur est survenue lors de la réécriture du fichier des favoris"},

    // File errors: "<CannotDeleteFile>\r<path>\r\r<error>",
    // "<CannotMoveToBackup>\r<path>\r\r<reason>".
    {TextId::CannotDeleteFile, "Impossible de supprimer le fichier"},
    {TextId::CannotMoveToBackup,
     "Impossible de déplacer le fichier vers le répertoire de sauvegarde"},
    // An application without a title: "<text>."
    {TextId::EnterApplicationTitle, "Veuillez saisir l'intitulé de la candidature"},
    // Failed rewrite of the applications file, after which the program ends:
    // "<ApplicationsRewriteFailed>\r<ProgramWillEnd> <RestoreFromBackup>\r\r<error>".
    {TextId::ApplicationsRewriteFailed,
     "Une erreur critique est survenue lors de la régénération du fichier des candidatures."},
    {TextId::ProgramWillEnd,
     "L'application va se terminer maintenant. Si au prochain lancement vous constatez des "
     "erreurs dans le listing, restaurez manuellement le fichier \"candidatures.dat\""},
    {TextId::RestoreFromBackup, "qui se trouve dans le répertoire \"Backup\"."},
    // "<text> <path>\r\r<error>"
    {TextId::CannotDeleteTextFile, "Impossible de supprimer le fichier texte"},
    // "<text> \"candidatures.dat\"\r\r<error>"
    {TextId::UpdateFailed, "Une erreur est survenue lors de la mise à jour de"},
};

static_assert(langmodule::coversProgramIds(kTexts),
              "the French module must give a text for each of the program's text ids");

constexpr auto kEncoded =
    langmodule::encode<sizeof kTexts / sizeof kTexts[0], langmodule::poolSize(kTexts)>(kTexts);

} // namespace

LANGMODULE_EXPORT const char* GetTxt(int id)
{
    return kEncoded.find(id);
}
