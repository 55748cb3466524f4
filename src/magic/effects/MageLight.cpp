#include "magic/effects/MageLight.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "scene/factory/SceneObjectHelper.h"
#include "text/TextManager.h"
#include "text/tables/StringTableCSVParser.h"

#include <fmt/format.h>

namespace km {

MageLight::MageLight() { LoadText(); }

MageLight::~MageLight() { EndLight(); }

const EffectProperties& MageLight::Properties() const
{
    return variantProperties[static_cast<size_t>(currentVariant)].effectProperties;
}

std::string MageLight::SubGroupName() const
{
    const size_t variant = static_cast<size_t>(currentVariant);
    return variant < subGroupNames.size() ? subGroupNames[variant] : std::string();
}

void MageLight::SetProperties()
{
    properties.Key = effectKey;
    properties.AllowedTargets = static_cast<TargetTypes>(1);
    properties.AllowedElements = static_cast<ElementTypes>(16);
    properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker;
    properties.MagicSkill = KMCareer::MagicSkills::Illusion;
    properties.SupportDuration = true;
    properties.DurationCosts = MakeEffectCosts(8, 40, 0);
    properties.DisableReflectiveEnumeration = true;
    variantCount = totalVariants;
    for (const VariantTypes variant : {VariantTypes::Inferno, VariantTypes::Rime, VariantTypes::Venom,
                                       VariantTypes::Storm, VariantTypes::Arcane})
        SetVariantProperties(variant);
}

void MageLight::SetVariantProperties(VariantTypes variant)
{
    const size_t v = static_cast<size_t>(variant);
    VariantProperties& record = variantProperties[v];
    record.effectColor = effectColors[v];
    record.effectProperties = properties;
    record.effectProperties.Key = fmt::format("{0}-{1}", effectKey, subGroupKeys[v]);
}

void MageLight::LoadText()
{
    if (stringTable)
        return;
    stringTable = StringTableCSVParser::LoadDictionary(stringTableName);
    const std::map<std::string, std::string>& table = *stringTable;
    const auto replace = [&table](const char* key, std::string& field) {
        const auto it = table.find(key);
        if (it != table.end())
            field = it->second;
    };
    replace("groupName", groupName);
    if (const auto it = table.find("subGroupNames"); it != table.end())
        subGroupNames = TextManager::SplitTextList(it->second);
    replace("effectDescription", effectDescription);
    replace("durationSpellMaker", durationSpellMaker);
    replace("durationSpellBook", durationSpellBook);
    replace("chance", chanceText);
    replace("magnitude", magnitudeText);
}

std::vector<TextFile::Token> MageLight::Describe(const std::vector<std::string>& lines) const
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    const std::shared_ptr<ITextProvider>& provider = core ? core->TextProvider() : nullptr;
    return provider ? provider->CreateTokens(TextFile::Formatting::JustifyCenter, lines)
                    : std::vector<TextFile::Token>{};
}

std::vector<TextFile::Token> MageLight::SpellMakerDescription() const
{
    return Describe({groupName, effectDescription, durationSpellMaker, chanceText, magnitudeText});
}

std::vector<TextFile::Token> MageLight::SpellBookDescription() const
{
    return Describe({groupName, durationSpellBook, chanceText, magnitudeText, effectDescription});
}

void MageLight::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                       KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
    StartLight();
}

void MageLight::StartLight()
{
    if (myLight)
        return;
    SceneObject* object = SceneObject::Create(effectKey, SceneObjectHelper::GetBestParent());
    auto* light = object->AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(Color(variantProperties[static_cast<size_t>(currentVariant)].effectColor));
    light->SetRange(lightRange);
    light->SetIntensity(lightIntensity);
    myLight = light;
}

void MageLight::ConstantEffect()
{
    IncumbentEffect::ConstantEffect();
    Light* light = myLight.Get();
    GameManager* game = GameManager::Instance();
    SceneObject* player = game ? game->PlayerObject() : nullptr;
    if (light && player)
        light->transform().SetPosition(player->transform().position());
}

void MageLight::End()
{
    IncumbentEffect::End();
    EndLight();
}

void MageLight::EndLight()
{
    if (Light* light = myLight.Get())
        Object::Destroy(&light->sceneObject());
    myLight.Reset();
}

bool MageLight::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const MageLight*>(&other) != nullptr;
}

void MageLight::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

} // namespace km
