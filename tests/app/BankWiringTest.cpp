/*
 * Drives the bank through the whole running game rather than in isolation: a test starts the demo
 * save, opens the banking window, presses its buttons and steps frames so that input and windows
 * can react. Results are then read from two sides, the labels and message boxes the player sees
 * and the static account, loan and deed state behind Bank. That state is shared with the save,
 * map, dungeon and rules hooks, so some checks change it through one path and read it through
 * another. StartClassic has to succeed before the other helpers are used, because they reach into
 * the live game's window manager, player and clock. Within a test the steps build on each other's
 * balances, so an inserted or reordered transaction shifts the figures expected after it.
 */
#include "GameSceneFixture.h"

#include "core/game/GameServices.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "maps/MapsServices.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/DiscoveredBuilding.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/bank/KorvanmereBankPurchasePopUp.h"
#include "social/bank/KorvanmereBankingWindow.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "utility/LayerMask.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Bank = KorvanmereBankManager;
using B = KorvanmereBankingWindow::Buttons;

// The bank in the demo game started from its classic save: Aldric, level 3,
// 250 gold, in Harrowgate (region 17), whose account holds 1200.
class BankWiringTest : public fixtures::GameSceneFixture
{
protected:
    static UserInterfaceManager& Windows() { return KorvanmereUI::Instance()->UserInterfaceManager(); }
    static IUserInterfaceWindow* Top() { return Windows().TopWindow(); }
    // Steps the engine an exact number of frames of FrameTime each, so the outcome doesn't hang on
    // the wall clock. Waits of unknown length, such as saving and loading, use RunFramesUntil
    // instead.
    static void RunFrames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Engine::RunFrame(FrameTime);
    }
    // Dereferences the current player without a check, so it needs a started game.
    static PlayerEntity& Player() { return *PlayerEntity::Current(); }

    bool StartClassic()
    {
        // The start method has to be in place before StartGame runs, since it selects the save the
        // game begins from.
        CommandLine::Current().startMethod = "classic:0";
        return StartGame(5);
    }

    // Gives null when the factory yields no banking window, so callers assert on the result before
    // using it. The returned shared pointer keeps the window alive after it leaves the stack,
    // which lets a test still compare it with Top() once the bank is closed.
    std::shared_ptr<KorvanmereBankingWindow> OpenBank()
    {
        auto window = std::dynamic_pointer_cast<KorvanmereBankingWindow>(
            UIWindowFactory::GetInstance(UIWindowType::Banking, &Windows(), nullptr));
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        Windows().PushWindow(window);
        RunFrames(2);
        EXPECT_EQ(Top(), window.get());
        return window;
    }

    // A transaction button, the amount typed, then Return.
    static void Enter(KorvanmereBankingWindow& bank, B button, const std::string& amount)
    {
        // The frame after the click lets the window enter its input mode before the amount is put
        // into the text box.
        bank.GetButton(button)->TriggerMouseClick();
        RunFrames(1);
        bank.InputBox()->SetText(amount);
        // Return is reported down, held for one frame and then released, so that the key isn't
        // still down when the next amount is entered.
        Input::ReportKey(KeyCode::Return, true);
        RunFrames(1);
        Input::ReportKey(KeyCode::Return, false);
        RunFrames(2);
    }

    // Each label's text is followed by a line break, so a phrase searched for in the result must
    // lie within one label; words split over two labels would not match.
    static std::string BoxText(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const auto& label : box.Label()->TextLabels())
            text += label->Text() + "\n";
        return text;
    }

    // Closes the message box on top, back to the bank.
    static void Dismiss(KorvanmereBankingWindow& bank)
    {
        // Having no box is tolerated here; the check on the top window below still fails if
        // something else covers the bank.
        if (auto box = bank.LastMessageBox())
            box->CloseWindow();
        RunFrames(2);
        EXPECT_EQ(Top(), &bank);
    }

    static uint32_t Now() { return KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime(); }
};

