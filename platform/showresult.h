#pragma once
// The windows show what an operation of the data layer reports.

#include "platform/messages.h"
#include "store/result.h"
#include "store/settings.h"

#include <QStringList>

// Shows the message of a failed operation (a failure without text was
// already made plain to the user); true when the operation succeeded.
inline bool reported(const Result& r)
{
    if (!r.ok && !r.error.isEmpty()) msg::error(r.error);
    return r.ok;
}

// One error box for each message, in order.
inline void showErrors(const QStringList& errors)
{
    for (const QString& e : errors)
        msg::error(e);
}

// A setting read by a window: what the settings file had to say is shown.
inline QString shownSetting(const settings::TextKey& key)
{
    QStringList messages;
    const QString value = settings::text(key, &messages);
    showErrors(messages);
    return value;
}

// A setting written by a window; a failure is shown.
inline bool storedSetting(const settings::Key& key, const QString& value)
{
    QStringList messages;
    const bool ok = settings::set(key, value, &messages);
    showErrors(messages);
    return ok;
}
