/*
 * Works out rank, title, prices and messages for a guild from the player's faction reputation and
 * skills. Join sets rank 0 and the day, and UpdateRank later compares the stored rank with the one
 * the player now deserves. Rank -1 means not a member, and titles, services and training prices
 * depend on that. Concrete guilds supply the skill lists, titles and faction id through virtual
 * methods. Days are plain day numbers, so waiting times are simple subtractions.
 */
#include "social/guilds/Guild.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <algorithm>
#include <fmt/format.h>

namespace km {

std::optional<std::string> Guild::GuildMacroDataSource::Amount()
{
    return std::to_string(parent.GetTrainingPrice());
}

std::optional<std::string> Guild::GuildMacroDataSource::GuildTitle()
{
    return parent.GetTitle();
}

int32_t Guild::CalculateDaySinceZero(const KorvanmereDateTime& date)
{
    // Year 405, month 2, day 3 gives 145800 + 60 + 3 + 1 = 145864.
    return date.Year * KorvanmereDateTime::DaysPerYear + date.Month * KorvanmereDateTime::DaysPerMonth + date.Day + 1;
}

int32_t Guild::Today()
{
    if (!KorvanmereCore::HasInstance())
        return 0;
    return CalculateDaySinceZero(KorvanmereCore::Instance()->WorldTime().Now());
}

PlayerEntity* Guild::Player()
{
    return PlayerEntity::Current();
}

IGuild::Tokens Guild::RSC(int32_t id)
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->TextProvider())
        return {};
    return KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(id).value_or(Tokens{});
}

IGuild::Tokens Guild::Random(int32_t id)
{
    if (!KorvanmereCore::HasInstance() || !KorvanmereCore::Instance()->TextProvider())
        return {};
    return KorvanmereCore::Instance()->TextProvider()->GetRandomTokens(id, false).value_or(Tokens{});
}

std::vector<std::string> Guild::TitleList(const std::string& key)
{
    TextManager* text = TextManager::Instance();
    TextManager::TextList list = text ? text->GetLocalizedTextList(key, TextCollections::Internal, false) : nullptr;
    std::vector<std::string> titles = list ? *list : std::vector<std::string>{};
    // Pads a short or absent list with the key and cuts a long one, so that GetTitle can index
    // ranks 0 to 9 without a check.
    titles.resize(10, key);
    return titles;
}

void Guild::ImportLastRankChange(uint32_t timeOfLastRankChange)
{
    KorvanmereDateTime date;
    date.FromClassicKorvanmereTime(timeOfLastRankChange);
    lastRankChange = CalculateDaySinceZero(date);
}

// A skill counts as high or low, not both, so high + low is the number of distinct skills that
// qualify. At rank 0, skills of 30, 10 and 3 give one high and one low. forRank indexes the tables
// unchecked and must be 0 to 9.
void Guild::CalculateNumHighLowSkills(PlayerEntity& player, int32_t forRank, int32_t& high, int32_t& low)
{
    high = 0;
    low = 0;
    for (KMCareer::Skills skill : GuildSkills())
    {
        const int32_t value = player.Skills().GetPermanentSkillValue(skill);
        if (value >= rankReqSkillHigh[static_cast<size_t>(forRank)])
            ++high;
        else if (value >= rankReqSkillLow[static_cast<size_t>(forRank)])
            ++low;
    }
}

// Climbs from rank 0 and ignores the current rank, so the result may lie several ranks up or down.
// Requirements rise with each rank, which is why the first failure ends the search. Reputation 25
// with skills 40 and 10 passes ranks 0 to 2 and stops at 3, which needs 30. Missing even rank 0
// yields -1, which UpdateRank treats as expulsion.
int32_t Guild::CalculateNewRank(PlayerEntity& player)
{
    const int32_t reputation = GetReputation(player);
    if (reputation < 0)
        return -1;
    int32_t newRank = -1;
    int32_t high = 0;
    int32_t low = 0;
    for (int32_t tryRank = 0; tryRank <= 9; ++tryRank)
    {
        CalculateNumHighLowSkills(player, tryRank, high, low);
        if (reputation < rankReqReputation[static_cast<size_t>(tryRank)] || high < 1 || high + low < 2)
            break;
        newRank = tryRank;
    }
    // The counts logged belong to the last rank tried, which may be the one that failed.
    Log::Message(fmt::format("rep: {0} high#: {1} low#: {2} new rank: {3}", reputation, high, low, newRank));
    return newRank;
}

