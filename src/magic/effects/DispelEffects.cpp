/*
 * Implements two ways of dispelling. DispelMagic opens a list picker over the bundles on the
 * player and removes the chosen one in the pick handler, long after MagicRound has returned. The
 * group effects finish within Start: they ask the GPS for nearby objects of their group and
 * destroy those whose roll succeeds. All three concrete effects set ChanceFunction::Custom, and
 * the code here calls RollChance itself where the outcome is needed.
 */
#include "magic/effects/DispelEffects.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/LiveEffectBundle.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmereListPickerWindow.h"

#include <algorithm>

namespace km {

// --- DispelMagic ---

DispelMagic::~DispelMagic() = default;

void DispelMagic::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(6, 0), false, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ShowSpellIcon = false;
    properties.ChanceFunction = ChanceFunction::Custom;
    properties.ChanceCosts = MakeEffectCosts(120, 180);
}

void DispelMagic::MagicRound()
{
    BaseEntityEffect::MagicRound();
    // The picker pointer is kept after the window closes and doubles as the mark that the offer
    // was made; resetting it would let a later round open a second picker.
    KorvanmereUI* root = KorvanmereUI::Current();
    // One offer per cast, at its first round.
    if (spellPicker || !root || !manager || !manager->IsPlayerEntity())
        return;
    UserInterfaceManager& windows = root->UserInterfaceManager();
    spellPicker = std::make_shared<KorvanmereListPickerWindow>(&windows, windows.TopWindowPtr());
    spellPicker->SetAllowCancel(true);
    spellPicker->ParentPanel()->SetBackgroundColor(Color::clear());
    // Both handlers capture this, so they are valid only while the effect lives. The connections
    // are stored so that the handlers can cut them.
    pickedConnection = spellPicker->OnItemPicked().Add(
        [this](int32_t index, const std::string& text) { SpellPicker_OnItemPicked(index, text); });
    closedConnection = spellPicker->OnClose().Add([this] { SpellPicker_OnClose(); });
    PopulateSpellPicker();
    windows.PushWindow(spellPicker);
}

void DispelMagic::PopulateSpellPicker()
{
    spellPicker->ListBox().ClearItems();
    validSpells.clear();
    for (LiveEffectBundle* bundle : manager->EffectBundles())
    {
        // The spell doing the dispelling is not offered: removing it would
        // take this effect, and the open picker with it.
        if ((bundle->bundleType != BundleTypes::Spell && bundle->bundleType != BundleTypes::HeldMagicItem) ||
            bundle == parentBundle || !ShowIcon(*bundle))
            continue;
        // The row and the pointer must be added together, because the pick handler receives only a
        // row index. If the second of three bundles is skipped, row 1 is the third bundle, and
        // validSpells[1] must be that one too.
        spellPicker->ListBox().AddItem(bundle->name);
        validSpells.push_back(bundle);
    }
}

bool DispelMagic::ShowIcon(const LiveEffectBundle& bundle)
{
    // One effect with an icon is enough to list the whole bundle. Effects of an equipped item
    // count even when their rounds are below 0.
    return std::any_of(bundle.liveEffects.begin(), bundle.liveEffects.end(), [&bundle](const auto& effect) {
        return effect->Properties().ShowSpellIcon && (effect->RoundsRemaining() >= 0 || bundle.fromEquippedItem);
    });
}

void DispelMagic::SpellPicker_OnItemPicked(int32_t index, const std::string& /*itemString*/)
{
    if (index < 0 || index >= static_cast<int32_t>(validSpells.size()))
        return;
    LiveEffectBundle* bundle = validSpells[static_cast<size_t>(index)];
    // A bundle without a caster is not the player's own, so it goes to the chance roll.
    const bool ownSpell = bundle->caster && bundle->caster->EntityType == EntityTypes::Player;
    // The player's own spell short-circuits the roll and always succeeds.
    const bool dispelled = ownSpell || RollChance();
    // Both are cut before the window closes, so that closing it after a pick does not also run the
    // close handler.
    pickedConnection.Disconnect();
    closedConnection.Disconnect();
    // The picker stays held by the effect: it is still raising this event.
    spellPicker->CloseWindow();
    if (dispelled)
        manager->RemoveBundle(bundle);
    AfflictionSupport::ShowHUDText(dispelled ? "dispelMagicSuccess" : "dispelMagicFailed", 1.0f);
}

// Reached when the picker closes without a valid pick. Nothing is removed, and since spellPicker
// stays set the same cast makes no second offer.
void DispelMagic::SpellPicker_OnClose()
{
    pickedConnection.Disconnect();
    closedConnection.Disconnect();
}

// --- DispelUndead, DispelVorai ---

void DispelGroupEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    BaseEntityEffect::Start(newManager, newCaster);
    PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    const std::optional<std::vector<PlayerGPS::NearbyObject>> nearby =
        gps ? gps->GetNearbyObjects(DispelFlags(), dispelRange, true) : std::nullopt;
    // Without a GPS or a result there is nothing to roll for.
    if (!nearby)
        return;
    // Each object gets its own roll, so one cast may banish some of a group and leave the rest.
    // The null test comes first, so an object that is already gone uses no roll.
    for (const PlayerGPS::NearbyObject& object : *nearby)
        if (SceneObject* found = object.sceneObject.Get(); found && RollChance())
            Object::Destroy(found);
}

void DispelUndead::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(6, 1), false, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ChanceFunction = ChanceFunction::Custom;
    // Lower cost figures than the 120 and 180 of the other two dispels.
    properties.ChanceCosts = MakeEffectCosts(80, 140);
}

void DispelVorai::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(6, 2), false, true, false, vital::casterOnly,
                       effectmasks::magicOnly, MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ChanceFunction = ChanceFunction::Custom;
    properties.ChanceCosts = MakeEffectCosts(120, 180);
}

} // namespace km
