#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/Connection.h"
#include "social/bank/ShipType.h"
#include "social/bank/TransactionResult.h"
#include "social/bank/TransactionType.h"
#include "text/macros/IMacroContextProvider.h"
#include "text/macros/MacroDataSource.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class KorvanmereMessageBox;
class Panel;
class TextBox;
class TextLabel;
struct BuildingSummary;

// The bank's counter: the account of the player's current region, the gold
// carried, the loan and its due date, ten transaction buttons, an amount box
// and exit. A button that needs an amount puts the window in input mode
// (every transaction button off, exit refused) until Return, keypad Enter or
// the on-screen keyboard's submit. Every answer of the bank appears in a
// message box showing the classic text record of the result's number, with
// this window answering its "%a" and "%ml" macros. In a region outside the
// accounts every transaction stays off. Window type Banking; main thread only.
class KorvanmereBankingWindow : public KorvanmerePopupWindow, public IMacroContextProvider
{
public:
    static constexpr const char* IMGNAME = "BANK00I0.IMG";

    enum class Buttons : int32_t
    {
        DepositGold,
        WithdrawGold,
        DepositLOC,
        WithdrawLOC,
        RepayLoan,
        BorrowLoan,
        BuyHouse,
        SellHouse,
        BuyShip,
        SellShip,
        Exit,
    };
    static constexpr int32_t ButtonCount = 11;

    // Answers "%a" (the amount of the last message) and "%ml" (the largest loan).
    class BankingMacroDataSource : public MacroDataSource
    {
    public:
        explicit BankingMacroDataSource(KorvanmereBankingWindow* parent) : parent(parent) {}
        std::optional<std::string> Amount() override;
        std::optional<std::string> MaxLoan() override;

    private:
        KorvanmereBankingWindow* parent;
    };

    explicit KorvanmereBankingWindow(IUserInterfaceManager* uiManager,
                                     std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereBankingWindow() override;

    void Update() override;
    void OnPush() override;
    void OnPop() override;
    MacroDataSource* GetMacroDataSource() override;

    // --- what the window shows and waits for ---
    int32_t RegionIndex() const { return regionIndex; }
    TransactionType WaitingTransaction() const { return transactionType; }
    int32_t MessageAmount() const { return amount; }
    Button* GetButton(Buttons button) const;
    TextBox* InputBox() const { return transactionInput.get(); }
    TextLabel* AccountLabel() const { return accountLabel.get(); }
    TextLabel* CarriedGoldLabel() const { return carriedGoldLabel.get(); }
    TextLabel* LoanLabel() const { return loanLabel.get(); }
    TextLabel* DueDateLabel() const { return dueDateLabel.get(); }
    // The message box shown last (none once it is gone).
    std::shared_ptr<KorvanmereMessageBox> LastMessageBox() const { return lastMessageBox.lock(); }

    // --- actions ---
    // What a click on the button does (after the click sound); nothing for a
    // disabled button.
    void Click(Buttons button);
    void ToggleTransactionInput(TransactionType newType);
    void HandleTransactionInput();
    void UpdateLabels();
    void UpdateButtons();
    void OnTransactionEventHandler(TransactionType type, TransactionResult result, int32_t amount);
    void GeneratePopup(TransactionResult result, int32_t amount = 0);
    void GeneratePurchaseHousePopup(const BuildingSummary& house);
    void GeneratePurchaseShipPopup(ShipType ship);

    // --- the account overview of the character sheet ---
    static std::shared_ptr<KorvanmereMessageBox> CreateBankingStatusBox(std::shared_ptr<IUserInterfaceWindow> previous);
    static std::vector<TextFile::Token> GetLoansLine(const std::string& region, const std::string& account,
                                                     const std::string& loan, const std::string& duedate,
                                                     TextFile::Formatting formatting);
    static std::string ShortenName(const std::string& name, size_t maxLength);

protected:
    void Setup() override;

private:
    std::shared_ptr<IUserInterfaceWindow> Self() const;
    void Act(Buttons button);
    void RunDeal(TransactionResult offer);
    void PushPurchasePopup(const std::vector<BuildingSummary>* houses);
    void ReadRegion();

    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<TextLabel> accountLabel, carriedGoldLabel, loanLabel, dueDateLabel;
    std::array<std::shared_ptr<Button>, ButtonCount> buttons;
    std::shared_ptr<TextBox> transactionInput;
    std::unique_ptr<BankingMacroDataSource> macroSource;
    std::weak_ptr<KorvanmereMessageBox> lastMessageBox;
    Connection transactionConnection;
    TransactionType transactionType = TransactionType::None;
    int32_t regionIndex = -1;
    int32_t amount = 0;
    bool regionLogged = false;
};

} // namespace km