// Checks that the bank is connected to the other systems: each hook must be set, and those that
// are called must answer from the same bank state.
TEST_F(BankWiringTest, TheBanksHooksAndWindowsAreTheGames)
{
    ASSERT_TRUE(StartClassic());
    EXPECT_TRUE(log.Contains("Bank: 1 account with gold or a loan (region 17: 1200)"));
    // Region 17 is the single one of the 62 with gold, so an account read into the wrong slot
    // shows up as two failures, one at each region.
    for (int32_t region = 0; region < 62; ++region)
        EXPECT_EQ(Bank::GetAccountTotal(region), region == 17 ? 1200 : 0) << region;

    // The hooks are asserted to be set before they are called below, so an unset one ends the test
    // here with a clear failure.
    ASSERT_TRUE(SaveServices::BankAccounts && SaveServices::SetBankAccounts && SaveServices::Houses &&
                SaveServices::SetHouses && SaveServices::OwnedShip && SaveServices::SetOwnedShip);
    EXPECT_EQ(SaveServices::BankAccounts()[17].accountGold, 1200);
    EXPECT_EQ(SaveServices::OwnedShip(), -1);
    ASSERT_TRUE(StartServices::SetupBankAccounts && StartServices::ResetShip && StartServices::ImportClassicBank);
    ASSERT_TRUE(RulesServices::CheckOverdueLoans && RulesServices::LoanMaxPerLevel);
    // The limit grows with the level: Aldric is level 3, so 3 * 50000 = 150000. The test of a too
    // large loan asks for one gold more than this.
    EXPECT_EQ(FormulaHelper::CalculateMaxBankLoan(), 3 * 50000);
    ASSERT_TRUE(DungeonServices::IsHouseOwned && StreamingWorldServices::GetShipCoords && MapsServices::OwnsShip);
    // An emptied house record holds zeros, as the house sale test shows, so key 0 must not pass
    // for an owned house.
    EXPECT_FALSE(DungeonServices::IsHouseOwned(0));
    EXPECT_FALSE(MapsServices::OwnsShip());
    // The ship is set through the save hook and read back through the map and world hooks, which
    // proves that they share one state. ResetShip then has to take the coordinates away again,
    // leaving the result empty.
    SaveServices::SetOwnedShip(1);
    EXPECT_TRUE(MapsServices::OwnsShip());
    ASSERT_TRUE(StreamingWorldServices::GetShipCoords());
    EXPECT_EQ(*StreamingWorldServices::GetShipCoords(), KMPosition(5, 5));
    StartServices::ResetShip();
    EXPECT_FALSE(StreamingWorldServices::GetShipCoords());

    EXPECT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::Banking));
    EXPECT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::BankPurchasePopup));
    // The purchase layer: its object stands in the scene and the game view never draws it.
    SceneObject* purchase = Find("BankPurchase");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->layer(), LayerMask::NameToLayer("BankPurchase"));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->cullingMask() & (1 << KorvanmereBankPurchasePopUp::Layer()), 0);
}

