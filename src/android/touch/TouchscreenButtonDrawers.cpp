#include "android/touch/TouchscreenButton.h"

#include "android/canvas/CanvasRect.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"

#include <algorithm>

namespace km {

namespace {

void DimOthers(TouchscreenInputManagerBehaviour& manager, const TouchscreenButton& drawer)
{
    for (const auto& button : manager.Layouts().allButtons())
    {
        const bool member = std::find(drawer.buttonsInDrawer.begin(), drawer.buttonsInDrawer.end(), button.get()) !=
                            drawer.buttonsInDrawer.end();
        if (button->IsEnabled() && !member)
            button->rect->color = {1, 1, 1, 0.5f};
    }
}

} // namespace

void TouchscreenButton::OpenDrawer()
{
    isDrawerOpen = true;
    buttonDrawerParent->active = true;
    rect->color = spriteColor;
}

void TouchscreenButton::CloseDrawer()
{
    isDrawerOpen = false;
    buttonDrawerParent->active = false;
    rect->color = drawerClosedColor;
}

void TouchscreenButton::SetDrawerOpenBasedOnEditMode()
{
    if (!isButtonDrawer)
        return;
    if (manager_.IsEditingControls() || shouldDrawerBeOpen)
        OpenDrawer();
    else
        CloseDrawer();
}

void TouchscreenButton::AddButtonToDrawer(TouchscreenButton* button)
{
    if (!button || button == this ||
        std::find(buttonsInDrawer.begin(), buttonsInDrawer.end(), button) != buttonsInDrawer.end())
        return;
    // A drawer never ends up inside one of its own members.
    for (TouchscreenButton* d = Drawer(); d; d = d->Drawer())
        if (d == button)
            return;
    if (TouchscreenButton* old = button->Drawer())
        old->RemoveButtonFromDrawer(button);
    button->rect->SetParent(buttonDrawerParent, true);
    buttonsInDrawer.push_back(button);
}

void TouchscreenButton::RemoveButtonFromDrawer(TouchscreenButton* button)
{
    const auto found = std::find(buttonsInDrawer.begin(), buttonsInDrawer.end(), button);
    if (found == buttonsInDrawer.end())
        return;
    buttonsInDrawer.erase(found);
    button->rect->SetParent(manager_.buttonsParent, true);
}

void TouchscreenButton::ClearButtonsFromDrawer()
{
    while (!buttonsInDrawer.empty())
        RemoveButtonFromDrawer(buttonsInDrawer.back());
}

TouchscreenButton* TouchscreenButton::Drawer() const
{
    for (const auto& button : manager_.Layouts().allButtons())
        if (std::find(button->buttonsInDrawer.begin(), button->buttonsInDrawer.end(), this) !=
            button->buttonsInDrawer.end())
            return button.get();
    return nullptr;
}

void TouchscreenButton::OnAddToDrawerClicked()
{
    auto start = [this] {
        s_hasShownAddToDrawerPopup = true;
        s_drawerCurrentlyAddingTo = this;
        s_drawerCurrentlyRemovingFrom = nullptr;
        DimOthers(manager_, *this);
        SetResizeButtonActive();
    };
    if (!s_hasShownAddToDrawerPopup)
        manager_.Layouts().Popup().Show("Tap on the button you would like to add to the drawer.", "Okay", "Cancel",
                                        start);
    else
        start();
}

void TouchscreenButton::OnRemoveFromDrawerClicked()
{
    auto start = [this] {
        s_hasShownRemoveFromDrawerPopup = true;
        s_drawerCurrentlyRemovingFrom = this;
        s_drawerCurrentlyAddingTo = nullptr;
        DimOthers(manager_, *this);
        SetResizeButtonActive();
    };
    if (!s_hasShownRemoveFromDrawerPopup)
        manager_.Layouts().Popup().Show("Tap on the button you would like to remove from the drawer.", "Okay",
                                        "Cancel", start);
    else
        start();
}

} // namespace km
