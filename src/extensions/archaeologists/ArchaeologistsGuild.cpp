/*
 * Decides who may join the archaeologists, how far they rise and what each rank brings, by
 * narrowing the results of the base Guild class. The thresholds in intReqs serve both joining and
 * promotion, and the member's rank then drives access to services and the chance to escape death.
 * Joining also hands out the guild's starting items.
 */
#include "extensions/archaeologists/ArchaeologistsGuild.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "extensions/archaeologists/ArchaeologistsMod.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"
#include "text/TextManager.h"

#include <fmt/format.h>

namespace km {

using S = KMCareer::Skills;

const IGuild::SkillList ArchaeologistsGuild::guildSkills{
    S::Centaurian, S::Climbing, S::Voraic, S::Dodging, S::Dragonish, S::Giantish, S::Harpy,
    S::Impish,     S::Lockpicking, S::Nymph, S::Orcish, S::Spriggan, S::Stealth};

// The guild skills plus HandToHand, Running and Swimming, which can be trained here but don't
// count towards rank.
const IGuild::SkillList ArchaeologistsGuild::trainingSkills{
    S::Centaurian, S::Climbing, S::Dodging, S::Voraic, S::Dragonish, S::Giantish, S::HandToHand, S::Harpy,
    S::Impish,     S::Lockpicking, S::Nymph, S::Orcish, S::Running, S::Spriggan, S::Stealth, S::Swimming};

std::vector<std::string> ArchaeologistsGuild::RankTitles()
{
    return {rankTitles.begin(), rankTitles.end()};
}

IGuild::Tokens ArchaeologistsGuild::TokensPromotion(int32_t)
{
    return promotionTokens;
}

int32_t ArchaeologistsGuild::CalculateNewRank(PlayerEntity& player)
{
    int32_t newRank = Guild::CalculateNewRank(player);
    // A negative result is passed on untouched; it must not reach the intReqs lookup below as an
    // index.
    if (newRank < 0)
        return newRank;
    // Someone outside the Mages Guild counts as rank -1 and is not capped. The cap comes before
    // the intelligence check, which may lower the rank further.
    if (ArchaeologistsMod::RestrictGuildRankMagesGuild() && newRank >= 5)
    {
        GuildManager::GuildPtr mages;
        const int32_t magesRank =
            GuildManager::Instance().GetJoinedGuildOfGuildGroup(GuildManager::GuildGroups::MagesGuild, mages) && mages
                ? mages->Rank()
                : -1;
        if (magesRank >= 6)
            newRank = 5;
    }
    // Intellect limits the rank; rank 0 stays even below its requirement
    // (the guild does not expel a member for a fall in intelligence).
    const int32_t intelligence = player.Stats().PermanentIntelligence();
    // Steps down until the requirement is met: rank 7 by skills with intelligence 62 fails 70, 65
    // and 65, then settles at rank 4, which asks for 60.
    while (newRank > 0 && intelligence < intReqs[static_cast<size_t>(newRank)])
        --newRank;
    return newRank;
}

bool ArchaeologistsGuild::IsEligibleToJoin(PlayerEntity& player)
{
    if (GetReputation(player) < rankReqReputation[0])
        return false;
    int32_t high = 0;
    int32_t low = 0;
    CalculateNumHighLowSkills(player, 0, high, low);
    // One high skill is required, plus a second that is at least low: one high and one low pass,
    // while a lone high skill or two low ones do not.
    return high > 0 && high + low > 1 && player.Stats().PermanentIntelligence() >= intReqs[0];
}

// The first matching reason wins, so a player short of both intelligence and reputation hears only
// about intelligence.
IGuild::Tokens ArchaeologistsGuild::TokensIneligible(PlayerEntity& player)
{
    if (player.Stats().PermanentIntelligence() < intReqs[0])
        return ineligibleLowIntTokens;
    if (GetReputation(player) < 0)
        return ineligibleBadRepTokens;
    return ineligibleLowSkillTokens;
}

IGuild::Tokens ArchaeologistsGuild::TokensEligible(PlayerEntity&)
{
    return eligibleTokens;
}

IGuild::Tokens ArchaeologistsGuild::TokensWelcome()
{
    return welcomeTokens;
}

bool ArchaeologistsGuild::CanAccessService(GuildServices service)
{
    // The switch runs on plain integers because the guild's own two services are identified by NPC
    // faction numbers. Quests, identifying and the locator shop are open to non-members too.
    switch (static_cast<int32_t>(service))
    {
    case static_cast<int32_t>(GuildServices::Training): return IsMember();
    case static_cast<int32_t>(GuildServices::Quests):
    case static_cast<int32_t>(GuildServices::Identify):
    case LocatorServiceId: return true;
    case static_cast<int32_t>(GuildServices::BuyPotions): return rank >= 1;
    case RepairServiceId: return rank >= 2;
    case static_cast<int32_t>(GuildServices::MakePotions): return rank >= 3;
    case static_cast<int32_t>(GuildServices::MakeMagicItems): return rank >= 6;
    case static_cast<int32_t>(GuildServices::VoraiSummoning): return rank >= 7;
    default: return false;
    }
}

int32_t ArchaeologistsGuild::GetTrainingMax(KMCareer::Skills skill)
{
    PlayerEntity* player = Player();
    if (KorvanmereSkills::IsLanguageSkill(skill) && player)
        return player->Stats().PermanentIntelligence();
    return defaultTrainingMax;
}

bool ArchaeologistsGuild::AvoidDeath()
{
    if (rank < 4)
        return false;
    // The chance grows with rank: at rank 4 the draws 0 to 3 out of 50 succeed, about 8 percent,
    // and at rank 9 about 18 percent.
    if (Random::Range(0, 50) >= rank)
        return false;
    PlayerEntity* player = Player();
    if (player && player->FactionData().GetReputation(zazedaziFactionId) < 0)
        return false;
    // The hook, when set, replaces the real lookup entirely; with neither available the player
    // counts as being on dry land.
    const bool submerged = PlayerSubmerged ? PlayerSubmerged() : [] {
        const PlayerEnterExit* enterExit = PlayerEnterExit::Current();
        return enterExit && enterExit->IsPlayerSubmerged();
    }();
    if (submerged)
        return false;
    // The message is optional and does not affect the outcome. Without a text manager the bare key
    // is shown.
    if (ArchaeologistsUI::HudText)
    {
        TextManager* text = TextManager::Instance();
        ArchaeologistsUI::HudText(text ? text->GetLocalizedText("avoidDeath", TextCollections::Internal, false)
                                       : std::string("avoidDeath"));
    }
    return true;
}

// Each call adds a new locator, with no check for one already carried.
void ArchaeologistsGuild::Join()
{
    Guild::Join();
    GivePlayerMarkOfRecall();
    GivePlayerLocationsBook();
    if (PlayerEntity* player = Player())
        player->Items().AddItem(std::make_shared<LocatorItem>(), ItemCollection::AddPosition::DontCare, true);
}

} // namespace km