// The balances run on from step to step, as account / carried: 1200 / 250 at the start, 1300 / 150
// after the deposit, 2300 / 150 after the loan, and 1350 / 0 after repaying. The refused
// withdrawal in between changes nothing.
TEST_F(BankWiringTest, ADayAtTheCounterSavedAndLoaded)
{
    ASSERT_TRUE(StartClassic());
    ASSERT_EQ(Player().CurrentRegionIndex(), 17);
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->AccountLabel()->Text(), "1200");
    EXPECT_EQ(bank->CarriedGoldLabel()->Text(), "250");
    EXPECT_EQ(bank->LoanLabel()->Text(), "0");
    EXPECT_EQ(bank->DueDateLabel()->Text(), "");
    EXPECT_FALSE(bank->GetButton(B::RepayLoan)->Enabled()) << "no loan, nothing to repay";

    // Input mode: the buttons wait, exit refuses, an empty or 0 amount does nothing.
    bank->GetButton(B::DepositGold)->TriggerMouseClick();
    RunFrames(1);
    EXPECT_EQ(bank->WaitingTransaction(), TransactionType::Depositing_gold);
    EXPECT_TRUE(bank->InputBox()->Enabled());
    EXPECT_FALSE(bank->GetButton(B::WithdrawGold)->Enabled());
    bank->GetButton(B::Exit)->TriggerMouseClick();
    RunFrames(2);
    EXPECT_EQ(Top(), bank.get());
    // Return with either amount ends the waiting transaction without a message, so each pass
    // finishes by pressing the deposit button again to give the next one an open input.
    for (const char* amount : {"", "0"})
    {
        bank->InputBox()->SetText(amount);
        Input::ReportKey(KeyCode::Return, true);
        RunFrames(1);
        Input::ReportKey(KeyCode::Return, false);
        RunFrames(2);
        EXPECT_EQ(bank->WaitingTransaction(), TransactionType::None) << amount;
        EXPECT_EQ(Bank::GetAccountTotal(17), 1200) << amount;
        EXPECT_EQ(Top(), bank.get()) << amount;
        bank->GetButton(B::DepositGold)->TriggerMouseClick();
        RunFrames(1);
    }
    // The last pass of the loop left the input open again; it is closed here so that the real
    // deposit starts from the normal state.
    bank->ToggleTransactionInput(TransactionType::None);
    RunFrames(1);

    Enter(*bank, B::DepositGold, "100");
    EXPECT_EQ(Bank::GetAccountTotal(17), 1300);
    EXPECT_EQ(bank->AccountLabel()->Text(), "1300");
    EXPECT_EQ(bank->CarriedGoldLabel()->Text(), "150");
    EXPECT_EQ(Top(), bank.get()) << "a deposit shows no message";

    // The account holds 1300 at this point, so 5000 is refused with a message box on top of the
    // bank.
    Enter(*bank, B::WithdrawGold, "5000");
    auto box = bank->LastMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Top(), box.get());
    EXPECT_NE(BoxText(*box).find("Your account does not hold"), std::string::npos) << BoxText(*box);
    Dismiss(*bank);

    // Read before the loan is made, because the due date counts from the moment of borrowing. The
    // exact comparison below relies on the classic clock not moving on during the few frames
    // between.
    const uint32_t borrowedAt = Now();
    Enter(*bank, B::BorrowLoan, "1000");
    EXPECT_EQ(Bank::GetAccountTotal(17), 2300);
    // The debt is a tenth more than the sum paid out: 1000 borrowed is 1100 owed, and in the
    // default test 2000 becomes 2200.
    EXPECT_EQ(Bank::GetLoanedTotal(17), 1100);
    EXPECT_EQ(Bank::GetLoanDueDate(17), borrowedAt + 518400);
    EXPECT_EQ(bank->LoanLabel()->Text(), "1100");
    EXPECT_FALSE(bank->DueDateLabel()->Text().empty());
    EXPECT_EQ(bank->DueDateLabel()->Text(), Bank::GetLoanDueDateString(17));
    EXPECT_TRUE(bank->GetButton(B::RepayLoan)->Enabled());
    // With a loan open, the button answers with a message at once and no amount has to be entered.
    bank->GetButton(B::BorrowLoan)->TriggerMouseClick();
    RunFrames(2);
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("Repay your loan first"), std::string::npos);
    Dismiss(*bank);

    std::vector<int32_t> repaid;
    Connection onRepay = Bank::OnRepayLoan().Add([&](TransactionType, TransactionResult, int32_t a) {
        repaid.push_back(a);
    });
    Enter(*bank, B::RepayLoan, "1100");
    EXPECT_EQ(Bank::GetLoanedTotal(17), 0);
    EXPECT_EQ(Bank::GetLoanDueDate(17), 0);
    EXPECT_EQ(Player().GetGoldAmount(), 0);
    EXPECT_EQ(Bank::GetAccountTotal(17), 1350);
    // The 1100 is paid from the purse first: all 150 carried, then the remaining 950 from the
    // account, 2300 - 950 = 1350. The event reports that 950, not the full repayment.
    EXPECT_EQ(repaid, std::vector<int32_t>{950});
    EXPECT_EQ(bank->CarriedGoldLabel()->Text(), "0");

    bank->GetButton(B::Exit)->TriggerMouseClick();
    RunFrames(2);
    EXPECT_NE(Top(), bank.get());

    // A quick save keeps the one account with gold; a load brings it back.
    std::optional<SaveData_v1> saved;
    const Connection onSave = SaveLoadManager::OnSave().Add([&saved](const SaveData_v1& data) { saved = data; });
    GameServices::QuickSave(false);
    // The save data arrives through the OnSave handler, so frames run until the handler has filled
    // the optional.
    fixtures::RunFramesUntil([&] { return static_cast<bool>(saved); });
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->bankAccounts);
    // A single record is expected although there are 62 regions: accounts with neither gold nor a
    // loan are left out of the save.
    EXPECT_EQ(*saved->bankAccounts, (std::vector<BankRecordData_v1>{{1350, 0, 0, 17, false}}));
    ASSERT_TRUE(saved->bankDeeds);
    EXPECT_EQ(saved->bankDeeds->shipType, -1);
    EXPECT_TRUE(saved->bankDeeds->houses.empty());
    // Empties the accounts in memory, so the 1350 found after the load can only have come from the
    // save.
    Bank::SetupAccounts();
    GameServices::QuickLoad();
    fixtures::RunFramesUntil([] { return !SaveLoadManager::Instance()->LoadInProgress(); });
    RunFrames(2);
    EXPECT_EQ(Bank::GetAccountTotal(17), 1350);
    EXPECT_EQ(Bank::OwnedShip(), ShipType::None);
}

