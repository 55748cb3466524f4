#pragma once

#include "CreationFixture.h"

#include "fixtures/ScreenParts.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/demo/DemoLabelTable.h"
#include "fixtures/demo/DemoScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km::fixtures {

// The windows on the demo's own pictures, palettes and fonts (the demo
// tool's, laid over the creation fixture's), with the table of the words
// the demo paints on its pictures. Places are in the native units of a
// window's 320 x 200 panel; the looking and comparing is the shared
// ScreenParts'.
class DemoScreenFixture : public CreationFixture
{
protected:
    using Place = ScreenParts::Part;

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

    void SetUp() override
    {
        demoClassic = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA) / "VESSA2";
        ASSERT_TRUE(std::filesystem::exists(demoClassic)) << "the demo tool failed";
        DemoScreens::CopyPictures(demoClassic, Classic());
        DemoScreens::UseFonts(demoClassic, *ui, false);
        labels = fixtures::ReadDemoLabels(KM_MAKE_DEMO_DATA);
        ASSERT_FALSE(labels.empty());
    }

    // The game's own distance-field fonts, as the build bakes them into its
    // assets: the game draws with them by default.
    void UseBuiltScalableFonts() { DemoScreens::UseFonts(demoClassic, *ui, true); }

    static bool Overlap(const Rect& a, const Rect& b) { return ScreenParts::Overlap(a, b); }
    static bool Holds(const Rect& outer, const Rect& inner) { return ScreenParts::Holds(outer, inner); }
    static std::string Describe(const Rect& r) { return ScreenParts::Describe(r); }

    // A part's rectangle in the native units of the window's panel.
    static Rect NativeRect(BaseScreenComponent& part, KorvanmereBaseWindow& window)
    {
        return ScreenParts(*window.NativePanel(), *window.NativePanel()).Native(part);
    }

    // The parts of the window as they stand now, and where its picture lies:
    // the first part whose background is a texture of the picture's size.
    static std::vector<Place> Look(KorvanmereBaseWindow& window, const Screen& screen, std::optional<Rect>& picture)
    {
        const ScreenParts shown(*window.NativePanel(), *window.NativePanel());
        if (const Place* showing = shown.ShowingPicture(screen.width, screen.height); showing && !picture)
            picture = showing->rect;
        return shown.All();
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
        const std::vector<Place> words = DemoScreens::Words(labels, screen.picture, *picture);
        ASSERT_FALSE(words.empty());
        for (const std::string& fault : ScreenParts::WordFaults(parts, words))
            ADD_FAILURE() << fault;
    }

    std::filesystem::path demoClassic;
    std::vector<DemoLabel> labels;
};

} // namespace km::fixtures
