#pragma once

#include "../TextFixture.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "fixtures/images/BssFileWriter.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/ImgFileWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/scene/FakeGameServices.h"
#include "scene/GameRulesServices.h"
#include "ui/hud/HUDRegistration.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/hud/VitalsChangeDetector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km::fixtures {

// The HUD as the UI root makes it, over a player with a fake entity and a
// vitals detector, on a validated folder holding small pictures of the
// classic sizes: the three 4 x 32 bars, the 322 x 14 compass strip and its
// 68 x 18 frame, the large HUD's 320 x 46 bar, 47 x 92 modes, 66 x 36 backdrop
// and 32 compass frames of 43 x 42. `playing` says whether the game manager reports the game
// as playing (the HUD's start-up gate opens on the first such frame).
class HUDFixture : public TextFixture
{
protected:
    HUDFixture() { GameRulesServices::Reset(); }
    ~HUDFixture() override { GameRulesServices::Reset(); }

    static std::vector<uint8_t> Img(int16_t width, int16_t height, uint8_t fill, bool header = true)
    {
        ImgFileWriter img;
        img.width = width;
        img.height = height;
        img.withHeader = header;
        img.pixels.assign(static_cast<size_t>(width * height), fill);
        return img.Build();
    }

    void WritePictures()
    {
        fixtures::WriteFile(Classic() / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        for (int bar = 3; bar <= 5; ++bar)
            fixtures::WriteFile(Classic() / ("MAIN0" + std::to_string(bar) + "I0.IMG"), Img(4, 32, static_cast<uint8_t>(bar)));
        fixtures::WriteFile(Classic() / "COMPASS.IMG", Img(322, 14, 9, false));
        fixtures::WriteFile(Classic() / "COMPBOX.IMG", Img(68, 18, 10));
        // The large HUD's bar, mode pictures, backdrop and 32 compass frames.
        fixtures::WriteFile(Classic() / "MAIN00I0.IMG", Img(320, 46, 11));
        fixtures::WriteFile(Classic() / "MAIN01I0.IMG", Img(47, 92, 12));
        fixtures::WriteFile(Classic() / "MCOL00I0.CIF",
                            CifRciFileWriter::BuildSequence({{0, 0, 66, 36, 0, std::vector<uint8_t>(66 * 36, 13)}}));
        BssFileWriter compass;
        compass.width = 43;
        compass.height = 42;
        for (int frame = 0; frame < 32; ++frame)
            compass.frames.push_back(std::vector<uint8_t>(43 * 42, static_cast<uint8_t>(14 + frame)));
        fixtures::WriteFile(Classic() / "CMPA00I0.BSS", compass.Build());
    }

    // The player (with its detector), the game manager, the root and its
    // HUD, pushed and set up after two frames; the game is not paused.
    KorvanmereHUD* MakeHUD(bool startPlaying = true)
    {
        ValidatedCore();
        WritePictures();
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        GameServices::HasSaveLoadManager = [this] { return playing; };
        playing = startPlaying;
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        detector = player->AddComponent<VitalsChangeDetector>();
        entity.Register();
        ui = MakeUI();
        HUDRegistration::EnableHUD(*ui);
        Frame();
        // The game manager starts paused until a game starts.
        GameManager::Instance()->PauseGame(false);
        Frame();
        return KorvanmereHUD::Current();
    }

    FakePlayerEntity entity;
    SceneObject* player = nullptr;
    VitalsChangeDetector* detector = nullptr;
    KorvanmereUI* ui = nullptr;
    bool playing = true;
};

} // namespace km::fixtures
