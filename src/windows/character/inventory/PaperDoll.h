#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/Panel.h"
#include "windows/character/inventory/PaperDollLayout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace km {

class PaperDollRenderer;
class PlayerEntity;
class TextLabel;
class Texture2D;

// The player's character as the inventory and the character sheet show it:
// a background by region or race, the shared renderer's picture of body and
// worn items over it and, for the inventory, the armour value beside each
// body part. 110 x 184 native units.
class PaperDoll : public Panel
{
public:
    static constexpr int32_t paperDollWidth = PaperDollLayout::paperDollWidth;
    static constexpr int32_t paperDollHeight = PaperDollLayout::paperDollHeight;
    static constexpr int32_t waistHeight = PaperDollLayout::waistHeight;
    // Body parts Head, RightArm, LeftArm, Chest, Hands, Legs, Feet.
    static constexpr int32_t armourLabelCount = 7;
    static const std::array<Vector2, armourLabelCount> armourLabelPos;

    explicit PaperDoll(bool showArmorValues = false);
    ~PaperDoll() override;

    static Color32 MaskColor() { return Color32(255, 0, 255, 0); }

    // Background, character and armour values for the entity (the player
    // when null). A racial override may give its own background (asked for
    // at every refresh) and head, and may hide the body and items (and the
    // armour values).
    virtual void Refresh(PlayerEntity* playerEntity = nullptr);
    // The equip slot under a point of the doll (0 to 110, 0 to 184); 255 for none.
    uint8_t GetEquipIndex(int32_t x, int32_t y) const;

    void Update() override;

    // --- for the windows and tests ---
    Panel* BackgroundPanel() const { return backgroundPanel.get(); }
    Panel* CharacterPanel() const { return characterPanel.get(); }
    TextLabel* ArmourLabel(int32_t part) const { return armourLabels.at(static_cast<size_t>(part)).get(); }
    const std::string& LastBackgroundName() const { return lastBackgroundName; }

    // The renderer every doll shows (scale 8), made on first use; Reset
    // forgets it (used between tests).
    static PaperDollRenderer& SharedRenderer();
    static void ResetSharedRenderer();

private:
    void RefreshBackground(PlayerEntity& entity);
    void RefreshArmourValues(PlayerEntity& entity, bool suppress);
    static PaperDollLayout::BackgroundPlace CurrentPlace();

    std::shared_ptr<Panel> backgroundPanel;
    std::shared_ptr<Panel> characterPanel;
    std::array<std::shared_ptr<TextLabel>, armourLabelCount> armourLabels;
    std::string lastBackgroundName;
    bool showArmorLabels = false;
};

} // namespace km
