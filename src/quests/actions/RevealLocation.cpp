/*
 * Marks a quest place as discovered and, if asked, writes a notebook entry about it, all in the
 * first update that finds the place.
 */
#include "quests/actions/RevealLocation.h"

#include "core/game/GameManager.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Place.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

bool RevealLocation::Configure(const std::string& source, const TextRegex& match)
{
    placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    // Only the presence of the word counts, so its text is not kept.
    readMap = !ActionLine::Group(match, source, "readMap").empty();
    return true;
}

void RevealLocation::Update(Task& /*caller*/)
{
    auto* place = dynamic_cast<Place*>(parentQuest->GetResource(placeSymbol));
    if (!place)
        return;
    const SiteDetails& site = place->Site();
    // Without a GPS the discovery is skipped, yet the action still completes below and does not
    // retry it.
    if (PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr)
        gps->DiscoverLocation(site.regionName, site.locationName);
    if (readMap)
        if (PlayerEntity* player = PlayerEntity::Current())
        {
            std::string note = TextManager::Instance()->GetLocalizedText("readMap", TextCollections::Internal, false);
            // Replaces the first "%map" only, 4 being its length; a text without it is noted
            // unchanged.
            if (const size_t at = note.find("%map"); at != std::string::npos)
                note.replace(at, 4, site.locationName);
            player->Notebook().AddNote(note, -1);
        }
    SetComplete();
}

} // namespace km
