/*
 * Runs the bank screen: a click picks a kind of transaction, the typed amount or a Yes answer
 * sends it to the bank manager, and the result comes back as a message box. Amounts go through
 * Click, Act, ToggleTransactionInput and HandleTransactionInput, while offers go through
 * GeneratePopup and RunDeal. The pending transactionType is the state that ties this together:
 * while it is set, the transaction buttons are off and the text box is on. Bank results arrive
 * through an event held from OnPush to OnPop, except for purchases, whose result is returned
 * directly. The status box at the end is built from the bank accounts alone and needs no open bank
 * screen.
 */
#include "social/bank/KorvanmereBankingWindow.h"

#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/readers/ImageReader.h"
#include "scene/towns/BuildingSummary.h"
#include "social/bank/KorvanmereBankManager.h"
#include "social/bank/KorvanmereBankPurchasePopUp.h"
#include "sound/SoundClips.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <charconv>

namespace km {

namespace {

using Bank = KorvanmereBankManager;
using B = KorvanmereBankingWindow::Buttons;

// Gives an empty string when no text manager exists, so callers can build their text without a
// check of their own.
std::string InternalText(const char* key)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : std::string();
}

PlayerGPS* GPS() { return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr; }

// Null when there is no game manager or no streaming world. Callers must test it, and the buy
// branch treats null like a town with nothing for sale.
BuildingDirectory* CurrentDirectory()
{
    StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    return world ? world->GetCurrentBuildingDirectory() : nullptr;
}

void PlayClick()
{
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        ui->PlayOneShot(SoundClips::ButtonClick);
}

struct ButtonPlace
{
    B button;
    Rect rect;
};

// Rectangles are relative to the 225 by 181 main panel. Setup stores each button under its enum
// value, so the row order is free, but every button needs a row: UpdateButtons dereferences the
// slots without a null check.
constexpr std::array<ButtonPlace, KorvanmereBankingWindow::ButtonCount> buttonPlaces{{
    {B::DepositGold, Rect(120, 58, 45, 8)},
    {B::WithdrawGold, Rect(172, 58, 45, 8)},
    {B::DepositLOC, Rect(120, 76, 45, 8)},
    {B::WithdrawLOC, Rect(172, 76, 45, 8)},
    {B::RepayLoan, Rect(120, 94, 45, 8)},
    {B::BorrowLoan, Rect(172, 94, 45, 8)},
    {B::BuyHouse, Rect(120, 112, 45, 8)},
    {B::SellHouse, Rect(172, 112, 45, 8)},
    {B::BuyShip, Rect(120, 130, 45, 8)},
    {B::SellShip, Rect(172, 130, 45, 8)},
    {B::Exit, Rect(92, 159, 40, 19)},
}};

// Results that are really questions. GeneratePopup gives these a Yes/No box, and a Yes leads to
// RunDeal, so a new offer needs both an entry here and a case there.
bool IsOffer(TransactionResult result)
{
    return result == TransactionResult::SELL_SHIP_OFFER || result == TransactionResult::SELL_HOUSE_OFFER ||
           result == TransactionResult::DEPOSIT_LOC;
}

} // namespace

// ------------------------------------------------------------ macros

std::optional<std::string> KorvanmereBankingWindow::BankingMacroDataSource::Amount()
{
    // Reads the window's amount at the moment of expansion, so it reflects the value given to the
    // latest GeneratePopup that showed a box.
    return std::to_string(parent->amount);
}

std::optional<std::string> KorvanmereBankingWindow::BankingMacroDataSource::MaxLoan()
{
    return std::to_string(FormulaHelper::CalculateMaxBankLoan());
}

// ------------------------------------------------------------ the window

KorvanmereBankingWindow::KorvanmereBankingWindow(IUserInterfaceManager* uiManager,
                                                 std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous)), macroSource(std::make_unique<BankingMacroDataSource>(this))
{
}

KorvanmereBankingWindow::~KorvanmereBankingWindow() = default;

MacroDataSource* KorvanmereBankingWindow::GetMacroDataSource() { return macroSource.get(); }

// Finds the shared pointer to this window by looking at the top of the window stack. It returns
// null when another window is on top or there is no UI, so a box made at such a time gets no
// previous window.
std::shared_ptr<IUserInterfaceWindow> KorvanmereBankingWindow::Self() const
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> top = root ? root->UserInterfaceManager().TopWindowPtr() : nullptr;
    return top.get() == this ? top : nullptr;
}

Button* KorvanmereBankingWindow::GetButton(Buttons button) const
{
    return buttons[static_cast<size_t>(button)].get();
}

