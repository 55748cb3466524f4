// Arbitrary bytes as "SAVETREE.DAT": the tree reads or reports an error, and
// every walk over what it read ends, visiting each record once.
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/CharacterRecord.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <stdexcept>
#include <unordered_set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::SaveTree tree;
    try
    {
        tree.Read(std::span<const uint8_t>(data, size));
    }
    catch (const std::runtime_error&)
    {
        return 0; // end of data, bad version, a parsed kind without its head
    }

    for (const auto& record : tree.RecordDictionary())
    {
        if (static_cast<int64_t>(record->StreamData().size()) > record->StreamLength())
            __builtin_trap();
        // A walk from any record ends and meets each record at most once.
        std::unordered_set<const km::SaveTreeBaseRecord*> seen;
        for (auto* found : tree.FindRecords(record->RecordType(), record.get()))
            if (!seen.insert(found).second)
                __builtin_trap();
        if (auto* character = dynamic_cast<km::CharacterRecord*>(record.get()))
            (void)character->ToCharacterDocument(km::LycanthropyTypes::Werewolf);
    }
    return 0;
}
