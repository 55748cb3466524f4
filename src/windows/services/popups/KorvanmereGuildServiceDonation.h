#pragma once

#include "text/macros/IMacroContextProvider.h"
#include "ui/windows/KorvanmereInputMessageBox.h"

#include <memory>
#include <string>

namespace km {

class MacroDataSource;
class PlayerEntity;

// A temple's donation box: asks how much (preset 1000); a donation the
// player can pay is taken and may raise the reputation with the temple's
// deity by one (chance 2 x amount / max(|rep|, 1) + 1 percent), thanked by
// record 703; more than the player carries is refused with record 702.
// Window type GuildServiceDonation, pushed by the guild popup.
// Main thread only.
class KorvanmereGuildServiceDonation : public KorvanmereInputMessageBox, public IMacroContextProvider
{
public:
    static constexpr int32_t TooGenerousId = 702;
    static constexpr int32_t DonationThanksId = 703;

    KorvanmereGuildServiceDonation(IUserInterfaceManager* uiManager, int32_t buildingFactionId);
    ~KorvanmereGuildServiceDonation() override;

    int32_t BuildingFactionId() const { return buildingFactionId; }

    MacroDataSource* GetMacroDataSource() override;
    virtual void DonationService();
    virtual void DonationMsgBox_OnGotUserInput(const std::string& input);

    // The percent chance that a donation raises the reputation.
    static int32_t DonationChance(int32_t amount, int32_t reputation);

private:
    int32_t buildingFactionId = 0;
    PlayerEntity* playerEntity = nullptr;
    std::unique_ptr<MacroDataSource> macroDataSource;
};

} // namespace km