// Without a player the index becomes -1, and the later region checks decide what may run. The
// warning is logged once per window object, however often the region is read again.
void KorvanmereBankingWindow::ReadRegion()
{
    PlayerEntity* player = PlayerEntity::Current();
    regionIndex = player ? player->CurrentRegionIndex() : -1;
    if (!Bank::ValidateRegion(regionIndex) && !regionLogged)
    {
        regionLogged = true;
        Log::Warning(fmt::format("Banking window: region {0} has no bank account; every transaction is off",
                                 regionIndex));
    }
}

void KorvanmereBankingWindow::Setup()
{
    std::shared_ptr<Texture2D> background = ImageReader::GetTexture(IMGNAME);
    if (!background)
    {
        // Returning here leaves mainPanel, the labels and the buttons null. Update, UpdateLabels
        // and UpdateButtons test for that before they touch any of them.
        Log::Error(fmt::format("Failed to load background image {0} for Banking pop-up", IMGNAME));
        CloseWindow();
        return;
    }
    ParentPanel()->SetBackgroundColor(ScreenDimColor());
    mainPanel = KorvanmereUI::AddPanel(Rect(0, 0, 225, 181), NativePanel());
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    mainPanel->SetBackgroundTexture(background);

    const auto label = [this](float x, float y, int32_t maxCharacters) {
        std::shared_ptr<TextLabel> made = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(x, y), mainPanel.get());
        made->SetMaxCharacters(maxCharacters);
        return made;
    };
    accountLabel = label(150, 14, 13);
    carriedGoldLabel = label(156, 24, 11);
    loanLabel = label(96, 34, 24);
    dueDateLabel = label(71, 44, 33);

    for (const ButtonPlace& place : buttonPlaces)
    {
        std::shared_ptr<Button> button = KorvanmereUI::AddButton(place.rect, mainPanel.get());
        const B which = place.button;
        // The handler keeps its own copy of the button's id, since the loop variable is gone by
        // the time a click arrives.
        button->OnMouseClick.Add([this, which](BaseScreenComponent*, Vector2) { Click(which); }).Release();
        buttons[static_cast<size_t>(which)] = std::move(button);
    }

    transactionInput = KorvanmereUI::AddTextBox(Rect(113, 146, 103, 12), "", mainPanel.get(), 9);
    transactionInput->SetNumeric(true);
    // The amount box stays off until ToggleTransactionInput starts a transaction.
    transactionInput->SetEnabled(false);

    // The region must be known before the two updates below, as both the button states and the
    // balances depend on it.
    ReadRegion();
    transactionType = TransactionType::None;
    UpdateButtons();
    UpdateLabels();
}

void KorvanmereBankingWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // The handler captures this window, so the connection is kept and cut again in OnPop. Without
    // that, a bank event could call into a window that has left the stack.
    transactionConnection = Bank::OnTransaction().Add(
        [this](TransactionType type, TransactionResult result, int32_t value) {
            OnTransactionEventHandler(type, result, value);
        });
    // A window pushed again after its setup may find the player in another region, so the index is
    // refreshed. Before setup the read is left to Setup itself.
    if (IsSetup())
        ReadRegion();
}

void KorvanmereBankingWindow::OnPop()
{
    transactionConnection.Disconnect();
    KorvanmerePopupWindow::OnPop();
}

void KorvanmereBankingWindow::Update()
{
    KorvanmerePopupWindow::Update();
    if (!IsSetup() || !mainPanel)
        return;
    if (transactionType != TransactionType::None && transactionInput->Enabled())
    {
        bool submitted = TouchscreenKeyboardManager::SubmittedInput();
        if (InputManager::HasInstance())
        {
            InputManager& input = *InputManager::Instance();
            submitted = submitted || input.GetKeyUp(KeyCode::Return) || input.GetKeyUp(KeyCode::KeypadEnter);
        }
        // The amount must be handled before the toggle, which clears both the text and the
        // transaction type. Any submission ends the input, so Return on an empty box works as a
        // cancel.
        if (submitted)
        {
            HandleTransactionInput();
            ToggleTransactionInput(TransactionType::None);
        }
    }
    // Buttons and balances are polled on each update instead of being pushed by the code that
    // changes them, so a deal needs no refresh call.
    UpdateButtons();
    UpdateLabels();
}

