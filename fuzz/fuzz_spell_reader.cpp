// Spell records from arbitrary bytes: the chunk form, and a whole file read
// through a built-in resource standing in for "SPELLS.STD".
#include "classic_data/tables/KorvanmereSpellReader.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    std::vector<uint8_t> bytes(data, data + size);
    km::SpellRecordData spell;
    km::KorvanmereSpellReader::ReadSpellData(std::span<const uint8_t>(bytes), spell);

    // ReadSpellsFile checks that a file exists before it loads (the built-in
    // resource then wins), so an empty stand-in file is kept beside the target.
    static const std::string path = [] {
        const auto folder = std::filesystem::temp_directory_path() / "km-fuzz-spells";
        std::filesystem::create_directories(folder);
        const auto file = folder / "SPELLS.STD";
        if (!std::filesystem::exists(file))
            std::ofstream(file).flush();
        return file.string();
    }();
    km::Resources::Register("SPELLS.STD", bytes);
    auto spells = km::KorvanmereSpellReader::ReadSpellsFile(path);
    if (spells && spells->size() > size / 89)
        __builtin_trap();
    return 0;
}
