#pragma once

#include <cstdint>

namespace km {

// Blend factors, numbered as the materials store them in _SrcBlend and _DstBlend.
enum class BlendMode
{
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class CompareFunction
{
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};

enum class CullMode
{
    Off,
    Front,
    Back,
};

// Render queues: lower draws first; from Transparent on, back to front.
struct RenderQueue
{
    static constexpr int32_t Background = 1000;
    static constexpr int32_t Geometry = 2000;
    static constexpr int32_t AlphaTest = 2450;
    static constexpr int32_t Transparent = 3000;
    static constexpr int32_t Overlay = 4000;
    // A material's queue of -1 means the shader's.
    static constexpr int32_t FromShader = -1;
};

// The fixed-function state a draw runs with.
struct RenderState
{
    BlendMode srcBlend = BlendMode::One;
    BlendMode dstBlend = BlendMode::Zero;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;

    bool blends() const { return !(srcBlend == BlendMode::One && dstBlend == BlendMode::Zero); }
    bool operator==(const RenderState&) const = default;
};

} // namespace km
