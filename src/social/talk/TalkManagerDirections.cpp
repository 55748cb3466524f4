// The talk manager's directions: compass words to the town's buildings and
// to other towns, the building and person hints, the quest hints, and the
// marking of a building on the town map.
#include "social/talk/TalkManager.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "maps/town/ExteriorAutomap.h"
#include "player/transitions/PlayerEnterExit.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"
#include "text/TextManager.h"
#include "world/streaming/PlayerGPS.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace km {

namespace {

using Hint = TalkManager::QuestResourceHintType;

// Null until a game manager exists, so callers test the result before using it.
PlayerGPS* GPS() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    // The casts to unsigned char are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The floored remainder: -100 mod 819.2 is 719.2, as for 719.2 itself.
float FlooredMod(float value, float divisor) { return value - divisor * std::floor(value / divisor); }

} // namespace

// Takes x as east and y as north and returns a text key, not the display text; the callers here
// pass the key on to InternalText. A zero vector has no direction and gives the key
// "resolvingError", which also keeps the division by the length from dividing by zero.
std::string TalkManager::DirectionVector2DirectionHintString(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f)
        return "resolvingError";
    // acos covers just 0 to 180 degrees, so a vector pointing south is mirrored below. For (0, -1)
    // acos gives 90, which becomes 270, the angle of south.
    float angle = std::acos(x / length) * 57.29578f;
    if (y < 0)
        angle = 360.0f - angle;
    static constexpr const char* words[] = {"east", "northeast", "north", "northwest",
                                            "west", "southwest", "south", "southeast"};
    // The eastern sector straddles 0 degrees and is taken out first, which keeps the table index
    // below within 1 to 7.
    if (angle < 22.5f || angle >= 337.5f)
        return "east";
    // Sectors are 45 degrees wide and centred on their compass point. For 270 degrees, (270 -
    // 22.5) / 45 is 5.5, cut to 5, plus 1 gives 6, "south".
    return words[static_cast<int32_t>((angle - 22.5f) / 45.0f) + 1];
}

// Gives the building the player stands in, matched by key, or the first palace of the list when
// the player is not in a building. Without a match the result is a default BuildingInfo.
TalkManager::BuildingInfo TalkManager::GetBuildingInfoCurrentBuildingOrPalace()
{
    if (!hasBuildingList)
        GetBuildingList();
    const bool inside = IsPlayerInsideBuilding();
    const int32_t key = inside ? CurrentBuildingKey() : 0;
    for (const BuildingInfo& building : listBuildings)
        if (inside ? building.buildingKey == key : building.buildingType == KMLocation::BuildingTypes::Palace)
            return building;
    return {};
}

// Brings a scene position into the coordinates of the building list: the remainder within one
// 819.2 tile is scaled to the layout size s and shifted so that the tile's centre is 0. An x of
// 204.8 is a quarter of the tile and gives s / 4 - s / 2, so -s / 4.
void TalkManager::ReducePlayerPosition(float x, float z, float& px, float& py)
{
    constexpr float tile = 819.2f;
    const float s = static_cast<float>(static_cast<int32_t>(ExteriorAutomap::layoutMultiplier * 512));
    px = FlooredMod(x, tile) / tile * s - s / 2;
    py = FlooredMod(z, tile) / tile * s - s / 2;
}

// Finds the target by key and gives the word for the way from the player to it. The player's place
// comes from the building list when inside and from the scene position when outdoors.
std::string TalkManager::GetBuildingCompassDirection(int32_t buildingKey)
{
    if (!hasBuildingList)
        GetBuildingList();
    BuildingInfo target;
    for (const BuildingInfo& building : listBuildings)
        if (building.buildingKey == buildingKey)
        {
            target = building;
            break;
        }
    float ox = 0, oy = 0;
    PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    // Indoors the player's own position is not used; the building entered, or the palace in
    // another interior, stands in for it.
    if (enterExit && enterExit->IsPlayerInside())
    {
        const BuildingInfo origin = GetBuildingInfoCurrentBuildingOrPalace();
        // Without this test the origin and target would coincide and the zero vector would give
        // "resolvingError".
        if (IsPlayerInsideBuilding() && origin.buildingKey == target.buildingKey)
            return InternalText("thisPlace");
        ox = origin.x;
        oy = origin.y;
    }
    else if (GameManager::HasInstance())
    {
        if (SceneObject* player = GameManager::Instance()->PlayerObject())
        {
            const Vector3 p = player->transform().position();
            ReducePlayerPosition(p.x, p.z, ox, oy);
        }
    }
    return InternalText(DirectionVector2DirectionHintString(target.x - ox, target.y - oy));
}

