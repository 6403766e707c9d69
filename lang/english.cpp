// The English language module, Lang/English.so: the texts of the frame's
// menus and of the main window, id for id as in the French module.
//
// Where the program builds a message around a text, the comment gives what
// comes before or after it. A line break inside a message is "\r".

#include "cp1252.h"

namespace
{

using langmodule::Text;

constexpr Text kTexts[] = {
    // Frame menus; "&" marks the accelerator letter, unique within its menu.
    {TextId::MenuFile, "&File"},
    {TextId::MenuQuit, "&Quit"},
    {TextId::MenuView, "&View"},
    {TextId::MenuSortByDate, "Sort by &date"},
    {TextId::MenuSortByCompany, "Sort by &company"},
    {TextId::MenuSortByCategory, "Sort by c&ategory"},
    {TextId::MenuSortByTitle, "Sort by &title"},
    {TextId::MenuSortByAppointment, "Sort by a&ppointment"},
    {TextId::MenuSortByStatus, "Sort by &status"},
    {TextId::MenuSortByMarker, "Sort by &marker"},
    {TextId::MenuAscending, "Asce&nding order"},
    {TextId::MenuDescending, "D&escending order"},
    {TextId::MenuOptions, "&Options"},
    {TextId::MenuCustomise, "&Customise..."},
    {TextId::MenuHelp, "&Help"},
    {TextId::MenuAbout, "&About"},

    // Frame caption: "ORVALDIS <version> :: <text> ::".
    {TextId::FrameCaption, "Managing your job applications"},

    // Side panels, links and pages of the main window.
    {TextId::ProgramPanel, "Program"},
    {TextId::QuitProgram, "Quit the program"},
    {TextId::AssistantPanel, "Assistant"},
    {TextId::WhichApplicationToEdit, "Which application do you want to edit?"},
    {TextId::NewApplication, "New application"},
    {TextId::PrintPreview, "Print preview"},
    {TextId::PrintListing, "Print the listing"},
    {TextId::ExportToExcel, "Export to Excel"},
    {TextId::Application, "Application"}, // also the company's count in the editor, for 0 or 1
    {TextId::PrintReport, "Print the report"},
    {TextId::SaveReport, "Save the report"},
    {TextId::DeleteApplication, "Delete"},
    {TextId::BackToListing, "Back to the listing"},
    {TextId::CompanyDirectory, "Company directory"},
    {TextId::AddCompany, "Add a company"},
    {TextId::Print, "Print"},
    {TextId::ImportData, "Import data"},
    {TextId::ExportData, "Export data"},
    {TextId::SendSheetByEmail, "Send sheet by e-mail"},
    {TextId::Applications, "Applications"}, // also the company's count in the editor, for 2 or more
    {TextId::Directory, "Directory"},
    {TextId::Browser, "Browser"},

    // Groups, radio buttons and buttons of the application editor.
    {TextId::GroupType, "Type"},
    {TextId::GroupMethod, "Method"},
    {TextId::GroupCompany, "Company"},
    {TextId::GroupContact, "Contact"},
    {TextId::GroupTitle, "Title of the application"},
    {TextId::GroupSource, "Source of the application"},
    {TextId::GroupOffer, "Job offer"},
    {TextId::GroupCv, "CV"},
    {TextId::GroupLetter, "Covering letter"},
    {TextId::GroupAcknowledgement, "Acknowledgement of receipt"},
    {TextId::GroupAppointment, "Appointment/Interview"},
    {TextId::GroupReply, "Reply/Refusal"},
    {TextId::GroupNotes, "Notepad"},
    {TextId::GroupCompanyFigures, "A few figures about this company"},
    {TextId::MarkAsFinished, "Mark this application as finished"},
    {TextId::AnswerToOffer, "Answer to an offer"},
    {TextId::UnsolicitedApplication, "Unsolicited application"},
    {TextId::MethodWebSite, "Web site"},
    {TextId::MethodEmail, "E-mail"},
    {TextId::MethodPaper, "Paper application"},
    {TextId::Add, "Add"},     // add button while nothing is attached
    {TextId::Modify, "Edit"}, // add button once something is attached
    {TextId::Remove, "Remove"},
    {TextId::NoOfferLinked, "No job offer attached"},
    {TextId::NoCvLinked, "No CV attached"},
    {TextId::NoLetterLinked, "No covering letter attached"},
    {TextId::NoAcknowledgementLinked, "No acknowledgement attached"},
    {TextId::NoReplyLinked, "No reply attached"},
    {TextId::SetDate, "Set"},

    // Contact numbers: "<text> <number>"; in the report "<text>: <number>".
    {TextId::Phone, "Tel"},
    {TextId::Fax, "Fax"},
    {TextId::Mobile, "Mobile"},
    // Date labels of the document slots: "<text> dd/mm/yyyy".
    {TextId::ApplicationDateLabel, "Application date:"},
    // An attached file: "<text> 'name'"; also the first word of the save
    // dialogs' filters, "<text> PDF" and "<text> Excel (*.xls)".
    {TextId::File, "File"},
    {TextId::OfferTextInserted, "Job offer text inserted"},
    {TextId::DateSentLabel, "Date sent:"},
    {TextId::CvTextInserted, "CV text inserted"},
    {TextId::LetterTextInserted, "Covering letter text inserted"},
    {TextId::NoAppointment, "No appointment set"},
    {TextId::AppointmentSetOn, "Appointment set for"},
    {TextId::DateReceivedLabel, "Date received:"},
    {TextId::AcknowledgementTextInserted, "Acknowledgement text inserted"},
    {TextId::ReplyTextInserted, "Reply text inserted"},

    // The company's figures in the editor: "<text>: <count> (...)".
    {TextId::Reply, "Reply"},
    {TextId::Replies, "Replies"},
    {TextId::Interview, "Interview"},
    {TextId::Interviews, "Interviews"},
    {TextId::Rate, "Rate"},                              // "(<text>: 25%)"
    {TextId::MeanResponseTime, "Average response time"}, // "<text>: 3.5 <Day or Days>"
    {TextId::Day, "day"},
    {TextId::Days, "days"},
    {TextId::MeanResponseTimeUnknown, "Average response time: N/A"},

    // Questions before detaching a document.
    {TextId::DetachCvQuestion, "Do you really want to detach the CV from this application?"},
    {TextId::DetachLetterQuestion,
     "Do you really want to detach the covering letter from this application?"},
    {TextId::DetachAcknowledgementQuestion,
     "Do you really want to detach the acknowledgement of receipt from this application?"},
    {TextId::DetachReplyQuestion, "Do you really want to detach the reply from this application?"},
    {TextId::DetachOfferQuestion,
     "Do you really want to detach the job offer from this application?"},

    // Filter links under the listing.
    {TextId::ShowFinished, "Show finished applications"},   // while they are hidden
    {TextId::HideFinished, "Hide finished applications"},   // while they are shown
    {TextId::ShowAllApplications, "Show all applications"}, // while a filter is on
    {TextId::ShowAlarmsOnly, "Show alarms only"},
    {TextId::ShowFollowUpsOnly, "Show only applications to follow up"},

    // Title of the application report: "<text> dd/mm/yyyy".
    {TextId::ApplicationReportTitle, "Application dated"},
    {TextId::DeleteApplicationQuestion,
     "Do you really want to delete this application?\r"
     "Its notes, inserted texts and imported web pages will be deleted too."},
    {TextId::AttachmentUnavailable, "An attachment cannot be found or cannot be opened."},

    // Deleting a favourite: "<FavouritesBackupFailed>.\r<FavouriteNotDeleted>." and
    // "<FavouritesRewriteFailed>: <error>".
    {TextId::DeleteFavouriteQuestion, "Do you really want to delete this favourite?"},
    {TextId::FavouritesBackupFailed, "The safety copy of the favourites file could not be made"},
    {TextId::FavouriteNotDeleted, "The favourite has not been deleted"},
    {TextId::FavouritesRewriteFailed, "An error occurred while rewriting the favourites file"},

    // File errors: "<CannotDeleteFile>\r<path>\r\r<error>",
    // "<CannotMoveToBackup>\r<path>\r\r<reason>".
    {TextId::CannotDeleteFile, "Unable to delete the file"},
    {TextId::CannotMoveToBackup, "Unable to move the file to the backup directory"},
    // An application without a title: "<text>."
    {TextId::EnterApplicationTitle, "Please enter the title of the application"},
    // Failed rewrite of the applications file, after which the program ends:
    // "<ApplicationsRewriteFailed>\r<ProgramWillEnd> <RestoreFromBackup>\r\r<error>".
    {TextId::ApplicationsRewriteFailed,
     "A critical error occurred while rebuilding the applications file."},
    {TextId::ProgramWillEnd,
     "The program will now close. If you notice errors in the listing at the next start, "
     "restore by hand the file \"candidatures.dat\""},
    {TextId::RestoreFromBackup, "that is in the \"Backup\" directory."},
    // "<text> <path>\r\r<error>"
    {TextId::CannotDeleteTextFile, "Unable to delete the text file"},
    // "<text> \"candidatures.dat\"\r\r<error>"
    {TextId::UpdateFailed, "An error occurred while updating"},
};

static_assert(langmodule::coversProgramIds(kTexts),
              "the English module must give a text for each of the program's text ids");

constexpr auto kEncoded =
    langmodule::encode<sizeof kTexts / sizeof kTexts[0], langmodule::poolSize(kTexts)>(kTexts);

} // namespace

LANGMODULE_EXPORT const char* GetTxt(int id)
{
    return kEncoded.find(id);
}
