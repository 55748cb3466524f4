// Monster archives from arbitrary bytes: every monster number that the game
// uses is looked up.
#include "classic_data/files/FileErrors.h"
#include "classic_data/tables/MonsterFile.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

// Registers the input as a resource and loads it from memory; a refused or throwing load ends the
// run normally, and a loaded archive is then queried by number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    km::Resources::Register("MONSTER.BSA", std::vector<uint8_t>(data, data + size));
    km::MonsterFile monsters;
    try
    {
        if (!monsters.Load("MONSTER.BSA", km::FileUsage::UseMemory, true))
            return 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
    // Starts at -1 to try a negative number too. An EndOfStreamError ends just that one lookup.
    for (int32_t i = -1; i < 44; ++i)
    {
        try
        {
            monsters.GetMonsterClass(i);
        }
        catch (const km::EndOfStreamError&)
        {
        }
    }
    // Goes one past each end: with a Count() of 3 it asks for -1 to 3.
    for (int32_t r = -1; r <= monsters.Count(); ++r)
        monsters.GetRecordName(r);
    return 0;
}
