/*
 * Keeps drawer membership and shows or hides a drawer's contents. Membership is stored twice, as
 * the member's drawer_ pointer and as an entry in the drawer's buttonsInDrawer, so adding and
 * removing change both, along with the rectangle's parent. The two click handlers start a mode in
 * which s_drawerCurrentlyAddingTo or s_drawerCurrentlyRemovingFrom points at the drawer being
 * edited.
 */
#include "android/touch/TouchscreenButton.h"

#include "android/canvas/CanvasRect.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"

#include <algorithm>

namespace km {

namespace {

// Direct members keep their colour; the drawer itself fades too, since it is not its own member.
void DimOthers(TouchscreenInputManagerBehaviour& manager, const TouchscreenButton& drawer)
{
    for (const auto& button : manager.Layouts().allButtons())
        if (button->IsEnabled() && button->Drawer() != &drawer)
            button->rect->color = {1, 1, 1, 0.5f};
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
    // Edit mode forces every drawer it is called on open, so that the members can be reached;
    // otherwise shouldDrawerBeOpen decides.
    if (manager_.IsEditingControls() || shouldDrawerBeOpen)
        OpenDrawer();
    else
        CloseDrawer();
}

void TouchscreenButton::AddButtonToDrawer(TouchscreenButton* button)
{
    if (!button || button == this || button->drawer_ == this)
        return;
    // A drawer never ends up inside one of its own members.
    for (TouchscreenButton* d = drawer_; d; d = d->drawer_)
        if (d == button)
            return;
    // Leaving the old drawer first keeps a button in one drawer at most.
    if (TouchscreenButton* old = button->drawer_)
        old->RemoveButtonFromDrawer(button);
    button->rect->SetParent(buttonDrawerParent, true);
    buttonsInDrawer.push_back(button);
    button->drawer_ = this;
}

void TouchscreenButton::RemoveButtonFromDrawer(TouchscreenButton* button)
{
    // The drawer_ check also ensures that the search below finds an entry, which the erase relies
    // on.
    if (!button || button->drawer_ != this)
        return;
    // Searched from the end: clearing a drawer takes its members last first.
    const auto found = std::find(buttonsInDrawer.rbegin(), buttonsInDrawer.rend(), button);
    // A reverse iterator's base() lies one past its element, hence the step: with three members
    // and the last one found, the erased position is index 2.
    buttonsInDrawer.erase(std::next(found).base());
    button->drawer_ = nullptr;
    button->rect->SetParent(manager_.buttonsParent, true);
}

void TouchscreenButton::ClearButtonsFromDrawer()
{
    while (!buttonsInDrawer.empty())
        RemoveButtonFromDrawer(buttonsInDrawer.back());
}

TouchscreenButton* TouchscreenButton::Drawer() const { return drawer_; }

void TouchscreenButton::OnAddToDrawerClicked()
{
    auto start = [this] {
        // Set only once the mode starts, so a popup that was dismissed appears again on the next
        // click.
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
        // Adding and removing exclude each other: starting one ends the other.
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
