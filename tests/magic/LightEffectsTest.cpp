/*
 * Casts the candle light and the coloured mage light on a player and follows them from the cast to
 * their end by rounds, load or wipe. The tests look at the scene rather than at the effects alone:
 * they count candles and lights after a step, so a leftover object from an earlier step would
 * spoil the count. Rounds wear the effects down, while frames move the lights, and the tests drive
 * the two separately. The fixture registers the candle's template and creates the streaming target
 * before a test body runs, because the casts and the parent check rely on them.
 */
#include "WorldSpellsFixture.h"

#include "core/app/AppPaths.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/Light.h"
#include "engine/scene/Templates.h"
#include "fixtures/TempDir.h"
#include "magic/MagicCandleBehaviour.h"
#include "magic/effects/LightNormal.h"
#include "magic/effects/MageLight.h"
#include "save/SaveLoadManager.h"
#include "scene/KorvanmereBillboard.h"

#include <fstream>

#include <gtest/gtest.h>

namespace km {
namespace {

class LightEffectsTest : public fixtures::WorldSpellsFixture
{
protected:
    LightEffectsTest()
    {
        // Tests also instantiate the candle directly by this name, so the registration has to come
        // before their bodies.
        Templates::Register(MagicCandleBehaviour::templateName, &MagicCandleBehaviour::BuildTemplate);
        // The parent of spawned objects outside towns, dungeons and interiors.
        streamingTarget = SceneObject::Create("StreamingTarget");
    }

    // Set once in the constructor; the mage light test compares the light's parent with it.
    SceneObject* streamingTarget = nullptr;

    // The player at (10, 0, 5), looking along +z, 1.8 tall.
    EntityEffectManager* MakeStandingPlayer()
    {
        EntityEffectManager* player = MakePlayer();
        // The height is set before any cast because the candle's height is a share of it.
        player->sceneObject().AddComponent<CharacterController>()->SetHeight(1.8f);
        player->transform().SetPosition(Vector3(10.0f, 0.0f, 5.0f));
        return player;
    }

    static size_t Candles() { return SceneObject::FindObjectsOfType<MagicCandleBehaviour>().size(); }
    // Filters by object name because a candle carries a Light too, and counting by component alone
    // would mix the two spells.
    static std::vector<Light*> MageLights()
    {
        std::vector<Light*> found;
        for (Light* light : SceneObject::FindObjectsOfType<Light>())
            if (light->sceneObject().name() == "MageLight")
                found.push_back(light);
        return found;
    }
    static void CastOn(EntityEffectManager* target, const std::string& key, int32_t rounds = 5)
    {
        target->AssignBundle(SelfBundle(target, {Entry(key, 0, rounds)}));
    }
    // Runs rounds until no effect is left. It suits effects of limited duration; one that never
    // ran out would keep the loop going.
    static void EndAll(EntityEffectManager* target)
    {
        while (target->EffectCount() > 0)
            target->DoMagicRound();
    }
};

TEST_F(LightEffectsTest, ThePlayersLightFloatsOneCandleBeforeHimUntilItEnds)
{
    EntityEffectManager* player = MakeStandingPlayer();
    CastOn(player, LightNormal::EffectKey, 3);
    ASSERT_EQ(Candles(), 1u);
    MagicCandleBehaviour* candle = player->FindIncumbentEffect<LightNormal>()->Candle();
    ASSERT_NE(candle, nullptr);
    EXPECT_EQ(candle->transform().parent(), &player->transform());
    // He looks along +z, so x stays 10, y is 0 + 1.8 / 4 = 0.45 and z is 5 + 1.4 = 6.4.
    EXPECT_TRUE(candle->transform().position() == Vector3(10.0f, 0.45f, 6.4f)) << "1.4 ahead, a quarter of his height up";

    CastOn(player, LightNormal::EffectKey, 3);
    EXPECT_EQ(Candles(), 1u) << "a second cast lengthens the first";
    EXPECT_EQ(player->FindIncumbentEffects<LightNormal>().size(), 1u);

    // A light on an enemy makes none.
    EntityEffectManager* enemy = MakeTarget();
    // The effect itself still settles on the enemy, as the lookup below finds it; it just has no
    // candle. The count of 1 is the player's.
    CastOn(enemy, LightNormal::EffectKey);
    EXPECT_EQ(Candles(), 1u);
    EXPECT_EQ(enemy->FindIncumbentEffect<LightNormal>()->Candle(), nullptr);

    // The enemy's light is still running here, so a count of 0 also shows that it never owned a
    // candle.
    EndAll(player);
    EXPECT_EQ(Candles(), 0u);
}

TEST_F(LightEffectsTest, TheCandleGoesWithALoadOrANewGameAndComesBackWithTheResume)
{
    EntityEffectManager* player = MakeStandingPlayer();
    CastOn(player, LightNormal::EffectKey, 10);
    Engine::RunFrame(0.02f);
    ASSERT_EQ(Candles(), 1u);
    // Taken before the load event, which empties the bundles and would leave nothing to resume.
    const auto saved = player->GetInstancedBundlesSaveData();
    // Raising the event directly stands in for a real load. The candle must be gone at once, with
    // no frame in between.
    SaveLoadManager::OnStartLoad().Raise(SaveData_v1{});
    EXPECT_EQ(Candles(), 0u);
    EXPECT_EQ(player->EffectCount(), 0) << "the load wipes the bundles";
    player->RestoreInstancedBundleSaveData(saved);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Candles(), 1u) << "the resumed light makes a new candle";
}

TEST_F(LightEffectsTest, TheCandleShowsItsSpriteBlocksNothingAndCastsShadowsOnlyWithSpellShadows)
{
    for (const bool shadows : {false, true})
    {
        // Set before the candle is built, so this covers what a new candle picks up, not a change
        // made to a living one.
        KorvanmereCore::Settings().SetEnableSpellShadows(shadows);
        SceneObject* candle = Templates::Instantiate(MagicCandleBehaviour::templateName, nullptr, Vector3());
        // A frame of zero length brings the candle into the scene loop without letting time pass.
        Engine::RunFrame(0.0f);
        EXPECT_EQ(candle->GetComponent<Light>()->shadows(), shadows ? LightShadows::Soft : LightShadows::None);
        // The candle does have a collider, but a disabled one, so it cannot block the player it
        // floats in front of.
        EXPECT_FALSE(candle->GetComponentInChildren<Collider>(true)->enabled());
        const KorvanmereBillboard* sprite = candle->GetComponentInChildren<KorvanmereBillboard>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->transform().localPosition() == Vector3());
        // A new game takes it (as a load does).
        StartGameBehaviour::OnNewGame().Raise();
        EXPECT_TRUE(candle->IsDestroyed());
        Engine::RunFrame(0.0f);
    }
    // The loop ends with shadows switched on, and the settings are shared, so they are switched
    // off again.
    KorvanmereCore::Settings().SetEnableSpellShadows(false);
}

