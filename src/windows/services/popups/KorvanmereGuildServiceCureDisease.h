#pragma once

#include "scene/DiscoveredBuilding.h"
#include "text/macros/IMacroContextProvider.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <memory>

namespace km {

class IGuild;
class MacroDataSource;
class PlayerEntity;

// A temple's disease cure: counts the player's diseases (a pending
// vampirism or lycanthropy counts as one), cures them free on the holidays
// 4, 13 and 21, else offers the cure at the temple's price (halved on
// holiday 50) and cures on Yes when the player can pay. The window is the
// box itself. Window type GuildServiceCureDisease, pushed by the guild
// popup. Main thread only.
class KorvanmereGuildServiceCureDisease : public KorvanmereMessageBox, public IMacroContextProvider
{
public:
    static constexpr int32_t NoDisease = 30;
    static constexpr int32_t CureOfferBaseId = 260;
    static constexpr int32_t NotEnoughGoldId = 454;
    static constexpr int32_t cureCostPerDisease = 250;

    KorvanmereGuildServiceCureDisease(IUserInterfaceManager* uiManager, int32_t buildingFactionId, IGuild* guild);
    ~KorvanmereGuildServiceCureDisease() override;

    IGuild* Guild() const { return guild; }
    int32_t BuildingFactionId() const { return buildingFactionId; }
    int32_t CuringCost() const { return curingCost; }
    const DiscoveredBuilding& BuildingDiscoveryData() const { return buildingDiscoveryData; }

    MacroDataSource* GetMacroDataSource() override;
    // A random variant of record 260 + offset.
    virtual std::vector<TextFile::Token> GetCureOfferTokens(int32_t msgOffset);
    virtual void CureDiseaseService();
    virtual void ConfirmCuring_OnButtonClick(bool yes);

    // The diseases to cure: the disease bundles plus a pending change.
    static int32_t DiseaseCount(PlayerEntity& player);
    // The offer's record offset for a price against the cost.
    static int32_t OfferOffset(int32_t curingCost, int32_t cost);

private:
    static void CureAll(PlayerEntity& player);

    IGuild* guild = nullptr;
    int32_t buildingFactionId = 0;
    PlayerEntity* playerEntity = nullptr;
    DiscoveredBuilding buildingDiscoveryData;
    int32_t curingCost = 0;
    std::unique_ptr<MacroDataSource> macroDataSource;
};

} // namespace km
