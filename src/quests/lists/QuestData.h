#pragma once

#include <cstdint>
#include <string>

namespace km {

// One row of a quest list: a script and who may receive it.
struct QuestData
{
    // The script's name (".txt" is added when loading when it is missing).
    std::string name;
    // The script's folder; empty for rows of mods' lists (the script comes from a mod).
    std::string path;
    std::string group;
    // The first character of the membership cell.
    char membership = 'N';
    // Below 10 a guild rank (or a level), from 10 a reputation.
    int32_t minReq = 0;
    // Offered only until the player has accepted it once.
    bool oneTime = false;
    // Offered only with the PlayerNudity setting on.
    bool adult = false;
};

} // namespace km
