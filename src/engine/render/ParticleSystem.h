#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class Material;
class Mesh;
class Texture;
class Texture2D;

// Where particles live once born.
enum class ParticleSimulationSpace
{
    Local, // they move with the system's object
    World, // they stay where they are born
};

struct Particle
{
    // In the system's object space (Local) or in world space (World).
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Particles drawn as upright quads facing the screen (rain, snow, sparks):
// while playing, `emissionRate` particles a second are born at random
// points of a box of `shapeSize` around the object, move with
// `startVelocity` (plus gravity times `gravityModifier`) and die after
// `startLifetime` seconds, fading over the last quarter of their life. They
// are `startSize` wide and `startSize` x `heightScale` tall, tinted with
// `startColor` (the material's _TintColor), and drawn with the material
// (a "Korvanmere/Particle" one when none is set) in `texture` (the
// material's own when none is set). With `maxScreenSize` above 0 a quad's
// larger side never covers more than that part of the view's height, so a
// flake passing right by the camera stays a flake. With external forces
// (a multiplier other than 0) the wind zones push the particles: each second
// their velocity gains the wind where they are times the multiplier. The random numbers come from the
// system's own generator, so a system never changes the game's random
// sequences.
class ParticleSystem final : public RenderComponent
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

    static constexpr int32_t MaxParticles = 16250; // four 16-bit-indexed vertices each

    ParticleSystem();
    // The copy has the settings and the living particles; it builds its own mesh.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    float heightScale() const { return heightScale_; }
    void SetHeightScale(float scale) { heightScale_ = scale; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    const Vector3& startVelocity() const { return startVelocity_; }
    void SetStartVelocity(const Vector3& velocity) { startVelocity_ = velocity; }
    float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
    const Vector3& shapeSize() const { return shapeSize_; }
    void SetShapeSize(const Vector3& size) { shapeSize_ = size; }
    int32_t maxParticles() const { return maxParticles_; }
    // Clamped to 0..MaxParticles.
    void SetMaxParticles(int32_t count);
    ParticleSimulationSpace simulationSpace() const { return space_; }
    void SetSimulationSpace(ParticleSimulationSpace space) { space_ = space; }
    void SetSeed(uint32_t seed) { random_ = seed ? seed : 1u; }

    float externalForcesMultiplier() const { return externalForces_; }
    // How strongly the wind zones push the particles (0, the default: not at all).
    void SetExternalForcesMultiplier(float multiplier) { externalForces_ = multiplier; }

    float maxScreenSize() const { return maxScreenSize_; }
    // A part of the view's height (0.01: a hundredth); 0 (the default) for no cap.
    void SetMaxScreenSize(float pixels) { maxScreenSize_ = pixels; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // A white dot that fades softly from its middle to a transparent rim
    // (size × size pixels, mip-mapped): the shape of a flake or a drop.
    static std::shared_ptr<Texture2D> SoftRoundTexture(int32_t size = 32);

    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    bool isPlaying() const { return playing_; }
    // Starts emitting (systems play from creation).
    void Play() { playing_ = true; }
    // Stops emitting; living particles live on.
    void Stop() { playing_ = false; }
    void Clear()
    {
        particles_.clear();
        meshDirty_ = true;
    }
    // Advances the particles by `seconds` (Update does so each frame).
    void Simulate(float seconds);

    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    // The living particles; a floating origin moves world-space ones here.
    std::vector<Particle>& particles()
    {
        meshDirty_ = true;
        return particles_;
    }

    void CollectItems(std::vector<RenderItem>& items) override;

protected:
    void Update() override;

private:
    float NextUnit();
    void Emit(int32_t count);
    void RebuildMesh();

    float emissionRate_ = 10.0f;
    float startLifetime_ = 5.0f;
    float startSize_ = 1.0f;
    float heightScale_ = 1.0f;
    Color startColor_ = Color::white();
    Vector3 startVelocity_{0.0f, 0.0f, 0.0f};
    float gravityModifier_ = 0.0f;
    Vector3 shapeSize_{0.0f, 0.0f, 0.0f};
    float maxScreenSize_ = 0.0f;
    float externalForces_ = 0.0f;
    std::shared_ptr<Texture> texture_;
    int32_t maxParticles_ = 1000;
    ParticleSimulationSpace space_ = ParticleSimulationSpace::Local;
    bool playing_ = true;
    float emissionDebt_ = 0.0f;
    uint32_t random_;
    std::vector<Particle> particles_;
    std::shared_ptr<Material> material_;
    std::unique_ptr<Mesh> mesh_;
    bool meshDirty_ = true;
};

} // namespace km
