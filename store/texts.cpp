/*
 * Keeps a single process-wide text source and asks it for each text by numeric id.
 */
#include "store/texts.h"

namespace
{
TextSource& source()
{
    static TextSource s;
    return s;
}
} // namespace

void setTextSource(TextSource s)
{
    source() = std::move(s);
}

QString GetTxt(TextId id)
{
    return source() ? source()(static_cast<int>(id)) : QString();
}
