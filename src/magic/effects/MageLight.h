#pragma once

#include "engine/math/Color32.h"
#include "engine/scene/Handle.h"
#include "magic/IncumbentEffect.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Light;

// A coloured light at the caster, in five variants ("MageLight-Inferno" ...
// "MageLight-Arcane"): an effect of this program's own, not a classic one,
// so the broker registers it by hand and its texts come from the string
// table "Example_MageLight.csv" (built-in English ones without it). All
// variants merge: a second cast lengthens the first and keeps its colour.
// The light goes when the effect ends, and also when a game is loaded or a
// new game begins. Main thread only.
class MageLight : public EntityEffect<MageLight, IncumbentEffect>
{
public:
    static constexpr int32_t totalVariants = 5;
    static constexpr const char* stringTableName = "Example_MageLight.csv";
    static constexpr float lightRange = 18.0f;
    static constexpr float lightIntensity = 1.1f;

    enum class VariantTypes : int32_t
    {
        Inferno = 0,
        Rime = 1,
        Venom = 2,
        Storm = 3,
        Arcane = 4,
    };

    struct VariantProperties
    {
        Color32 effectColor;
        EffectProperties effectProperties;
    };

    MageLight();
    // A light whose effect is dropped without an end (the manager's wipe at
    // a load, a new game or a death) goes with it.
    ~MageLight() override;

    const EffectProperties& Properties() const override;
    std::string GroupName() const override { return groupName; }
    std::string SubGroupName() const override;
    std::vector<TextFile::Token> SpellMakerDescription() const override;
    std::vector<TextFile::Token> SpellBookDescription() const override;
    void Resume(const EffectSaveData_v1& effectData, EntityEffectManager* manager,
                KorvanmereEntityBehaviour* caster) override;
    void End() override;
    void ConstantEffect() override;
    void MagicRound() override { IncumbentEffect::MagicRound(); }
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

    // The light of this effect; nullptr when it has none.
    Light* MyLight() const { return myLight.Get(); }

protected:
    void SetProperties() override;
    // The light is made once the effect holds the incumbent role, so that
    // a cast that merges into a running light makes none.
    void BecomeIncumbent() override { StartLight(); }

private:
    void LoadText();
    void SetVariantProperties(VariantTypes variant);
    std::vector<TextFile::Token> Describe(const std::vector<std::string>& lines) const;
    void StartLight();
    void EndLight();

    std::string effectKey = "MageLight";
    std::array<std::string, totalVariants> subGroupKeys{"Inferno", "Rime", "Venom", "Storm", "Arcane"};
    std::array<Color32, totalVariants> effectColors{Color32(154, 24, 8, 255), Color32(158, 202, 202, 255),
                                                    Color32(101, 160, 60, 255), Color32(68, 124, 192, 255),
                                                    Color32(101, 137, 120, 255)};
    std::optional<std::map<std::string, std::string>> stringTable;
    Handle<Light> myLight;
    std::array<VariantProperties, totalVariants> variantProperties{};
    std::string groupName = "Mage Light";
    std::vector<std::string> subGroupNames{"Inferno", "Rime", "Venom", "Storm", "Arcane"};
    std::string effectDescription = "Creates a soft light around caster.";
    std::string durationSpellMaker = "Duration: Rounds you will be illuminated.";
    std::string durationSpellBook = "Duration: %bdr + %adr per %cld level(s)";
    std::string chanceText = "Chance: N/A";
    std::string magnitudeText = "Magnitude: N/A";
};

} // namespace km
