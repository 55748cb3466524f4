/*
 * Turns a recorded device command into one line of text. Describe passes the variant to a visitor
 * with one overload per command type, and the small helpers above it format rectangles and colours
 * alike in every line. Some fields are left out, so equal lines don't prove equal commands.
 */
#include "engine/render/DeviceCommand.h"

#include <fmt/format.h>

namespace km {

namespace {

std::string RectText(const Rect& r) { return fmt::format("({}, {}, {}, {})", r.x, r.y, r.width, r.height); }
std::string PixelText(const PixelRect& r) { return fmt::format("({}, {}, {}, {})", r.x, r.y, r.width, r.height); }
std::string ColorText(const Color& c) { return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a); }

} // namespace

std::string Describe(const DeviceCommand& command)
{
    // Each alternative of DeviceCommand needs an overload here returning std::string; a type added
    // to the variant without one fails to compile.
    struct Visitor
    {
        std::string operator()(const BeginCameraCommand& c) const
        {
            // The clear mode prints as its number, so ColorAndDepth shows as 2. The view and
            // projection matrices are not printed.
            return fmt::format("BeginCamera camera {} target {} viewport {} clear {} {} mask {}", c.camera, c.target,
                               PixelText(c.viewport), static_cast<int>(c.clear), ColorText(c.clearColor), c.mask);
        }
        std::string operator()(const SetTargetCommand& c) const { return fmt::format("SetTarget {}", c.target); }
        std::string operator()(const ClearCommand& c) const
        {
            return fmt::format("Clear color {} depth {} {}", c.color, c.depth, ColorText(c.clearColor));
        }
        std::string operator()(const DrawCommand& c) const
        {
            // Keywords are joined with spaces, and an empty list prints as []. The matrix and the
            // mesh and material identifiers are left out.
            return fmt::format("Draw object {} mesh '{}' sub-mesh {} material '{}' shader '{}' keywords [{}] queue {} "
                               "layer {}",
                               c.object, c.mesh, c.subMesh, c.material, c.shader, fmt::join(c.keywords, " "), c.queue,
                               c.layer);
        }
        std::string operator()(const BlitCommand& c) const
        {
            return fmt::format("Blit {} to {} material '{}'", c.source, c.target, c.material);
        }
        std::string operator()(const CopyCommand& c) const
        {
            return fmt::format("Copy {} {} to {} at ({}, {})", c.source, PixelText(c.region), c.target, c.targetX,
                               c.targetY);
        }
        std::string operator()(const GuiCommand& c) const
        {
            // The scissor text brings its own leading space, so a command without one ends right
            // after the tint.
            return fmt::format("Gui depth {} rect {} texture '{}' uv {} tint {}{}", c.depth, RectText(c.rect),
                               c.textureName, RectText(c.uv), ColorText(c.tint),
                               c.scissor ? " scissor " + RectText(*c.scissor) : std::string());
        }
        std::string operator()(const GuiBatchCommand& c) const
        {
            // Prints the number of quads, not their contents, and omits the shader name. An empty
            // material shows as ''.
            return fmt::format("GuiBatch depth {} {} quads texture '{}' material '{}' blend {}{}", c.depth,
                               c.quads.size(), c.textureName, c.material, c.alphaBlend,
                               c.scissor ? " scissor " + RectText(*c.scissor) : std::string());
        }
        std::string operator()(const UploadCommand& c) const
        {
            // The kind is the enum's number: a mesh upload prints as kind 4.
            return fmt::format("Upload kind {} '{}' {} bytes", static_cast<int>(c.kind), c.name, c.bytes);
        }
        std::string operator()(const ReadBackCommand& c) const
        {
            return fmt::format("ReadBack target {} {}", c.target, PixelText(c.rect));
        }
    };
    // Calls the overload for the type the variant holds now; a variant left valueless by an
    // exception makes std::visit throw std::bad_variant_access.
    return std::visit(Visitor{}, command);
}

} // namespace km
