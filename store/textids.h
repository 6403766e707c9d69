#pragma once
// The ids of the texts that the language modules give, by name. Plain C++,
// so that the modules name their texts as the program does.

#include <cstddef>

enum class TextId : int {
#define TEXT_ID(name, id) name = id,
#include "textids.inc"
#undef TEXT_ID
};

// Every id the program looks up, in the order of the list; a language
// module gives a text for each of them and for no other.
inline constexpr TextId AllTextIds[] = {
#define TEXT_ID(name, id) TextId::name,
#include "textids.inc"
#undef TEXT_ID
};

inline constexpr std::size_t TextIdCount = sizeof AllTextIds / sizeof AllTextIds[0];

constexpr bool isTextId(int id)
{
    for (const TextId known : AllTextIds)
        if (static_cast<int>(known) == id) return true;
    return false;
}
