/*
 * Shows the on-screen weapon with different types and metals and checks its place on the screen,
 * mirroring, strike animation, dyeing and atlas building. A test sets the type and metal and runs
 * a frame, after which the component has its atlas and rectangles ready to read. Attacks are
 * started by a mouse direction and then advance with the frames. The last fixture leaves out the
 * weapon files to check how the component waits when the game data is not ready.
 */
#include "WeaponsFixture.h"

#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

// The on-screen weapon alone (no weapon manager), on our weapon files.
class FPSWeaponTest : public fixtures::WeaponsFixture
{
protected:
    void SetUp() override
    {
        WriteWeaponFiles();
        // The textures must stay readable, because FrameCentre reads the atlas pixels back. It is
        // set before the weapon exists, so it holds for the first atlas too.
        CreateRoot()->MaterialReader().ReadableTextures = true;
        weapon = SceneObject::Create("Right Hand Weapon")->AddComponent<FPSWeapon>();
    }

    void Show(WeaponTypes type, MetalTypes metal = MetalTypes::None)
    {
        weapon->WeaponType = type;
        weapon->MetalType = metal;
        Frame();
    }

    // The atlas colour at the centre of a frame's rectangle.
    Color32 FrameCentre(size_t frame) const
    {
        const FPSWeapon::WeaponAtlas* atlas = weapon->CurrentAtlas();
        const Texture2D& texture = *atlas->AtlasTexture;
        const Rect& r = atlas->WeaponRects[frame];
        // The atlas rectangles are fractions of the texture, so they are scaled by its size to
        // find a pixel.
        const int x = static_cast<int>((r.x + r.width / 2) * static_cast<float>(texture.width()));
        const int y = static_cast<int>((r.y + r.height / 2) * static_cast<float>(texture.height()));
        return texture.GetPixels32()[static_cast<size_t>(y * texture.width() + x)];
    }
};

TEST_F(FPSWeaponTest, IdleWeaponsSitTheirOffsetInFromTheRight)
{
    struct Case
    {
        WeaponTypes type;
        float width;
        float offset;
    };
    // Blade-shaped idle frames are 50 wide (200 on screen), bare hands 64 (256).
    const Case cases[] = {{WeaponTypes::Dagger, 200.0f, 0.04f},
                          {WeaponTypes::Staff, 200.0f, 0.02f},
                          {WeaponTypes::LongBlade, 200.0f, 0.0f},
                          {WeaponTypes::Melee, 256.0f, 0.15f}};
    for (const Case& c : cases)
    {
        Show(c.type);
        const Rect& rect = weapon->WeaponPosition();
        // For the dagger: 1280 x 0.96 - 200 = 1028.8. The offset is a share of the screen's width
        // and is measured from the right edge to the picture's right side.
        EXPECT_FLOAT_EQ(rect.x, 1280.0f * (1.0f - c.offset) - c.width) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(rect.y + rect.height, 800.0f) << static_cast<int>(c.type);
    }
}

TEST_F(FPSWeaponTest, FlippedFramesAreMirroredAndPlacedFromTheLeft)
{
    weapon->FlipHorizontal = true;
    Show(WeaponTypes::Melee);
    const Rect idle = weapon->CurAnimRect();
    // A negative width is how the picture is mirrored: the same atlas area is read from right to
    // left.
    EXPECT_LT(idle.width, 0.0f);
    EXPECT_FLOAT_EQ(weapon->WeaponPosition().x, 1280.0f * 0.15f);
    // The sideways strikes are drawn as they are.
    weapon->OnAttackDirection(MouseDirections::Right);
    EXPECT_GT(weapon->CurAnimRect().width, 0.0f);
    weapon->OnAttackDirection(MouseDirections::Down); // ignored while a swing plays
    EXPECT_EQ(weapon->WeaponState(), WeaponStates::StrikeRight);
}

TEST_F(FPSWeaponTest, TheLeftHookPlaysItsOwnFrameOrder)
{
    Show(WeaponTypes::Melee);
    weapon->OnAttackDirection(MouseDirections::Left);
    // The first picture is noted before any frame runs, or the opening 0 could be missed.
    std::vector<int32_t> frames{weapon->GetCurrentFrame()};
    for (int i = 0; i < 40 && weapon->IsAttacking(); ++i)
    {
        Frame(1.0f / 32.0f);
        // A picture held over several frames is noted once. One that comes back later, like 2
        // after 4, is noted again, so the list shows the true order.
        if (weapon->IsAttacking() && frames.back() != weapon->GetCurrentFrame())
            frames.push_back(weapon->GetCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 3, 4, 2, 1, 0}));
    EXPECT_EQ(weapon->WeaponState(), WeaponStates::Idle);
}

TEST_F(FPSWeaponTest, SteelAndUnmetalledKeepTheirColoursOthersAreDyed)
{
    Show(WeaponTypes::LongBlade, MetalTypes::None);
    const Color32 plain = FrameCentre(0);
    Show(WeaponTypes::LongBlade, MetalTypes::Steel);
    EXPECT_EQ(FrameCentre(0), plain);
    Show(WeaponTypes::LongBlade, MetalTypes::Ebony);
    EXPECT_NE(FrameCentre(0), plain);
    // One rectangle per frame: the idle picture and six swings of five.
    EXPECT_EQ(weapon->CurrentAtlas()->WeaponRects.size(), 31u);
    // The idle picture takes index 0 and each swing takes five, so the swings start at 1, 6, 11
    // and 16. The fourth starts at 16.
    EXPECT_EQ(weapon->CurrentAtlas()->WeaponIndices[4].startIndex, 16);
}

TEST_F(FPSWeaponTest, TheAtlasIsBuiltOnceAndTheHandSlotsKeepIt)
{
    fixtures::LogCapture log;
    // The two calls fill one hand slot each. Switching back and forth below must then find both
    // atlases there, so each file is built once.
    weapon->TryCacheReadiedWeaponAtlas(MetalTypes::None, WeaponTypes::Melee, true);
    weapon->TryCacheReadiedWeaponAtlas(MetalTypes::Iron, WeaponTypes::LongBlade, false);
    Show(WeaponTypes::Melee);
    Show(WeaponTypes::LongBlade, MetalTypes::Iron);
    Show(WeaponTypes::Melee);
    EXPECT_EQ(log.Count("built the atlas of WEAPON10.CIF"), 1);
    EXPECT_EQ(log.Count("built the atlas of WEAPON04.CIF"), 1);
}

// Empty on purpose: without the weapon files and root of the other fixture, the test can create a
// root that has no data.
class FPSWeaponNotReadyTest : public fixtures::WeaponsFixture
{
};

TEST_F(FPSWeaponNotReadyTest, NotReadyIsLoggedOncePerStretch)
{
    fixtures::LogCapture log;
    CreateRoot(); // no data folder
    auto* weapon = SceneObject::Create("Right Hand Weapon")->AddComponent<FPSWeapon>();
    weapon->WeaponType = WeaponTypes::Melee;
    for (int i = 0; i < 3; ++i)
        Frame();
    // Confirms that the root really is not ready; otherwise the log check below would say nothing
    // about waiting.
    ASSERT_FALSE(KorvanmereCore::Instance()->IsPathValidated());
    EXPECT_EQ(log.Count("FPSWeapon: KorvanmereCore component is not ready"), 1);
    EXPECT_EQ(weapon->CurrentAtlas(), nullptr);
}

} // namespace
} // namespace km
