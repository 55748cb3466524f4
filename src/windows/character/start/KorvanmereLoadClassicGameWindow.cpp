/*
 * Builds a screen of up to six classic saves and hands the chosen one to the start-game component.
 * Setup opens the saves folder and calls AddSlot for each slot, which creates a picture button and
 * a name button only when the save can be read. The first readable slot becomes the selection, and
 * SelectSlot then moves the outline to it and creates the load button. LoadSelected does not load
 * anything itself: it sets the start method and the slot index on the component.
 */
#include "windows/character/start/KorvanmereLoadClassicGameWindow.h"

#include "classic_data/saves/SaveGames.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StartServices.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/TouchscreenInputManager.h"
#include "scene/readers/TextureReader.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

void ClickSound()
{
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
}

} // namespace

KorvanmereLoadClassicGameWindow::KorvanmereLoadClassicGameWindow(IUserInterfaceManager* manager)
    : KorvanmerePopupWindow(manager, nullptr, 320, 200)
{
}

KorvanmereLoadClassicGameWindow::~KorvanmereLoadClassicGameWindow() = default;

// Slots 0 to 2 fill the left column and 3 to 5 the right, each from top to bottom. Slot 4 is row 1
// on the right, so its picture starts at x 200, y 4 + 65 = 69.
Rect KorvanmereLoadClassicGameWindow::PictureRect(int32_t slot)
{
    return Rect(slot < 3 ? 40.0f : 200.0f, 4.0f + 65.0f * static_cast<float>(slot % 3), 80.0f, 50.0f);
}

Rect KorvanmereLoadClassicGameWindow::NameRect(int32_t slot)
{
    // The name sits just below its picture: in row 0 the picture ends at y 54, the name runs from
    // 56 to 65, and the next picture starts at 69.
    return Rect(slot < 3 ? 1.0f : 162.0f, 56.0f + 65.0f * static_cast<float>(slot % 3), 158.0f, 9.0f);
}

Rect KorvanmereLoadClassicGameWindow::OutlineRect(int32_t slot)
{
    // Derived from the picture so that the two move together. Slot 4 gives x 199, y 68.
    const Rect picture = PictureRect(slot);
    return Rect(picture.x - 1.0f, picture.y - 1.0f, 81.0f, 51.0f);
}

void KorvanmereLoadClassicGameWindow::Setup()
{
    if (IsSetup())
        return;
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName, TextureFormat::ARGB32, true);
    if (!nativeTexture)
        throw std::runtime_error("KorvanmereLoadSavedGameWindow: Could not load native texture.");
    nativePanel->SetBackgroundTexture(nativeTexture);

    // The slots of the folder the classic import reads, so that a listed slot opens.
    const km::KorvanmereCore* core = KorvanmereCore();
    // Without the hook the path is empty, which the next test treats like a missing folder: no
    // slots are added, but the window still opens with its exit button.
    const std::string folder = StartServices::ClassicSavesPath ? StartServices::ClassicSavesPath() : std::string();
    if (core && core->IsPathValidated() && !folder.empty())
    {
        SaveGames saves;
        bool open = false;
        // A folder that cannot be opened is only logged, and open stays false, so no slot is
        // tried.
        try
        {
            open = saves.OpenSavesPath(folder, true);
        }
        catch (const std::exception& error)
        {
            Log::Message(fmt::format("No classic saves in {0}: {1}", folder, error.what()));
        }
        if (open)
            for (int32_t slot = 0; slot < slotCount; ++slot)
                AddSlot(saves, slot);
    }

    // Created hidden, because there may be no slot to mark. It has to exist before SelectSlot
    // runs, which otherwise records the slot and returns without showing anything.
    outline = KorvanmereUI::AddOutline(OutlineRect(0), KorvanmereUI::KorvanmereDefaultTextColor, nativePanel.get());
    outline->SetEnabled(false);
    if (selectedSaveGame >= 0)
        SelectSlot(selectedSaveGame);

    exitButton = KorvanmereUI::AddButton(Vector2(133.0f, 150.0f), Vector2(56.0f, 19.0f), closeWindowMessage,
                                         nativePanel.get());
    SetIsSetup(true);
}

