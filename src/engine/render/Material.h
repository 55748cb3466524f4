#pragma once

#include "engine/render/RenderState.h"
#include "engine/render/ShaderValue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace km {

class Shader;

// A shader with values for its properties, keywords, a render queue and tags.
// Values of names the shader does not declare are kept but not drawn with
// (Has is false for them). A copy is a new material with the same settings.
class Material
{
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other);
    Material& operator=(const Material& other);

    uint64_t id() const { return id_; }
    // Grows with every change.
    uint32_t version() const { return version_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    void Set(std::string_view name, float value);
    void Set(std::string_view name, int32_t value);
    void Set(std::string_view name, const Color& value);
    void Set(std::string_view name, const Vector4& value);
    void Set(std::string_view name, const Matrix4x4& value);
    void Set(std::string_view name, std::shared_ptr<Texture> texture);
    void Set(int32_t propertyId, ShaderValue value);
    // The value set, else the shader's default, else T{} (numbers convert,
    // colours and vectors too). T: float, int32_t, Color, Vector4, Matrix4x4,
    // Texture* or std::shared_ptr<Texture>.
    template <typename T>
    T Get(std::string_view name) const;
    // True when the shader declares the property.
    bool Has(std::string_view name) const;
    // The value set on this material, or nullptr.
    const ShaderValue* Find(int32_t propertyId) const;
    // Every value set, by property id.
    const std::vector<std::pair<int32_t, ShaderValue>>& values() const { return values_; }

    void SetKeyword(std::string_view keyword, bool enabled);
    bool HasKeyword(std::string_view keyword) const;
    // Enabled keywords, sorted.
    const std::vector<std::string>& keywords() const { return keywords_; }
    // The variant to draw: bit i set when the shader's keyword i is on here
    // or globally.
    uint64_t VariantMask() const;

    // The queue set, or the shader's when none (or -1) was set.
    int32_t renderQueue() const;
    void SetRenderQueue(int32_t queue);
    // Override tags first, then the shader's; "" when neither has the tag.
    std::string GetTag(std::string_view tag) const;
    void SetOverrideTag(std::string_view tag, std::string_view value);
    // Blend, depth and culling from the shader's declarations and this
    // material's values (_SrcBlend, _DstBlend, _ZWrite and the like).
    RenderState renderState() const;

private:
    void Changed() { ++version_; }

    uint64_t id_;
    uint32_t version_ = 1;
    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::vector<std::pair<int32_t, ShaderValue>> values_;
    std::vector<std::string> keywords_;
    int32_t renderQueue_ = RenderQueue::FromShader;
    std::map<std::string, std::string, std::less<>> tags_;
    // VariantMask() cache.
    mutable uint64_t variantMask_ = 0;
    mutable uint32_t variantMaskVersion_ = 0;
    mutable uint32_t variantMaskGlobals_ = 0;
};

} // namespace km