// Lets a loan run past its due date by moving the world clock, then checks that the default is
// recorded, costs legal reputation a single time and bars new loans.
TEST_F(BankWiringTest, AnUnpaidLoanDefaultsAtTheNextDailyCheck)
{
    ASSERT_TRUE(StartClassic());
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    Enter(*bank, B::BorrowLoan, "2000");
    ASSERT_EQ(Bank::GetLoanedTotal(17), 2200);
    // Takes out the whole balance, 1200 + 2000 = 3200, so the account has nothing left to meet the
    // 2200 owed.
    Enter(*bank, B::WithdrawGold, std::to_string(Bank::GetAccountTotal(17)));
    ASSERT_EQ(Bank::GetAccountTotal(17), 0);
    bank->GetButton(B::Exit)->TriggerMouseClick();
    RunFrames(2);

    // Kept as a plain value, because the player's region data is changed in place by the default
    // and is compared with this afterwards.
    const int16_t legal = Player().RegionData()[17].LegalRep;
    const uint32_t due = static_cast<uint32_t>(Bank::GetLoanDueDate(17));
    // Now() gives access to the live clock, which is set forward past the due date; the frames
    // that follow let the game notice the overdue loan.
    KorvanmereCore::Instance()->WorldTime().Now().FromClassicKorvanmereTime(due + 1440);
    RunFrames(3);
    EXPECT_TRUE(log.Contains("loan overdue "));
    EXPECT_TRUE(Bank::HasDefaulted(17));
    // Defaulting doesn't cancel the debt, so the full 2200 is still owed.
    EXPECT_EQ(Bank::GetLoanedTotal(17), 2200);
    const int16_t afterDefault = Player().RegionData()[17].LegalRep;
    EXPECT_LT(afterDefault, legal);
    // Moves on by the same step once more, so that a penalty repeated at a later check would lower
    // the reputation again and fail the comparison.
    KorvanmereCore::Instance()->WorldTime().Now().FromClassicKorvanmereTime(due + 2 * 1440);
    RunFrames(3);
    EXPECT_EQ(Player().RegionData()[17].LegalRep, afterDefault) << "the crime counts once";

    bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    bank->GetButton(B::BorrowLoan)->TriggerMouseClick();
    RunFrames(2);
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    // The 2200 is still outstanding here, so the message about the earlier default must win over
    // the one asking to repay the loan first.
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("You once failed to repay us"), std::string::npos);
}

TEST_F(BankWiringTest, WithdrawingMoreThanCanBeCarriedSaysSoInOurWords)
{
    ASSERT_TRUE(StartClassic());
    // Written straight into the live account so that it covers the 99999999 asked for below; the
    // refusal must then come from what Aldric can carry and not from the balance.
    Bank::BankAccounts()[17].accountGold = 100000000;
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    Enter(*bank, B::WithdrawGold, "99999999");
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("You cannot carry that much gold"), std::string::npos);
    EXPECT_EQ(Player().GoldPieces(), 250);
}

