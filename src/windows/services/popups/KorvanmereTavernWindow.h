#pragma once

#include "rules/player/RoomRental_v1.h"
#include "scene/DiscoveredBuilding.h"
#include "text/macros/IMacroContextProvider.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace km {

class Button;
class KorvanmereMessageBox;
class MacroDataSource;
class Panel;
class StaticNPC;

// The tavern keeper's popup: rent a room (for days, at the price of the
// room formula, free for a knight whose order gives rooms), talk, food and
// drink from the tavern's menu, exit. A rental is a RoomRental_v1 of the
// player entity; its interior becomes a permanent scene of the save's scene
// cache. A meal restores twice its price in health once every 240 game
// minutes. Window type Tavern; a new popup for each visit. Main thread only.
class KorvanmereTavernWindow : public KorvanmerePopupWindow,
                               public IMacroContextProvider,
                               public std::enable_shared_from_this<KorvanmereTavernWindow>
{
public:
    static constexpr const char* baseTextureName = "TVRN00I0.IMG";
    static constexpr int32_t tooManyDaysFutureId = 16;
    static constexpr int32_t offerPriceId = 262;
    static constexpr int32_t notEnoughGoldId = 454;
    static constexpr int32_t howManyAdditionalDaysId = 5100;
    static constexpr int32_t howManyDaysId = 5102;
    static constexpr int32_t maxDaysAhead = 350;
    static constexpr uint32_t minutesBetweenMeals = 240;
    static constexpr std::array<uint8_t, 11> tavernFoodAndDrinkPrices{1, 1, 2, 3, 1, 1, 2, 3, 2, 2, 3};

    KorvanmereTavernWindow(IUserInterfaceManager* uiManager, StaticNPC* npc);
    ~KorvanmereTavernWindow() override;

    // The 11 dishes, read once from the Internal texts at the first use.
    static const std::array<std::string, 11>& TavernMenu();

    MacroDataSource* GetMacroDataSource() override;

    // --- the buttons ---
    void RoomButton_OnMouseClick();
    void TalkButton_OnMouseClick();
    void FoodAndDrinkButton_OnMouseClick() { DoFoodAndDrink(); }
    void ExitButton_OnMouseClick();

    // --- renting ---
    void InputMessageBox_OnGotUserInput(const std::string& input);
    void ConfirmRenting_OnButtonClick(bool yes);
    void RentRoom();

    // --- food and drink ---
    void DoFoodAndDrink();
    void FoodAndDrink_OnItemPicked(int32_t index);

    // --- state ---
    const DiscoveredBuilding& BuildingData() const { return buildingData; }
    const std::optional<RoomRental_v1>& RentedRoom() const { return rentedRoom; }
    int32_t DaysToRent() const { return daysToRent; }
    int32_t TradePrice() const { return tradePrice; }
    Button* RoomButton() const { return roomButton.get(); }
    Button* TalkButton() const { return talkButton.get(); }
    Button* FoodButton() const { return foodButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    Panel* MainPanel() const { return mainPanel.get(); }

protected:
    void Setup() override;

private:
    int32_t mapId = 0;
    int32_t buildingKey = 0;
    StaticNPC* merchantNPC = nullptr;
    DiscoveredBuilding buildingData;
    std::optional<RoomRental_v1> rentedRoom;
    int32_t daysToRent = 0;
    int32_t tradePrice = 0;
    bool isCloseWindowDeferred = false;
    bool isTalkWindowDeferred = false;
    bool isFoodAndDrinkDeferred = false;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Button> roomButton, talkButton, foodButton, exitButton;
    std::unique_ptr<MacroDataSource> macroDataSource;
};

} // namespace km
