#pragma once
// What the one-letter codes of the records mean and how the program shows
// them: the category of a company, and the letters of the four documents of
// an application. The listing, its legend and report, the directory, the
// add-company dialog, the export and the import all take them from here.

#include "store/records.h"

#include <QString>
#include <iterator>

// The picture that stands for a category; platform/pictures draws it.
enum class CategoryPicture { Societe, Cabinet, Interim };

struct CompanyCategory {
    char letter;        // as stored in TSocieteRec::categorie
    const char* word;   // its choice in the directory, the export and the import
    const char* legend; // its line in the legends of the listing
    CategoryPicture picture;
};

// In the order the choices are shown; the first is the category of a new
// company when none is chosen.
inline constexpr CompanyCategory CompanyCategories[] = {
    {'S', "Société", "Société", CategoryPicture::Societe},
    {'C', "Cabinet de recrutement", "Cabinet de recrutement", CategoryPicture::Cabinet},
    {'I', "Intérim", "Société intérimaire", CategoryPicture::Interim},
};
inline constexpr int CategoryCount = int(std::size(CompanyCategories));

// The category of a letter; nullptr for any other letter, or none.
inline const CompanyCategory* categoryOf(char letter)
{
    for (const CompanyCategory& c : CompanyCategories)
        if (c.letter == letter) return &c;
    return nullptr;
}
inline const CompanyCategory* categoryOf(const Letter& stored)
{
    return stored.length() == 1 ? categoryOf(stored.chars[0]) : nullptr;
}
// Its position in CompanyCategories; -1 for nullptr.
inline int categoryIndex(const CompanyCategory* c)
{
    return c ? int(c - CompanyCategories) : -1;
}

// The letter of a category as a record field takes it, and its texts.
inline QString letterText(const CompanyCategory& c)
{
    return QString(QLatin1Char(c.letter));
}
inline QString wordText(const CompanyCategory& c)
{
    return QString::fromUtf8(c.word);
}
inline QString legendText(const CompanyCategory& c)
{
    return QString::fromUtf8(c.legend);
}

// The four documents of an application, in the order of their columns in
// the listing: a document sent or received shows its letter, in white on
// its colour.
struct DocumentLetter {
    char letter;
    quint32 colour; // 0xRRGGBB
    const char* legend;
};
inline constexpr DocumentLetter DocumentLetters[] = {
    {'C', 0x00A800, "CV envoyé"},
    {'L', 0x0080FF, "Lettre de motivation envoyée"},
    {'A', 0xB607F8, "Accusé de réception reçu"},
    {'S', 0xF80737, "Suite ou refus"},
};
inline constexpr int DocumentCount = int(std::size(DocumentLetters));

inline QString letterText(const DocumentLetter& d)
{
    return QString(QLatin1Char(d.letter));
}
inline QString legendText(const DocumentLetter& d)
{
    return QString::fromUtf8(d.legend);
}