TEST_F(BankWiringTest, ABankOutsideTheAccountsOffersNothingAndNeverThrows)
{
    ASSERT_TRUE(StartClassic());
    Bank::SetBankAccounts({}); // no region has an account
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    // Opening the window logs the lack of an account once. The same count after the clicks and
    // frames below shows that the message isn't repeated.
    EXPECT_EQ(log.Count("has no bank account"), 1);
    for (int32_t b = 0; b < KorvanmereBankingWindow::ButtonCount - 1; ++b)
    {
        EXPECT_FALSE(bank->GetButton(static_cast<B>(b))->Enabled()) << b;
        EXPECT_NO_THROW(bank->GetButton(static_cast<B>(b))->TriggerMouseClick()) << b;
        // Raising the event directly runs the click handlers without going through the disabled
        // button, and with no sender, so the handlers themselves must cope with a missing account.
        EXPECT_NO_THROW(bank->GetButton(static_cast<B>(b))->OnMouseClick.Raise(nullptr, Vector2())) << b;
    }
    RunFrames(3);
    EXPECT_EQ(Top(), bank.get());
    EXPECT_EQ(log.Count("has no bank account"), 1);
}

TEST_F(BankWiringTest, TheSheetsGoldShowsTheAccountsOfEveryRegion)
{
    ASSERT_TRUE(StartClassic());
    // The sheet is a persistent window, so the object fetched here must be the very one that the
    // posted message brings to the top.
    const auto sheet = std::dynamic_pointer_cast<KorvanmereCharacterSheetWindow>(
        KorvanmereUI::Current()->GetPersistentWindow(UIWindowType::CharacterSheet));
    ASSERT_NE(sheet, nullptr);
    KorvanmereUI::PostMessage("kmuiOpenCharacterSheetWindow");
    RunFrames(3);
    ASSERT_EQ(Top(), sheet.get());
    sheet->GoldButton_OnClick();
    RunFrames(2);
    auto box = std::dynamic_pointer_cast<KorvanmereMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr);
    const std::string text = BoxText(*box);
    EXPECT_NE(text.find("Korvanmere"), std::string::npos) << text;
    EXPECT_NE(text.find("1200"), std::string::npos) << text;
    EXPECT_NE(text.find("Account"), std::string::npos) << text;

    // Without an account the box says so.
    box->CloseWindow();
    RunFrames(2);
    // Clears the accounts while the sheet stays open. The gold button is pressed again because the
    // text belongs to the box made by each press, and the new box is fetched from the top.
    Bank::SetupAccounts();
    sheet->GoldButton_OnClick();
    RunFrames(2);
    box = std::dynamic_pointer_cast<KorvanmereMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(BoxText(*box).find("no account"), std::string::npos) << BoxText(*box);
}

TEST_F(BankWiringTest, ThePurchasePopupListsTheShipsAndLeavesNothingBehind)
{
    ASSERT_TRUE(StartClassic());
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    // The popup is built through the factory instead of the bank's ship button, because in
    // Harrowgate that button answers that there is no harbour.
    auto popup = std::dynamic_pointer_cast<KorvanmereBankPurchasePopUp>(UIWindowFactory::GetInstanceWithArgs(
        UIWindowType::BankPurchasePopup, {static_cast<IUserInterfaceManager*>(&Windows()),
                                          std::static_pointer_cast<IUserInterfaceWindow>(bank)}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ShipMode());
    Windows().PushWindow(popup);
    RunFrames(2);
    ASSERT_EQ(Top(), popup.get());
    ASSERT_EQ(popup->PriceList()->Count(), 2);
    EXPECT_NE(popup->PriceList()->GetItem(0).textLabel->Text().find("100000"), std::string::npos);
    EXPECT_NE(popup->PriceList()->GetItem(1).textLabel->Text().find("200000"), std::string::npos);
    EXPECT_FALSE(popup->UpArrowGreen());
    EXPECT_FALSE(popup->DownArrowGreen());
    // No model is shown until a row is selected; the selection below creates it together with the
    // camera and light.
    EXPECT_EQ(popup->ShownModel(), nullptr);

    // Buying with no row keeps the popup open.
    popup->BuyButton_OnMouseClick();
    RunFrames(2);
    EXPECT_EQ(Top(), popup.get());

    popup->SelectRow(0);
    RunFrames(3);
    EXPECT_TRUE(log.Contains("Selected 0"));
    ASSERT_NE(popup->ShownModel(), nullptr);
    EXPECT_EQ(popup->ShownModel()->layer(), KorvanmereBankPurchasePopUp::Layer());
    ASSERT_NE(popup->CameraObject(), nullptr);
    ASSERT_NE(popup->LightObject(), nullptr);

    // Aldric cannot pay 100000: the bank says so once the popup closed.
    popup->BuyButton_OnMouseClick();
    RunFrames(3);
    // With 250 carried and 1200 in the account, even the cheaper ship is far out of reach. The
    // popup closes all the same, and the refusal appears as the bank's own message box.
    EXPECT_NE(Top(), popup.get());
    EXPECT_EQ(Bank::OwnedShip(), ShipType::None);
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("You do not have enough gold"), std::string::npos);
    SceneObject* purchase = Find("BankPurchase");
    ASSERT_NE(purchase, nullptr);
    // The purchase object itself stays in the scene for the next popup; what must go are the
    // children put under it.
    EXPECT_EQ(purchase->transform().childCount(), 0) << "model, camera and light are gone";
}

} // namespace
} // namespace km

