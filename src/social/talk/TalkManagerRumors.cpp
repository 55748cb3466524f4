// The rumour mill: what people tell as news and what bulletin boards show.
#include "social/talk/TalkManager.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "rules/player/PlayerEntity.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"
#include "text/macros/MacroHelper.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

uint64_t ClassicNow()
{
    KorvanmereCore* core = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance() : nullptr;
    return core ? core->WorldTime().Now().ToClassicKorvanmereTime() : 0;
}

// Gives -1 when there is no player. GetValidRumors then passes the common rumours whose regionID
// is -1, which belong to no region, and skips those tied to one.
int32_t CurrentRegion()
{
    const PlayerEntity* player = PlayerEntity::Current();
    return player ? player->CurrentRegionIndex() : -1;
}

bool FactionRecord(int32_t factionId, FactionFile::FactionData& data)
{
    PlayerEntity* player = PlayerEntity::Current();
    return player && player->FactionData().GetFactionData(factionId, data);
}

bool IsQuestEntry(const RumorMillEntry& entry)
{
    return entry.rumorType == RumorType::QuestProgressRumor || entry.rumorType == RumorType::QuestRumorMill;
}

bool IsBulletinText(int32_t textID)
{
    const auto& ids = TalkManager::allowedBulletinTextIds;
    return std::find(ids.begin(), ids.end(), textID) != ids.end();
}

// Quest and kind must both match, so clearing a quest's mill rumours leaves its progress rumour in
// place, and the other way round.
void RemoveOfQuest(std::vector<RumorMillEntry>& list, uint64_t questID, RumorType kind)
{
    std::erase_if(list, [&](const RumorMillEntry& e) { return e.questID == questID && e.rumorType == kind; });
}

} // namespace

// Appends without looking for an earlier entry, so one quest can hold several mill rumours. Null
// throws, but an empty variant list is accepted here; the reference overload drops it instead.
void TalkManager::AddQuestRumorToRumorMill(uint64_t questID, const TokenVariants* message)
{
    if (!message)
        throw std::runtime_error("AddQuestRumorToRumorMill(): Message cannot be null.");
    RumorMillEntry entry;
    entry.rumorType = RumorType::QuestRumorMill;
    entry.questID = questID;
    entry.listRumorVariants = *message;
    listRumorMill.push_back(std::move(entry));
}

void TalkManager::AddQuestRumorToRumorMill(uint64_t questID, const TokenVariants& listTokens)
{
    if (listTokens.empty())
        return;
    RumorMillEntry entry;
    entry.rumorType = RumorType::QuestRumorMill;
    entry.questID = questID;
    entry.listRumorVariants = listTokens;
    listRumorMill.push_back(std::move(entry));
}

// Keeps a quest to one progress rumour: a further call with the same questID overwrites the
// wording where the entry stands, and an entry is appended only when none is found.
void TalkManager::AddOrReplaceQuestProgressRumor(uint64_t questID, const TokenVariants* message)
{
    if (!message)
        throw std::runtime_error("AddOrReplaceQuestProgressRumor(): Message cannot be null.");
    for (RumorMillEntry& entry : listRumorMill)
        if (entry.rumorType == RumorType::QuestProgressRumor && entry.questID == questID)
        {
            entry.listRumorVariants = *message;
            return;
        }
    RumorMillEntry entry;
    entry.rumorType = RumorType::QuestProgressRumor;
    entry.questID = questID;
    entry.listRumorVariants = *message;
    listRumorMill.push_back(std::move(entry));
}

void TalkManager::RemoveQuestRumorsFromRumorMill(uint64_t questID)
{
    RemoveOfQuest(listRumorMill, questID, RumorType::QuestRumorMill);
}

void TalkManager::RemoveQuestProgressRumorsFromRumorMill(uint64_t questID)
{
    RemoveOfQuest(listRumorMill, questID, RumorType::QuestProgressRumor);
}

// Bit 1 of the result decides where the rumour appears. Type 4 gives 1, so GetValidRumors treats
// it as a notice for signs; type 5 gives 8, and 8 & 1 is 0, so people tell it instead.
int32_t TalkManager::GetFlagsForNewRumor(int32_t type)
{
    switch (type)
    {
    case 4:
    case 7:
    case 10:
    case 18:
    case 26:
    case 27:
    case 28: return 1;
    default: return 8;
    }
}

