#pragma once

#include "engine/Connection.h"
#include "magic/BaseEntityEffect.h"
#include "magic/effects/DescribedEffect.h"
#include "world/streaming/PlayerGPS.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

class KorvanmereListPickerWindow;
class LiveEffectBundle;

// Offers the player the spells and item effects on him that show an icon,
// and removes the one picked: always when the player cast it, else on the
// effect's chance.
class DispelMagic : public DescribedEffect<DispelMagic, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Dispel-Magic";
    static VitalEffectTexts Texts() { return {"dispel", "magic", 1516, 1216}; }

    ~DispelMagic() override;

    void MagicRound() override;
    // The picker once offered; nullptr before.
    KorvanmereListPickerWindow* SpellPicker() const { return spellPicker.get(); }
    // The bundles offered, in row order.
    const std::vector<LiveEffectBundle*>& ValidSpells() const { return validSpells; }

protected:
    void SetProperties() override;

private:
    void PopulateSpellPicker();
    static bool ShowIcon(const LiveEffectBundle& bundle);
    void SpellPicker_OnItemPicked(int32_t index, const std::string& itemString);
    void SpellPicker_OnClose();

    std::vector<LiveEffectBundle*> validSpells;
    std::shared_ptr<KorvanmereListPickerWindow> spellPicker;
    Connection pickedConnection, closedConnection;
};

// Tries once on each nearby active enemy of its group (nearer than 14) to
// banish it on the effect's chance.
class DispelGroupEffect : public BaseEntityEffect
{
public:
    static constexpr float dispelRange = 14.0f;

    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;

protected:
    virtual PlayerGPS::NearbyObjectFlags DispelFlags() const = 0;
};

class DispelUndead : public DescribedEffect<DispelUndead, DispelGroupEffect>
{
public:
    static constexpr const char* EffectKey = "Dispel-Undead";
    static VitalEffectTexts Texts() { return {"dispel", "undead", 1517, 1217}; }

protected:
    void SetProperties() override;
    PlayerGPS::NearbyObjectFlags DispelFlags() const override { return PlayerGPS::NearbyObjectFlags::Undead; }
};

class DispelVorai : public DescribedEffect<DispelVorai, DispelGroupEffect>
{
public:
    static constexpr const char* EffectKey = "Dispel-Vorai";
    static VitalEffectTexts Texts() { return {"dispel", "vorai", 1518, 1218}; }

protected:
    void SetProperties() override;
    PlayerGPS::NearbyObjectFlags DispelFlags() const override { return PlayerGPS::NearbyObjectFlags::Vorai; }
};

} // namespace km
