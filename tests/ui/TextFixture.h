#pragma once

#include "UIFixture.h"

#include "core/settings/SettingsManager.h"
#include "engine/gui/Gui.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/Component.h"
#include "ui/elements/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace km::fixtures {

// The interface with fonts of known widths: every classic font of the
// Fonts folder is `UniformFont` (each glyph, the space too, 3 wide and 7
// high, ink in its top row), so that with the classic spacing of 1 each
// character takes 4 units. The scalable fonts are off unless a test makes
// one from DejaVu Sans (RegisterBuiltInSdf). The interface shaders are
// those of the source tree.
class TextFixture : public UIFixture
{
protected:
    static constexpr int32_t GlyphWidth = 3;
    static constexpr int32_t GlyphHeight = 7;

    TextFixture()
    {
        WriteUniformFonts(Assets() / "Fonts");
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        ShaderLibrary::SetFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Shaders");
    }

    static std::vector<uint8_t> UniformFont()
    {
        FntWriter font(GlyphWidth + 1, GlyphHeight); // the space is the fixed width less one
        for (int i = 0; i < 240; ++i)
        {
            FntWriter::Rows rows{};
            rows[0] = 0xE000;
            font.Glyph(i, static_cast<uint16_t>(GlyphWidth), rows);
        }
        return font.Build();
    }

    static void WriteUniformFonts(const std::filesystem::path& folder)
    {
        for (int i = 0; i < 5; ++i)
            fixtures::WriteFile(folder / ("FONT000" + std::to_string(i) + ".FNT"), UniformFont());
    }

    // The laid-out lines as text, one string per line (by the glyphs' y).
    static std::vector<std::string> Lines(const TextLabel& label)
    {
        std::map<float, std::string> rows;
        for (const TextLabel::GlyphLayoutData& glyph : label.GlyphLayout())
            rows[glyph.y] += static_cast<char>(glyph.code);
        std::vector<std::string> lines;
        for (const auto& [y, line] : rows)
            lines.push_back(line);
        return lines;
    }

    static std::vector<float> Xs(const TextLabel& label)
    {
        std::vector<float> xs;
        for (const TextLabel::GlyphLayoutData& glyph : label.GlyphLayout())
            xs.push_back(glyph.x);
        return xs;
    }

    // Runs `draw` in one repaint of the frame loop; the batched GUI draws of that frame.
    static std::vector<GuiBatchCommand> DrawnBatches(const std::function<void()>& draw)
    {
        struct Painter : Component
        {
            std::function<void()> draw;
            void OnDrawGui() override { draw(); }
        };
        SceneObject* object = SceneObject::Create("Painter");
        object->AddComponent<Painter>()->draw = draw;
        Frame();
        SceneObject::Destroy(object);
        return Graphics::recorder().CommandsOf<GuiBatchCommand>();
    }

    static std::vector<GuiQuad> Quads(const std::vector<GuiBatchCommand>& batches)
    {
        std::vector<GuiQuad> quads;
        for (const GuiBatchCommand& batch : batches)
            quads.insert(quads.end(), batch.quads.begin(), batch.quads.end());
        return quads;
    }

    // A root panel over the whole screen at `scale` pixels per unit.
    static std::shared_ptr<Panel> ScaledRoot(float scale)
    {
        auto root = std::make_shared<Panel>();
        root->SetScale(Vector2(scale, scale));
        return root;
    }
};

} // namespace km::fixtures
