/*
 * Gathers the macro handlers' lookups of game state, taken partly from singletons and partly from
 * the hooks in TextServices. The game manager and the content core are tested with HasInstance
 * before use, and the hooks are tested for being set, so a macro expanded early in startup gets
 * none or nullptr. Localized is the exception: it goes straight to the text manager.
 */
#include "text/macros/MacroSupport.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

namespace km {

std::string MacroSupport::Localized(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

PlayerGPS* MacroSupport::Gps()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
}

int32_t MacroSupport::CurrentRegionIndex()
{
    const PlayerGPS* gps = Gps();
    return gps ? gps->CurrentRegionIndex() : -1;
}

KorvanmereDateTime* MacroSupport::Now()
{
    return KorvanmereCore::HasInstance() ? &KorvanmereCore::Instance()->WorldTime().Now() : nullptr;
}

std::optional<TextServices::PlayerRecords> MacroSupport::Player()
{
    return TextServices::GetPlayerRecords ? TextServices::GetPlayerRecords() : std::nullopt;
}

std::optional<TextServices::TalkState> MacroSupport::Talk()
{
    return TextServices::GetTalkState ? TextServices::GetTalkState() : std::nullopt;
}

std::optional<FactionFile::FactionData> MacroSupport::Faction(int32_t factionId)
{
    FactionFile::FactionData data;
    // An unset hook and a hook that answers false both end in none, so data that was not filled in
    // does not reach a handler.
    if (!TextServices::GetFactionData || !TextServices::GetFactionData(factionId, data))
        return std::nullopt;
    return data;
}

std::string MacroSupport::Signed(int32_t value)
{
    return value > 0 ? fmt::format("+{0}", value) : fmt::format("{0}", value);
}

} // namespace km
