#pragma once

#include "CreationFixture.h"

#include "engine/render/Texture.h"
#include "engine/Resources.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoLabelTable.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace km::fixtures {

// The windows on the demo's own pictures, palettes and fonts (the demo
// tool's, laid over the creation fixture's), with the table of the words
// the demo paints on its pictures. Places are in the native units of a
// window's 320 x 200 panel.
class DemoScreenFixture : public CreationFixture
{
protected:
    // A rectangle in native units and what stands there.
    struct Place
    {
        Rect rect;
        std::string what;
    };

    // One screen: its picture, the picture's size, how to bring the window
    // up (it returns the window to look at, on top), and the steps that move
    // its parts, each followed by another look.
    struct Screen
    {
        const char* picture;
        int width;
        int height;
        std::function<KorvanmereBaseWindow*()> open;
        std::vector<std::function<void()>> moves;
    };

    static constexpr float slack = 0.01f; // layout arithmetic in floats

    void SetUp() override
    {
        const std::filesystem::path shared = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
        ASSERT_FALSE(shared.empty()) << "the demo tool failed";
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(shared / "VESSA2"))
        {
            const std::string extension = entry.path().extension().string();
            if (extension == ".IMG" || extension == ".CIF" || extension == ".RCI" || extension == ".COL" ||
                extension == ".PAL" || extension == ".FNT")
                std::filesystem::copy_file(entry.path(), Classic() / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            if (extension == ".FNT")
                std::filesystem::copy_file(entry.path(), Assets() / "Fonts" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
        labels = fixtures::ReadDemoLabels(KM_MAKE_DEMO_DATA);
        ASSERT_FALSE(labels.empty());
    }

    // The game's own distance-field fonts, as the build bakes them into its
    // assets, for the fonts loaded afterwards: the game draws with them by
    // default. Fonts already loaded load again.
    void UseBuiltScalableFonts()
    {
        const char* assets = std::getenv("KM_ASSETS_DIR");
        ASSERT_NE(assets, nullptr) << "KM_ASSETS_DIR names the built assets";
        const std::filesystem::path folder = std::filesystem::path(assets) / "Resources" / "Fonts";
        const auto read = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        for (int i = 0; i < 5; ++i)
        {
            const std::string name = fmt::format("FONT000{0}-SDF", i);
            const std::vector<uint8_t> json = read(folder / (name + ".json"));
            ASSERT_FALSE(json.empty()) << name << " is not built";
            Resources::RegisterText("Fonts/" + name, std::string(json.begin(), json.end()));
            Resources::Register("Fonts/" + name + ".png", read(folder / (name + ".png")));
            ui->SetFont(static_cast<KorvanmereFont::FontName>(i), nullptr);
        }
        KorvanmereCore::Settings().SetSDFFontRendering(true);
    }

    static bool Overlap(const Rect& a, const Rect& b)
    {
        return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
               b.y + slack < a.y + a.height;
    }

    static bool Holds(const Rect& outer, const Rect& inner)
    {
        return inner.x + slack >= outer.x && inner.y + slack >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width + slack &&
               inner.y + inner.height <= outer.y + outer.height + slack;
    }

    static std::string Describe(const Rect& r) { return fmt::format("({0}, {1}, {2} x {3})", r.x, r.y, r.width, r.height); }

    // A part's rectangle in the native units of the window's panel.
    static Rect NativeRect(BaseScreenComponent& part, KorvanmereBaseWindow& window)
    {
        const Rect n = window.NativePanel()->Rectangle(), s = part.Rectangle();
        const float scale = n.width / 320.0f;
        return Rect((s.x - n.x) / scale, (s.y - n.y) / scale, s.width / scale, s.height / scale);
    }

    // Every shown part under `part`.
    static void Collect(BaseScreenComponent& part, KorvanmereBaseWindow& window, std::vector<Place>& out)
    {
        if (!part.Enabled())
            return;
        const Rect rect = NativeRect(part, window);
        if (rect.width > slack && rect.height > slack)
        {
            std::string what = "a panel";
            if (const auto* label = dynamic_cast<const TextLabel*>(&part))
                what = "the game's text \"" + label->Text() + "\"";
            else if (dynamic_cast<const Button*>(&part))
                what = "a button";
            out.push_back({rect, what + " at " + Describe(rect)});
        }
        if (auto* panel = dynamic_cast<Panel*>(&part))
            for (const auto& child : panel->Components())
                Collect(*child, window, out);
    }

    // The parts of the window as they stand now, and where its picture lies:
    // the first part whose background is a texture of the picture's size.
    static std::vector<Place> Look(KorvanmereBaseWindow& window, const Screen& screen, std::optional<Rect>& picture)
    {
        std::vector<Place> parts;
        Panel& native = *window.NativePanel();
        Collect(native, window, parts);
        std::vector<BaseScreenComponent*> pending{&native};
        while (!pending.empty() && !picture)
        {
            BaseScreenComponent* part = pending.front();
            pending.erase(pending.begin());
            const std::shared_ptr<Texture>& texture = part->BackgroundTexture();
            if (texture && texture->width() == screen.width && texture->height() == screen.height)
                picture = NativeRect(*part, window);
            if (auto* panel = dynamic_cast<Panel*>(part))
                for (const auto& child : panel->Components())
                    pending.push_back(child.get());
        }
        return parts;
    }

    // The words the demo paints on `picture`, placed where the picture lies.
    std::vector<Place> Words(const char* picture, const Rect& at) const
    {
        std::vector<Place> words;
        for (const DemoLabel& label : labels)
            if (label.picture == picture)
                words.push_back({Rect(at.x + static_cast<float>(label.x), at.y + static_cast<float>(label.y),
                                      static_cast<float>(label.width), static_cast<float>(label.height)),
                                 "\"" + label.text + "\""});
        return words;
    }

    // Each painted word of the screen's picture against every part of the
    // window at every look and against the picture's other words: none
    // shares its place with a part, unless one holds the other (a button
    // and its own word).
    void ExpectEveryWordClear(const Screen& screen)
    {
        SCOPED_TRACE(screen.picture);
        KorvanmereBaseWindow* window = screen.open();
        ASSERT_NE(window, nullptr);
        std::optional<Rect> picture;
        std::vector<Place> parts = Look(*window, screen, picture);
        for (const auto& move : screen.moves)
        {
            move();
            Frame();
            for (Place& part : Look(*window, screen, picture))
                if (std::none_of(parts.begin(), parts.end(), [&part](const Place& p) { return p.what == part.what; }))
                    parts.push_back(std::move(part));
        }
        ASSERT_TRUE(picture.has_value()) << "no part shows the picture";

        const std::vector<Place> words = Words(screen.picture, *picture);
        ASSERT_FALSE(words.empty());
        for (size_t i = 0; i < words.size(); ++i)
        {
            const Rect& word = words[i].rect;
            // The control whose own word this is (its rectangle is the word's),
            // and the parts that share the place with that control by the
            // window's own layout: those are no fault of the picture.
            std::vector<Rect> owners;
            for (const Place& part : parts)
                if (Holds(part.rect, word) && Holds(word, part.rect))
                    owners.push_back(part.rect);
            const auto layoutShares = [&owners](const Rect& r) {
                for (const Rect& owner : owners)
                    if (Overlap(owner, r) && !Holds(owner, r) && !Holds(r, owner))
                        return true;
                return false;
            };
            for (const Place& part : parts)
                if (Overlap(word, part.rect) && !Holds(word, part.rect) && !Holds(part.rect, word) &&
                    !layoutShares(part.rect))
                    ADD_FAILURE() << words[i].what << " at " << Describe(word) << " lies partly under "
                                  << part.what;
            for (size_t j = i + 1; j < words.size(); ++j)
                if (Overlap(word, words[j].rect))
                    ADD_FAILURE() << words[i].what << " and " << words[j].what << " share a place";
        }
    }

    std::vector<DemoLabel> labels;
};

} // namespace km::fixtures
