/*
 * Lets the player rent a room, buy food or talk to the keeper from a four-button tavern menu.
 * Renting is a chain of boxes: RoomButton_OnMouseClick fixes mapId, buildingKey and rentedRoom,
 * InputMessageBox_OnGotUserInput adds daysToRent and tradePrice, ConfirmRenting_OnButtonClick
 * takes the gold, and RentRoom reads what the earlier steps stored. A knight whose order has free
 * rooms skips the payment step. Food takes a shorter path, from DoFoodAndDrink through a list
 * picker to FoodAndDrink_OnItemPicked.
 */
#include "windows/services/popups/KorvanmereTavernWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SerializableStateManager.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/IGuild.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/services/popups/ServicePopupSupport.h"
#include "windows/services/popups/TavernMacroDataSource.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <charconv>

namespace km {

namespace {

using namespace ServicePopupSupport;
using B = KorvanmereShortcut::Buttons;

constexpr uint64_t secondsPerDay = 86400;

uint64_t NowSeconds()
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    return core ? core->WorldTime().Now().ToSeconds() : 0;
}

} // namespace

KorvanmereTavernWindow::KorvanmereTavernWindow(IUserInterfaceManager* uiManager, StaticNPC* npc)
    : KorvanmerePopupWindow(uiManager), merchantNPC(npc),
      macroDataSource(std::make_unique<TavernMacroDataSource>(*this))
{
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // The discovery data is read once, at construction; the room's key and name and the quality
    // used for the price come from it. Without a game manager or PlayerEnterExit it keeps its
    // initial value.
    if (PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr)
        buildingData = enterExit->BuildingDiscoveryData();
}

KorvanmereTavernWindow::~KorvanmereTavernWindow() = default;

const std::array<std::string, 11>& KorvanmereTavernWindow::TavernMenu()
{
    // Filled on the first call and then kept, so the names stay as InternalText gave them at that
    // moment. The order must match tavernFoodAndDrinkPrices, because the index picked from this
    // list is used to look up the price.
    static const std::array<std::string, 11> menu = [] {
        static constexpr const char* keys[11] = {"tavernAle",   "tavernBeer",   "tavernMead",  "tavernWine",
                                                 "tavernBread", "tavernBroth",  "tavernCheese", "tavernFowl",
                                                 "tavernGruel", "tavernPie",    "tavernStew"};
        std::array<std::string, 11> names;
        for (size_t i = 0; i < names.size(); ++i)
            names[i] = InternalText(keys[i]);
        return names;
    }();
    return menu;
}

MacroDataSource* KorvanmereTavernWindow::GetMacroDataSource() { return macroDataSource.get(); }

void KorvanmereTavernWindow::Setup()
{
    mainPanel = AddPopupPanel(*NativePanel(), 130, 44, baseTextureName);
    roomButton = AddPopupButton(Rect(5, 5, 120, 7), *mainPanel, B::TavernRoom, nullptr,
                                [this] { RoomButton_OnMouseClick(); });
    talkButton = AddPopupButton(Rect(5, 14, 120, 7), *mainPanel, B::TavernTalk, &isTalkWindowDeferred,
                                [this] { TalkButton_OnMouseClick(); });
    foodButton = AddPopupButton(Rect(5, 23, 120, 7), *mainPanel, B::TavernFood, &isFoodAndDrinkDeferred,
                                [this] { DoFoodAndDrink(); });
    exitButton = AddPopupButton(Rect(5, 32, 120, 7), *mainPanel, B::TavernExit, &isCloseWindowDeferred,
                                [this] { ExitButton_OnMouseClick(); });
}

// ---------------------------------------------------------------- buttons

void KorvanmereTavernWindow::TalkButton_OnMouseClick()
{
    CloseWindow();
    if (merchantNPC && TalkManager::HasInstance())
        TalkManager::Instance()->TalkToStaticNPC(*merchantNPC, true, false);
}

void KorvanmereTavernWindow::ExitButton_OnMouseClick() { CloseWindow(); }

// ---------------------------------------------------------------- renting