TEST_F(LightEffectsTest, TheCandleDriftsWithinAnEighthOfItsRestingPlace)
{
    SceneObject* candle = Templates::Instantiate(MagicCandleBehaviour::templateName, nullptr, Vector3(1, 2, 3));
    // The resting place is read after this first frame, and must equal the position given to
    // Instantiate.
    Engine::RunFrame(0.0f);
    auto* behaviour = candle->GetComponent<MagicCandleBehaviour>();
    const Vector3 rest = behaviour->StartLocalPosition();
    EXPECT_TRUE(rest == Vector3(1, 2, 3));
    // A fixed seed makes the drift repeatable, so a failure can be reproduced.
    Random::InitState(7);
    float furthest = 0.0f;
    // The candle is not put back between step sizes: each run of 200 goes on from where the last
    // one ended. The long steps matter most, since half a second of movement at once could carry
    // it past the radius.
    for (const float step : {0.001f, 0.016f, 0.05f, 0.2f, 0.5f})
        for (int32_t i = 0; i < 200; ++i)
        {
            behaviour->Drift(step);
            const float distance = (candle->transform().localPosition() - rest).magnitude();
            // The small margin allows for float rounding at the very edge.
            EXPECT_LE(distance, MagicCandleBehaviour::driftRadius + 1e-5f) << step;
            furthest = std::max(furthest, distance);
        }
    // Without this lower bound a Drift that did nothing would pass the check above.
    EXPECT_GT(furthest, 0.05f) << "it moves";
}

