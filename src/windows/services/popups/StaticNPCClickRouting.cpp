/*
 * Routes a click on a placed person to the popup for the service that person offers.
 * ClickStaticNPC looks up the person's faction and that of the building around the player, then
 * tests guild service, merchant and witches' coven in that order, so the first match decides. Push
 * opens the chosen window, and its result becomes the answer to the caller.
 */
#include "windows/services/popups/StaticNPCClickRouting.h"

#include "classic_data/world/FactionFile.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/player/PlayerEntity.h"
#include "scene/towns/RMBLayout.h"
#include "social/guilds/Services.h"
#include "social/guilds/Temple.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/services/popups/KorvanmereMerchantServicePopupWindow.h"

#include <fmt/format.h>

namespace km {

namespace {

using Groups = FactionFile::GuildGroups;
using Buildings = KMLocation::BuildingTypes;
using MerchantServices = KorvanmereMerchantServicePopupWindow::Services;

constexpr int32_t spymasterFactionId = 806;

// Leaves the window stack untouched and returns false when there is no UI root or the factory
// gives no window.
bool Push(UIWindowType type, UIWindowArgs args)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return false;
    std::shared_ptr<IUserInterfaceWindow> window = UIWindowFactory::GetInstanceWithArgs(type, args);
    if (!window)
        return false;
    root->UserInterfaceManager().PushWindow(window);
    return true;
}

} // namespace

bool StaticNPCClickRouting::ClickStaticNPC(IActivatedPerson& person)
{
    auto* npc = dynamic_cast<StaticNPC*>(&person);
    PlayerEntity* player = PlayerEntity::Current();
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!npc || !player || !root)
        return false;
    const StaticNPC::NPCData data = npc->Data();
    FactionFile::FactionData faction;
    if (!player->FactionData().GetFactionData(data.factionID, faction))
        return false;

    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
    // Outside a building this is a default record, so the tests below run on its default faction
    // and type.
    const DiscoveredBuilding building =
        enterExit && enterExit->IsPlayerInsideBuilding() ? enterExit->BuildingDiscoveryData() : DiscoveredBuilding{};
    FactionFile::FactionData buildingFaction;
    // A ggroup of -1 marks the absence of a building guild, whether the player is outdoors or the
    // building's faction is unknown.
    if (!(enterExit && enterExit->IsPlayerInsideBuilding() &&
          player->FactionData().GetFactionData(building.factionID, buildingFaction)))
        buildingFaction.ggroup = -1;
    Log::Message(fmt::format("faction id: {0}, social group: {1}, guild: {2}, building faction: {3}, building guild: {4}",
                             data.factionID, faction.sgroup, faction.ggroup, building.factionID,
                             buildingFaction.ggroup));
    IUserInterfaceManager* manager = &root->UserInterfaceManager();

    if (Services::HasGuildService(data.factionID))
    {
        Groups group = static_cast<Groups>(buildingFaction.ggroup);
        // The building's guild takes precedence; the person's own guild counts only when the
        // building has none.
        if (buildingFaction.ggroup == -1)
        {
            group = static_cast<Groups>(faction.ggroup);
            // Two kinds of person talk instead of serving: one of a holy order where the
            // building's faction is no divine, and the spymaster where the building's faction is
            // 0. The click still counts as handled, hence true.
            if ((group == Groups::HolyOrder && !Temple::IsDivine(building.factionID)) ||
                (data.factionID == spymasterFactionId && building.factionID == 0))
            {
                if (TalkManager::HasInstance())
                    TalkManager::Instance()->TalkToStaticNPC(*npc, false, data.factionID == spymasterFactionId);
                return true;
            }
        }
        return Push(UIWindowType::GuildServicePopup, {manager, npc, group, building.factionID});
    }
    if (faction.sgroup == static_cast<int32_t>(FactionFile::SocialGroups::Merchants))
    {
        const Buildings type = building.buildingType;
        // Persons with a custom service sell in whatever building they stand. Repair shops are
        // kept out of this test so that they reach their own popup below.
        if (Services::HasCustomMerchantService(data.factionID) ||
            (RMBLayout::IsShop(type) && !RMBLayout::IsRepairShop(type)))
            return Push(UIWindowType::MerchantServicePopup, {manager, npc, MerchantServices::Sell});
        if (RMBLayout::IsRepairShop(type))
            return Push(UIWindowType::MerchantRepairPopup, {manager, npc});
        if (type == Buildings::Tavern)
            return Push(UIWindowType::Tavern, {manager, npc});
        if (type == Buildings::Bank)
            return Push(UIWindowType::MerchantServicePopup, {manager, npc, MerchantServices::Banking});
        return false;
    }
    if (faction.type == static_cast<int32_t>(FactionFile::FactionTypes::WitchesCoven))
        return Push(UIWindowType::WitchesCovenPopup, {manager, npc});
    return false;
}

} // namespace km