// Compares the player's map pixel with the pixel of the named town. The search covers the region
// the player is in, so a town of another region is not found and gives "resolvingError".
std::string TalkManager::GetLocationCompassDirection(const TalkSiteDetails& questPlace)
{
    const PlayerGPS* gps = GPS();
    const KMPosition player = gps ? gps->CurrentMapPixel() : KMPosition{};
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    KMPosition town{};
    if (reader && reader->IsReady())
    {
        MapsFile& maps = reader->MapFileReader();
        const int32_t politic = maps.GetPoliticIndex(player.X, player.Y);
        // Politic values from 128 up stand for regions: 130 gives region 2. Lower values, or ones
        // past the region count, give -1 and skip the search.
        const int32_t region = politic >= 128 && politic - 128 < maps.RegionCount() ? politic - 128 : -1;
        if (region >= 0)
        {
            const KMRegion data = maps.GetRegion(region);
            // The loop stops at the shorter of the two tables, and a later match replaces an
            // earlier one because it does not break.
            for (size_t i = 0; i < data.MapNames.size() && i < data.MapTable.size(); ++i)
                if (EqualsIgnoreCase(data.MapNames[i], questPlace.locationName) &&
                    data.MapNameLookup.count(data.MapNames[i]))
                    town = MapsFile::LongitudeLatitudeToMapPixel(data.MapTable[i].Longitude, data.MapTable[i].Latitude);
        }
    }
    // Pixel (0, 0) is the mark for "not found", since town starts there.
    if (town.X == 0 && town.Y == 0)
        return InternalText("resolvingError");
    // Map pixel rows grow southwards while the direction needs y northwards, hence the minus sign.
    // A town at row 90 seen from row 100 gives +10, north.
    return InternalText(DirectionVector2DirectionHintString(static_cast<float>(town.X - player.X),
                                                            static_cast<float>(-(town.Y - player.Y))));
}

// Records on the quest place that a direction was given, then gives the direction. A place already
// marked on the map keeps that stronger state.
std::string TalkManager::GetKeySubjectLocationCompassDirection()
{
    if (currentQuestionListItem)
        if (QuestResourceInfo* info = FindQuestResourceInfo(currentQuestionListItem->questID, currentQuestionListItem->key))
            if (info->questPlaceResourceHintTypeReceived != Hint::LocationWasMarkedOnMap)
                info->questPlaceResourceHintTypeReceived = Hint::ReceivedDirectionalHints;
    return GetBuildingCompassDirection(currentKeySubjectBuildingKey);
}

std::string TalkManager::GetKeySubjectBuildingDirection()
{
    markLocationOnMap = false;
    return ExpandRandomTextRecord(7333);
}

std::string TalkManager::GetKeySubjectBuildingOnMap()
{
    markLocationOnMap = true;
    // The text is expanded into a local so that the flag can be lowered again before returning; it
    // is up just while this record is expanded.
    std::string text = ExpandRandomTextRecord(7332);
    markLocationOnMap = false;
    return text;
}

// Picks between telling the way and marking the map. Inside a building the way is told whatever
// the draw, so a mark can come from here only when the player is not in a building.
std::string TalkManager::GetKeySubjectBuildingHint()
{
    if (Random::value() > ChanceToRevealLocationOnMap || IsPlayerInsideBuilding())
        return GetKeySubjectBuildingDirection();
    return GetKeySubjectBuildingOnMap();
}

