#pragma once

#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace km {

class Button;
class Outline;
class SaveGames;
class Texture2D;

// The six classic save slots ("LOAD00I0.IMG"), each with its save's
// picture and name, read from the folder the classic import starts from.
// A click selects a slot, a double click (or the load button) starts the
// game from it through the start-game component; a slot that does not
// open stays empty.
class KorvanmereLoadClassicGameWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "LOAD00I0.IMG";
    static constexpr int32_t slotCount = 6;

    explicit KorvanmereLoadClassicGameWindow(IUserInterfaceManager* uiManager);
    ~KorvanmereLoadClassicGameWindow() override;

    // The native rectangles of a slot's picture, name and selection outline.
    static Rect PictureRect(int32_t slot);
    static Rect NameRect(int32_t slot);
    static Rect OutlineRect(int32_t slot);

    int32_t SelectedSaveGame() const { return selectedSaveGame; }
    void SelectSlot(int32_t slot);
    // Starts the game from the selected slot.
    void LoadSelected();

    Button* PictureButton(int32_t slot) const { return pictureButtons.at(static_cast<size_t>(slot)).get(); }
    Button* NameButton(int32_t slot) const { return nameButtons.at(static_cast<size_t>(slot)).get(); }
    km::Outline* Outline() const { return outline.get(); }
    Button* LoadButton() const { return loadButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }

protected:
    void Setup() override;

private:
    void AddSlot(SaveGames& saves, int32_t slot);

    std::shared_ptr<Texture2D> nativeTexture;
    std::array<std::shared_ptr<Button>, slotCount> pictureButtons;
    std::array<std::shared_ptr<Button>, slotCount> nameButtons;
    std::shared_ptr<km::Outline> outline;
    std::shared_ptr<Button> loadButton;
    std::shared_ptr<Button> exitButton;
    int32_t selectedSaveGame = -1;
};

} // namespace km
