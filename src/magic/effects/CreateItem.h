#pragma once

#include "engine/Connection.h"
#include "magic/BaseEntityEffect.h"
#include "magic/effects/DescribedEffect.h"

#include <memory>
#include <string>

namespace km {

class KorvanmereCoreItem;
class KorvanmereListPickerWindow;
using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;

// Lets the player pick a piece of armour, a weapon or robes from a list and
// summons it into the pack until the spell's rounds have passed. The list
// is built when the player is asked, opens on the row picked last, and
// cannot be cancelled.
class CreateItem : public DescribedEffect<CreateItem, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "CreateItem";
    static VitalEffectTexts Texts() { return {"createItem", nullptr, 1507, 1207}; }

    enum class CreateItemSelection : int32_t
    {
        LeatherCuirass, LeatherGauntlets, LeatherGreaves, LeatherLeftPauldron, LeatherRightPauldron, LeatherHelm,
        LeatherBoots, ChainCuirass, ChainGauntlets, ChainGreaves, ChainLeftPauldron, ChainRightPauldron, ChainHelm,
        ChainBoots, SteelCuirass, SteelGauntlets, SteelGreaves, SteelLeftPauldron, SteelRightPauldron, SteelHelm,
        SteelBoots, SteelBuckler, SteelDagger, SteelLongsword, SteelStaff, ShortBow, Arrows, SteelBattleAxe, Robes,
    };
    static constexpr int32_t selectionCount = 29;
    // The Internal text keys of the rows, in selection order.
    static const char* SelectionKey(int32_t selection);

    // The row picked last, shared by every cast for the whole run.
    static int32_t LastSelectedIndex() { return lastSelectedIndex; }
    static void ResetLastSelectedIndex() { lastSelectedIndex = 0; }

    ~CreateItem() override;

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    // The picker once offered; nullptr before.
    KorvanmereListPickerWindow* ItemPicker() const { return itemPicker.get(); }

    // The summoned item of a selection for the player's gender and race,
    // vanishing once its minute has passed; none for an unknown selection.
    ItemPtr CreateTempItem(CreateItemSelection selection) const;

protected:
    void SetProperties() override;

private:
    void PromptPlayer();
    void ItemPicker_OnItemPicked(int32_t index, const std::string& itemString);

    static inline int32_t lastSelectedIndex = 0;
    std::shared_ptr<KorvanmereListPickerWindow> itemPicker;
    Connection pickedConnection;
};

} // namespace km