// Reuses the building hint for a person: the key subject is swapped for the name of the person's
// building while the hint is built and restored afterwards. currentKeySubjectBuildingKey is not
// restored and goes on naming the person's building.
std::string TalkManager::GetKeySubjectPersonHint()
{
    const std::string savedKeySubject = currentKeySubject;
    currentKeySubject.clear();
    std::shared_ptr<ITalkPerson> person;
    int32_t buildingKey = 0;
    // GetPersonResource fills person or throws, so person stays null only when there is no
    // question item; the key is then 0.
    if (currentQuestionListItem)
        GetPersonResource(currentQuestionListItem->questID, currentQuestionListItem->key, person);
    if (person && person->IsQuestor())
        buildingKey = GetPersonBuildingKey(person.get());
    else if (person)
    {
        const TalkSiteDetails site = GetPersonSiteDetails(person.get());
        buildingKey = site.buildingKey;
        currentKeySubject = site.buildingName;
    }
    // A questor comes here with an empty subject, and other persons may have the plain residence
    // name; both take the home building's name instead.
    if (person && (currentKeySubject.empty() || currentKeySubject == InternalText("residence")))
        currentKeySubject = person->HomeBuildingName();
    currentKeySubjectBuildingKey = buildingKey;
    markLocationOnMap = true;
    std::string hint = GetKeySubjectBuildingHint();
    markLocationOnMap = false;
    currentKeySubject = savedKeySubject;
    return hint;
}

std::string TalkManager::GetDialogHint(const ListItem& item)
{
    const QuestResourceInfo* info = FindQuestResourceInfo(item.questID, item.key);
    if (!info || !info->anyInfoAnswers)
        return InternalText("resolvingError");
    return GetAnswerFromTokensArray(item.questID, *info->anyInfoAnswers);
}

// Prefers the quest's rumours, except for a spymaster, who gets the info answers. Missing or empty
// rumours also fall back to the info answers.
std::string TalkManager::GetDialogHint2(const ListItem& item)
{
    const QuestResourceInfo* info = FindQuestResourceInfo(item.questID, item.key);
    if (!info)
        return InternalText("resolvingError");
    const bool spymaster = npcData && npcData->isSpyMaster;
    if (spymaster || !info->rumorsAnswers || info->rumorsAnswers->empty())
        return info->anyInfoAnswers ? GetAnswerFromTokensArray(item.questID, *info->anyInfoAnswers)
                                    : InternalText("resolvingError");
    return GetAnswerFromTokensArray(item.questID, *info->rumorsAnswers);
}

std::string TalkManager::GetAnswerFromTokensArray(uint64_t questID, const std::vector<TokenArray>& answers)
{
    if (answers.empty())
        return InternalText("resolvingError");
    // This is a copy, so expanding the macros leaves the stored answer untouched for the next time
    // it is drawn. If the quest cannot be found, the tokens are joined as they stand.
    TokenArray tokens = answers[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(answers.size())))];
    if (ITalkQuests* quests = TalkServices::QuestsOrNone())
        if (std::shared_ptr<ITalkQuest> quest = quests->GetQuest(questID))
            quest->ExpandMacros(tokens, true);
    return JoinTokensWithSpaces(tokens);
}

// Marks the building on the town map and notes this on the quest place, where
// IsBuildingQuestResource reads it back. A key that is not in the town's building list changes
// nothing.
void TalkManager::MarkKeySubjectLocationOnMap()
{
    if (!hasBuildingList)
        GetBuildingList();
    const bool known = std::any_of(listBuildings.begin(), listBuildings.end(), [this](const BuildingInfo& building) {
        return building.buildingKey == currentKeySubjectBuildingKey;
    });
    if (!known)
        return;
    if (currentQuestionListItem)
        if (QuestResourceInfo* info = FindQuestResourceInfo(currentQuestionListItem->questID, currentQuestionListItem->key))
            info->questPlaceResourceHintTypeReceived = Hint::LocationWasMarkedOnMap;
    if (PlayerGPS* gps = GPS())
        gps->DiscoverBuilding(currentKeySubjectBuildingKey);
}

} // namespace km