void KorvanmereTavernWindow::RoomButton_OnMouseClick()
{
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    PlayerGPS* gps = game ? game->PlayerGPS() : nullptr;
    PlayerEntity* player = Player();
    if (!player)
        return;
    mapId = gps ? gps->CurrentMapID() : 0;
    buildingKey = buildingData.buildingKey;
    // Expired rentals go before the lookup: an old record would otherwise be taken as a running
    // one, and RentRoom would add days to an expiry already in the past.
    player->RemoveExpiredRentedRooms();
    const RoomRental_v1* room = player->GetRentedRoom(mapId, buildingKey);
    rentedRoom = room ? std::optional<RoomRental_v1>(*room) : std::nullopt;

    auto box = std::make_shared<KorvanmereInputMessageBox>(UIManager(), shared_from_this());
    box->SetTextTokens(rentedRoom ? howManyAdditionalDaysId : howManyDaysId, this);
    box->TextPanelDistanceY = 0;
    box->InputDistanceX = 24;
    box->TextBox().SetNumeric(true);
    box->TextBox().SetMaxCharacters(3);
    box->TextBox().SetText("1");
    box->OnGotUserInput().Add([this](KorvanmereInputMessageBox*, const std::string& input) {
        InputMessageBox_OnGotUserInput(input);
    }).Release();
    box->Show();
}

void KorvanmereTavernWindow::InputMessageBox_OnGotUserInput(const std::string& input)
{
    daysToRent = 0;
    int32_t days = 0;
    // Accepts only a text that is a positive int from end to end: an empty text, 0 or 12x returns
    // below with daysToRent already back at 0.
    const auto [end, error] = std::from_chars(input.data(), input.data() + input.size(), days);
    if (error != std::errc() || end != input.data() + input.size() || days <= 0)
        return;
    daysToRent = days;
    int64_t daysLeft = 0;
    if (rentedRoom)
    {
        // The times are made signed first, since an expiry already past would wrap round in
        // unsigned arithmetic. Only whole days count: 200000 seconds left make 2 days, and asking
        // for 5 more tests 7 against maxDaysAhead.
        const int64_t left = static_cast<int64_t>(rentedRoom->expiryTime) - static_cast<int64_t>(NowSeconds());
        daysLeft = std::max<int64_t>(left / static_cast<int64_t>(secondsPerDay), 0);
    }
    if (daysToRent + daysLeft > maxDaysAhead)
    {
        KorvanmereUI::MessageBox(tooManyDaysFutureId);
        return;
    }
    // A free room skips both the price and the confirmation and is rented at once.
    GuildManager::GuildPtr order = GuildManager::Instance().GetGuild(FactionFile::GuildGroups::KnightlyOrder, 0);
    if (order && order->FreeTavernRooms())
    {
        KorvanmereUI::MessageBox(InternalText("roomFreeForKnightSuchAsYou"));
        RentRoom();
        return;
    }
    tradePrice = FormulaHelper::CalculateTradePrice(FormulaHelper::CalculateRoomCost(daysToRent),
                                                    buildingData.quality, false);
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this());
    box->SetTextTokens(RandomTokens(offerPriceId), this);
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::No);
    box->OnButtonClick().Add([this](KorvanmereMessageBox*, MessageBoxButtons button) {
        ConfirmRenting_OnButtonClick(button == MessageBoxButtons::Yes);
    }).Release();
    box->Show();
}

void KorvanmereTavernWindow::ConfirmRenting_OnButtonClick(bool yes)
{
    // The handler gets no sender, so it pops the top window, which is the Yes and No box. This has
    // to come first: after the gold message went up, the pop would remove that message instead.
    if (IUserInterfaceManager* manager = UIManager())
        manager->PopWindow();
    if (!yes)
        return;
    PlayerEntity* player = Player();
    if (!player)
        return;
    if (player->GetGoldAmount() < tradePrice)
    {
        KorvanmereUI::MessageBox(notEnoughGoldId);
        return;
    }
    player->DeductGoldAmount(tradePrice);
    RentRoom();
}

