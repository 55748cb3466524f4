// Arbitrary bytes as a touch layout file and as one button's file: each
// reads as its record or is refused (logged), and a record that was read
// writes out as text that reads back as the same record.
#include "android/touch/TouchscreenButtonConfiguration.h"
#include "android/touch/TouchscreenLayoutConfiguration.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using km::TouchscreenButtonConfiguration;
    using km::TouchscreenLayoutConfiguration;
    if (const auto layout = TouchscreenLayoutConfiguration::Deserialize(text))
    {
        const std::string written = TouchscreenLayoutConfiguration::Serialize(*layout);
        const auto back = TouchscreenLayoutConfiguration::Deserialize(written);
        if (!back || TouchscreenLayoutConfiguration::Serialize(*back) != written)
            __builtin_trap();
    }
    if (const auto button = TouchscreenButtonConfiguration::Deserialize(text))
    {
        const std::string written = TouchscreenButtonConfiguration::Serialize(*button);
        const auto back = TouchscreenButtonConfiguration::Deserialize(written);
        if (!back || TouchscreenButtonConfiguration::Serialize(*back) != written)
            __builtin_trap();
    }
    return 0;
}
