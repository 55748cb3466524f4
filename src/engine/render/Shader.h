#pragma once

#include "engine/render/RenderState.h"
#include "engine/render/ShaderValue.h"
#include "engine/render/TextureFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// A shader file that cannot be read; the message names the shader and line.
class ShaderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class ShaderPropertyType
{
    Texture,
    Color,
    Float,
    Int,
    Vector,
    Matrix, // 4 x 4, identity by default
};

// A property the shader declares: a uniform with a default value.
struct ShaderProperty
{
    std::string name;
    int32_t id = -1; // ShaderPropertyId
    ShaderPropertyType type = ShaderPropertyType::Float;
    TextureDimension textureDimension = TextureDimension::Tex2D;
    // For textures: "white", "black", "gray", "bump" or "red".
    std::string defaultTexture;
    ShaderValue defaultValue;
};

// A render-state setting taken from a constant or from a property's value.
struct ShaderStateSource
{
    int32_t propertyId = -1; // -1: the constant
    int32_t constant = 0;
};

// A GLSL shader with its declarations. The file is one GLSL source for both
// stages (VERTEX or FRAGMENT is defined) whose `//!` lines declare:
//   //! property _MainTex 2D white       (2D, 2DArray or 3D; white, black, gray, bump, red)
//   //! property _Color Color 1 1 1 1    (also Float v, Int v, Vector x y z w, Matrix: identity)
//   //! keywords _NORMALMAP _EMISSION    (each compiled as #define on demand)
//   //! queue Geometry                   (Background, Geometry, AlphaTest, Transparent, Overlay, ±n, or a number)
//   //! tag RenderType Opaque
//   //! blend SrcAlpha OneMinusSrcAlpha  (or Off; factors may name properties: blend _SrcBlend _DstBlend)
//   //! zwrite On                        (On, Off or a property)
//   //! ztest LessEqual                  (a CompareFunction or a property)
//   //! cull Back                        (Back, Front, Off or a property)
//   //! include Korvanmere/Include/Name  (the library splices in Name.glslinc, declarations and all)
class Shader
{
public:
    // The shader of that name from the library (assets/Shaders), or nullptr.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Reads the declarations of a source; throws ShaderError on a bad line.
    static std::shared_ptr<Shader> Parse(std::string name, std::string source);

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    // The whole file, declarations included, so that line numbers match.
    const std::string& source() const { return source_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(int32_t propertyId) const;
    const ShaderProperty* FindProperty(std::string_view name) const;
    const std::vector<std::string>& keywords() const { return keywords_; }
    // Position of a declared keyword, or -1.
    int32_t KeywordIndex(std::string_view keyword) const;
    int32_t renderQueue() const { return renderQueue_; }
    // The tag's value, or "" when the shader sets none.
    std::string GetTag(std::string_view tag) const;

    const ShaderStateSource& srcBlend() const { return srcBlend_; }
    const ShaderStateSource& dstBlend() const { return dstBlend_; }
    const ShaderStateSource& zWrite() const { return zWrite_; }
    const ShaderStateSource& zTest() const { return zTest_; }
    const ShaderStateSource& cull() const { return cull_; }

private:
    Shader() = default;
    void ParseLine(std::string_view line, int32_t lineNumber);

    uint64_t id_ = 0;
    std::string name_;
    std::string source_;
    std::vector<ShaderProperty> properties_;
    std::vector<std::string> keywords_;
    int32_t renderQueue_ = RenderQueue::Geometry;
    std::map<std::string, std::string, std::less<>> tags_;
    ShaderStateSource srcBlend_{-1, static_cast<int32_t>(BlendMode::One)};
    ShaderStateSource dstBlend_{-1, static_cast<int32_t>(BlendMode::Zero)};
    ShaderStateSource zWrite_{-1, 1};
    ShaderStateSource zTest_{-1, static_cast<int32_t>(CompareFunction::LessEqual)};
    ShaderStateSource cull_{-1, static_cast<int32_t>(CullMode::Back)};
};

} // namespace km
