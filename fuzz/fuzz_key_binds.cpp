// Arbitrary bytes as "KeyBinds.txt": the file reads or is refused, bindings
// take what was read or refuse it, and the file the bindings then write
// reads back into the same bindings, written the same again.
#include "player/KeyBindData.h"
#include "player/KeyBindings.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <exception>
#include <string_view>

namespace {

// The bindings as the game keeps them, without an input manager.
class Bindings : public km::KeyBindings
{
};

// The file the bindings write after taking `data` (the free actions filled
// with their defaults, as at start-up); empty when they refuse it.
std::string Written(const km::KeyBindData_v1& data)
{
    Bindings bindings;
    try
    {
        bindings.ApplyKeyBindData(data);
    }
    catch (const std::exception&)
    {
        return {};
    }
    bindings.ResetDefaults(true);
    return bindings.MakeKeyBindData().ToJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::KeyBindData_v1 file;
    try
    {
        file = km::KeyBindData_v1::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::exception&)
    {
        return 0;
    }
    const std::string written = Written(file);
    if (written.empty())
        return 0;
    km::KeyBindData_v1 back;
    try
    {
        back = km::KeyBindData_v1::FromJson(written);
    }
    catch (const std::exception&)
    {
        __builtin_trap();
    }
    if (Written(back) != written)
        __builtin_trap();
    km::KeyBindings::ResetStatics();
    return 0;
}
