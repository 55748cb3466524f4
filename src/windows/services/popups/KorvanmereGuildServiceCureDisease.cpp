/*
 * Decides the whole cure while the window is being built: it counts the diseases, then cures for
 * free or works out a price and turns this message box into an offer. The player's answer comes
 * back through the button handler, which closes the box, checks the gold, takes the price and
 * cures. The member curingCost joins the two halves and also feeds the offer's text through the
 * macro source.
 */
#include "windows/services/popups/KorvanmereGuildServiceCureDisease.h"

#include "core/game/GameManager.h"
#include "magic/EntityEffectManager.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/IGuild.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/popups/GuildServiceCureMacroDataSource.h"
#include "windows/services/popups/ServicePopupSupport.h"

namespace km {

namespace {

using namespace ServicePopupSupport;

EntityEffectManager* PlayerEffects()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game ? game->PlayerEffectManager() : nullptr;
}

} // namespace

KorvanmereGuildServiceCureDisease::KorvanmereGuildServiceCureDisease(IUserInterfaceManager* uiManager,
                                                                     int32_t buildingFactionId, IGuild* guild)
    : KorvanmereMessageBox(uiManager, TopWindow()), guild(guild), buildingFactionId(buildingFactionId),
      playerEntity(Player()),
      macroDataSource(std::make_unique<GuildServiceCureMacroDataSource>(*this, buildingFactionId))
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr)
        buildingDiscoveryData = enterExit->BuildingDiscoveryData();
    // Comes after the building data, whose quality sets the price. Called from a constructor, it
    // runs this class's version even if a derived class overrides it.
    CureDiseaseService();
}

KorvanmereGuildServiceCureDisease::~KorvanmereGuildServiceCureDisease() = default;

MacroDataSource* KorvanmereGuildServiceCureDisease::GetMacroDataSource() { return macroDataSource.get(); }

std::vector<TextFile::Token> KorvanmereGuildServiceCureDisease::GetCureOfferTokens(int32_t msgOffset)
{
    return RandomTokens(CureOfferBaseId + msgOffset);
}

int32_t KorvanmereGuildServiceCureDisease::DiseaseCount(PlayerEntity& player)
{
    EntityEffectManager* effects = PlayerEffects();
    // A pending change adds one however much time is left: two disease bundles and a pending
    // change give 3.
    return (effects ? effects->DiseaseCount() : 0) + (player.TimeToBecomeVampireOrWerebeast() != 0 ? 1 : 0);
}

int32_t KorvanmereGuildServiceCureDisease::OfferOffset(int32_t curingCost, int32_t cost)
{
    // Whole-number limits at half and three quarters of the cost: a cost of 250 gives 125 and 250
    // - 62 = 188, so a price of 124 yields 0, 187 yields 1 and 188 yields 2.
    if (curingCost < (cost >> 1))
        return 0;
    if (curingCost < cost - (cost >> 2))
        return 1;
    return 2;
}

void KorvanmereGuildServiceCureDisease::CureAll(PlayerEntity& player)
{
    if (EntityEffectManager* effects = PlayerEffects())
        effects->CureAllDiseases();
    player.SetTimeToBecomeVampireOrWerebeast(0);
}

void KorvanmereGuildServiceCureDisease::CureDiseaseService()
{
    if (!playerEntity || !guild)
        return;
    const int32_t count = DiseaseCount(*playerEntity);
    const int32_t holiday = FormulaHelper::GetHolidayId(ClassicMinutes(), playerEntity->CurrentRegionIndex());
    if (count < 1)
    {
        SetTextTokens(NoDisease, this);
        // These two boxes get no buttons, so a click must be able to close them.
        ClickAnywhereToClose = true;
        return;
    }
    if (holiday == 4 || holiday == 13 || holiday == 21)
    {
        CureAll(*playerEntity);
        SetText(InternalText("freeHolidayCuring"));
        ClickAnywhereToClose = true;
        return;
    }
    // Two diseases start from 2 * 250 = 500, which the guild may reduce before the building's
    // quality is applied.
    int32_t cost = FormulaHelper::CalculateCost(guild->ReducedCureCost(count * cureCostPerDisease),
                                                buildingDiscoveryData.quality, -1);
    // Halved before the trade price is worked out, so OfferOffset compares that price with the
    // halved cost.
    if (holiday == 50)
        cost /= 2;
    // Must be stored before the offer's tokens are set, because their price macro reads it.
    curingCost = FormulaHelper::CalculateTradePrice(cost, buildingDiscoveryData.quality, false);
    SetTextTokens(GetCureOfferTokens(OfferOffset(curingCost, cost)), this);
    AddButton(MessageBoxButtons::Yes);
    AddButton(MessageBoxButtons::No);
    OnButtonClick().Add([this](KorvanmereMessageBox*, MessageBoxButtons button) {
        ConfirmCuring_OnButtonClick(button == MessageBoxButtons::Yes);
    }).Release();
}

void KorvanmereGuildServiceCureDisease::ConfirmCuring_OnButtonClick(bool yes)
{
    // Read before the box (this window) leaves the stack.
    PlayerEntity* player = playerEntity;
    const int32_t cost = curingCost;
    IUserInterfaceManager* manager = UIManager();
    // Holds the window until this method ends, since PopWindow may let go of the last other
    // reference to it.
    std::shared_ptr<KorvanmereMessageBox> keep = weak_from_this().lock();
    if (manager)
        manager->PopWindow();
    if (!yes || !player)
        return;
    // Checked at the answer and not at the offer; gold equal to the price is enough.
    if (player->GetGoldAmount() < cost)
    {
        KorvanmereUI::MessageBox(NotEnoughGoldId);
        return;
    }
    player->DeductGoldAmount(cost);
    CureAll(*player);
    KorvanmereUI::MessageBox(InternalText("curedDisease"));
}

} // namespace km