std::optional<IGuild::Tokens> Guild::UpdateRank(PlayerEntity& player)
{
    const int32_t today = Today();
    // A change on day 100 blocks the next one until day 128.
    if (today < lastRankChange + DaysBetweenRankChanges)
        return std::nullopt;
    const int32_t newRank = CalculateNewRank(player);
    // Returning here leaves lastRankChange alone, so an update without a change does not restart
    // the wait.
    if (newRank == rank)
        return std::nullopt;

    // The message is picked while rank still holds the old value, so an override that reads it
    // sees the rank before the change.
    Tokens message;
    if (newRank > rank)
        message = TokensPromotion(newRank);
    else if (newRank < 0)
        message = TokensExpulsion();
    else
        message = TokensDemotion();
    rank = newRank;
    lastRankChange = today;
    // Runs last, so the handler sees a guild already at -1. Only the local message is used
    // afterwards, not the guild's own fields.
    if (newRank < 0 && OnExpelled)
        OnExpelled(*this);
    return message;
}

IGuild::Tokens Guild::TokensDemotion()
{
    return Random(DemotionId);
}

IGuild::Tokens Guild::TokensExpulsion()
{
    return Random(ExpulsionId);
}

int32_t Guild::GetReputation(PlayerEntity& player)
{
    return player.FactionData().GetReputation(GetFactionId());
}

std::string Guild::GetAffiliation()
{
    PlayerEntity* player = Player();
    FactionFile::FactionData faction;
    if (!player || !player->FactionData().GetFactionData(GetFactionId(), faction))
        return TextManager::Instance() ? TextManager::Instance()->GetLocalizedText("unknown-guild",
                                                                                   TextCollections::Internal, false)
                                       : "unknown-guild";
    return faction.name;
}

std::string Guild::GetTitle()
{
    if (!IsMember())
    {
        PlayerEntity* player = Player();
        return player ? player->Name() : std::string{};
    }
    const int32_t index = std::clamp(rank, 0, 9);
    // SetRank and RestoreGuildData store any number, so a rank of 12 shows the title of rank 9 and
    // logs a warning.
    if (index != rank)
        Log::Warning(fmt::format("Guild rank {0} is outside 0 to 9; the title of rank {1} is shown", rank, index));
    return RankTitles()[static_cast<size_t>(index)];
}

bool Guild::CanAccessService(GuildServices service)
{
    switch (service)
    {
    case GuildServices::Quests:
    case GuildServices::Identify:
    case GuildServices::Donate:
    case GuildServices::CureDisease:
    case GuildServices::BuySpellsMages:
        return true;
    case GuildServices::Training:
    case GuildServices::Repair:
        return IsMember();
    // A guild that offers any other service has to override this method.
    default:
        return false;
    }
}

int32_t Guild::GetTrainingPrice()
{
    PlayerEntity* player = Player();
    const int32_t level = player ? player->Level() : 1;
    // At level 5 a member pays 500 and an outsider 2000.
    return level * (IsMember() ? memberTrainingCost : nonMemberTrainingCost);
}

void Guild::Join()
{
    rank = 0;
    // Joining starts the 28 day wait too, so the first promotion cannot come sooner.
    lastRankChange = Today();
}

bool Guild::IsEligibleToJoin(PlayerEntity& player)
{
    if (GetReputation(player) < rankReqReputation[0])
        return false;
    int32_t high = 0;
    int32_t low = 0;
    CalculateNumHighLowSkills(player, 0, high, low);
    // The same test CalculateNewRank makes for rank 0, so a player who may join would not be
    // expelled under unchanged values.
    return high >= 1 && high + low >= 2;
}

GuildMembership_v1 Guild::GetGuildData()
{
    GuildMembership_v1 data;
    data.rank = rank;
    data.lastRankChange = lastRankChange;
    return data;
}

void Guild::RestoreGuildData(const GuildMembership_v1& data)
{
    rank = data.rank;
    lastRankChange = data.lastRankChange;
}

std::unique_ptr<MacroDataSource> Guild::MakeMacroDataSource()
{
    return std::make_unique<GuildMacroDataSource>(*this);
}

MacroDataSource* Guild::GetMacroDataSource()
{
    // Built on first request and owned by the guild. The source refers back to the guild, so
    // callers must not keep the pointer beyond the guild's life.
    if (!macroDataSource)
        macroDataSource = MakeMacroDataSource();
    return macroDataSource.get();
}

} // namespace km
