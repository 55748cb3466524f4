/*
 * Switches a model's lights, particle systems and window glow when the city lights change state.
 * Update asks Ready first, which gathers the targets and the material once, as soon as a content
 * root exists. It then compares the current state with lastFlag_ and calls Apply only on a
 * difference. Ready starts lastFlag_ at the opposite of the current state to force a first Apply.
 */
#include "mods/replacement/DayNight.h"

#include "mods/replacement/ComponentsInChildren.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/MaterialReader.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {
namespace {

// Appends without clearing, so a caller that wants a fresh list empties it first, as Ready does.
template <typename T>
void Collect(Transform& transform, std::vector<Handle<T>>& found)
{
    for (T* component : ComponentsInChildren<T>(transform))
        found.emplace_back(component);
}

bool CityLightsOn(KorvanmereCore& root) { return root.WorldTime().Now().IsCityLightsOn(); }

// A value given by its name (index in `names`) or its number.
int32_t EnumField(const nlohmann::json& fields, const char* key, std::initializer_list<const char*> names)
{
    // An absent key gives 0, the first name of the list.
    if (!fields.contains(key))
        return 0;
    const nlohmann::json& value = fields.at(key);
    if (value.is_number_integer())
        return value.get<int32_t>();
    const std::string text = value.get<std::string>();
    int32_t index = 0;
    for (const char* name : names)
    {
        // The match is exact, case included, and the position becomes the enum value:
        // "CustomColors" is third in its list and gives 2. The order of the names therefore has to
        // follow the enum.
        if (text == name)
            return index;
        ++index;
    }
    throw std::runtime_error(fmt::format("{0} has no value {1}", key, text));
}

Color ColorField(const nlohmann::json& fields, const char* key, Color fallback)
{
    if (!fields.contains(key))
        return fallback;
    const auto channels = fields.at(key).get<std::vector<float>>();
    // Alpha cannot be left out: [1, 0.5, 0] throws, while [1, 0.5, 0, 1] is taken as r, g, b, a.
    if (channels.size() != 4)
        throw std::runtime_error(fmt::format("{0} needs four channels", key));
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace

void DayNight::ReadTemplate(SceneObject& object, const nlohmann::json& fields)
{
    DayNight* component = object.AddComponent<DayNight>();
    component->toggleLighting =
        static_cast<LightingSelection>(EnumField(fields, "toggleLighting", {"SelectedOnly", "All"}));
    component->emissionColors =
        static_cast<EmissionColors>(EnumField(fields, "emissionColors", {"NoColors", "KorvanmereColors", "CustomColors"}));
    component->materialIndex = fields.value("materialIndex", 0u);
    // The component's own colour is the fallback, so an absent key keeps the default from the
    // header.
    component->dayColor = ColorField(fields, "dayColor", component->dayColor);
    component->nightColor = ColorField(fields, "nightColor", component->nightColor);
}

bool DayNight::Ready()
{
    // Returns before prepared_ is set, so the preparation still happens once the root exists.
    if (!KorvanmereCore::HasInstance())
        return false;
    KorvanmereCore& root = *KorvanmereCore::Instance();
    if (!prepared_)
    {
        // Set ahead of the work, so a failed material lookup is logged once and not repeated in
        // each frame.
        prepared_ = true;
        if (!root.Option_AutomateCityLights && !root.Option_AutomateCityWindows)
        {
            // Nothing to follow: the component goes, and its check ends here.
            Destroy(this);
            return false;
        }
        if (toggleLighting == LightingSelection::All)
        {
            // All replaces whatever was listed; without clearing, a listed light inside the model
            // would be held twice.
            lights.clear();
            particles.clear();
            Collect(transform(), lights);
            Collect(transform(), particles);
        }
        if (emissionColors != EmissionColors::NoColors)
        {
            try
            {
                const std::vector<MeshRenderer*> renderers = ComponentsInChildren<MeshRenderer>(transform());
                // Only the first renderer found counts, which is the object's own when it has one.
                MeshRenderer* renderer = renderers.empty() ? nullptr : renderers.front();
                if (!renderer)
                    throw std::runtime_error("no mesh renderer");
                const std::vector<std::shared_ptr<Material>>& own = renderer->materials();
                // Two materials allow index 0 and 1; index 2 throws, and so does an empty slot.
                if (materialIndex >= own.size() || !own[materialIndex])
                    throw std::runtime_error(fmt::format("no material at index {0}", materialIndex));
                glowingMaterial_ = own[materialIndex];
                if (!glowingMaterial_->HasKeyword("_EMISSION"))
                    glowingMaterial_->SetKeyword("_EMISSION", true);
            }
            catch (const std::exception& error)
            {
                // After a failed lookup glowingMaterial_ stays null: Apply then skips the windows
                // but still drives the lights.
                Log::Error(fmt::format("Failed to get emissive material from {0}: {1}", sceneObject().name(),
                                       error.what()));
            }
        }
        // The first ready frame applies the current state.
        lastFlag_ = !CityLightsOn(root);
    }
    // Unlike the preparation above, this is tested on each call, and Update applies nothing until
    // it passes.
    if (!root.IsReady())
    {
        Log::Message("DayNight: KorvanmereCore component is not ready. Have you set your Vessa2 path?");
        return false;
    }
    return true;
}

void DayNight::Update()
{
    if (!Ready())
        return;
    const bool on = CityLightsOn(*KorvanmereCore::Instance());
    if (on == lastFlag_)
        return;
    Apply(on);
    lastFlag_ = on;
}

void DayNight::OnDisable() { lastFlag_ = !lastFlag_; }

void DayNight::Apply(bool on)
{
    KorvanmereCore& root = *KorvanmereCore::Instance();
    // Lights and windows have separate options, read anew at each change: with lights off and
    // windows on, the loops are skipped and the emission is still set.
    if (root.Option_AutomateCityLights)
    {
        for (const Handle<ParticleSystem>& system : particles)
            if (system)
                on ? system->Play() : system->Stop();
        for (const Handle<Light>& light : lights)
            if (light)
                light->SetEnabled(on);
    }
    // A null material covers both NoColors and a failed lookup.
    if (!root.Option_AutomateCityWindows || !glowingMaterial_)
        return;
    if (emissionColors == EmissionColors::CustomColors)
        glowingMaterial_->Set("_EmissionColor", on ? nightColor : dayColor);
    else if (emissionColors == EmissionColors::KorvanmereColors)
        root.MaterialReader().ChangeWindowEmissionColor(*glowingMaterial_, on ? WindowStyle::Night : WindowStyle::Day);
}

} // namespace km