namespace km {
namespace {

// Extends the bank fixture with a way to answer Yes and No questions; the tests of the base
// fixture are not run again for it.
class BankDealsWiringTest : public BankWiringTest
{
protected:
    // Answers the question on top.
    static void Answer(KorvanmereBankingWindow& bank, MessageBoxButtons button)
    {
        // A failed assertion in this helper ends the helper alone, and the calling test goes on to
        // its next check.
        auto box = bank.LastMessageBox();
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->Buttons().size(), 2u) << "a Yes and No question";
        box->OnButtonClick().Raise(box.get(), button);
        RunFrames(2);
    }
};

TEST_F(BankDealsWiringTest, LettersOfCreditGoInOnYesOnly)
{
    ASSERT_TRUE(StartClassic());
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    ItemPtr letter = ItemBuilder::CreateItem(ItemGroups::MiscItems, Bank::LetterOfCreditTemplate);
    letter->value = 500;
    Player().Items().AddItem(letter);
    RunFrames(1);
    // Carried gold on the label includes letters of credit: 250 coins and a letter of 500 make
    // 750. The bank was already open, so the label also has to follow a change made outside it.
    EXPECT_EQ(bank->CarriedGoldLabel()->Text(), "750");

    bank->GetButton(B::DepositLOC)->TriggerMouseClick();
    RunFrames(2);
    Answer(*bank, MessageBoxButtons::No);
    EXPECT_EQ(Bank::GetAccountTotal(17), 1200);
    // No ended the first question and left the letter with the player, so the button is pressed
    // again to get a new one.
    bank->GetButton(B::DepositLOC)->TriggerMouseClick();
    RunFrames(2);
    Answer(*bank, MessageBoxButtons::Yes);
    EXPECT_EQ(Bank::GetAccountTotal(17), 1700);
    // The letter is used up by the deposit: its 500 moves to the account, 1200 + 500 = 1700, and
    // the carried amount falls from 750 back to 250.
    EXPECT_EQ(Player().GetGoldAmount(), 250);
    EXPECT_EQ(Top(), bank.get());

    // A letter of 150 costs 151.
    Enter(*bank, B::WithdrawLOC, "150");
    EXPECT_EQ(Bank::GetAccountTotal(17), 1549);
    EXPECT_EQ(bank->CarriedGoldLabel()->Text(), "400");
}

TEST_F(BankDealsWiringTest, ATooLargeLoanNamesTheLargestOne)
{
    ASSERT_TRUE(StartClassic());
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    // One gold above the limit of 150000 for level 3, so the test sits right at the boundary, and
    // the message has to name the limit itself.
    Enter(*bank, B::BorrowLoan, "150001");
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("150000"), std::string::npos) << BoxText(*bank->LastMessageBox());
    EXPECT_EQ(Bank::GetLoanedTotal(17), 0);
    Dismiss(*bank);
    // Text that isn't a number ends the transaction without a loan, much like an empty amount.
    Enter(*bank, B::BorrowLoan, "abc");
    EXPECT_EQ(Bank::GetLoanedTotal(17), 0);
    EXPECT_EQ(bank->WaitingTransaction(), TransactionType::None);
}

