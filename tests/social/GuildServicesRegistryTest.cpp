/*
 * Checks the static registry that turns an NPC's faction id into a guild service, and lets mods
 * add services with a handler, label and shortcut button. A lookup starts from the id, gives a
 * service value, and that value leads to the label, button or custom handler. Registrations share
 * one rule, that the first one for a key wins and later ones return false. The registry outlives a
 * single test, so the fixture resets it on both sides.
 */
#include "fixtures/LogCapture.h"
#include "rules/player/PlayerFixture.h"
#include "social/guilds/Services.h"

#include <gtest/gtest.h>

#include <functional>

namespace km {
namespace {

using S = GuildServices;
using Buttons = KorvanmereShortcut::Buttons;

class GuildServicesRegistryTest : public fixtures::PlayerFixture
{
protected:
    // Resetting on entry drops what earlier code registered, and resetting on exit keeps these
    // handlers away from later tests. Without it a repeated id such as 1001 would already be taken
    // and its registration refused.
    GuildServicesRegistryTest() { Services::Reset(); }
    ~GuildServicesRegistryTest() override { Services::Reset(); }
};

TEST_F(GuildServicesRegistryTest, NpcFactionIdsMapToTheirStandardServices)
{
    // Several ids may lead to one service: 61, 243 and 254 all give Training, and 455 and 843 both
    // give BuySoulgems.
    const std::pair<int32_t, S> cases[] = {
        {61, S::Training},    {496, S::BuySpells},     {60, S::BuySpellsMages}, {240, S::Quests},
        {243, S::Training},   {254, S::Training},      {455, S::BuySoulgems},   {481, S::MakeMagicItems},
        {845, S::ReceiveArmor}, {848, S::ReceiveHouse}, {850, S::Repair},        {813, S::CureDisease},
        {806, S::Spymaster},  {843, S::BuySoulgems},   {802, S::MakeMagicItems}, {488, S::VoraiSummoning}};
    for (const auto& [id, service] : cases)
    {
        EXPECT_EQ(Services::GetService(id), service) << "npc " << id;
        EXPECT_TRUE(Services::HasGuildService(id)) << "npc " << id;
    }
}

TEST_F(GuildServicesRegistryTest, ModsMapNewIdsOnceAndOwnServicesCarryTheirLabelAndButton)
{
    EXPECT_FALSE(Services::HasGuildService(1001));
    // An unmapped id comes back as a service with the same number, so callers need HasGuildService
    // to tell whether the id is known.
    EXPECT_EQ(static_cast<int32_t>(Services::GetService(1001)), 1001);
    EXPECT_TRUE(Services::RegisterGuildService(1001, S::Quests));
    EXPECT_FALSE(Services::RegisterGuildService(1001, S::Training));
    EXPECT_EQ(Services::GetService(1001), S::Quests);

    // The handler holds a reference to this local, so it may be run only while the test body is
    // active.
    int32_t called = 0;
    EXPECT_TRUE(Services::RegisterGuildService(1200, [&](IUserInterfaceWindow*) { ++called; }, "Dig", Buttons::Yes));
    EXPECT_FALSE(Services::RegisterGuildService(1200, [](IUserInterfaceWindow*) {}, "Other", Buttons::No));
    EXPECT_TRUE(Services::HasGuildService(1200));
    // A service with its own handler keeps its id as its service value, which is why the casts of
    // 1200 below find its label and button.
    EXPECT_EQ(static_cast<int32_t>(Services::GetService(1200)), 1200);
    EXPECT_EQ(Services::GetServiceLabelText(static_cast<S>(1200)), "Dig");
    EXPECT_EQ(Services::GetServiceShortcutButton(static_cast<S>(1200)), Buttons::Yes);
    Services::CustomGuildService handler;
    // The handler is handed back through the second argument. ASSERT ends the test here if none
    // was found, before the call that would run an unset handler.
    ASSERT_TRUE(Services::GetCustomGuildService(1200, handler));
    handler(nullptr);
    EXPECT_EQ(called, 1);

    // A standard service can be given a custom handler too, again just once.
    EXPECT_TRUE(Services::RegisterGuildService(S::Repair, [](IUserInterfaceWindow*) {}));
    EXPECT_FALSE(Services::RegisterGuildService(S::Repair, [](IUserInterfaceWindow*) {}));

    // Merchant services are asked for through functions of their own, and a missing label reads
    // "?" instead of failing.
    EXPECT_EQ(Services::GetCustomMerchantServiceLabel(500), "?");
    EXPECT_TRUE(Services::RegisterMerchantService(500, [](IUserInterfaceWindow*) {}, "Appraise"));
    EXPECT_FALSE(Services::RegisterMerchantService(500, [](IUserInterfaceWindow*) {}, "Again"));
    EXPECT_TRUE(Services::HasCustomMerchantService(500));
    EXPECT_EQ(Services::GetCustomMerchantServiceLabel(500), "Appraise");
}

TEST_F(GuildServicesRegistryTest, EachRegistrationIsLoggedByIdOrByTheServicesName)
{
    const struct
    {
        // Wrapped in a function so that the registration runs inside the loop, while the log is
        // being captured.
        std::function<bool()> registration;
        const char* line;
    } cases[] = {
        {[] { return Services::RegisterGuildService(1001, S::Quests); }, "RegisterGuildService: 1001"},
        {[] { return Services::RegisterGuildService(S::Training, [](IUserInterfaceWindow*) {}); },
         "RegisterGuildService: Training"},
        {[] { return Services::RegisterGuildService(S::ReceiveHouse, [](IUserInterfaceWindow*) {}); },
         "RegisterGuildService: ReceiveHouse"},
        {[] { return Services::RegisterGuildService(static_cast<S>(1300), [](IUserInterfaceWindow*) {}); },
         "RegisterGuildService: 1300"},
        {[] { return Services::RegisterGuildService(1200, [](IUserInterfaceWindow*) {}, "Dig", Buttons::Yes); },
         "RegisterGuildService: 1200 with service: Dig"},
    };
    for (const auto& c : cases)
    {
        // A new capture for each row lets the test demand exactly one entry. The keys differ
        // between rows because a repeated one would be refused. Standard services are logged by
        // name, while 1300 has none and is logged as a number.
        fixtures::LogCapture log;
        EXPECT_TRUE(c.registration()) << c.line;
        ASSERT_EQ(log.Entries().size(), 1u) << c.line;
        EXPECT_EQ(log.Entries()[0].message, c.line);
    }
}

TEST_F(GuildServicesRegistryTest, LabelsAndButtonsOfStandardAndUnknownServices)
{
    // Both spell services share a label. A value that matches no known service gets "?" as its
    // label and None as its button.
    EXPECT_EQ(Services::GetServiceLabelText(S::BuySpells), "Buy spells");
    EXPECT_EQ(Services::GetServiceLabelText(S::BuySpellsMages), "Buy spells");
    EXPECT_EQ(Services::GetServiceLabelText(static_cast<S>(25)), "?");
    EXPECT_EQ(Services::GetServiceShortcutButton(S::BuySpellsMages), Buttons::GuildsBuySpells);
    EXPECT_EQ(static_cast<int32_t>(Services::GetServiceShortcutButton(S::BuySpells)), 143);
    EXPECT_EQ(static_cast<int32_t>(Services::GetServiceShortcutButton(S::Training)), 135);
    EXPECT_EQ(static_cast<int32_t>(Services::GetServiceShortcutButton(S::ReceiveHouse)), 153);
    EXPECT_EQ(Services::GetServiceShortcutButton(static_cast<S>(20)), Buttons::None);
}

} // namespace
} // namespace km
