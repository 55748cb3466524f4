/*
 * Loads the classic save into the demo game and checks that guild rules and memberships are
 * reachable through the hooks used by dungeons, maps, saves, rules and social code. The
 * memberships live in one GuildManager, split into a normal and a vampire set, and both the hooks
 * and the direct calls work on that state. A test can therefore clear memberships through a hook,
 * join again through the manager and see the result in another hook. The last test turns to the
 * data and looks up the texts and rank titles the guilds need.
 */
#include "GameSceneFixture.h"

#include "core/game/StartServices.h"
#include "fixtures/LogCapture.h"
#include "maps/MapsServices.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "social/SocialServices.h"
#include "core/content/ITextProvider.h"
#include "social/guilds/GuildManager.h"
#include "text/TextManager.h"
#include "social/guilds/MagesGuild.h"
#include "core/content/KorvanmereCore.h"
#include "time/WorldTime.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using G = FactionFile::GuildGroups;

// The guilds in the demo game started from its classic save: Aldric holds
// the Mages Guild at rank 2 and, in the vampire set, the Fighters Guild at 1.
class GuildWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Chooses the save before StartGame, which acts on it. The result is returned for the caller
    // to assert, because gtest's ASSERT macros can be used just in functions that return void.
    bool StartClassic()
    {
        CommandLine::Current().startMethod = "classic:0";
        return StartGame(5);
    }
};

TEST_F(GuildWiringTest, TheGuildHooksAreTheGamesAndTheImportFillsBothSets)
{
    ASSERT_TRUE(StartClassic());
    // These are assertions, not expectations, because the lines below call several of the hooks;
    // an unset one has to end the test before it is called.
    ASSERT_TRUE(DungeonServices::IsGuildMember && DungeonServices::GuildAllowsHallAccess &&
                DungeonServices::CanAccessLibrary);
    ASSERT_TRUE(RulesServices::AvoidDeath && RulesServices::DeepBreath && RulesServices::ImportMembershipData &&
                RulesServices::ReducedRepairCost && RulesServices::ReducedIdentifyCost);
    ASSERT_TRUE(SaveServices::GetMembershipData && SaveServices::RestoreMembershipData &&
                StartServices::ClearGuildMemberships);
    ASSERT_TRUE(MapsServices::GuildFastTravel && MapsServices::FreeTavernRooms && MapsServices::FreeShipTravel);
    ASSERT_TRUE(SocialServices::ChooseOneItem) << "the smith's choice opens the game's inventory";

    // The flag picks the set: false reads the normal memberships, true the vampire ones. Each
    // result is a map from guild group number to membership data, and its size is asserted before
    // begin() is dereferenced.
    const auto normal = SaveServices::GetMembershipData(false);
    const auto undead = SaveServices::GetMembershipData(true);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal.count(static_cast<int32_t>(G::MagesGuild)), 1u);
    EXPECT_EQ(normal.begin()->second.rank, 2);
    ASSERT_EQ(undead.size(), 1u);
    EXPECT_EQ(undead.begin()->first, static_cast<int32_t>(G::FightersGuild));
    EXPECT_EQ(undead.begin()->second.rank, 1);

    // The hall's guild: a member who may read the library but not stay after hours.
    EXPECT_TRUE(DungeonServices::IsGuildMember(MagesGuild::FactionId));
    EXPECT_TRUE(DungeonServices::CanAccessLibrary(MagesGuild::FactionId));
    EXPECT_FALSE(DungeonServices::GuildAllowsHallAccess(MagesGuild::FactionId));
    // Aldric's one normal membership does not spill over to another faction id. On the next line
    // the travel hook hands 600 back unchanged, so his guild brings no reduction here.
    EXPECT_FALSE(DungeonServices::IsGuildMember(41));
    EXPECT_EQ(MapsServices::GuildFastTravel(600), 600);

    // A save and a restore keep both sets.
    SaveServices::RestoreMembershipData(normal, false);
    // Both sets are written before either is read back, so a restore that overwrote the other set
    // would show in the comparisons below.
    SaveServices::RestoreMembershipData(undead, true);
    EXPECT_EQ(SaveServices::GetMembershipData(false), normal);
    EXPECT_EQ(SaveServices::GetMembershipData(true), undead);

    // One call empties both sets. It comes last because the checks above need the imported
    // memberships.
    StartServices::ClearGuildMemberships();
    EXPECT_TRUE(SaveServices::GetMembershipData(false).empty());
    EXPECT_TRUE(SaveServices::GetMembershipData(true).empty());
}

