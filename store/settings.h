#pragma once
// The user's settings, kept as text in the file ORVALDIS.ini of the program
// directory. Every setting is one line of the table below: the name it is
// stored under, its group, its default and its type. The group is a key path:
// "SOFTWARE\ORVALDIS" becomes the group [SOFTWARE] of the file, with the
// names under ORVALDIS\ ("ORVALDIS\tri=s").
//
// Nothing here shows a message: what the user must be told about the file
// (that it is damaged, that it cannot be read or written) is given back in
// `messages`, for the window to show; without a list it goes to standard
// error.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace settings
{

struct Key {
    const char* name;
    const char* group;
    const char* fallback; // the value of a setting never written, or written empty
};
// A setting read as it is stored.
struct TextKey : Key {
};
// A setting that holds a whole number; a text that is not one reads as the default.
struct NumberKey : Key {
};

} // namespace settings

// The settings of the program; the type of each is the type of its key.
namespace Setting
{
// The key path every setting of the program lives under.
inline constexpr const char* Program = "SOFTWARE\\ORVALDIS";

// clang-format off
//                                     stored name          group    default
inline constexpr settings::TextKey   Lang            {{"lang",             Program, ""}};
inline constexpr settings::TextKey   Tri             {{"tri",              Program, "d"}};
inline constexpr settings::TextKey   Sens            {{"sens",             Program, ""}};
inline constexpr settings::TextKey   DefaultSource   {{"DefaultSource",    Program, ""}};
inline constexpr settings::TextKey   Relance         {{"Relance",          Program, "0"}};
inline constexpr settings::NumberKey MaxIdSociete    {{"MaxIdSociete",     Program, "0"}};
inline constexpr settings::NumberKey MaxIdContact    {{"MaxIdContact",     Program, "0"}};
inline constexpr settings::NumberKey MaxIdCandidature{{"MaxIdCandidature", Program, "0"}};
// clang-format on
} // namespace Setting

namespace settings
{

// The value of a setting. A settings file that cannot be read adds
// "Impossible de lire la base de registres" to `messages` and gives the default.
QString text(const TextKey& key, QStringList* messages = nullptr);
int number(const NumberKey& key, QStringList* messages = nullptr);

// Writes settings, several in one write of the file. A settings file that
// cannot be written adds "Erreur lors de la mise à jour de la base de
// registres" to `messages` and gives false.
bool set(const Key& key, const QString& value, QStringList* messages = nullptr);
bool set(const QList<std::pair<Key, QString>>& values, QStringList* messages = nullptr);

} // namespace settings

// The settings file; set once at start-up (tests point it elsewhere). With
// no file, the maxima of the ids are not kept.
void setRegistryFile(const QString& path);
QString registryFile();
