// Spell JSON text: reading arbitrary text never fails hard, and whatever was
// read writes out and reads back the same.
#include "classic_data/tables/KorvanmereSpellReader.h"

#include "engine/Log.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    const std::string text(reinterpret_cast<const char*>(data), size);
    using km::KorvanmereSpellReader;
    if (auto spell = KorvanmereSpellReader::DeserializeSpell(text))
    {
        auto back = KorvanmereSpellReader::DeserializeSpell(KorvanmereSpellReader::SerializeSpell(*spell));
        if (!back || !(*back == *spell))
            __builtin_trap();
    }
    if (auto spells = KorvanmereSpellReader::DeserializeSpells(text))
    {
        auto back = KorvanmereSpellReader::DeserializeSpells(KorvanmereSpellReader::SerializeSpells(*spells));
        if (!back || !(*back == *spells))
            __builtin_trap();
    }
    return 0;
}