// Aldric starts at rank 2 with reputation 35. Raising the guild's skills to 62 qualifies him for
// the next rank, and UpdateRank both performs the promotion and returns its message tokens or
// nothing.
TEST_F(GuildWiringTest, TheHallsGuildPromotesAldricOnceADay)
{
    ASSERT_TRUE(StartClassic());
    PlayerEntity& player = *PlayerEntity::Current();
    GuildManager::GuildPtr guild = GuildManager::Instance().GetGuild(MagesGuild::FactionId);
    ASSERT_TRUE(guild->IsMember());
    EXPECT_EQ(guild->GetReputation(player), 35);
    for (KMCareer::Skills skill : MagesGuild::guildSkills)
        player.Skills().SetPermanentSkillValue(skill, 62);
    EXPECT_TRUE(guild->UpdateRank(player).has_value());
    EXPECT_EQ(guild->Rank(), 3);
    // The promotion stamps the current day. No time passes before the second UpdateRank, which
    // therefore returns no value and leaves the rank at 3.
    EXPECT_EQ(guild->GetGuildData().lastRankChange, Guild::Today());
    EXPECT_FALSE(guild->UpdateRank(player).has_value());
    EXPECT_TRUE(guild->CanAccessService(GuildServices::BuyMagicItems));
    EXPECT_EQ(guild->GetAffiliation(), "The Mages Guild");
    // Rank 3 maps to message 5231 and rank 2, in the next test, to 5230. Both ids lie in the range
    // 5225 to 5249 that the last test looks up in the demo's texts.
    EXPECT_EQ(MagesGuild::GetPromotionMsgId(3), 5231);

    // The character sheet lists the membership with rank 3's title and the reputation.
    const std::vector<TextFile::Token> tokens =
        KorvanmereCharacterSheetWindow::AffiliationTokens(GuildManager::Instance().GetMemberships(), player);
    // Tokens without text are skipped, so the comparison covers the visible words and their order.
    // The Fighters Guild is absent because it belongs to the vampire set, which GetMemberships
    // does not list for Aldric.
    std::vector<std::string> texts;
    for (const TextFile::Token& token : tokens)
        if (!token.text.empty())
            texts.push_back(token.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Affiliation", "Rank", "The Mages Guild", "Adept (35)"}));
}

TEST_F(GuildWiringTest, ANewMageJoinsTheHallsGuildAndRisesTwoRanksAfterTwentyEightDays)
{
    ASSERT_TRUE(StartClassic());
    PlayerEntity& player = *PlayerEntity::Current();
    StartServices::ClearGuildMemberships();
    // The imported skills are wiped first, so that eligibility and rank rest on the two values set
    // below and not on what the save brought along. Count marks the end of the enum and is not a
    // skill itself.
    for (int32_t skill = 0; skill < static_cast<int32_t>(KMCareer::Skills::Count); ++skill)
        player.Skills().SetPermanentSkillValue(skill, 0);
    player.Skills().SetPermanentSkillValue(KMCareer::Skills::Destruction, 40);
    player.Skills().SetPermanentSkillValue(KMCareer::Skills::Alteration, 10);

    GuildManager& manager = GuildManager::Instance();
    // JoinGuild supplies the guild object on which eligibility is asked; AddMembership then
    // records it, and the dungeon hook answers true from there on.
    GuildManager::GuildPtr guild = manager.JoinGuild(G::MagesGuild);
    ASSERT_TRUE(guild->IsEligibleToJoin(player));
    manager.AddMembership(G::MagesGuild, guild);
    EXPECT_EQ(guild->Rank(), 0);
    EXPECT_TRUE(DungeonServices::IsGuildMember(MagesGuild::FactionId));

    // Reputation 25 and the skills are already enough for a higher rank, but on the day of joining
    // UpdateRank still refuses. What changes the answer below is the passing of time alone.
    player.FactionData().SetReputation(MagesGuild::FactionId, 25);
    EXPECT_FALSE(guild->UpdateRank(player).has_value());
    // RaiseTime takes seconds: 28 * 24 * 3600 = 2419200, which a float holds exactly. A single
    // UpdateRank then lifts the rank from 0 straight to 2, without stopping at 1.
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(28.0f * 24.0f * 3600.0f);
    EXPECT_TRUE(guild->UpdateRank(player).has_value());
    EXPECT_EQ(guild->Rank(), 2);
    EXPECT_EQ(MagesGuild::GetPromotionMsgId(2), 5230);
}

// Every guild message the game can show stands in the demo's TEXT.RSC, and
// every text key the guilds ask for in the game's own strings.
TEST_F(GuildWiringTest, TheDemoHoldsEveryGuildTextTheGameAsksFor)
{
    ASSERT_TRUE(StartClassic());
    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    ASSERT_NE(provider, nullptr);
    // Both ends of a pair are included, so {19, 19} is one record and {460, 463} is four; together
    // the pairs cover 107 ids. A guild message with a new id needs its range added here.
    const std::pair<int32_t, int32_t> ranges[] = {{19, 19},     {460, 463},   {550, 551},   {605, 612},
                                                  {666, 668},   {679, 686},   {705, 717},   {740, 752},
                                                  {4055, 4062}, {5225, 5249}, {5287, 5293}, {6600, 6614}};
    // EXPECT lets the loop go on after a missing record, so one run names each absent id.
    for (const auto& [first, last] : ranges)
        for (int32_t id = first; id <= last; ++id)
            EXPECT_TRUE(provider->GetRSCTokens(id).has_value()) << id;
    // The temple's name is the first token of its record.
    EXPECT_EQ(provider->GetRSCTokens(4057)->front().text, "Temple of Reza");

    // Ranks count from 0, so ten titles are enough for ranks 0 to 9. The list is asserted before
    // its size is read.
    TextManager* text = TextManager::Instance();
    for (const char* list : {"magesRanks", "fightersRanks", "templeRanks", "knightlyOrderRanks", "thievesRanks",
                             "silentBrotherhoodRanks"})
    {
        const TextManager::TextList titles = text->GetLocalizedTextList(list, TextCollections::Internal, false);
        ASSERT_TRUE(titles) << list;
        EXPECT_EQ(titles->size(), 10u) << list;
    }
    for (const char* key : {"Dudud", "Rozurodu", "Reza", "Vararud", "Vivorozu", "Varuvuz", "Zazedazi", "Rizizero",
                            "vararudDesc", "dududDesc", "varuvuzDesc", "vivorozuDesc", "rizizeroDesc", "rezaDesc",
                            "stendarDesc", "zenDesc", "unknown-guild", "nonMember", "darkSister", "sister",
                            "matriarch", "knightSister", "avoidDeath", "readMapTG", "readMapDB",
                            "serviceReceiveHouseAlready", "affiliation", "rank", "affiliationFormatString"})
    {
        std::string value;
        EXPECT_TRUE(text->TryGetLocalizedText(TextCollections::Internal, key, value)) << key;
    }
    // The loop has shown that this text exists; here its content matters too, since without %map
    // there would be no placeholder to fill in.
    std::string note;
    ASSERT_TRUE(text->TryGetLocalizedText(TextCollections::Internal, "readMapTG", note));
    EXPECT_NE(note.find("%map"), std::string::npos);
}

} // namespace
} // namespace km
