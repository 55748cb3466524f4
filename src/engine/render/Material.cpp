/*
 * Keeps a material's own values, keywords, tags and queue as a layer over a shared shader. Lookups
 * try the material first and then fall back to the shader's defaults, and a material without a
 * shader still answers with plain defaults. Setters end in Changed(), and the cached variant mask
 * is reused only while version_ and the global version stay the same, so a new setter must call it
 * too.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderPropertyId.h"

#include <algorithm>
#include <atomic>

namespace km {

namespace {

// Counting starts at 1, so 0 is never handed out; the atomic keeps ids distinct across threads.
uint64_t NextMaterialId()
{
    static std::atomic<uint64_t> next{0};
    return ++next;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader) : id_(NextMaterialId()), shader_(std::move(shader))
{
    // Reads the member, because the parameter has already been moved from.
    if (shader_)
        name_ = shader_->name();
}

// A copy is a separate material with a new id. The cached variant mask is left out, so the copy
// works out its own.
Material::Material(const Material& other)
    : id_(NextMaterialId()), name_(other.name_), shader_(other.shader_), values_(other.values_),
      keywords_(other.keywords_), renderQueue_(other.renderQueue_), tags_(other.tags_)
{
}

// Assignment replaces the contents but keeps this material's id, so it counts as a change to the
// same material.
Material& Material::operator=(const Material& other)
{
    if (this != &other)
    {
        name_ = other.name_;
        shader_ = other.shader_;
        values_ = other.values_;
        keywords_ = other.keywords_;
        renderQueue_ = other.renderQueue_;
        tags_ = other.tags_;
        Changed();
    }
    return *this;
}

void Material::SetShader(std::shared_ptr<Shader> shader)
{
    // Values set earlier stay, and apply to the new shader wherever it uses the same property ids.
    shader_ = std::move(shader);
    Changed();
}

void Material::Set(std::string_view name, float value) { Set(ShaderPropertyId::Of(name), value); }
void Material::Set(std::string_view name, int32_t value) { Set(ShaderPropertyId::Of(name), value); }
void Material::Set(std::string_view name, const Color& value) { Set(ShaderPropertyId::Of(name), value); }
void Material::Set(std::string_view name, const Vector4& value) { Set(ShaderPropertyId::Of(name), value); }
void Material::Set(std::string_view name, const Matrix4x4& value) { Set(ShaderPropertyId::Of(name), value); }
void Material::Set(std::string_view name, std::shared_ptr<Texture> texture)
{
    Set(ShaderPropertyId::Of(name), std::move(texture));
}

void Material::Set(int32_t propertyId, ShaderValue value)
{
    // Replacing an existing entry keeps one value per id, which Find relies on as it stops at the
    // first match.
    auto it = std::find_if(values_.begin(), values_.end(), [&](auto& entry) { return entry.first == propertyId; });
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace_back(propertyId, std::move(value));
    Changed();
}

// The pointer refers into values_, so a later Set may overwrite the value or leave the pointer
// dangling.
const ShaderValue* Material::Find(int32_t propertyId) const
{
    for (const auto& [id, value] : values_)
        if (id == propertyId)
            return &value;
    return nullptr;
}

// Tries the material's value, then the shader's default, then an empty ShaderValue converted to T.
template <typename T>
T Material::Get(std::string_view name) const
{
    const int32_t id = ShaderPropertyId::Of(name);
    if (const ShaderValue* value = Find(id))
        return ShaderValueAs<T>(*value);
    if (const ShaderProperty* property = shader_ ? shader_->FindProperty(id) : nullptr)
        return ShaderValueAs<T>(property->defaultValue);
    return ShaderValueAs<T>(ShaderValue{});
}

// The template's body is visible only here, so each type that callers use needs an instantiation
// in this list.
template float Material::Get<float>(std::string_view) const;
template int32_t Material::Get<int32_t>(std::string_view) const;
template Color Material::Get<Color>(std::string_view) const;
template Vector4 Material::Get<Vector4>(std::string_view) const;
template Matrix4x4 Material::Get<Matrix4x4>(std::string_view) const;
template Texture* Material::Get<Texture*>(std::string_view) const;
template std::shared_ptr<Texture> Material::Get<std::shared_ptr<Texture>>(std::string_view) const;

// Asks the shader alone: a value set for a property it does not declare still gives false.
bool Material::Has(std::string_view name) const { return shader_ && shader_->FindProperty(name); }

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    // Inserting at the lower bound keeps the keywords sorted and unique, as the binary search in
    // HasKeyword needs. A call that alters nothing returns before Changed().
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    const bool present = it != keywords_.end() && *it == keyword;
    if (enabled && !present)
        keywords_.insert(it, std::string(keyword));
    else if (!enabled && present)
        keywords_.erase(it);
    else
        return;
    Changed();
}

bool Material::HasKeyword(std::string_view keyword) const
{
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

uint64_t Material::VariantMask() const
{
    if (!shader_)
        return 0;
    // Both versions must match, since a global keyword can alter the mask without this material
    // changing.
    if (variantMaskVersion_ == version_ && variantMaskGlobals_ == ShaderGlobals::version())
        return variantMask_;
    uint64_t mask = 0;
    const auto& declared = shader_->keywords();
    // Bit i stands for the shader's i-th declared keyword, so i must stay below 64. With three
    // declared, the first on here and the third on globally, the mask is 1 + 4 = 5.
    for (size_t i = 0; i < declared.size(); ++i)
        if (HasKeyword(declared[i]) || ShaderGlobals::IsKeywordEnabled(declared[i]))
            mask |= uint64_t{1} << i;
    variantMask_ = mask;
    variantMaskVersion_ = version_;
    variantMaskGlobals_ = ShaderGlobals::version();
    return mask;
}

int32_t Material::renderQueue() const
{
    // Zero is a valid queue of its own; only a negative value defers to the shader, or to Geometry
    // without one.
    if (renderQueue_ >= 0 || !shader_)
        return renderQueue_ >= 0 ? renderQueue_ : RenderQueue::Geometry;
    return shader_->renderQueue();
}

void Material::SetRenderQueue(int32_t queue)
{
    renderQueue_ = queue < 0 ? RenderQueue::FromShader : queue;
    Changed();
}

std::string Material::GetTag(std::string_view tag) const
{
    // An override wins even when its value is empty, because presence is tested and not content.
    auto it = tags_.find(tag);
    if (it != tags_.end())
        return it->second;
    return shader_ ? shader_->GetTag(tag) : std::string();
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value)
{
    tags_[std::string(tag)] = std::string(value);
    Changed();
}

RenderState Material::renderState() const
{
    RenderState state;
    if (!shader_)
        return state;
    // A negative property id marks a fixed state. Otherwise the value comes from the material,
    // then the property's default, then the constant.
    auto resolve = [&](const ShaderStateSource& source) {
        if (source.propertyId < 0)
            return source.constant;
        if (const ShaderValue* value = Find(source.propertyId))
            return ShaderValueAs<int32_t>(*value);
        if (const ShaderProperty* property = shader_->FindProperty(source.propertyId))
            return ShaderValueAs<int32_t>(property->defaultValue);
        return source.constant;
    };
    // Properties can hold any integer, so each is limited before the cast to an enum: a depth test
    // of 12 becomes 7, and -1 becomes 0.
    auto clamp = [](int32_t v, int32_t hi) { return std::clamp(v, 0, hi); };
    state.srcBlend = static_cast<BlendMode>(clamp(resolve(shader_->srcBlend()), 10));
    state.dstBlend = static_cast<BlendMode>(clamp(resolve(shader_->dstBlend()), 10));
    state.zWrite = resolve(shader_->zWrite()) != 0;
    state.zTest = static_cast<CompareFunction>(clamp(resolve(shader_->zTest()), 7));
    state.cull = static_cast<CullMode>(clamp(resolve(shader_->cull()), 2));
    return state;
}

} // namespace km