void KorvanmereBankingWindow::UpdateLabels()
{
    if (!accountLabel)
        return;
    PlayerEntity* player = PlayerEntity::Current();
    std::string carried = std::to_string(player ? player->GetGoldAmount() : 0);
    // Gold in the wagon is shown apart from the carried gold: 350 carried and 1200 in the wagon
    // give "350 (+1200)". Without a gold stack in the wagon the bracket is left out.
    if (player)
        if (ItemPtr wagon = player->WagonItems().GetItem(ItemGroups::Currency, Bank::GoldPiecesTemplate))
            carried += " (+" + std::to_string(wagon->stackCount) + ")";
    carriedGoldLabel->SetText(carried);
    // Carried gold does not depend on the region, so it is already set by now; only the three
    // account fields go blank.
    if (!Bank::ValidateRegion(regionIndex))
    {
        accountLabel->SetText("");
        loanLabel->SetText("");
        dueDateLabel->SetText("");
        return;
    }
    accountLabel->SetText(std::to_string(Bank::GetAccountTotal(regionIndex)));
    loanLabel->SetText(std::to_string(Bank::GetLoanedTotal(regionIndex)));
    dueDateLabel->SetText(Bank::HasLoan(regionIndex) ? Bank::GetLoanDueDateString(regionIndex) : "");
}

void KorvanmereBankingWindow::UpdateButtons()
{
    // Setup fills all the slots in one loop, so the first one stands for the rest.
    if (!buttons[0])
        return;
    const bool idle = transactionType == TransactionType::None && Bank::ValidateRegion(regionIndex);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (static_cast<B>(i) != B::Exit)
            buttons[i]->SetEnabled(idle);
    // Has to follow the loop, which would otherwise switch this button on in a region without a
    // loan.
    GetButton(B::RepayLoan)->SetEnabled(idle && Bank::HasLoan(regionIndex));
}

// Allows a change from None to a type or from a type to None. A request to go straight from one
// type to another is ignored, so a half-typed amount can't end up applied to a different
// transaction.
void KorvanmereBankingWindow::ToggleTransactionInput(TransactionType newType)
{
    if (newType == transactionType ||
        (newType != TransactionType::None && transactionType != TransactionType::None))
        return;
    transactionType = newType;
    if (!transactionInput)
        return;
    transactionInput->SetText("");
    transactionInput->SetEnabled(transactionType != TransactionType::None);
}

void KorvanmereBankingWindow::HandleTransactionInput()
{
    if (!transactionInput || transactionInput->Text().empty())
        return;
    const std::string& text = transactionInput->Text();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits in 32 bits. "12a" stops before the end and
    // "3000000000" is out of range, so both are logged and dropped.
    if (error != std::errc() || end != text.data() + text.size())
    {
        Log::Message("Failed to parse input");
        return;
    }
    // Zero and negative amounts are dropped without a message.
    if (value > 0 && Bank::ValidateRegion(regionIndex))
        Bank::MakeTransaction(transactionType, value, regionIndex);
}

// The entry point for mouse clicks: it filters out disabled buttons and plays the sound, then
// leaves the work to Act, which checks no button state.
void KorvanmereBankingWindow::Click(Buttons button)
{
    Button* element = GetButton(button);
    if (!element || !element->Enabled())
        return;
    PlayClick();
    Act(button);
}

