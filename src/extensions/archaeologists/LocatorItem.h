#pragma once

#include "rules/items/KorvanmereCoreItem.h"

namespace km {

// A locator device (misc item template 512): used in a dungeon explored far
// enough it becomes ACTIVATED and the scene's LocatorDevice points at the
// quest's target; used again, used outside a dungeon or carried out of the
// dungeon it crumbles. Its state is the item's native material value and its
// base value the item's value, so both are saved with the item; saves name
// the class "Archaeologists.LocatorItem". Main thread only.
class LocatorItem : public KorvanmereCoreItem
{
public:
    static constexpr int32_t templateIndex = 512;
    static constexpr const char* ClassName = "Archaeologists.LocatorItem";
    static constexpr int32_t INACTIVE = 1;
    static constexpr int32_t ACTIVATED = 2;
    static constexpr int32_t BASEVALUE = 1200;
    static constexpr int32_t BASEACTIVATION_EXPLORATION = 20;
    static constexpr int32_t MaxRequiredExploration = 40;

    static constexpr const char* DEACTIVATION_MSG = "The locator devices falls quiet before turning to dust in your hand.";
    static constexpr const char* FAIL_ACTIVATE_MSG = "Locator devices can only be activated in dungeon labyrinths.";
    static const std::vector<std::string> EXPLORATION_NEEDED_MSG;
    static const std::vector<std::string> ACTIVATION_MSG;

    // A full-price device, INACTIVE.
    LocatorItem();
    // A device of that base value, INACTIVE.
    explicit LocatorItem(int32_t baseValue);

    // The percentage of a dungeon to explore before a device of that value
    // activates: value × 20 / 1200, at most 40, doubled for smaller dungeons.
    static int32_t RequiredExploration(int32_t baseValue, bool smallerDungeons);
    // A device of the collection's locator list (misc items of template 512).
    static bool IsLocator(const KorvanmereCoreItem& item);

    bool IsEnchanted() const override { return nativeMaterialValue == ACTIVATED; }
    bool IsStackable() const override { return false; }
    // Always true: no other use handler runs.
    bool UseItem(ItemCollection& collection) override;
    ItemData_v1 GetSaveData() const override;
};

} // namespace km
