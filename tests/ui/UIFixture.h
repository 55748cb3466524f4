#pragma once

#include "core/content/ContentRootFixture.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/fonts/SdfFontAsset.h"
#include "engine/render/GuiLabel.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/media/FntWriter.h"
#include "player/KeyBindings.h"
#include "player/PlayerServices.h"
#include "scene/readers/InterfaceServices.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"
#include "scene/retro/RetroViewServices.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/UserInterfaceWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// What the test windows were told, in order ("A.push", "B.return" ...).
struct WindowLog
{
    std::vector<std::string> calls;
};

// A window that writes down its pushes, pops and returns, updates and draws.
class TestWindow : public UserInterfaceWindow
{
public:
    TestWindow(IUserInterfaceManager* manager, std::string name, WindowLog* log = nullptr, bool pauses = true)
        : UserInterfaceWindow(manager), name_(std::move(name)), log_(log)
    {
        SetPauseWhileOpen(pauses);
    }

    void OnPush() override { Note("push"); }
    void OnPop() override { Note("pop"); }
    void OnReturn() override { Note("return"); }
    void Update() override
    {
        ++updates;
        UserInterfaceWindow::Update();
    }
    void Draw() override
    {
        ++draws;
        UserInterfaceWindow::Draw();
    }

    int updates = 0;
    int draws = 0;

private:
    void Note(const char* what)
    {
        if (log_)
            log_->calls.push_back(name_ + "." + what);
    }

    std::string name_;
    WindowLog* log_;
};

// The HUD as the window stack knows it.
class TestHUD : public TestWindow
{
public:
    using TestWindow::TestWindow;
    bool IsHUD() const override { return true; }
};

// Every static of the interface, its seams, the input manager and the game
// manager reset before and after; the screen 1280 x 720; a classic data
// folder in the app's data folder that the content root validates, into
// which tests write the fonts and pictures they read.
class UIFixture : public ContentRootFixture
{
protected:
    UIFixture()
    {
        ResetUI();
        Screen::SetSize(1280, 720);
    }
    ~UIFixture() override { ResetUI(); }

    static void ResetUI()
    {
        Engine::Reset();
        KorvanmereUI::ResetStatics();
        GameServices::Reset();
        GameManager::ResetStatics();
        PlayerServices::Reset();
        KeyBindings::ResetStatics();
        TextureReplacement::Reset();
        InterfaceServices::Reset();
        MaterialReader::ResetStatics();
        RetroViewServices::Reset();
        GuiLabel::Reset();
    }

    std::filesystem::path Classic() const { return Data() / "VESSA2"; }

    // A folder the content root accepts; `readable` keeps the pictures'
    // pixels on the CPU so that tests can read them.
    KorvanmereCore* ValidatedCore(bool readable = true)
    {
        WriteValidFolder(Classic());
        KorvanmereCore* core = CreateRoot();
        core->MaterialReader().ReadableTextures = readable;
        return core;
    }

    // A root on an object of its own (without sound sources).
    static KorvanmereUI* MakeUI() { return SceneObject::Create(KorvanmereUI::objectName)->AddComponent<KorvanmereUI>(); }

    static std::shared_ptr<TestWindow> Window(KorvanmereUI& ui, std::string name, WindowLog* log = nullptr,
                                              bool pauses = true)
    {
        return std::make_shared<TestWindow>(&ui.UserInterfaceManager(), std::move(name), log, pauses);
    }

    static void Frame(float seconds = 1.0f / 60.0f) { Engine::RunFrame(seconds); }

    // A small classic font: fixed width 5, height 7; glyph i is i % 4 + 2
    // pixels wide with ink in its top row only.
    static std::vector<uint8_t> SmallFont()
    {
        FntWriter font(5, 7);
        for (int i = 0; i < 240; ++i)
        {
            FntWriter::Rows rows{};
            rows[0] = 0xF000;
            font.Glyph(i, static_cast<uint16_t>(i % 4 + 2), rows);
        }
        return font.Build();
    }

    // The built-in distance-field version "Fonts/<font>-SDF" of a classic
    // font, of the characters of `codes` rendered from DejaVu Sans: fonts
    // loaded afterwards have it.
    static void RegisterBuiltInSdf(const std::u32string& codes, const std::string& font = "FONT0003")
    {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << "DejaVuSans.ttf is missing: install fonts-dejavu-core";
        SdfFontSettings settings;
        settings.atlasWidth = settings.atlasHeight = 512;
        std::string error;
        std::unique_ptr<SdfFontAsset> asset = SdfFontAsset::CreateDynamic(std::move(bytes), settings, error);
        ASSERT_NE(asset, nullptr) << error;
        std::vector<char32_t> missing;
        asset->TryAddCharacters(std::vector<char32_t>(codes.begin(), codes.end()), missing);
        const std::string name = font + "-SDF";
        Resources::RegisterText("Fonts/" + name, asset->ToJson(name));
        Resources::Register("Fonts/" + SdfFontAsset::PageFileName(name, 0), asset->EncodePagePng(0));
    }

    // The five classic fonts written into a folder.
    static void WriteFonts(const std::filesystem::path& folder)
    {
        for (int i = 0; i < 5; ++i)
            fixtures::WriteFile(folder / ("FONT000" + std::to_string(i) + ".FNT"), SmallFont());
    }
};

} // namespace km::fixtures