void KorvanmereBankingWindow::Act(Buttons button)
{
    // Handled ahead of the region check so that the window can be left even where no account
    // exists. While an amount is being entered it does nothing; the input has to be submitted
    // first.
    if (button == B::Exit)
    {
        if (transactionType == TransactionType::None)
            CloseWindow();
        return;
    }
    // A region outside the accounts leaves every transaction off.
    if (!Bank::ValidateRegion(regionIndex))
        return;
    switch (button)
    {
    case B::DepositGold: ToggleTransactionInput(TransactionType::Depositing_gold); break;
    case B::WithdrawGold: ToggleTransactionInput(TransactionType::Withdrawing_gold); break;
    case B::WithdrawLOC: ToggleTransactionInput(TransactionType::Withdrawing_Letter); break;
    case B::RepayLoan: ToggleTransactionInput(TransactionType::Repaying_loan); break;
    case B::BorrowLoan:
        // Default is tested before the loan, so a region where both hold reports the default.
        if (Bank::HasDefaulted(regionIndex))
            GeneratePopup(TransactionResult::ALREADY_DEFAULTED);
        else if (Bank::HasLoan(regionIndex))
            GeneratePopup(TransactionResult::ALREADY_HAVE_LOAN);
        else
            ToggleTransactionInput(TransactionType::Borrowing_loan);
        break;
    // No amount is asked for here. The result code serves as a question, and RunDeal makes the
    // deposit on Yes.
    case B::DepositLOC: GeneratePopup(TransactionResult::DEPOSIT_LOC); break;
    case B::BuyHouse:
    {
        if (Bank::OwnsHouse())
        {
            GeneratePopup(TransactionResult::ALREADY_OWN_HOUSE);
            break;
        }
        BuildingDirectory* directory = CurrentDirectory();
        const std::vector<BuildingSummary> houses =
            directory ? directory->GetHousesForSale() : std::vector<BuildingSummary>{};
        if (houses.empty())
            GeneratePopup(TransactionResult::NO_HOUSES_FOR_SALE);
        else
            PushPurchasePopup(&houses);
        break;
    }
    case B::SellHouse:
    {
        BuildingDirectory* directory = CurrentDirectory();
        BuildingSummary house;
        // The sale needs the house's summary from the current directory to work out its price. If
        // the directory is missing or does not hold that house, the click has no further effect.
        if (Bank::OwnsHouse() && directory && directory->GetBuildingSummary(Bank::OwnedHouseKey(), house))
            GeneratePopup(TransactionResult::SELL_HOUSE_OFFER, Bank::GetHouseSellPrice(house));
        break;
    }
    case B::BuyShip:
    {
        PlayerGPS* gps = GPS();
        if (Bank::OwnsShip())
            GeneratePopup(TransactionResult::ALREADY_OWN_SHIP);
        else if (gps && gps->HasCurrentLocation() &&
                 gps->CurrentLocation().Exterior.ExteriorData.PortTownAndUnknown != 0)
            PushPurchasePopup(nullptr);
        else
            GeneratePopup(TransactionResult::NOT_PORT_TOWN);
        break;
    }
    case B::SellShip:
        if (Bank::OwnsShip())
            GeneratePopup(TransactionResult::SELL_SHIP_OFFER, Bank::GetShipSellPrice(Bank::OwnedShip()));
        break;
    case B::Exit: break;
    }
}

void KorvanmereBankingWindow::PushPurchasePopup(const std::vector<BuildingSummary>* houses)
{
    // The order must match the popup's constructor: manager, banking window, then the optional
    // list. Leaving the list out is what puts the popup into ship mode.
    UIWindowArgs args{UIManager(), Self()};
    // The list is copied into shared storage because the caller's vector is a local that ends with
    // the click, while the popup lives on.
    if (houses)
        args.emplace_back(std::make_shared<const std::vector<BuildingSummary>>(*houses));
    if (std::shared_ptr<IUserInterfaceWindow> popup =
            UIWindowFactory::GetInstanceWithArgs(UIWindowType::BankPurchasePopup, args))
        UIManager()->PushWindow(std::move(popup));
}

void KorvanmereBankingWindow::OnTransactionEventHandler(TransactionType, TransactionResult result, int32_t value)
{
    GeneratePopup(result, value);
}

// Shows the text for a result, where the enum's number doubles as the id of the text, so the enum
// values can't be renumbered freely. NONE shows nothing, and TOO_HEAVY takes its text from a named
// string instead.
void KorvanmereBankingWindow::GeneratePopup(TransactionResult result, int32_t value)
{
    if (result == TransactionResult::NONE)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), Self());
    box->ClickAnywhereToClose = true;
    // Stored before the text is set, since the text's macros read it back through this window. A
    // ship offer of 5000 thus lets the Amount macro give "5000".
    amount = value;
    if (result == TransactionResult::TOO_HEAVY)
        box->SetText(InternalText("cannotCarryGold"));
    else
        box->SetTextTokens(static_cast<int32_t>(result), this);
    if (IsOffer(result))
    {
        box->AddCommonButtons(CommonMessageBoxButtons::YesNo);
        // An offer has to be answered with a button, so a click elsewhere must not dismiss it.
        box->ClickAnywhereToClose = false;
        box->OnButtonClick()
            .Add([this, result](KorvanmereMessageBox* sender, MessageBoxButtons button) {
                // The box closes before the deal runs, because the deal may bring up a result box
                // and Self finds this window only when it is on top of the stack.
                sender->CloseWindow();
                if (button == MessageBoxButtons::Yes)
                    RunDeal(result);
            })
            .Release();
    }
    lastMessageBox = box;
    box->Show();
}

