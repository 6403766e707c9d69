/*
 * A fixed-size export dialog in which four pairs of radio buttons choose the data, the format and,
 * for CSV only, the separator and delimiter. openExport resets the choices through FormShow and
 * runs the dialog. The button asks for a file name, closes the dialog, completes the extension and
 * hands over to exportTo. exportTo writes the store's tables as xlsx or as delimited text under a
 * busy cursor, then opens the spreadsheet, reports the end or shows the error.
 */
#include "directory/exportsoc.h"

#include "directory/exportrules.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/report/spreadsheet.h"
#include "platform/shellopen.h"
#include "platform/widgets.h"
#include "store/programstate.h"
#include "store/systemerror.h"
#include "store/texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TExportSoc::TExportSoc(ProgramState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), s_(state)
{
    setObjectName(QStringLiteral("TExportSoc"));
    setWindowTitle(QStringLiteral("Export"));
    RadioSocOnly = namedRadio(QStringLiteral("Sociétés seulement"), "RadioSocOnly", this);
    RadioSocContact = namedRadio(QStringLiteral("Sociétés et contacts"), "RadioSocContact", this);
    RadioExcel = namedRadio(QStringLiteral("Ms Excel"), "RadioExcel", this);
    RadioCSV = namedRadio(QStringLiteral("CSV"), "RadioCSV", this);
    RadioVirgule = namedRadio(QStringLiteral("Virgule"), "RadioVirgule", this);
    RadioPointVirgule = namedRadio(QStringLiteral("Point virgule"), "RadioPointVirgule", this);
    RadioGuillemets = namedRadio(QStringLiteral("\""), "RadioGuillemets", this);
    RadioApostrophe = namedRadio(QStringLiteral("'"), "RadioApostrophe", this);
    auto* donnees =
        radioPair(QStringLiteral("Données à exporter"), RadioSocOnly, RadioSocContact, this);
    auto* format = radioPair(QStringLiteral("Format"), RadioExcel, RadioCSV, this);
    GroupSeparateur =
        radioPair(QStringLiteral("Séparateur"), RadioVirgule, RadioPointVirgule, this);
    GroupSeparateur->setObjectName(QStringLiteral("GroupSeparateur"));
    GroupDelimiteur =
        radioPair(QStringLiteral("Délimiteur"), RadioGuillemets, RadioApostrophe, this);
    GroupDelimiteur->setObjectName(QStringLiteral("GroupDelimiteur"));
    QPushButton* go = namedButton(QStringLiteral("Exporter"), "BitBtn1", this);
    go->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(donnees);
    top->addWidget(format);
    auto* csv = new QHBoxLayout;
    csv->addWidget(GroupSeparateur);
    csv->addWidget(GroupDelimiteur);
    layout->addLayout(top);
    layout->addLayout(csv);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(go);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only a click shows or hides the CSV groups; setChecked in FormShow emits no clicked signal,
    // which is why FormShow hides them itself.
    connect(RadioExcel, &QRadioButton::clicked, this, [this] {
        GroupSeparateur->hide();
        GroupDelimiteur->hide();
    });
    connect(RadioCSV, &QRadioButton::clicked, this, [this] {
        GroupSeparateur->show();
        GroupDelimiteur->show();
    });
    connect(go, &QPushButton::clicked, this, &TExportSoc::BitBtn1Click);
}

void TExportSoc::FormShow()
{
    // Every opening starts from companies only, Excel, semicolon and double quote, whatever was
    // chosen last time.
    RadioSocOnly->setChecked(true);
    RadioExcel->setChecked(true);
    GroupSeparateur->hide();
    GroupDelimiteur->hide();
    RadioPointVirgule->setChecked(true);
    RadioGuillemets->setChecked(true);
}

void TExportSoc::openExport()
{
    FormShow();
    centreOnScreen(this);
    dialogs::exec(*this);
}

void TExportSoc::BitBtn1Click()
{
    const bool excel = RadioExcel->isChecked();
    QString file =
        dialogs::saveFile(this, QStringLiteral("Exporter les données"),
                          excel ? QStringLiteral("Fichier Excel (*.xlsx)")
                                : QStringLiteral("Fichier Texte (*.txt *.csv)"),
                          QString(), excel ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    // The dialog closes in every case, also when the choice was cancelled.
    accept();
    // A cancelled choice gives an empty name and ends here, with the dialog already closed.
    if (file.isEmpty()) return;
    const QString suffix = excel ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    // Excel gets .xlsx unless the name already ends with it in any case (liste → liste.xlsx,
    // liste.XLSX kept); a text name gets .csv only when it holds no dot at all, so liste.txt stays
    // as it is.
    if (excel ? !file.endsWith(suffix, Qt::CaseInsensitive)
              : !file.contains(QLatin1Char('.'))) // a name typed without extension
        file += suffix;
    exportTo(file);
}

void TExportSoc::exportTo(const QString& file)
{
    const Store& store = s_.store();
    QString error;
    bool ok;
    {
        // The busy cursor lives only in this block, so it is restored before any message box
        // below.
        const BusyCursor busy;
        if (RadioExcel->isChecked()) {
            ok = report::writeXlsx(
                exportGrid(store.societes(), store.contacts(), RadioSocContact->isChecked()), file,
                &error);
        } else {
            QSaveFile out(file);
            // The choice carries, in order, whether contacts are wanted, ',' or ';', and an
            // apostrophe or a double quote.
            ok = writeExportText(out, store.societes(), store.contacts(),
                                 {RadioSocContact->isChecked(),
                                  RadioVirgule->isChecked() ? ',' : ';',
                                  RadioApostrophe->isChecked() ? '\'' : '"'},
                                 &error);
        }
    }
    // error was filled by whichever writer failed, and its French text is shown after the file
    // name.
    if (!ok) {
        msg::error(QStringLiteral("Impossible d'enregistrer \"%1\" :").arg(file) + CR + CR +
                   frenchErrorText(error));
        return;
    }
    // Only the spreadsheet is opened; a text export just reports that it is done.
    if (RadioExcel->isChecked())
        ExecuteFile(file); // opened with the desktop's spreadsheet program
    else
        msg::information(QStringLiteral("Exportation terminée."));
}
