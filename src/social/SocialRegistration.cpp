/*
 * Connects the bank, the guilds and the talk system to the rest of the game. RegisterWithGame
 * fills function hooks in the save, start, rules, dungeon, world and map services, so those can
 * reach the bank through a hook instead of naming its class. The hooks capture nothing and work on
 * the bank's static state when they are called. BuildGameScene adds what the purchase popup and
 * the talk manager need in the scene.
 */
#include "social/SocialRegistration.h"

#include "social/console/SocialConsoleCommands.h"
#include "classic_data/saves/SaveGames.h"
#include "classic_data/saves/SaveVars.h"
#include "classic_data/savetree/SaveTree.h"
#include "core/console/DefaultCommands.h"
#include "core//game/StartServices.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "maps/MapsServices.h"
#include "rules/RulesServices.h"
#include "save/SaveServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/bank/KorvanmereBankPurchasePopUp.h"
#include "social/bank/KorvanmereBankingWindow.h"
#include "social/bank/LoanChecker.h"
#include "social/guilds/GuildHooks.h"
#include "social/talk/TalkHooks.h"
#include "social/talk/TalkManager.h"
#include "ui/root/UIWindowFactory.h"
#include "world/streaming/StreamingWorldServices.h"

#include <fmt/format.h>

namespace km {

namespace {

using Previous = std::shared_ptr<IUserInterfaceWindow>;
using Bank = KorvanmereBankManager;

// "Bank: 1 account with gold or a loan (region 17: 1200)".
void LogImportedAccounts()
{
    int32_t count = 0;
    std::string regions;
    for (const BankRecordData_v1& account : Bank::BankAccounts())
    {
        // An account with a loan but no gold still counts: region 3 with a loan of 500 reads
        // "region 3: 0, loan 500".
        if (account.accountGold <= 0 && account.loanTotal <= 0)
            continue;
        ++count;
        regions += fmt::format("{0}region {1}: {2}", regions.empty() ? "" : ", ", account.regionIndex,
                               account.accountGold);
        if (account.loanTotal > 0)
            regions += fmt::format(", loan {0}", account.loanTotal);
    }
    // With no such account the line ends after the count: "Bank: 0 accounts with gold or a loan".
    Log::Message(fmt::format("Bank: {0} account{1} with gold or a loan{2}", count, count == 1 ? "" : "s",
                             regions.empty() ? "" : " (" + regions + ")"));
}

// Reads accounts and ship from a classic save. Without a save tree a null record is passed on, so
// ReadNativeBankData has to accept null; without save variables the player gets ShipType::None.
// The log comes last because it lists the accounts just read.
void ImportClassicBank(SaveGames& saves)
{
    const SaveTree* tree = saves.SaveTree();
    Bank::ReadNativeBankData(tree ? tree->FindRecord(RecordTypes::BankAccount) : nullptr);
    Bank::AssignShipToPlayer(saves.SaveVars() ? saves.SaveVars()->PlayerOwnedShip() : ShipType::None);
    LogImportedAccounts();
}

} // namespace

void SocialRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&SocialConsoleCommands::Register);
    // The two constructor entries let the window be built with or without a previous window.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Banking,
        UIWindowFactory::ClassOf<KorvanmereBankingWindow>(
            "KorvanmereBankingWindow", UIWindowConstructor<IUserInterfaceManager*, Previous>{},
            UIWindowConstructor<IUserInterfaceManager*>{}));
    // The house list is optional: the second form builds the popup from the manager and the
    // previous window alone.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::BankPurchasePopup,
        UIWindowFactory::ClassOf<KorvanmereBankPurchasePopUp>(
            "KorvanmereBankPurchasePopUp",
            UIWindowConstructor<IUserInterfaceManager*, Previous, KorvanmereBankPurchasePopUp::HouseList>{},
            UIWindowConstructor<IUserInterfaceManager*, Previous>{}));

    // The lambda returns by value, so the save code works on a copy and changes reach the bank
    // only through SetBankAccounts. Houses below works the same way.
    SaveServices::BankAccounts = [] { return Bank::BankAccounts(); };
    SaveServices::SetBankAccounts = [](std::vector<BankRecordData_v1> accounts) {
        Bank::SetBankAccounts(std::move(accounts));
    };
    SaveServices::Houses = [] { return Bank::Houses(); };
    SaveServices::SetHouses = [](std::vector<HouseData_v1> houses) { Bank::SetHouses(std::move(houses)); };
    // The ship crosses this boundary as a plain number, so the two casts must mirror each other.
    SaveServices::OwnedShip = [] { return static_cast<int32_t>(Bank::OwnedShip()); };
    SaveServices::SetOwnedShip = [](int32_t ship) { Bank::SetOwnedShip(static_cast<ShipType>(ship)); };

    // One hook sets up both accounts and houses, so a caller cannot do one and forget the other.
    StartServices::SetupBankAccounts = [] {
        Bank::SetupAccounts();
        Bank::SetupHouses();
    };
    StartServices::ResetShip = [] { Bank::ResetShip(); };
    StartServices::ImportClassicBank = ImportClassicBank;

    RulesServices::CheckOverdueLoans = [](uint32_t lastGameMinutes) { LoanChecker::CheckOverdueLoans(lastGameMinutes); };
    // Read at each call rather than copied at registration.
    RulesServices::LoanMaxPerLevel = [] { return Bank::loanMaxPerLevel; };
    DungeonServices::IsHouseOwned = [](int32_t buildingKey) { return Bank::IsHouseOwned(buildingKey); };
    StreamingWorldServices::GetShipCoords = [] { return Bank::GetShipCoords(); };
    MapsServices::OwnsShip = [] { return Bank::OwnsShip(); };
    GuildHooks::Register();
    TalkHooks::Register();
}

void SocialRegistration::BuildGameScene(SceneObject& mainCamera)
{
    KorvanmereBankPurchasePopUp::PrepareScene(mainCamera);
    // Every call creates a new object, so call this once for each scene built.
    SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
}

} // namespace km
