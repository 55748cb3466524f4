// Arbitrary bytes as "SAVEVARS.DAT", then its factions merged into a small
// faction table: whole records only, never a read outside the bytes.
#include "classic_data/saves/SaveVars.h"
#include "classic_data/world/FactionFile.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::SaveVars vars;
    try
    {
        vars.Read(std::span<const uint8_t>(data, size));
    }
    catch (const std::runtime_error&)
    {
        return 0; // cut before a fixed offset, or an emperor's son past the sixth
    }
    if (vars.RegionData().size() != 62 || vars.Factions().size() > size / 92)
        __builtin_trap();

    static const km::FactionFile factions = [] {
        km::FactionFile file;
        file.Parse("#40\n\tname: Mages\n\trep: 1\n\t#41\n\t\tname: Apprentices\n#201\n\tname: Korvanmere\n");
        return file;
    }();
    const auto merged = factions.Merge(vars);
    if (merged.size() != factions.FactionDict().size())
        __builtin_trap();
    return 0;
}
