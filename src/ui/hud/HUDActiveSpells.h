#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector2.h"
#include "ui/elements/Panel.h"
#include "ui/hud/HUDServices.h"
#include "scene/SpellIcon.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace km {

class ToolTip;

// One small icon for each spell, potion, disease or item enchantment on the
// player: the player's own spells in one group ("self"), everything cast by
// others or by nobody in the other, each laid out by the positioning scheme
// of the setting IconsPositioningScheme (read at construction; a name that
// is none of the eight lays out as "classic"). Icons of effects with fewer
// than two rounds left blink at 2 Hz (not those of equipped items, and not
// while paused); hovering shows the bundle's name. At most 24 icons show in
// all (a pool of panels shared by both groups); with the large HUD on, icons
// stay above it. The icons are rebuilt on every magic round, bundle added
// or removed, new incumbent state, completed load and large-HUD switch;
// rebuilding reuses its storage, so steady rebuilds do not allocate. In
// native units of the HUD's 320 x 200 panel. Main thread only.
class HUDActiveSpells : public Panel
{
public:
    static constexpr float blinkInterval = 0.25f;
    static constexpr int32_t maxIconPool = 24;

    struct ActiveSpellIcon
    {
        int32_t iconIndex = 0;
        km::SpellIcon icon;
        std::string displayName;
        bool expiring = false;
        int32_t poolIndex = 0;
        bool isItem = false;
    };

    struct IconsPositioning
    {
        Vector2 iconSize;
        Vector2 origin;
        Vector2 columnStep;
        Vector2 rowStep;
        // 0: one unbroken row or column.
        int32_t iconColumns = 0;
    };

    // The positionings of a scheme (any letter case); false, and the
    // "classic" ones, for a name that is none of the eight.
    static bool GetPositioning(const std::string& scheme, IconsPositioning& self, IconsPositioning& other);

    HUDActiveSpells();
    ~HUDActiveSpells() override;

    // The positionings from the setting, the tooltip (with tooltips on) and
    // the pool of 24 panels.
    void InitIcons();
    // Rebuilds both groups from the player's live effect bundles.
    void UpdateIcons();

    // The children, the blinking, and a rebuild when the large HUD switched.
    void Update() override;
    // The panel; the tooltip while paused or while the cursor is active.
    void Draw() override;

    // --- state, for tests ---
    std::span<const ActiveSpellIcon> SelfIcons() const { return {selfRecords.data(), selfCount}; }
    std::span<const ActiveSpellIcon> OtherIcons() const { return {otherRecords.data(), otherCount}; }
    Panel& PoolPanel(int32_t index) const { return *iconPool[static_cast<size_t>(index)]; }
    bool BlinkState() const { return blinkState; }
    const IconsPositioning& SelfPositioning() const { return selfIconsPositioning; }
    const IconsPositioning& OtherPositioning() const { return otherIconsPositioning; }
    km::ToolTip* DefaultToolTip() const { return defaultToolTip.get(); }

private:
    void ClearIcons();
    static bool IsShown(const HUDEffectBundle& bundle);
    void AddRecord(const HUDEffectBundle& bundle, int32_t poolIndex);
    void LayoutGroup(std::span<const ActiveSpellIcon> records, const IconsPositioning& positioning);
    // The y limit above the large HUD; none while it is off.
    bool LargeHUDLimit(float& limit);
    template <class F>
    void ForEachRecord(F f) const;

    std::array<std::shared_ptr<Panel>, maxIconPool> iconPool;
    std::vector<ActiveSpellIcon> selfRecords, otherRecords;
    size_t selfCount = 0, otherCount = 0;
    std::vector<HUDEffectBundle> bundles;
    IconsPositioning selfIconsPositioning, otherIconsPositioning;
    bool blinkState = false;
    float blinkTimer = 0.0f;
    std::shared_ptr<km::ToolTip> defaultToolTip;
    bool lastLargeHUD = false;
    Connection onNewMagicRound, onAssignBundle, onRemoveBundle, onAddIncumbentState, onLoad;
};

} // namespace km