TEST_F(LightEffectsTest, EachMageLightVariantHasItsKeyAndColour)
{
    struct Case
    {
        const char* key;
        Color32 colour;
        const char* subGroup;
    };
    const Case cases[] = {
        {"MageLight-Inferno", Color32(154, 24, 8, 255), "Inferno"},
        {"MageLight-Rime", Color32(158, 202, 202, 255), "Rime"},
        {"MageLight-Venom", Color32(101, 160, 60, 255), "Venom"},
        {"MageLight-Storm", Color32(68, 124, 192, 255), "Storm"},
        {"MageLight-Arcane", Color32(101, 137, 120, 255), "Arcane"},
    };
    // The bare key is not registered; a mage light can be had by its variant keys alone.
    EXPECT_EQ(broker->GetEffectTemplate("MageLight"), nullptr);
    for (const Case& c : cases)
    {
        const BaseEntityEffect* effect = broker->GetEffectTemplate(c.key);
        ASSERT_NE(effect, nullptr) << c.key;
        EXPECT_EQ(effect->Properties().ClassicKey, 0) << c.key;
        EXPECT_EQ(effect->GroupName(), "Mage Light") << "no string table: the built-in texts";
        EXPECT_EQ(effect->SubGroupName(), c.subGroup);

        EntityEffectManager* player = MakeStandingPlayer();
        CastOn(player, c.key);
        // These pointers serve until EndAll takes the light away; the check after it therefore
        // asks for a fresh list.
        const std::vector<Light*> lights = MageLights();
        ASSERT_EQ(lights.size(), 1u) << c.key;
        EXPECT_EQ(lights[0]->transform().parent(), &streamingTarget->transform()) << "under the best parent";
        EXPECT_EQ(lights[0]->type(), LightType::Point);
        EXPECT_TRUE(lights[0]->color() == Color(c.colour)) << c.key;
        EXPECT_FLOAT_EQ(lights[0]->range(), 18.0f);
        EXPECT_FLOAT_EQ(lights[0]->intensity(), 1.1f);
        // The light hangs under the streaming target, not the player, so his move does not carry
        // it along. It catches up during the frame.
        player->transform().SetPosition(Vector3(-3.0f, 1.0f, 2.0f));
        Frame(player);
        EXPECT_TRUE(lights[0]->transform().position() == Vector3(-3.0f, 1.0f, 2.0f)) << "it follows the player";
        EndAll(player);
        EXPECT_TRUE(MageLights().empty()) << c.key;
        // Destroyed immediately so that the next variant starts with a new player and no old one
        // in the scene.
        Object::DestroyImmediate(&player->sceneObject());
    }
}

TEST_F(LightEffectsTest, AnotherVariantLengthensTheFirstLightAndALoadOrWipeTakesIt)
{
    EntityEffectManager* player = MakeStandingPlayer();
    CastOn(player, "MageLight-Rime", 5);
    MageLight* first = player->FindIncumbentEffect<MageLight>();
    // Read from the effect instead of assumed to be 5, so the sum below holds whatever the cast
    // itself does to the count.
    const int32_t rounds = first->RoundsRemaining();
    CastOn(player, "MageLight-Inferno", 4);
    EXPECT_EQ(player->FindIncumbentEffects<MageLight>().size(), 1u);
    EXPECT_EQ(first->RoundsRemaining(), rounds + 4);
    ASSERT_EQ(MageLights().size(), 1u);
    EXPECT_TRUE(MageLights()[0]->color() == Color(Color32(158, 202, 202, 255))) << "the first one's colour";

    // The variant is saved with the effect and resumed with its colour.
    const auto saved = player->GetInstancedBundlesSaveData();
    SaveLoadManager::OnStartLoad().Raise(SaveData_v1{});
    EXPECT_TRUE(MageLights().empty()) << "the light goes with the load";
    player->RestoreInstancedBundleSaveData(saved);
    // Unlike the candle test, no frame runs here: the light must exist as soon as the restore
    // returns.
    ASSERT_EQ(MageLights().size(), 1u);
    EXPECT_EQ(player->FindIncumbentEffect<MageLight>()->Key(), "MageLight-Rime");
    EXPECT_TRUE(MageLights()[0]->color() == Color(Color32(158, 202, 202, 255)));

    // The wipe of a new game or a death takes it as well.
    player->WipeAllBundles();
    EXPECT_TRUE(MageLights().empty());
}

TEST_F(LightEffectsTest, TheMageLightTakesTheTextsItsStringTableHolds)
{
    fixtures::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Text");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the effect asks for its texts. The quotes keep the five line breaks-separated names
    // together as one value.
    std::ofstream(assets.Path() / "Text" / "Example_MageLight.csv")
        << "Key,Value\n"
           "groupName,Lumen\n"
           "subGroupNames,\"Ember\nFrost\nMoss\nSky\nDusk\"\n"
           "chance,\"Chance: none, ever\"\n";
    Paths::SetAssetsPath(assets.Path());
    AppPaths::Reset();
    std::unique_ptr<MageLight> light = BaseEntityEffect::Create<MageLight>();
    // Variants count from 0, so 3 is the fourth: "Sky" among the table's names and Storm among the
    // keys.
    light->SetCurrentVariant(3);
    EXPECT_EQ(light->GroupName(), "Lumen");
    EXPECT_EQ(light->SubGroupName(), "Sky");
    EXPECT_EQ(light->Key(), "MageLight-Storm") << "the keys never come from the table";
    // Undoes the redirection, so later tests do not look for assets in this test's directory.
    Paths::Reset();
    AppPaths::Reset();
}

} // namespace
} // namespace km
