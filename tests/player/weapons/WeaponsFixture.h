#pragma once

#include "../PlayerInputFixture.h"

#include "core/content/KorvanmereCore.h"
#include "engine/gui/GuiPass.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/images/WeaponAnimWriter.h"
#include "player/weapons/FPSSpellCasting.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/WeaponManager.h"
#include "player/weapons/WeaponServices.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"

#include <filesystem>

namespace km::fixtures {

// A validated data folder with our own weapon files, a 1280 x 800 screen at
// point filtering, the input manager and a player with its camera, the
// on-screen weapon ("Right Hand Weapon") and the weapon manager. The
// weapon files: bare hands idle 64 x 40, swings 80 x 50; a long blade idle
// 50 x 90; a dagger and a staff like the blade; the bow 90 x 100 a frame;
// fire hands 100 x 60 in six records.
class WeaponsFixture : public PlayerInputFixture
{
protected:
    static constexpr WeaponAnimWriter::Shape HandsIdle{64, 40, 16};
    static constexpr WeaponAnimWriter::Shape HandsSwing{80, 50, 16};
    static constexpr WeaponAnimWriter::Shape BladeIdle{50, 90, 112};
    static constexpr WeaponAnimWriter::Shape BladeSwing{70, 90, 112};
    static constexpr WeaponAnimWriter::Shape Bow{90, 100, 96};
    static constexpr WeaponAnimWriter::Shape FireHands{100, 60, 128};

    WeaponsFixture()
    {
        ResetWeapons();
        Screen::SetSize(1280, 800);
    }
    ~WeaponsFixture() override { ResetWeapons(); }

    static void ResetWeapons()
    {
        WeaponServices::Reset();
        TextureReplacement::Reset();
        MaterialReader::ResetStatics();
        FPSWeapon::moddedWeaponHUDAnimsEnabled = false;
    }

    std::filesystem::path Classic() const { return Data() / "VESSA2"; }

    void WriteWeaponFiles()
    {
        WriteValidFolder(Classic());
        ::km::fixtures::WriteFile(Classic() / "ART_PAL.COL", PaletteFileWriter::Distinct().BuildCol());
        ::km::fixtures::WriteFile(Classic() / "WEAPON10.CIF", WeaponAnimWriter::BuildWeapon(HandsIdle, HandsSwing));
        for (const char* name : {"WEAPON04.CIF", "WEAPON02.CIF", "WEAPON01.CIF", "WEAPO108.CIF"})
            ::km::fixtures::WriteFile(Classic() / name, WeaponAnimWriter::BuildWeapon(BladeIdle, BladeSwing));
        ::km::fixtures::WriteFile(Classic() / "WEAPON09.CIF", WeaponAnimWriter::BuildBow(Bow));
        ::km::fixtures::WriteFile(Classic() / "FIRE00C6.CIF", WeaponAnimWriter::BuildCastingHands(FireHands));
    }

    // Everything up to a started game frame: the core, the input, the
    // player with its camera (at the origin, facing +z) and weapons.
    void StartWeapons()
    {
        WriteWeaponFiles();
        KorvanmereCore* core = CreateRoot();
        core->MaterialReader().ReadableTextures = true;
        StartInput();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        camera = SceneObject::Create("MainCamera", &player->transform());
        camera->SetTag("MainCamera");
        SceneObject* hand = SceneObject::Create("Right Hand Weapon", &camera->transform());
        weapon = hand->AddComponent<FPSWeapon>();
        manager = player->AddComponent<WeaponManager>();
        manager->ScreenWeapon = weapon;
        Frame();
    }

    SceneObject* player = nullptr;
    SceneObject* camera = nullptr;
    FPSWeapon* weapon = nullptr;
    WeaponManager* manager = nullptr;
};

} // namespace km::fixtures
