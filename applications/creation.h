#pragma once
// A new application, as the wizard creates it, without its window.

#include "store/programstate.h"
#include "store/result.h"

#include <QString>
#include <functional>

// Creates the application of the company named `company` (its name exactly,
// letter case included; the first live company of that name), with the
// title and the date ("yyyyMMdd") chosen, and gives its id in `id`.
// The checks, in order: the company still exists ("Cette société n'existe
// pas."; otherwise it becomes IdSociete), the title is not empty
// ("L'intitulé doit être renseigné."), and every text can be stored.
// `defaultSource` is asked only once the company and the title are accepted.
// A page waiting for its application goes into its slot and is no longer
// waiting. The id is taken before the write: a failed write does not give
// it again, and leaves the file and the table as they were.
Result createApplication(ProgramState& state, const QString& company, const QString& title,
                         const QString& date, const std::function<QString()>& defaultSource,
                         qint32* id);