void KorvanmereTavernWindow::RentRoom()
{
    PlayerEntity* player = Player();
    if (!player)
        return;
    const std::string sceneName = KorvanmereInterior::GetSceneName(mapId, buildingKey);
    const uint64_t rentSeconds = static_cast<uint64_t>(daysToRent) * secondsPerDay;
    // An extension starts at the old expiry, not from now, so unused time is not lost: 3 more days
    // add 259200 seconds. The early return keeps the bed and name and avoids a second record for
    // the same building.
    for (RoomRental_v1& room : player->RentedRooms())
        if (room.mapID == mapId && room.buildingKey == buildingKey)
        {
            room.expiryTime += rentSeconds;
            rentedRoom = room;
            Log::Message(fmt::format("Rented room for additional {1} days. {0}", sceneName, daysToRent));
            return;
        }
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    PlayerEnterExit* enterExit = game ? game->PlayerEnterExit() : nullptr;
    KorvanmereInterior* interior = enterExit ? enterExit->Interior() : nullptr;
    // A missing interior counts as zero beds and so gives bed index -1; with 3 Rest markers, Range
    // gives 0 to 2.
    const int32_t beds = interior
                             ? static_cast<int32_t>(
                                   interior->FindMarkers(KorvanmereInterior::InteriorMarkerTypes::Rest).size())
                             : 0;
    RoomRental_v1 room;
    room.name = buildingData.displayName;
    room.mapID = mapId;
    room.buildingKey = buildingKey;
    // An interior without beds rents a room to rest in place.
    room.allocatedBedIndex = beds > 0 ? Random::Range(0, beds) : -1;
    room.expiryTime = NowSeconds() + rentSeconds;
    player->RentedRooms().push_back(room);
    rentedRoom = room;
    // The extension path returns before this point, so the scene is registered when the room is
    // first rented, not each time days are added.
    if (SerializableStateManager* states = SaveLoadManager::StateManager())
        states->AddPermanentScene(sceneName);
    Log::Message(fmt::format("Rented room for {1} days. {0}", sceneName, daysToRent));
}

// ---------------------------------------------------------------- food and drink

void KorvanmereTavernWindow::DoFoodAndDrink()
{
    CloseWindow();
    PlayerEntity* player = Player();
    if (!player)
        return;
    // The wait is counted from the last completed meal; at exactly minutesBetweenMeals the player
    // may eat again. Testing before the picker opens means no dish is chosen in vain.
    if (ClassicMinutes() - player->LastTimePlayerAteOrDrankAtTavern() < minutesBetweenMeals)
    {
        KorvanmereUI::MessageBox(InternalText("youAreNotHungry"));
        return;
    }
    auto picker = std::make_shared<KorvanmereListPickerWindow>(UIManager(), shared_from_this());
    for (const std::string& dish : TavernMenu())
        picker->ListBox().AddItem(dish);
    // The picker keeps the tavern, already off the stack, until a dish is picked.
    picker->OnItemPicked().Add([this, self = shared_from_this()](int32_t index, const std::string&) {
        FoodAndDrink_OnItemPicked(index);
    }).Release();
    UIManager()->PushWindow(picker);
}

void KorvanmereTavernWindow::FoodAndDrink_OnItemPicked(int32_t index)
{
    PlayClick();
    // The picker is popped first for the same reason as in ConfirmRenting_OnButtonClick: a gold
    // message shown later must not be the window that goes.
    if (IUserInterfaceManager* manager = UIManager())
        manager->PopWindow();
    PlayerEntity* player = Player();
    if (!player || index < 0 || index >= static_cast<int32_t>(tavernFoodAndDrinkPrices.size()))
        return;
    int32_t price = tavernFoodAndDrinkPrices[static_cast<size_t>(index)];
    const uint32_t now = ClassicMinutes();
    const int32_t holiday = FormulaHelper::GetHolidayId(now, 0);
    // Holiday 37 halves the price with integer division, and the max keeps it from reaching zero:
    // 5 becomes 2, 1 stays 1.
    if (holiday == 37)
        price = std::max(price / 2, 1);
    // On holiday 1 nothing is charged, but price keeps its value because the healing below depends
    // on it.
    if (holiday != 1)
    {
        if (player->GetGoldAmount() < price)
        {
            KorvanmereUI::MessageBox(notEnoughGoldId);
            return;
        }
        player->DeductGoldAmount(price);
    }
    // Healing is twice the price after the holiday cut, so a dish priced 5 asks for 10 more
    // health, or 4 on holiday 37. The meal time is stored last, so a refusal for lack of gold
    // starts no new wait.
    player->SetHealth(player->CurrentHealth() + 2 * price);
    player->SetLastTimePlayerAteOrDrankAtTavern(now);
}

} // namespace km
