#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/GuiQuad.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace km {

// The commands a graphics device receives, as it records them. Resources are
// named by identifier and name (target 0 is the screen).

enum class ClearFlags
{
    Nothing,
    Depth,
    ColorAndDepth,
};

struct BeginCameraCommand
{
    uint32_t camera = 0;
    uint64_t target = 0;
    PixelRect viewport;
    ClearFlags clear = ClearFlags::ColorAndDepth;
    Color clearColor;
    int32_t mask = -1;
    Matrix4x4 view;
    Matrix4x4 projection;
    bool operator==(const BeginCameraCommand&) const = default;
};

struct SetTargetCommand
{
    uint64_t target = 0;
    bool operator==(const SetTargetCommand&) const = default;
};

struct ClearCommand
{
    bool color = true;
    bool depth = true;
    Color clearColor;
    bool operator==(const ClearCommand&) const = default;
};

struct DrawCommand
{
    uint32_t object = 0;
    uint64_t meshId = 0;
    std::string mesh;
    int32_t subMesh = 0;
    uint64_t materialId = 0;
    std::string material;
    std::string shader;
    std::vector<std::string> keywords;
    int32_t queue = 0;
    int32_t layer = 0;
    Matrix4x4 matrix;
    bool operator==(const DrawCommand&) const = default;
};

struct BlitCommand
{
    uint64_t source = 0;
    uint64_t target = 0;
    std::string material; // "" for a plain copy
    bool operator==(const BlitCommand&) const = default;
};

struct CopyCommand
{
    uint64_t source = 0;
    PixelRect region;
    uint64_t target = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    bool operator==(const CopyCommand&) const = default;
};

struct GuiCommand
{
    int32_t depth = 0;
    Rect rect; // pixels from the target's top-left
    uint64_t texture = 0;
    std::string textureName;
    Rect uv; // from the texture's bottom-left
    Color tint;
    std::optional<Rect> scissor;
    bool operator==(const GuiCommand&) const = default;
};

// A run of GUI quads drawn together in one draw.
struct GuiBatchCommand
{
    int32_t depth = 0;
    uint64_t texture = 0;
    std::string textureName;
    std::string material; // "" for the built-in GUI shader
    std::string shader;
    bool alphaBlend = true;
    std::optional<Rect> scissor;
    std::vector<GuiQuad> quads;
    bool operator==(const GuiBatchCommand&) const = default;
};

enum class UploadKind
{
    Texture2D,
    TextureArray,
    VolumeTexture,
    RenderTexture,
    Mesh,
};

struct UploadCommand
{
    UploadKind kind = UploadKind::Texture2D;
    std::string name;
    int64_t bytes = 0;
    bool operator==(const UploadCommand&) const = default;
};

struct ReadBackCommand
{
    uint64_t target = 0;
    PixelRect rect;
    bool operator==(const ReadBackCommand&) const = default;
};

using DeviceCommand = std::variant<BeginCameraCommand, SetTargetCommand, ClearCommand, DrawCommand, BlitCommand,
                                   CopyCommand, GuiCommand, GuiBatchCommand, UploadCommand, ReadBackCommand>;

// One line saying what the command is (test failure messages).
std::string Describe(const DeviceCommand& command);

} // namespace km
