#pragma once

#include "text/TextServices.h"
#include "text/macros/MacroHelper.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace km {

class KorvanmereDateTime;
class PlayerGPS;

// What the macro handlers share: the table they fill and the game state
// they read. Each accessor gives none (or nullptr) while its part of the
// game is missing, so the handler answers none and the macro shows its
// "[nullMCP]" marker.
struct MacroSupport
{
    using HandlerTable = std::unordered_map<std::string, MacroHelper::MacroHandler>;

    // The localized word of a key of the internal strings.
    static std::string Localized(const std::string& key);
    // The player's tracker; nullptr without a game manager or player.
    static PlayerGPS* Gps();
    // The current region index; -1 without a tracker.
    static int32_t CurrentRegionIndex();
    // The world clock's date; nullptr without a content root.
    static KorvanmereDateTime* Now();
    static std::optional<TextServices::PlayerRecords> Player();
    static std::optional<TextServices::TalkState> Talk();
    static std::optional<FactionFile::FactionData> Faction(int32_t factionId);
    // A number with a sign when it is not 0 ("+5", "-3", "0").
    static std::string Signed(int32_t value);
};

} // namespace km
