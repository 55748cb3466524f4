/*
 * Simulates particles on the CPU and draws them all as one mesh of quads. Each frame Update() runs
 * Simulate(), which ages, moves and removes particles, then lets Emit() add new ones.
 * CollectItems() rebuilds the mesh only when meshDirty_ says the particles may have changed, then
 * adds a single render item. Positions are kept in object or world space according to space_, and
 * emission, wind and the item's matrix each have to follow that choice.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindZone.h"
#include "engine/render/WorldBounds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr float Gravity = 9.81f;

} // namespace

ParticleSystem::ParticleSystem() : random_(0x9E3779B9u) {}

// Written out because the mesh is held by a unique_ptr; a new setting has to be added here by
// hand. The generator's state is copied too, so both systems continue with the same random
// numbers. meshDirty_ keeps its default of true, which makes the copy build its mesh when first
// drawn.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : RenderComponent(other), emissionRate_(other.emissionRate_), startLifetime_(other.startLifetime_),
      startSize_(other.startSize_), heightScale_(other.heightScale_), startColor_(other.startColor_),
      startVelocity_(other.startVelocity_), gravityModifier_(other.gravityModifier_), shapeSize_(other.shapeSize_),
      maxScreenSize_(other.maxScreenSize_), externalForces_(other.externalForces_), texture_(other.texture_), maxParticles_(other.maxParticles_),
      space_(other.space_), playing_(other.playing_),
      emissionDebt_(other.emissionDebt_), random_(other.random_), particles_(other.particles_),
      material_(other.material_)
{
}

// Defined here, where Mesh is a complete type, as the unique_ptr needs to delete it.
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetMaxParticles(int32_t count) { maxParticles_ = std::clamp(count, 0, MaxParticles); }

std::shared_ptr<Texture2D> ParticleSystem::SoftRoundTexture(int32_t size)
{
    size = std::clamp(size, 2, 256);
    std::vector<Color32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float middle = static_cast<float>(size) * 0.5f;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
        {
            // Distance of the pixel's centre from the middle, 1 at the rim.
            const float dx = (static_cast<float>(x) + 0.5f - middle) / middle;
            const float dy = (static_cast<float>(y) + 0.5f - middle) / middle;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Corner pixels lie beyond the rim (r above 1) and are clamped to fully transparent.
            const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
            const float alpha = t * t * (3.0f - 2.0f * t); // smooth fall to the rim
            // Only alpha varies. For size 2, each pixel has r = 0.707, t = 0.293 and alpha =
            // 0.207, stored as 53.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                Color32(255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f)));
        }
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, true);
    texture->SetName("Soft round particle");
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetPixels32(std::move(pixels));
    texture->Upload(true, true);
    return texture;
}

// A xorshift step, which would stay at zero forever from a zero state; hence SetSeed() turns 0
// into 1. The top 24 bits divided by 2^24 give a float from 0 up to but not including 1.
float ParticleSystem::NextUnit()
{
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int32_t count)
{
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    // Births beyond maxParticles_ are dropped, not put off until there is room.
    for (int32_t i = 0; i < count && static_cast<int32_t>(particles_.size()) < maxParticles_; ++i)
    {
        Particle p;
        p.position = {(NextUnit() - 0.5f) * shapeSize_.x, (NextUnit() - 0.5f) * shapeSize_.y,
                      (NextUnit() - 0.5f) * shapeSize_.z};
        p.velocity = startVelocity_;
        // Only the position is converted; the start velocity is used unchanged, so here it runs
        // along the world's axes.
        if (space_ == ParticleSimulationSpace::World)
            p.position = toWorld.MultiplyPoint3x4(p.position);
        // The floor keeps the division by lifetime in RebuildMesh() away from zero.
        p.lifetime = std::max(startLifetime_, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds)
{
    // Returning before the mesh is marked dirty spares a rebuild while time stands still.
    if (seconds <= 0.0f)
        return;
    meshDirty_ = true;
    const Vector3 fall{0.0f, -Gravity * gravityModifier_ * seconds, 0.0f};
    const bool windy = externalForces_ != 0.0f && WindZone::AnyBlowing();
    const bool local = space_ == ParticleSimulationSpace::Local;
    // The matrices matter only for wind on local particles; otherwise identity leaves positions
    // and wind as they are.
    const Matrix4x4 toWorld = windy && local ? transform().localToWorldMatrix() : Matrix4x4::identity();
    const Matrix4x4 toLocal = windy && local ? transform().worldToLocalMatrix() : Matrix4x4::identity();
    const float now = Time::time();
    for (size_t i = 0; i < particles_.size();)
    {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime)
        {
            // The last particle fills the gap, so removal is cheap but order is not kept. `i`
            // stays put because the particle moved here has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        if (windy)
        {
            // Wind is looked up at a world position, then its direction is turned back into the
            // particles' own space.
            const Vector3 wind = WindZone::WindAt(toWorld.MultiplyPoint3x4(p.position), now);
            p.velocity += toLocal.MultiplyVector(wind) * (externalForces_ * seconds);
        }
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!playing_)
        return;
    // Carries fractions of a particle over between steps. At 10 a second and steps of 0.25 s, the
    // debt reaches 2.5, two are born and 0.5 stays; the next step reaches 3.0 and three are born.
    emissionDebt_ += emissionRate_ * seconds;
    const auto born = static_cast<int32_t>(std::floor(emissionDebt_));
    emissionDebt_ -= static_cast<float>(born);
    // Emitting after the loop means newborns start at age 0 and first move in the next step.
    Emit(born);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::RebuildMesh()
{
    if (!mesh_)
    {
        mesh_ = std::make_unique<Mesh>();
        mesh_->SetName("Particles");
    }
    const size_t count = particles_.size();
    std::vector<Vector3> centers(count * 4);
    std::vector<Vector4> corners(count * 4);
    std::vector<Vector2> ages(count * 4);
    // 16-bit indices suffice because MaxParticles x 4 is 65000 vertices.
    std::vector<uint16_t> indices(count * 6);
    const float width = startSize_, height = startSize_ * heightScale_;
    Bounds box;
    for (size_t i = 0; i < count; ++i)
    {
        const Particle& p = particles_[i];
        for (size_t c = 0; c < 4; ++c)
        {
            // All four vertices sit at the particle's centre, so the quad has no area in the mesh
            // itself. The tangent carries its width, height and corner: (0,0), (1,0), (0,1), (1,1)
            // for c = 0 to 3.
            centers[i * 4 + c] = p.position;
            corners[i * 4 + c] = Vector4(width, height, static_cast<float>(c & 1), static_cast<float>(c >> 1));
            ages[i * 4 + c] = {p.age / p.lifetime, 0.0f};
        }
        const auto v = static_cast<uint16_t>(i * 4);
        // Two triangles sharing the diagonal from corner 0 to corner 3. For the second particle v
        // is 4, giving 6, 7, 4 and 7, 5, 4.
        const uint16_t quad[6] = {static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v,
                                  static_cast<uint16_t>(v + 3), static_cast<uint16_t>(v + 1), v};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
        // The first particle replaces the default box, which would otherwise pull in the origin.
        if (i == 0)
            box = Bounds(p.position, Vector3::zero());
        else
            box.Encapsulate(p.position);
    }
    // The box so far covers centres only, so it is widened by the quad's larger side.
    const float reach = std::max(width, height);
    box.Expand(reach);
    // Vertices go before indices, which a debug assert compares with them, and indices before the
    // sub-mesh, whose range is checked against their count.
    mesh_->SetVertices(centers);
    mesh_->SetTangents(corners);
    mesh_->SetUVs(ages);
    mesh_->SetIndexBufferData(indices);
    mesh_->SetSubMesh(0, {0, static_cast<int32_t>(indices.size())});
    mesh_->SetBounds(box);
}

void ParticleSystem::CollectItems(std::vector<RenderItem>& items)
{
    if (particles_.empty())
        return;
    // Without a material the shader is looked up by name and the result kept. If it is not found,
    // nothing is drawn and the next call tries again.
    if (!material_)
        if (std::shared_ptr<Shader> shader = Shader::Find("Korvanmere/Particle"))
            material_ = std::make_shared<Material>(shader);
    if (!material_)
        return;
    if (meshDirty_ || !mesh_)
    {
        RebuildMesh();
        meshDirty_ = false;
    }
    // Set on every call, so a new colour or size cap shows without rebuilding the mesh.
    propertyOverrides().Set("_TintColor", startColor_);
    propertyOverrides().Set("_MaxScreenSize", maxScreenSize_);
    if (texture_)
        propertyOverrides().Set("_MainTex", texture_);
    RenderItem item = MakeItem();
    item.mesh = mesh_.get();
    item.material = material_.get();
    // World-space particles already hold world positions; the object's matrix would move them a
    // second time.
    item.matrix = space_ == ParticleSimulationSpace::World ? Matrix4x4::identity() : transform().localToWorldMatrix();
    item.bounds = WorldBounds(mesh_->bounds(), item.matrix);
    item.castShadows = ShadowCastingMode::Off;
    items.push_back(item);
}

} // namespace km