// The region is checked again as the answer comes later than the question. These deals pass 0,
// since the player typed no amount for them.
void KorvanmereBankingWindow::RunDeal(TransactionResult offer)
{
    if (!Bank::ValidateRegion(regionIndex))
        return;
    switch (offer)
    {
    case TransactionResult::DEPOSIT_LOC: Bank::MakeTransaction(TransactionType::Depositing_LOC, 0, regionIndex); break;
    case TransactionResult::SELL_HOUSE_OFFER: Bank::MakeTransaction(TransactionType::Sell_house, 0, regionIndex); break;
    case TransactionResult::SELL_SHIP_OFFER: Bank::MakeTransaction(TransactionType::Sell_ship, 0, regionIndex); break;
    default: break;
    }
}

// Unlike the other deals, a purchase gives its result as a return value, which is shown here. The
// 0 also clears the amount left by an earlier offer.
void KorvanmereBankingWindow::GeneratePurchaseHousePopup(const BuildingSummary& house)
{
    if (Bank::ValidateRegion(regionIndex))
        GeneratePopup(Bank::PurchaseHouse(house, regionIndex), 0);
}

void KorvanmereBankingWindow::GeneratePurchaseShipPopup(ShipType ship)
{
    if (Bank::ValidateRegion(regionIndex))
        GeneratePopup(Bank::PurchaseShip(ship, regionIndex), 0);
}

// ------------------------------------------------------------ the overview

std::vector<TextFile::Token> KorvanmereBankingWindow::GetLoansLine(const std::string& region,
                                                                   const std::string& account,
                                                                   const std::string& loan,
                                                                   const std::string& duedate,
                                                                   TextFile::Formatting formatting)
{
    using F = TextFile::Formatting;
    // Columns start at 0, 60, 120 and 180. The heading row is built by the same call as the region
    // rows, which keeps them aligned.
    return {
        TextFile::Token(formatting, region, 0, 0),   TextFile::Token(F::PositionPrefix, "", 60, 0),
        TextFile::Token(formatting, account, 0, 0),  TextFile::Token(F::PositionPrefix, "", 120, 0),
        TextFile::Token(formatting, loan, 0, 0),     TextFile::Token(F::PositionPrefix, "", 180, 0),
        TextFile::Token(formatting, duedate, 0, 0),  TextFile::Token(F::NewLine),
    };
}

std::string KorvanmereBankingWindow::ShortenName(const std::string& name, size_t maxLength)
{
    // A limit of 0 returns the name unchanged, because 0 - 1 would wrap round to a huge unsigned
    // length below.
    if (name.size() <= maxLength || maxLength == 0)
        return name;
    return name.substr(0, maxLength - 1) + "...";
}

// Builds the box but leaves showing it to the caller, who also supplies the previous window.
// Without a UI the box is made with a null manager.
std::shared_ptr<KorvanmereMessageBox> KorvanmereBankingWindow::CreateBankingStatusBox(
    std::shared_ptr<IUserInterfaceWindow> previous)
{
    using F = TextFile::Formatting;
    KorvanmereUI* ui = KorvanmereUI::Current();
    IUserInterfaceManager* manager = ui ? &ui->UserInterfaceManager() : nullptr;
    auto box = std::make_shared<KorvanmereMessageBox>(manager, std::move(previous));
    box->SetHighlightColor(KorvanmereUI::KorvanmereCoreStatDrainedTextColor);
    box->ClickAnywhereToClose = true;

    std::vector<TextFile::Token> tokens = GetLoansLine(InternalText("region"), InternalText("account"),
                                                       InternalText("loan"), InternalText("dueDate"), F::Text);
    tokens.emplace_back(F::NewLine);
    bool any = false;
    const auto regions = static_cast<int32_t>(Bank::BankAccounts().size());
    for (int32_t region = 0; region < regions; ++region)
    {
        // A region is listed if it has money or a loan: an account of 0 with a loan of 500 gets a
        // row, while an account of 0 with no loan is skipped.
        if (Bank::GetAccountTotal(region) <= 0 && !Bank::HasLoan(region))
            continue;
        any = true;
        const std::string name =
            TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedRegionName(region) : std::string();
        const std::vector<TextFile::Token> line = GetLoansLine(
            ShortenName(name, 12), std::to_string(Bank::GetAccountTotal(region)),
            std::to_string(Bank::GetLoanedTotal(region)), Bank::GetLoanDueDateString(region),
            Bank::HasDefaulted(region) ? F::TextHighlight : F::Text);
        tokens.insert(tokens.end(), line.begin(), line.end());
    }
    // Keeps the box from showing bare headings when no region qualified.
    if (!any)
    {
        tokens.emplace_back(F::Text, InternalText("noAccount"), 0, 0);
        tokens.emplace_back(F::NewLine);
    }
    box->SetTextTokens(tokens);
    return box;
}

} // namespace km
