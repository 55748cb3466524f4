// Item save records as JSON text, as a save holds them: reading arbitrary
// text either refuses it with an exception or gives records that rebuild a
// collection, and what that collection saves rebuilds the same collection.
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemData_v1.h"

#include "fixtures/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();

    std::vector<km::ItemData_v1> records;
    try
    {
        records = nlohmann::ordered_json::parse(data, data + size).get<std::vector<km::ItemData_v1>>();
    }
    catch (const std::exception&)
    {
        return 0;
    }
    km::ItemCollection first;
    try
    {
        first.DeserializeItems(records);
    }
    catch (const std::exception&)
    {
        // A kind of no item group is refused as the catalogue refuses it.
        return 0;
    }
    const std::vector<km::ItemData_v1> saved = first.SerializeItems();
    km::ItemCollection second;
    second.DeserializeItems(nlohmann::ordered_json(saved).get<std::vector<km::ItemData_v1>>());
    if (second.SerializeItems() != saved)
        __builtin_trap();
    return 0;
}
