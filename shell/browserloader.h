#pragma once
// Opens the browser module (Modules/Navigateur.so beside the executable)
// the first time the "Navigateur" page is shown. Until then the program has
// loaded no part of the web engine.

#include "browser/module.h"

#include <QString>

namespace browsermodule
{

// Where the module is looked for: Modules/Navigateur.so beside the
// executable, or in the folder given (tests).
QString path();
void setDirectory(const QString& folder);

// The module's entry, the module being opened on the first call and kept
// for the rest of the session; null with the message for the user in
// `error` when it cannot be opened.
MakeBrowserPage entry(QString* error);

// For programs that link the browser themselves (the tests): the entry to
// use instead of opening the module; null goes back to the module.
void setEntry(MakeBrowserPage entry);

} // namespace browsermodule