TEST_F(BankDealsWiringTest, HarrowgateSellsNoShip)
{
    ASSERT_TRUE(StartClassic());
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    bank->GetButton(B::BuyShip)->TriggerMouseClick();
    RunFrames(2);
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("no harbour"), std::string::npos);
    Dismiss(*bank);

    // A ship owned is offered back at 85 percent.
    Bank::AssignShipToPlayer(ShipType::Small);
    // Owning a ship is reported ahead of the missing harbour: the same button in the same town now
    // gives a different message.
    bank->GetButton(B::BuyShip)->TriggerMouseClick();
    RunFrames(2);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("You already own a ship"), std::string::npos);
    Dismiss(*bank);
    bank->GetButton(B::SellShip)->TriggerMouseClick();
    RunFrames(2);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("85000"), std::string::npos);
    Answer(*bank, MessageBoxButtons::Yes);
    EXPECT_EQ(Bank::OwnedShip(), ShipType::None);
    // The price of the sale, 85 percent of 100000, goes into the account and not into the purse.
    EXPECT_EQ(Bank::GetAccountTotal(17), 1200 + 85000);
}

TEST_F(BankDealsWiringTest, AHouseBoughtBecomesTheResidenceAndIsSoldBack)
{
    ASSERT_TRUE(StartClassic());
    // The houses on offer are those of the town the player is in, so the bank is opened after the
    // arrival has been logged.
    fixtures::RunFramesUntil([this] { return log.Contains("Player entered Harrowgate"); });
    auto bank = OpenBank();
    ASSERT_NE(bank, nullptr);
    bank->GetButton(B::BuyHouse)->TriggerMouseClick();
    RunFrames(2);
    auto popup = std::dynamic_pointer_cast<KorvanmereBankPurchasePopUp>(Windows().TopWindowPtr());
    // Without a house for sale the button opens no popup. The message is still checked, then the
    // rest of the test is skipped, as there is nothing to buy.
    if (!popup)
    {
        // The town offers no house: the bank says so.
        ASSERT_NE(bank->LastMessageBox(), nullptr);
        EXPECT_NE(BoxText(*bank->LastMessageBox()).find("No house is for sale"), std::string::npos);
        GTEST_SKIP() << "Harrowgate has no house for sale";
    }
    ASSERT_FALSE(popup->ShipMode());
    ASSERT_GE(popup->PriceList()->Count(), 1);
    // Enough gold is handed over before buying that the purchase shouldn't fail for lack of money.
    Player().SetGoldPieces(10'000'000);
    popup->SelectRow(0);
    RunFrames(2);
    popup->BuyButton_OnMouseClick();
    RunFrames(3);
    ASSERT_NE(bank->LastMessageBox(), nullptr);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("The house is yours"), std::string::npos);
    EXPECT_TRUE(Bank::OwnsHouse());
    // Kept for the checks after the sale, when the bank no longer owns a house to take the key
    // from.
    const int32_t key = Bank::OwnedHouseKey();
    EXPECT_TRUE(DungeonServices::IsHouseOwned(key));
    EXPECT_EQ(Bank::Houses()[17].location, "Harrowgate");
    DiscoveredBuilding residence;
    // The purchase must also reach the player's map knowledge: the building is found under the
    // same key and carries the owner's name.
    ASSERT_TRUE(GameManager::Instance()->PlayerGPS()->GetDiscoveredBuilding(key, residence));
    EXPECT_EQ(residence.displayName, "Residence of Aldric Vane");
    ASSERT_FALSE(Player().Notebook().GetNotes().empty());
    Dismiss(*bank);

    bank->GetButton(B::BuyHouse)->TriggerMouseClick();
    RunFrames(2);
    EXPECT_NE(BoxText(*bank->LastMessageBox()).find("You already own a house"), std::string::npos);
    Dismiss(*bank);

    const int64_t before = Bank::GetAccountTotal(17);
    bank->GetButton(B::SellHouse)->TriggerMouseClick();
    RunFrames(2);
    Answer(*bank, MessageBoxButtons::Yes);
    EXPECT_FALSE(Bank::OwnsHouse());
    // The sum depends on which house was in the first row, so only a rise in the balance is
    // checked.
    EXPECT_GT(Bank::GetAccountTotal(17), before);
    // Selling resets the record to its empty form, which keeps just the region number, and the
    // building's discovered entry goes with it.
    EXPECT_EQ(Bank::Houses()[17], (HouseData_v1{"", 0, 0, 17}));
    EXPECT_FALSE(GameManager::Instance()->PlayerGPS()->GetDiscoveredBuilding(key, residence));
}

} // namespace
} // namespace km
