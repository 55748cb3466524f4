#pragma once

#include "engine/scene/Component.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/WindowStyle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace km {

class KorvanmereCore;

// On every model object and merged-model object: the texture key of each
// sub-mesh as the model names it, so that the materials can be swapped for
// the climate, season and window style of the place, or back to the plain
// textures.
class KorvanmereMesh : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereMesh>(*this); }

    ClimateBases Climate() const { return currentClimate; }
    void SetClimate(ClimateBases climate) { currentClimate = climate; }
    ClimateSeason Season() const { return currentSeason; }
    void SetSeason(ClimateSeason season) { currentSeason = season; }
    km::WindowStyle WindowStyle() const { return currentWindowStyle; }
    void SetWindowStyle(km::WindowStyle style) { currentWindowStyle = style; }
    int32_t DefaultTexturesCount() const { return static_cast<int32_t>(defaultTextures.size()); }

    // Appends the keys (one per sub-mesh, in sub-mesh order).
    void SetDefaultTextures(std::span<const int32_t> textureKeys);
    // Forgets every key.
    void ClearDefaultTextures() { defaultTextures.clear(); }
    const std::vector<int32_t>& GetDefaultTextures() const { return defaultTextures; }

    // The climate variant of every key as the renderer's materials (nothing
    // without keys); the values are remembered.
    void SetClimate(ClimateBases climate, ClimateSeason season, km::WindowStyle windowStyle);
    // SetClimate with the remembered values.
    void ApplyCurrentClimate();
    // The plain material of every key's own archive and record.
    void DisableClimate(KorvanmereCore* root);
    // Every key's archive mapped through a dungeon texture table (with the
    // climate of the player's place), as the renderer's materials; nothing
    // without keys or while the content root is not ready.
    void SetDungeonTextures(const std::array<int32_t, 6>& table);

private:
    std::vector<int32_t> defaultTextures;
    ClimateBases currentClimate = ClimateBases::Temperate;
    ClimateSeason currentSeason = ClimateSeason::Summer;
    km::WindowStyle currentWindowStyle = km::WindowStyle::Day;
};

} // namespace km
