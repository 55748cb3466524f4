/*
 * Prepares an amount box in the constructor and settles the gift when the player confirms a
 * number. The gold check comes first, then the payment, the reputation roll and a reply whose
 * macros this window answers. Input that is not a whole number ends without payment or reply.
 */
#include "windows/services/popups/KorvanmereGuildServiceDonation.h"

#include "rules/player/PlayerEntity.h"
#include "social/guilds/Temple.h"
#include "ui/elements/TextBox.h"
#include "utility/Dice100.h"
#include "windows/services/popups/GuildServiceDonationMacroDataSource.h"
#include "windows/services/popups/ServicePopupSupport.h"

#include <charconv>
#include <cstdlib>

namespace km {

namespace {
using namespace ServicePopupSupport;
} // namespace

KorvanmereGuildServiceDonation::KorvanmereGuildServiceDonation(IUserInterfaceManager* uiManager,
                                                               int32_t buildingFactionId)
    : KorvanmereInputMessageBox(uiManager, nullptr), buildingFactionId(buildingFactionId), playerEntity(Player()),
      macroDataSource(std::make_unique<GuildServiceDonationMacroDataSource>(buildingFactionId))
{
    DonationService();
}

KorvanmereGuildServiceDonation::~KorvanmereGuildServiceDonation() = default;

MacroDataSource* KorvanmereGuildServiceDonation::GetMacroDataSource() { return macroDataSource.get(); }

void KorvanmereGuildServiceDonation::DonationService()
{
    SetTextBoxLabel(InternalText("serviceDonateHowMuch"));
    TextPanelDistanceX = 6;
    TextPanelDistanceY = 6;
    TextBox().SetNumeric(true);
    // Eight digits also keep the chance's doubling within 32 bits: 2 * 99999999 = 199999998.
    TextBox().SetMaxCharacters(8);
    TextBox().SetText("1000");
    OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& input) {
        DonationMsgBox_OnGotUserInput(input);
    }).Release();
}

int32_t KorvanmereGuildServiceDonation::DonationChance(int32_t amount, int32_t reputation)
{
    // Only the size of the reputation counts, not its sign: 1000 gold at -50 gives 2000 / 50 + 1 =
    // 41. The floor of 1 avoids dividing by zero, and the added 1 leaves a small gift a chance: 5
    // gold at 30 gives 10 / 30 = 0, plus 1.
    return 2 * amount / std::max(std::abs(reputation), 1) + 1;
}

void KorvanmereGuildServiceDonation::DonationMsgBox_OnGotUserInput(const std::string& input)
{
    int32_t amount = 0;
    const auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), amount);
    // The parser stops at the first character that does not fit, so the end is compared too: "12a"
    // reads 12 but is turned away, as is empty text.
    if (error != std::errc() || end != input.data() + input.size() || !playerEntity)
        return;
    int32_t recordId = TooGenerousId;
    if (playerEntity->GetGoldAmount() >= amount)
    {
        playerEntity->DeductGoldAmount(amount);
        const int32_t deity = static_cast<int32_t>(Temple::GetDivine(buildingFactionId));
        const int32_t reputation = playerEntity->FactionData().GetReputation(deity);
        // The gold is already taken, and the thanks follow whether or not the roll succeeds.
        if (Dice100::SuccessRoll(DonationChance(amount, reputation)))
            playerEntity->FactionData().ChangeReputation(deity, 1, false);
        recordId = DonationThanksId;
    }
    ShowTokens(RandomTokens(recordId), this);
}

} // namespace km
