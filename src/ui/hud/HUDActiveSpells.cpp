/*
 * Turns the player's live effect bundles into rows of small icon panels. A rebuild empties the
 * panel pool, fetches the bundles, writes one record for each bundle that qualifies, and then lays
 * out the player's own records and the others separately. Each record carries an index into the
 * shared pool, which is how layout and blinking find its panel again. Rebuilds come from game
 * events and from a switch of the large HUD noticed in the frame update; between them the frame
 * update only toggles panels whose effects are running out. The panels must exist before the first
 * rebuild, because clearing dereferences each one.
 */
#include "ui/hud/HUDActiveSpells.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "ui/elements/ToolTip.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/KorvanmereHUD.h"

#include <algorithm>
#include <cctype>

namespace km {

namespace {

using Positioning = HUDActiveSpells::IconsPositioning;

// One row of the table below. Names are compared with a lowercased setting, so they must be
// written in lower case here, and the first row doubles as the fallback. A negative row step
// stacks rows upwards: the "classic" other group starts at (27, 177) and puts its 13th icon at
// (27, 153).
struct Scheme
{
    const char* name;
    Positioning self;
    Positioning other;
};

// The eight schemes: icon size, origin, column step, row step, columns.
const Scheme schemes[] = {
    {"classic", {{16, 16}, {27, 16}, {24, 0}, {0, 24}, 12}, {{16, 16}, {27, 177}, {24, 0}, {0, -24}, 12}},
    {"medium", {{12, 12}, {27, 16}, {16, 0}, {0, 16}, 16}, {{12, 12}, {27, 177}, {16, 0}, {0, -16}, 16}},
    {"small", {{8, 8}, {27, 16}, {10, 0}, {0, 10}, 6}, {{8, 8}, {27, 177}, {10, 0}, {0, -10}, 6}},
    {"smalldeckleft", {{8, 8}, {27, 28}, {10, -2}, {0, 10}, 6}, {{8, 8}, {27, 165}, {10, 2}, {0, -10}, 6}},
    {"smalldeckright", {{8, 8}, {296, 28}, {-10, -2}, {0, 10}, 6}, {{8, 8}, {296, 165}, {-10, 2}, {0, -10}, 6}},
    {"smallvertleft", {{8, 8}, {27, 16}, {0, 10}, {10, 0}, 10}, {{8, 8}, {27, 177}, {0, -10}, {10, 0}, 4}},
    {"smallvertright", {{8, 8}, {296, 16}, {0, 10}, {-10, 0}, 10}, {{8, 8}, {296, 177}, {0, -10}, {-10, 0}, 4}},
    {"smallhorzbottom", {{8, 8}, {27, 177}, {10, 0}, {0, 0}, 0}, {{8, 8}, {27, 167}, {10, 0}, {0, 0}, 0}},
};

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool HUDActiveSpells::GetPositioning(const std::string& scheme, IconsPositioning& self, IconsPositioning& other)
{
    const std::string name = Lower(scheme);
    for (const Scheme& s : schemes)
        if (name == s.name)
        {
            self = s.self;
            other = s.other;
            return true;
        }
    // Both outputs are written even on failure, so a caller may ignore the result, as InitIcons
    // does.
    self = schemes[0].self;
    other = schemes[0].other;
    return false;
}

HUDActiveSpells::HUDActiveSpells()
{
    SetAutoSize(AutoSizeModes::None);
    const auto rebuild = [this] { UpdateIcons(); };
    onNewMagicRound = HUDServices::OnNewMagicRound().Add(rebuild);
    onAssignBundle = HUDServices::OnAssignBundle().Add(rebuild);
    onRemoveBundle = HUDServices::OnRemoveBundle().Add(rebuild);
    onAddIncumbentState = HUDServices::OnAddIncumbentState().Add(rebuild);
    onLoad = GameServices::OnLoad().Add(rebuild);
    // Taken from the setting, while Update compares it with whether the large HUD is enabled; if
    // the two differ, the first Update that finds a HUD rebuilds the icons.
    lastLargeHUD = KorvanmereCore::Settings().LargeHUD();
    InitIcons();
}

HUDActiveSpells::~HUDActiveSpells() = default;

// Can be called again: the positionings are read anew, while an existing tooltip and existing
// panels are kept, so no panel is added to the components twice. Icons already laid out keep their
// places until the next UpdateIcons.
void HUDActiveSpells::InitIcons()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    GetPositioning(settings.IconsPositioningScheme(), selfIconsPositioning, otherIconsPositioning);
    if (settings.EnableToolTips() && !defaultToolTip)
    {
        defaultToolTip = std::make_shared<km::ToolTip>();
        defaultToolTip->SetToolTipDelay(settings.ToolTipDelayInSeconds());
        defaultToolTip->SetBackgroundColor(Color(settings.ToolTipBackgroundColor()));
        defaultToolTip->SetTextColor(Color(settings.ToolTipTextColor()));
        defaultToolTip->SetParent(this);
    }
    for (std::shared_ptr<Panel>& panel : iconPool)
    {
        if (panel)
            continue;
        panel = std::make_shared<Panel>();
        panel->SetBackgroundColor(Color::clear());
        panel->SetAutoSize(AutoSizeModes::None);
        panel->SetEnabled(false);
        // All panels share the one tooltip through a raw pointer, null with tooltips off;
        // defaultToolTip holds the owning reference.
        panel->SetToolTip(defaultToolTip.get());
        Components().Add(panel);
    }
}

// Resets the counts but leaves the records in their vectors, so AddRecord can reuse them and the
// storage of their strings. Only the first selfCount and otherCount records are valid.
void HUDActiveSpells::ClearIcons()
{
    for (const std::shared_ptr<Panel>& panel : iconPool)
    {
        panel->SetBackgroundTexture(nullptr);
        panel->SetEnabled(false);
    }
    selfCount = otherCount = 0;
}

// One qualifying effect is enough. Zero rounds remaining still shows; a negative count shows only
// for an equipped item. A bundle without live effects is never shown.
bool HUDActiveSpells::IsShown(const HUDEffectBundle& bundle)
{
    return std::any_of(bundle.liveEffects.begin(), bundle.liveEffects.end(), [&](const HUDLiveEffect& effect) {
        return effect.showSpellIcon && (effect.roundsRemaining >= 0 || bundle.fromEquippedItem);
    });
}

void HUDActiveSpells::AddRecord(const HUDEffectBundle& bundle, int32_t poolIndex)
{
    std::vector<ActiveSpellIcon>& records = bundle.casterIsPlayer ? selfRecords : otherRecords;
    size_t& count = bundle.casterIsPlayer ? selfCount : otherCount;
    if (count == records.size())
        records.emplace_back();
    // A reused slot still holds an older bundle's data, so every field has to be assigned below.
    // The reference is taken after the possible growth, which may move the records.
    ActiveSpellIcon& record = records[count++];
    // Every leading "!" goes; those inside the name stay.
    const size_t start = bundle.name.find_first_not_of('!');
    // "!!Light" becomes "Light"; an empty name or one made only of "!" finds no start and leaves
    // the display name empty.
    if (start == std::string::npos)
        record.displayName.clear();
    else
        record.displayName.assign(bundle.name, start, std::string::npos);
    record.iconIndex = bundle.iconIndex;
    record.icon = bundle.icon;
    record.poolIndex = poolIndex;
    int32_t mostRounds = 0;
    for (const HUDLiveEffect& effect : bundle.liveEffects)
        mostRounds = std::max(mostRounds, effect.roundsRemaining);
    // The longest-lasting effect decides: rounds of 1 and 5 give 5, not expiring, while 0 and 1
    // give 1, expiring. The maximum starts at 0, so an item whose counts are all negative is
    // marked expiring too, and Update needs isItem to keep it from blinking.
    record.expiring = mostRounds < 2;
    record.isItem = bundle.fromEquippedItem;
}

// Clears first, so without a bundle source or without bundles no icon remains visible.
void HUDActiveSpells::UpdateIcons()
{
    ClearIcons();
    if (!HUDServices::EffectBundles)
        return;
    HUDServices::EffectBundles(bundles);
    if (bundles.empty())
        return;
    // Numbers run across both groups in bundle order: self, other, self take panels 0, 1 and 2.
    // Bundles past the 24th still get records, but layout and blinking skip them.
    int32_t made = 0;
    for (const HUDEffectBundle& bundle : bundles)
        if (IsShown(bundle))
            AddRecord(bundle, made++);
    LayoutGroup(SelfIcons(), selfIconsPositioning);
    LayoutGroup(OtherIcons(), otherIconsPositioning);
}

bool HUDActiveSpells::LargeHUDLimit(float& limit)
{
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    if (!hud || !hud->LargeHUD()->Enabled())
        return false;
    Rectangle(); // the local scale of this frame's layout
    const float barHeight = static_cast<float>(static_cast<int32_t>(hud->LargeHUD()->Rectangle().height));
    // Screen pixels are converted to the panel's native units before the 18 units are taken off: a
    // 1000-pixel screen with a 200-pixel bar at scale 5 gives 800 / 5 - 18 = 142. When the
    // function returns false, limit is left untouched.
    limit = (static_cast<float>(AScreen::height()) - barHeight) / LocalScale().y - 18.0f;
    return true;
}

void HUDActiveSpells::LayoutGroup(std::span<const ActiveSpellIcon> records, const IconsPositioning& positioning)
{
    float limit = 0.0f;
    const bool aboveLargeHUD = LargeHUDLimit(limit);
    Vector2 rowStart = positioning.origin;
    Vector2 position = rowStart;
    int32_t column = 0;
    for (const ActiveSpellIcon& record : records)
    {
        if (record.poolIndex >= maxIconPool)
            continue;
        Panel& panel = *iconPool[static_cast<size_t>(record.poolIndex)];
        panel.SetEnabled(true);
        panel.SetBackgroundTexture(HUDServices::GetSpellIcon ? HUDServices::GetSpellIcon(record.icon) : nullptr);
        // The limit is applied to a copy, so a raised icon does not shift the places computed for
        // the icons after it.
        Vector2 placed = position;
        if (aboveLargeHUD && placed.y > limit)
            placed.y = std::trunc(limit);
        panel.SetPosition(placed);
        panel.SetSize(positioning.iconSize);
        if (panel.ToolTipText() != record.displayName)
            panel.SetToolTipText(record.displayName);
        // With 4 columns the fifth icon opens a new row at rowStart plus rowStep. A column count
        // of 0 never matches, since column + 1 is at least 1, so the row goes on unbroken.
        if (column + 1 == positioning.iconColumns)
        {
            rowStart += positioning.rowStep;
            position = rowStart;
            column = 0;
        }
        else
        {
            position += positioning.columnStep;
            ++column;
        }
    }
}

template <class F>
void HUDActiveSpells::ForEachRecord(F f) const
{
    for (const ActiveSpellIcon& record : SelfIcons())
        f(record);
    for (const ActiveSpellIcon& record : OtherIcons())
        f(record);
}

void HUDActiveSpells::Update()
{
    Panel::Update();
    blinkTimer += Time::deltaTime();
    if (blinkTimer > blinkInterval)
    {
        // Subtracting the interval instead of zeroing keeps the remainder, so the rhythm does not
        // drift. There is at most one toggle per frame: a step of 0.6 s from zero leaves 0.35, and
        // the next frame toggles again.
        blinkTimer -= blinkInterval;
        blinkState = !blinkState;
    }
    const bool paused = GameManager::IsGamePaused();
    ForEachRecord([&](const ActiveSpellIcon& record) {
        if (!record.expiring || record.isItem || record.poolIndex >= maxIconPool)
            return;
        // Blinking switches the panel on and off. The pause forces it on, so an icon caught in its
        // dark phase becomes visible and can be hovered.
        iconPool[static_cast<size_t>(record.poolIndex)]->SetEnabled(paused ? true : blinkState);
    });
    if (paused && defaultToolTip)
        defaultToolTip->Update();
    if (KorvanmereHUD* hud = KorvanmereHUD::Current())
    {
        const bool largeHUD = hud->LargeHUD()->Enabled();
        // The height limit used by the layout depends on the large HUD, so the places are stale
        // once it switches.
        if (largeHUD != lastLargeHUD)
        {
            lastLargeHUD = largeHUD;
            UpdateIcons();
        }
    }
}

void HUDActiveSpells::Draw()
{
    // The tooltip is drawn after the panel so that it lies over the icons.
    Panel::Draw();
    if (defaultToolTip && (GameManager::IsGamePaused() || HUDPlayer::CursorActive()))
        defaultToolTip->Draw();
}

} // namespace km
