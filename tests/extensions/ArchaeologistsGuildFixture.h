/*
 * Builds a player for the guild tests and puts recorders in place of the functions that would open
 * boxes, ask questions or write to the HUD. The constructor loads the faction table, resets the
 * extension's statics and installs the recorders last, so the reset cannot undo them. A test then
 * calls the guild and reads the recorded rows, or runs a stored answer itself. The recorders
 * capture the fixture, so they may not be called once it is gone.
 */
#pragma once

#include "social/GuildFixture.h"

#include "extensions/ExtensionsRegistration.h"
#include "fixtures/LogCapture.h"
#include "extensions/archaeologists/ArchaeologistsGuild.h"
#include "extensions/archaeologists/ArchaeologistsMod.h"
#include "extensions/archaeologists/ArchaeologistsUI.h"
#include "extensions/archaeologists/LocatorItem.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemCollection.h"

#include <functional>
#include <string>
#include <vector>

namespace km::fixtures {

// A player with the archaeologists' faction (1000), the Mages Guild (40)
// and Zazedazi (33) in its table; the boxes and questions the guild would
// show are kept (`shown`, `asked`, `records`, `hud`).
class ArchaeologistsGuildFixture : public GuildFixture
{
protected:
    // One yes/no prompt. The callback is stored and not run: a test says yes by calling `onYes`
    // and says no by leaving it alone.
    struct Question
    {
        std::vector<std::string> rows;
        bool noDefault = false;
        std::function<void()> onYes;
    };

    ArchaeologistsGuildFixture()
    {
        FactionFile::FactionDictionary factions;
        factions[40] = Faction(40, 2, static_cast<int32_t>(G::MagesGuild), "The Mages Guild");
        factions[1000] = Faction(1000, 2, static_cast<int32_t>(G::GGroup0), "The Archaeologists Guild");
        factions[33] = Faction(33, 1, static_cast<int32_t>(G::None), "Zazedazi");
        // The table is moved into the player, so every faction must be in it before this call.
        player->FactionData().SetFactionDict(std::move(factions));
        ExtensionsRegistration::ResetStatics();
        ArchaeologistsUI::ShowRows = [this](const std::vector<std::string>& rows) { shown.push_back(rows); };
        ArchaeologistsUI::ShowTextRecord = [this](int32_t id) { records.push_back(id); };
        ArchaeologistsUI::HudText = [this](const std::string& text) { hud.push_back(text); };
        // The parent window is ignored, which lets the tests pass nullptr to the services.
        ArchaeologistsUI::AskYesNo = [this](IUserInterfaceWindow*, const std::vector<std::string>& rows,
                                            bool noDefault, std::function<void()> onYes) {
            asked.push_back({rows, noDefault, std::move(onYes)});
        };
        // Reads the member anew on each call, so a test can change `submerged` between two
        // attempts.
        ArchaeologistsGuild::PlayerSubmerged = [this] { return submerged; };
    }
    ~ArchaeologistsGuildFixture() override
    {
        // This hook is static and holds a pointer to the fixture, so it is emptied before the
        // fixture is destroyed.
        ArchaeologistsGuild::PlayerSubmerged = nullptr;
        GuildManager::Instance().ClearMembershipData();
        ExtensionsRegistration::ResetStatics();
    }

    // Skills that reach rank 9 with reputation 95, and an intellect.
    void Scholar(int32_t intelligence, int32_t reputation = 95)
    {
        SetSkills({{S::Climbing, 90}, {S::Stealth, 90}});
        SetReputation(1000, reputation);
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Intelligence, intelligence);
    }
    static ItemPtr Religious(int32_t templateIndex, bool enchanted = false)
    {
        ItemPtr item = ItemBuilder::CreateItem(ItemGroups::ReligiousItems, templateIndex);
        if (enchanted)
            item->SetLegacyEnchantments(
                std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenUsed, 1}});
        return item;
    }
    // The member of the player's guild group GGroup0 at a rank.
    std::shared_ptr<ArchaeologistsGuild> Member(int32_t rank)
    {
        // The group is tied to faction 1000 before the membership is added. The manager and the
        // test share one guild object, so what the static services do to the member can be read
        // through the returned pointer. The rank is set last, because joining sets it to 0.
        GuildManager::RegisterCustomGuild(
            G::GGroup0, [](int32_t) { return std::make_shared<ArchaeologistsGuild>(); }, 1000);
        auto guild = std::make_shared<ArchaeologistsGuild>();
        GuildManager::Instance().AddMembership(G::GGroup0, guild); // joins: rank 0
        guild->SetRank(rank);
        return guild;
    }
    int32_t CountOf(const ItemCollection& items, ItemGroups group, int32_t templateIndex) const
    {
        // Counts the entries found, not the units inside a stack.
        return static_cast<int32_t>(items.SearchItems(group, templateIndex).size());
    }

    std::vector<std::vector<std::string>> shown;
    std::vector<Question> asked;
    std::vector<int32_t> records;
    std::vector<std::string> hud;
    bool submerged = false;
    LogCapture log;
};

} // namespace km::fixtures