void TalkManager::AddNonQuestRumor(int32_t faction1, int32_t faction2, int32_t regionID, int32_t type, int32_t textId)
{
    std::optional<std::vector<TextFile::Token>> tokens;
    if (KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->TextProvider())
    {
        // The variant is drawn without moving the engine's sequence on: the
        // region update runs at every new game, and the seeded fights and
        // walks that follow it must not change with the rumours it tells.
        const RandomState saved = Random::State();
        tokens = KorvanmereCore::Instance()->TextProvider()->GetRandomTokens(textId, false);
        Random::SetState(saved);
    }
    if (!tokens)
    {
        // A rumour without words would only ever answer an error text.
        Log::Warning("Rumour mill: no text record " + std::to_string(textId) + " for a rumour of type " +
                     std::to_string(type));
        return;
    }
    RumorMillEntry entry;
    entry.rumorType = RumorType::CommonRumor;
    entry.listRumorVariants.push_back(std::move(*tokens));
    entry.faction1 = faction1;
    entry.faction2 = faction2;
    entry.regionID = regionID;
    entry.type = type;
    entry.flags = GetFlagsForNewRumor(type);
    entry.timeLimit = ClassicNow() + CommonRumorLifetime;
    entry.textID = textId;
    listRumorMill.push_back(std::move(entry));
}

void TalkManager::RefreshRumorMill()
{
    const uint64_t now = ClassicNow();
    // A limit equal to the present time still counts as valid: at time 500, a limit of 499 goes
    // and one of 500 stays.
    std::erase_if(listRumorMill, [now](const RumorMillEntry& e) { return e.timeLimit == 0 || e.timeLimit < now; });
}

void TalkManager::ImportClassicRumor(const RumorFile::KorvanmereRumor& rumor)
{
    // Either bit 1 or bit 4 is enough to reject a rumour, as is a non-zero NPCID. Flags 8 give 8 &
    // 5 = 0 and pass; flags 12 give 4 and are skipped. With bit 1 refused, no imported rumour
    // counts as a notice.
    if ((rumor.Flags & 5) != 0 || rumor.NPCID != 0)
        return;
    RumorMillEntry entry;
    entry.rumorType = RumorType::CommonRumor;
    std::optional<std::vector<TextFile::Token>> tokens =
        TextFile::ReadTokens(rumor.RumorText, 0, TextFile::Formatting::EndOfRecord);
    // A failed read still adds one empty variant, because ExpandCommonRumor takes the front
    // variant and needs the list to hold one.
    entry.listRumorVariants.push_back(tokens ? std::move(*tokens) : std::vector<TextFile::Token>{});
    entry.faction1 = rumor.Faction1;
    entry.faction2 = rumor.Faction2;
    entry.type = static_cast<int32_t>(rumor.Type);
    entry.regionID = rumor.RegionID;
    entry.flags = rumor.Flags;
    entry.timeLimit = rumor.TimeLimit;
    listRumorMill.push_back(std::move(entry));
}

bool TalkManager::FactionHidesRumor(int32_t factionId) const
{
    FactionFile::FactionData data;
    return FactionRecord(factionId, data) && (data.flags & 1) != 0;
}

// Returns pointers into listRumorMill, in list order. They hold only until that list is next
// changed, so use them at once and do not keep them.
std::vector<const RumorMillEntry*> TalkManager::GetValidRumors(bool readingSign)
{
    const int32_t region = CurrentRegion();
    std::vector<const RumorMillEntry*> valid;
    for (const RumorMillEntry& entry : listRumorMill)
    {
        if (readingSign && !IsBulletinText(entry.textID))
            continue;
        if (IsQuestEntry(entry))
        {
            if (!readingSign)
                valid.push_back(&entry);
            continue;
        }
        if (entry.regionID != -1 && entry.regionID != region)
            continue;
        const bool notice = (entry.flags & 1) != 0;
        if (readingSign != notice)
            continue;
        // A rumour about a secretive faction is mostly kept quiet.
        if (entry.faction1 != 0 && FactionHidesRumor(entry.faction1))
        {
            // The second faction is consulted only when the first is absent or not secretive, so
            // an entry faces at most one roll even if both factions are secretive.
            if (Dice100::SuccessRoll(75))
                continue;
        }
        else if (entry.faction2 != 0 && FactionHidesRumor(entry.faction2) && Dice100::SuccessRoll(75))
            continue;
        valid.push_back(&entry);
    }
    return valid;
}