void KorvanmereLoadClassicGameWindow::AddSlot(SaveGames& saves, int32_t slot)
{
    std::shared_ptr<Texture2D> picture;
    std::string name;
    // Everything that can fail while reading the save comes before the first button is made, so a
    // bad slot leaves no half-built entry and the others still appear.
    try
    {
        if (!saves.LazyOpenSave(slot))
        {
            KorvanmereCore::LogMessage(fmt::format("Could not lazy open save index {0}.", slot));
            return;
        }
        // Caught by the handler just below, so a save without a picture is logged and skipped like
        // any other unreadable one.
        if (!saves.SaveImage())
            throw std::runtime_error("the save has no picture");
        picture = TextureReader::CreateFromAPIImage(*saves.SaveImage(), 0, 0, -1, false, true);
        name = saves.SaveName();
    }
    catch (const std::exception& error)
    {
        // A save that lists but does not read stays empty.
        Log::Error(fmt::format("Classic save slot {0} cannot be shown: {1}", slot, error.what()));
        return;
    }
    if (!picture)
    {
        Log::Error(fmt::format("Classic save slot {0} cannot be shown: its picture has no colours.", slot));
        return;
    }
    if (const KorvanmereUI* root = KorvanmereUI::Current())
        picture->SetFilterMode(root->GlobalFilterMode());

    const Rect pictureRect = PictureRect(slot);
    const Rect nameRect = NameRect(slot);
    std::shared_ptr<Button> pictureButton = KorvanmereUI::AddButton(pictureRect, nativePanel.get());
    pictureButton->SetBackgroundTexture(picture);
    pictureButton->SetBackgroundTextureLayout(BackgroundLayout::ScaleToFit);
    std::shared_ptr<Button> nameButton = KorvanmereUI::AddButton(nameRect, nativePanel.get());
    nameButton->Label().SetText(name);
    // Picture and name behave alike, so a click on either selects the slot.
    for (const std::shared_ptr<Button>& button : {pictureButton, nameButton})
    {
        button->SetTag(slot);
        button->OnMouseClick.Add([this, slot](BaseScreenComponent*, Vector2) {
            ClickSound();
            SelectSlot(slot);
        }).Release();
        button->OnMouseDoubleClick.Add([this, slot](BaseScreenComponent*, Vector2) {
            ClickSound();
            // Selects again before loading, so the double click starts this slot whatever was
            // selected before.
            SelectSlot(slot);
            LoadSelected();
        }).Release();
    }
    // A filled entry here is what marks the slot as usable: SelectSlot refuses any slot whose
    // picture button is null.
    pictureButtons[static_cast<size_t>(slot)] = pictureButton;
    nameButtons[static_cast<size_t>(slot)] = nameButton;
    // Slots are added in rising order, so this keeps the lowest readable one. If slots 0 and 1
    // fail, slot 2 is preselected; if all fail, the value stays -1.
    if (selectedSaveGame < 0)
        selectedSaveGame = slot;
}

void KorvanmereLoadClassicGameWindow::SelectSlot(int32_t slot)
{
    if (slot < 0 || slot >= slotCount || !pictureButtons[static_cast<size_t>(slot)])
        return;
    selectedSaveGame = slot;
    if (!outline)
        return;
    const Rect rect = OutlineRect(slot);
    outline->SetPosition(Vector2(rect.x, rect.y));
    outline->SetSize(Vector2(rect.width, rect.height));
    outline->SetEnabled(true);
    // Made on the first selection and kept, so there is no load button while nothing can be
    // loaded. Its handler reads the selection when clicked, so it needs no change when another
    // slot is chosen.
    if (!loadButton)
    {
        loadButton = KorvanmereUI::AddButton(Rect(126.0f, 5.0f, 68.0f, 11.0f), nativePanel.get());
        loadButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
            ClickSound();
            LoadSelected();
        }).Release();
    }
}

void KorvanmereLoadClassicGameWindow::LoadSelected()
{
    // Still -1 when no slot could be read, and then neither the cursor nor the start component is
    // touched.
    if (selectedSaveGame < 0)
        return;
    if (!TouchscreenInputManager::IsTouchscreenActive())
        Input::SetCursorLocked(true);
    if (InputManager::HasInstance())
        InputManager::Instance()->SetCursorVisible(false);
    StartGameBehaviour* start = SceneObject::FindObjectOfType<StartGameBehaviour>();
    if (!start)
    {
        Log::Error("Could not find StartGameBehaviour in scene.");
        return;
    }
    start->StartMethod = StartGameBehaviour::StartMethods::LoadClassicSave;
    start->SetClassicSaveIndex(selectedSaveGame);
}

} // namespace km
