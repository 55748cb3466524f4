#pragma once

#include "engine/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace km {

// What the disease and poison effects share: uniform draws between two
// bounds (both included), the classic game minute they count by and the
// HUD line they show. The draws use the engine generator unless a test
// fixes them.
class AfflictionSupport
{
public:
    using Source = std::function<int32_t(int32_t minInclusive, int32_t maxInclusive)>;

    static int32_t Range(int32_t minInclusive, int32_t maxInclusive);
    // An empty source restores the engine generator.
    static void SetSource(Source source);

    // The broker's classic game minute (the world clock without a broker).
    static uint32_t ClassicMinuteNow();
    // The localized Internal text of the key as a HUD line.
    static void ShowHUDText(const std::string& key, float delay);
    // Raised with the key of each HUD line shown.
    static Event<const std::string&>& OnHUDText();
};

} // namespace km