// Picks one entry in a single pass, with a chance equal to its weight over the total. Each entry
// replaces the current choice with probability weight / newTotal. With weights 1, 5, 1 the totals
// run 1, 6, 7: the second takes over in 5 of 6 cases and the third in 1 of 7, which leaves final
// chances of 1/7, 5/7 and 1/7. This needs draw(n) to spread evenly over 0 to n - 1 and a quest
// weight of at least 1.
const RumorMillEntry* TalkManager::WeightedChoice(const std::vector<const RumorMillEntry*>& valid,
                                                  int32_t questRumorWeight,
                                                  const std::function<int32_t(int32_t)>& draw)
{
    if (valid.empty())
        return nullptr;
    const RumorMillEntry* chosen = valid.front();
    int32_t total = 0;
    for (const RumorMillEntry* entry : valid)
    {
        const int32_t weight = entry->questID != 0 ? questRumorWeight : 1;
        const int32_t newTotal = total + weight;
        if (draw(newTotal) >= total)
            chosen = entry;
        total = newTotal;
    }
    return chosen;
}

const RumorMillEntry* TalkManager::WeightedRandomRumor(const std::vector<const RumorMillEntry*>& valid)
{
    const int32_t weight = std::clamp(KorvanmereCore::Settings().QuestRumorWeight(), 1, 100);
    return WeightedChoice(valid, weight, [](int32_t n) { return Random::Range(0, n); });
}

std::vector<TextFile::Token> TalkManager::ExpandCommonRumor(const RumorMillEntry& entry)
{
    // Work on a copy: macros are expanded in place, and the stored entry must keep them for the
    // next telling. front() needs at least one variant, which both callers check first.
    std::vector<TextFile::Token> tokens = entry.listRumorVariants.front();
    FactionFile::FactionData data;
    int32_t region = CurrentRegion();
    // The entry's own region wins, then that of the first faction with a record, then the
    // second's; the player's region is the last resort.
    if (entry.regionID != -1)
        region = entry.regionID;
    else if (entry.faction1 != 0 && FactionRecord(entry.faction1, data))
        region = data.region;
    else if (entry.faction2 != 0 && FactionRecord(entry.faction2, data))
        region = data.region;
    MacroHelper::SetFactionIdsAndRegionID(entry.faction1, entry.faction2, region);
    MacroHelper::ExpandMacros(tokens, this);
    // The ids are state held by MacroHelper, so they go back to -1 to keep later expansions from
    // picking up this rumour's factions and region.
    MacroHelper::SetFactionIdsAndRegionID(-1, -1, -1);
    return tokens;
}

std::string TalkManager::GetNewsOrRumors()
{
    constexpr int32_t outOfNewsRecord = 1457;
    // Testing for missing npcData first keeps the later terms from reading through a null pointer.
    // A talk without that data has no answer limit.
    const bool hasNews = !npcData || npcData->numAnswersGivenTellMeAboutOrRumors < maxNumAnswersNpcGivesTellMeAboutOrRumors ||
                         npcData->isSpyMaster || NPCsKnowEverything();
    if (!hasNews)
        return ExpandRandomTextRecord(outOfNewsRecord);
    const std::vector<const RumorMillEntry*> valid = GetValidRumors(false);
    if (valid.empty())
        return ExpandRandomTextRecord(outOfNewsRecord);

    std::string news = InternalText("resolvingError");
    const RumorMillEntry* entry = WeightedRandomRumor(valid);
    if (entry && !entry->listRumorVariants.empty())
    {
        if (IsQuestEntry(*entry))
        {
            const auto count = static_cast<int32_t>(entry->listRumorVariants.size());
            std::vector<TextFile::Token> tokens = entry->listRumorVariants[Random::Range(0, count)];
            if (ITalkQuests* quests = TalkServices::QuestsOrNone())
                tokens = quests->ExpandQuestTokens(entry->questID, std::move(tokens));
            news = TokensToString(tokens, true);
        }
        else
            news = TokensToString(ExpandCommonRumor(*entry), false);
    }
    // The out-of-news replies return before this point, so they use up none of the NPC's answers.
    if (npcData)
        ++npcData->numAnswersGivenTellMeAboutOrRumors;
    return news;
}

std::optional<std::vector<TextFile::Token>> TalkManager::GetNewsOrRumorsForBulletinBoard()
{
    // Takes the first entry in list order, with no weighted draw, so an earlier notice goes before
    // a later one unless a secrecy roll hides it.
    for (const RumorMillEntry* entry : GetValidRumors(true))
    {
        if (entry->rumorType != RumorType::CommonRumor)
            continue;
        if (entry->listRumorVariants.empty())
            return std::nullopt;
        return ExpandCommonRumor(*entry);
    }
    return std::nullopt;
}

} // namespace km
