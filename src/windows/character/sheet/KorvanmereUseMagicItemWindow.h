#pragma once

#include "rules/items/KorvanmereCoreItem.h"
#include "ui/windows/KorvanmereListPickerWindow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

// The list of the player's items that can be used for a magical effect
// (potions and items with a cast-when-used enchantment); picking one uses
// it. The UI root keeps one instance (type UseMagicItem), asks it for the
// count before each push and shows "noItemToActivate" instead when there is
// nothing. A close needs a press and a release seen while it is open.
// Main thread only.
class KorvanmereUseMagicItemWindow : public KorvanmereListPickerWindow
{
public:
    KorvanmereUseMagicItemWindow(IUserInterfaceManager* uiManager,
                                 std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereUseMagicItemWindow() override;

    // Rebuilds the list from the player's items, in their order; the count.
    int32_t UpdateUsableMagicItems();
    // Refills the list box with the items' long names.
    void Refresh();
    const std::vector<ItemPtr>& MagicUseItems() const { return magicUseItems; }

    void OnPush() override;
    void OnPop() override;
    void Update() override;
    // Uses the item at the index and closes the window.
    void ItemPicked(int32_t index);

protected:
    void Setup() override;

private:
    int32_t toggleClosedBinding = 0;
    bool isCloseWindowDeferred = false;
    std::vector<ItemPtr> magicUseItems;
};

} // namespace km
