/*
 * Builds sprites from small archives written for the purpose, steps the engine frame by frame and
 * reads back what the sprite did to its quad, renderer, collider and summary. Animation is watched
 * from outside: an atlased sprite shows a step as a new version of the quad's UV stream, a
 * replaced one as another main texture. Rate, one-shot mode, reader switches and registered
 * replacements are put in place before the material they affect is set. Settings, the reader and
 * the manager statics are shared by the objects of a test, so the order of the steps matters
 * within it.
 */
#include "BillboardFixture.h"

#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/dungeons/RDBLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace km {
namespace {

using Sprite = KorvanmereBillboard;

class KorvanmereBillboardTest : public fixtures::BillboardFixture
{
protected:
    // Extends the archives of the base fixture with one record of five frames and one record 16
    // wide and 40 tall. The height of 40 makes a person exactly one unit tall, as the trigger box
    // test expects.
    static constexpr int32_t fiveFrameArchive = 300;
    static constexpr int32_t personArchive = 334;

    KorvanmereBillboardTest()
    {
        WriteArchive(fiveFrameArchive, {fixtures::TextureArchives::Animated(5, 8, 8, 90)});
        WriteArchive(personArchive, {fixtures::TextureArchives::Solid(16, 40, 50)});
    }

    ~KorvanmereBillboardTest() override
    {
        // Statics outlive a test. The marker test creates a GameManager and a StartGameBehaviour,
        // whose ShowEditorFlats would otherwise still be found by a later test in the same
        // process.
        GameManager::ResetStatics();
        StartGameBehaviour::ResetStatics();
    }

    // With the default archive of -1 no material is set, so a test can choose the rate or one-shot
    // mode first and call SetMaterial itself. The result of SetMaterial is dropped here, so a
    // failed load shows only in the later checks.
    static Sprite* MakeSprite(int32_t archive = -1, int32_t record = 0)
    {
        auto* sprite = SceneObject::Create("sprite")->AddComponent<Sprite>();
        if (archive >= 0)
            sprite->SetMaterial(archive, record);
        return sprite;
    }

    // The pointer does not keep the mesh alive: setting another material releases the old quad, so
    // fetch it again after each SetMaterial. It is null while the filter has no mesh, but the
    // MeshFilter itself must exist.
    static Mesh* QuadOf(const Sprite* sprite) { return sprite->GetComponent<MeshFilter>()->sharedMesh().get(); }
    static MeshRenderer& RendererOf(const Sprite* sprite) { return *sprite->GetComponent<MeshRenderer>(); }

    // The angles are in degrees, with x as the pitch: 90 looks straight down. The object gets its
    // tag and rotation before the Camera is added, so both are in place when the component
    // arrives.
    static Camera* MakeCamera(const Vector3& euler)
    {
        SceneObject* object = SceneObject::Create("camera");
        object->SetTag("MainCamera");
        object->transform().SetRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
        return object->AddComponent<Camera>();
    }

    // Times at which the sprite's quad took new UVs, over `seconds`.
    static std::vector<float> UvChanges(const Sprite* sprite, float seconds, float frame = 1.0f / 240.0f)
    {
        // The quad is fetched once for the whole run, so the sprite must keep its material while
        // this loop is running.
        const Mesh* quad = QuadOf(sprite);
        uint32_t version = quad->streamVersion(MeshStream::Uvs);
        std::vector<float> changes;
        // Adding 0.5 rounds to the nearest whole frame. Without it a quotient such as 239.99 would
        // be cut to 239 and the run would end a frame early; half a second at 1/240 gives 120
        // frames.
        for (int32_t f = 0; f < static_cast<int32_t>(seconds / frame + 0.5f); ++f)
        {
            Engine::RunFrame(frame);
            // A change is stamped with the time after the frame that made it, so the stamps can
            // lag the true step by up to one frame. Several writes within one frame count as one
            // change.
            if (quad->streamVersion(MeshStream::Uvs) != version)
                changes.push_back(Time::time());
            version = quad->streamVersion(MeshStream::Uvs);
        }
        return changes;
    }
};

TEST_F(KorvanmereBillboardTest, EachArchiveAnimatesAtItsRateAndLightsCastNoShadow)
{
    // With shadows switched on for billboards in general, an Off result can come only from the
    // kind of archive. With the setting off the light case would prove nothing.
    KorvanmereCore::Settings().SetGeneralBillboardShadows(true);
    struct Case
    {
        int32_t archive;
        int32_t record;
        float fps;
        ShadowCastingMode shadows;
    };
    for (const Case& c : {Case{lightArchive, 0, 12.0f, ShadowCastingMode::Off},
                          Case{animalArchive, 0, 5.0f, ShadowCastingMode::TwoSided},
                          Case{natureArchive, 1, 8.0f, ShadowCastingMode::TwoSided}})
    {
        // The rate of 8 is given before the material. Nature sprites keep it, while lights run at
        // 12 and animals at 5 whatever was asked for.
        Sprite* sprite = MakeSprite();
        sprite->SetFramesPerSecond(8);
        ASSERT_NE(sprite->SetMaterial(c.archive, c.record), nullptr);
        EXPECT_TRUE(sprite->Summary().AtlasedMaterial);
        EXPECT_TRUE(sprite->Summary().AnimatedMaterial);
        EXPECT_EQ(RendererOf(sprite).shadowCastingMode(), c.shadows) << c.archive;
        const std::vector<float> changes = UvChanges(sprite, 1.0f);
        // The slowest case, 5 frames per second, may show just four changes in the second. Fewer
        // would leave too few gaps to measure.
        ASSERT_GE(changes.size(), 4u) << c.archive;
        for (size_t i = 1; i < changes.size(); ++i)
        {
            // A step becomes visible at the first engine frame after it is due. At 12 frames per
            // second a gap therefore lies between 0.0833 and 0.0833 + 0.0042 = 0.0875 seconds; the
            // 1e-4 absorbs float error.
            EXPECT_GE(changes[i] - changes[i - 1], 1.0f / c.fps - 1e-4f) << c.archive;
            EXPECT_LE(changes[i] - changes[i - 1], 1.0f / c.fps + 1.0f / 240.0f + 1e-4f) << c.archive;
        }
    }
    // The sprite checked next is a new one, made after the setting changed. Sprites that already
    // exist are not covered.
    KorvanmereCore::Settings().SetGeneralBillboardShadows(false);
    EXPECT_EQ(RendererOf(MakeSprite(natureArchive, 0)).shadowCastingMode(), ShadowCastingMode::Off);
}

TEST_F(KorvanmereBillboardTest, AnAtlasedOneShotOfFiveFramesAt10FpsIsGoneHalfASecondAfterItsFirstFrame)
{
    Sprite* sprite = MakeSprite();
    sprite->SetOneShot(true);
    sprite->SetFramesPerSecond(10);
    sprite->SetMaterial(fiveFrameArchive, 0);
    // The sprite destroys itself and its object when it is done, and a raw pointer cannot tell.
    // The handles turn false at that point, so they decide whether the sprite may still be
    // touched.
    const Handle<Sprite> handle(sprite);
    const Handle<SceneObject> object(&sprite->sceneObject());
    constexpr float frame = 0.01f;
    Engine::RunFrame(frame); // the first frame shows
    const float first = Time::time();
    std::set<std::pair<float, float>> shown;
    // The handle is tested before the sprite is read again. The limit of one second ends the loop
    // if the sprite never goes away, and the time check below then fails.
    while (handle && Time::time() < first + 1.0f)
    {
        // The first vertex's UV identifies the frame in the atlas, and the set drops repeats of a
        // frame that stays up for several engine frames.
        shown.insert({QuadOf(sprite)->uv()[0].x, QuadOf(sprite)->uv()[0].y});
        Engine::RunFrame(frame);
    }
    EXPECT_FALSE(object);
    // Five frames at 10 per second last 0.5 seconds. The end is noticed at an engine frame, hence
    // the tolerance of one such frame.
    EXPECT_NEAR(Time::time() - first, 0.5f, frame + 1e-4f);
    EXPECT_EQ(shown.size(), 5u); // each frame once
}

TEST_F(KorvanmereBillboardTest, WithoutAtlasingASpriteDoesNotAnimate)
{
    // The switch has to be off before the sprite asks for its material, since that request decides
    // between atlas and single texture.
    Reader().AtlasTextures = false;
    Sprite* sprite = MakeSprite(lightArchive, 0);
    EXPECT_FALSE(sprite->Summary().AtlasedMaterial);
    EXPECT_FALSE(sprite->Summary().AnimatedMaterial);
    EXPECT_GT(sprite->Summary().Rect.width, 0.0f);
    // An atlased light would have changed about six times in this half second, at 12 frames per
    // second.
    EXPECT_TRUE(UvChanges(sprite, 0.5f).empty());
    EXPECT_FALSE(sprite->IsAnimating());
}

TEST_F(KorvanmereBillboardTest, EditorMarkersAreHiddenYetRegistered)
{
    // The hidden case must come first. The manager and start object made in the second pass stay
    // in the scene, so in the other order the marker would be shown both times.
    for (const bool show : {false, true})
    {
        if (show)
        {
            GameManager::Instance();
            SceneObject::Create("start")->AddComponent<StartGameBehaviour>()->ShowEditorFlats = true;
        }
        Sprite* marker = MakeSprite(editorArchive, 10);
        EXPECT_EQ(marker->Summary().FlatType, FlatTypes::Editor);
        EXPECT_EQ(marker->Summary().EditorFlatType, EditorFlatTypes::Start);
        Engine::RunFrame(0.02f);
        EXPECT_EQ(RendererOf(marker).enabled(), show);
        // Hiding concerns the renderer alone: the object has to be found in the database in both
        // passes.
        const auto objects = ActiveSceneObjectDatabase::GetActiveBillboardObjects(false);
        EXPECT_NE(std::find(objects.begin(), objects.end(), &marker->sceneObject()), objects.end()) << show;
    }
}

TEST_F(KorvanmereBillboardTest, ACulledSpriteIsRegisteredButNoActiveSprite)
{
    Sprite* shown = MakeSprite(natureArchive, 0);
    Sprite* culled = MakeSprite(natureArchive, 0);
    Engine::RunFrame(0.02f);
    // Only the object is switched off, not destroyed. It drops out of the list of active sprites,
    // while the object query with true still returns both.
    culled->sceneObject().SetActive(false);
    std::vector<Sprite*> active;
    for (Sprite* sprite : ActiveSceneObjectDatabase::GetActiveBillboards(false))
        active.push_back(sprite);
    EXPECT_EQ(active, std::vector<Sprite*>{shown});
    EXPECT_EQ(ActiveSceneObjectDatabase::GetActiveBillboardObjects(true).size(), 2u);
}

TEST_F(KorvanmereBillboardTest, FlatDataOfBlockRecords)
{
    // One row is a flat's block record together with the summary it must lead to. The same bytes
    // mean different things depending on the flat's archive and record, so the rows vary the flat
    // as well as the data.
    struct Case
    {
        int32_t archive, record;
        uint8_t soundIndex, magnitude;
        uint16_t factionOrMobile;
        bool custom;
        int16_t waterLevel;
        bool castle;
        MobileTypes enemy;
        bool isMobile;
    };
    // For record 10 the sound index gives the water level in steps of -8: 3 gives -24, 255 gives
    // -2040, and 0 gives 10000. Magnitude 1 marks a castle block. For record 16 the mobile id is
    // cut to its low byte, 0x0107 to 7, unless the data is custom, which keeps 0x107. The nature
    // row carries the same kinds of values and must ignore them.
    for (const Case& c : {
             Case{editorArchive, 10, 3, 0, 0, false, -24, false, MobileTypes::None, false},
             Case{editorArchive, 10, 0, 1, 0, false, 10000, true, MobileTypes::None, false},
             Case{editorArchive, 10, 255, 0, 0, false, -2040, false, MobileTypes::None, false},
             Case{editorArchive, 16, 0, 0, 0x0107, false, 10000, false, static_cast<MobileTypes>(7), true},
             Case{editorArchive, 16, 0, 0, 0x0107, true, 10000, false, static_cast<MobileTypes>(0x107), true},
             Case{natureArchive, 0, 3, 1, 0x0107, false, 10000, false, MobileTypes::None, false},
         })
    {
        Sprite* sprite = MakeSprite(c.archive, c.record);
        KMBlock::RdbFlatResource resource;
        // This needs more than 32 bits. Its low half is 5, which is what the name seed must be.
        resource.Position = 0x100000005;
        resource.Flags = 0x21;
        resource.SoundIndex = c.soundIndex;
        resource.Magnitude = c.magnitude;
        resource.FactionOrMobileId = c.factionOrMobile;
        resource.IsCustomData = c.custom;
        sprite->SetRDBResourceData(resource);
        const BillboardSummary& summary = sprite->Summary();
        EXPECT_EQ(summary.WaterLevel, c.waterLevel) << c.record << " " << int(c.soundIndex);
        EXPECT_EQ(summary.CastleBlock, c.castle) << c.record;
        EXPECT_EQ(summary.FixedEnemyType, c.enemy) << c.record;
        EXPECT_EQ(summary.IsMobile, c.isMobile) << c.record;
        // The editor type has to agree with the mobile flag in both directions, so a marker that
        // is no mobile must not report FixedMobile either.
        EXPECT_EQ(summary.EditorFlatType == EditorFlatTypes::FixedMobile, c.isMobile) << c.record;
        EXPECT_EQ(summary.Flags, 0x21);
        EXPECT_EQ(summary.FactionOrMobileID, c.factionOrMobile);
        EXPECT_EQ(summary.NameSeed, 5); // the position cut to 32 bits
    }

    // Town people come with another record type and another setter, but fill the same summary
    // fields. The seed is again the low 32 bits, 0x200000009 becoming 9, and a faction id must not
    // turn into an enemy type.
    Sprite* person = MakeSprite(personArchive, 0);
    KMBlock::RmbBlockPeopleRecord record;
    record.FactionID = 514;
    record.Flags = 3;
    record.Position = 0x200000009;
    person->SetRMBPeopleData(record);
    EXPECT_EQ(person->Summary().FactionOrMobileID, 514);
    EXPECT_EQ(person->Summary().Flags, 3);
    EXPECT_EQ(person->Summary().NameSeed, 9);
    EXPECT_EQ(person->Summary().FixedEnemyType, MobileTypes::None);
}

TEST_F(KorvanmereBillboardTest, PeopleAreNPCFlatsWithATriggerBox)
{
    // The count guards the list against stray entries: 334, 346 and 357 leave ten, as many as
    // there are archives from 175 to 184.
    EXPECT_EQ(RDBLayout::NPCFlatArchives.size(), 13u);
    for (const int32_t archive : {334, 346, 357, 175, 184})
        EXPECT_TRUE(RDBLayout::IsNPCFlat(archive)) << archive;
    // 174 and 185 lie just outside the run that ends at 175 and 184, and 335 directly follows a
    // listed archive, so a range that is off by one is caught.
    for (const int32_t archive : {174, 185, 199, 210, 335})
        EXPECT_FALSE(RDBLayout::IsNPCFlat(archive)) << archive;

    Sprite* person = MakeSprite(personArchive, 0);
    EXPECT_EQ(person->Summary().FlatType, FlatTypes::NPC);
    const BoxCollider* box = person->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(box->size().y, 1.0f, 1e-6f); // 40 classic units
    // The box belongs to people; a nature flat must not get a collider.
    EXPECT_EQ(MakeSprite(natureArchive, 0)->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(KorvanmereBillboardTest, TheQuadTakesTheRecordsSizeAndANewMaterialANewQuad)
{
    Sprite* sprite = MakeSprite(natureArchive, 0); // 64 x 32, scale (0, 0)
    // Forty classic units make one scene unit: 64 / 40 = 1.6 and 32 / 40 = 0.8.
    EXPECT_NEAR(sprite->Summary().Size.x, 1.6f, 1e-6f);
    EXPECT_NEAR(sprite->Summary().Size.y, 0.8f, 1e-6f);
    EXPECT_EQ(sprite->Summary().FlatType, FlatTypes::Nature);
    EXPECT_EQ(sprite->Summary().Archive, natureArchive);
    // A weak pointer, so that the test does not itself keep the quad alive. A shared one would
    // make the check for its release below fail.
    const std::weak_ptr<Mesh> first = sprite->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->vertexCount(), 4);

    sprite->SetMaterial(natureArchive, 2);
    EXPECT_TRUE(first.expired()); // the old quad went with the change
    EXPECT_EQ(sprite->Summary().Record, 2);

    // A sprite of a ready texture, two units tall, stands on its base.
    sprite->transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    auto texture = std::make_shared<Texture2D>(4, 4);
    // The size passed in decides the sprite's extent, not the 4 x 4 pixels of the texture.
    ASSERT_NE(sprite->SetMaterial(texture, Vector2(1.0f, 2.0f)), nullptr);
    EXPECT_EQ(sprite->Summary().FlatType, FlatTypes::Decoration);
    EXPECT_FALSE(sprite->Summary().AnimatedMaterial);
    EXPECT_EQ(RendererOf(sprite).sharedMaterial()->Get<Texture*>("_MainTex"), texture.get());
    // The quad is centred on its object, so standing on the base means rising by half the height:
    // 2 / 2 = 1, from y = 0 to y = 1.
    sprite->AlignToBase();
    EXPECT_EQ(sprite->transform().position(), Vector3(1.0f, 1.0f, 0.0f));
}

TEST_F(KorvanmereBillboardTest, SpritesTurnToTheCameraAndKeepTheirTurnWhenItLooksStraightDown)
{
    Camera* camera = MakeCamera(Vector3(30.0f, 40.0f, 0.0f));
    Sprite* upright = MakeSprite(natureArchive, 0);
    Sprite* tilted = MakeSprite(natureArchive, 0);
    // This sprite also follows the camera's pitch, while the other turns about the vertical axis
    // alone.
    tilted->SetFaceY(true);
    Engine::RunFrame(0.02f);

    const Vector3 f = camera->transform().forward();
    // The expected direction of an upright sprite is the camera's view reversed and flattened to
    // the ground. It has to be normalized, since dropping y shortens it.
    const Vector3 flat = Vector3(-f.x, 0.0f, -f.z).normalized();
    EXPECT_EQ(upright->transform().forward(), flat);
    EXPECT_NEAR(upright->transform().up().y, 1.0f, 1e-5f);
    EXPECT_EQ(tilted->transform().forward(), -f);

    const Quaternion before = upright->transform().rotation();
    // Looking straight down, the view has practically no x or z left, so there is no ground
    // direction to turn to. Normalizing it regardless could give NaN, which would stay in the
    // transform. The sprite must keep its last rotation.
    camera->transform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Engine::RunFrame(0.02f);
    const Quaternion after = upright->transform().rotation();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z) && std::isfinite(after.w));
    EXPECT_EQ(after, before);
}

TEST_F(KorvanmereBillboardTest, BadInputIsLoggedAndChangesNothing)
{
    fixtures::LogCapture log;
    Sprite* sprite = MakeSprite(natureArchive, 0);
    // The sprite has a good material before the bad requests, so there is something to lose: the
    // same quad and record must survive both failures.
    const Mesh* quad = QuadOf(sprite);
    EXPECT_EQ(sprite->SetMaterial(natureArchive, 7), nullptr);
    EXPECT_EQ(sprite->SetMaterial(natureArchive, -1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "KorvanmereBillboard: archive 504 has no record 7."));
    EXPECT_EQ(QuadOf(sprite), quad);
    EXPECT_EQ(sprite->Summary().Record, 0);
}

TEST_F(KorvanmereBillboardTest, AnUnreadyRootIsLoggedAndGivesNoMaterial)
{
    // The root has to be unready before the sprite asks for a material. Both ways in are tried,
    // from an archive and from a ready texture.
    UseUnreadyRoot();
    fixtures::LogCapture log;
    Sprite* unready = MakeSprite();
    EXPECT_EQ(unready->SetMaterial(natureArchive, 0), nullptr);
    EXPECT_EQ(unready->SetMaterial(std::make_shared<Texture2D>(2, 2), Vector2(1.0f, 1.0f)), nullptr);
    EXPECT_TRUE(log.Contains(Sprite::notReadyMessage));
    // A null mesh on an existing filter: the failed calls must not leave a quad behind.
    EXPECT_EQ(QuadOf(unready), nullptr);
}

// Replacement textures for archive 504 record 1: three frames of their own.
class ThreeFrameReplacement : public ITextureReplacement
{
public:
    // Null for any other record means that there is no replacement. On a match the frames go into
    // the summary, the size factor into scale, and the returned material already shows the first
    // frame.
    std::shared_ptr<Material> GetStaticBillboardMaterial(SceneObject&, int32_t archive, int32_t record,
                                                         BillboardSummary& summary, Vector2& scale) override
    {
        if (archive != 504 || record != 1)
            return nullptr;
        summary.ImportedTextures.HasImportedTextures = true;
        summary.ImportedTextures.FrameCount = 3;
        // The textures are separate objects although they look alike, so a test can tell the
        // frames apart by pointer.
        for (int32_t f = 0; f < 3; ++f)
            summary.ImportedTextures.Albedo.push_back(std::make_shared<Texture2D>(2, 2));
        scale = Vector2(2.0f, 0.5f);
        auto material = MaterialReader::CreateBillboardMaterial();
        material->Set("_MainTex", std::shared_ptr<Texture>(summary.ImportedTextures.Albedo[0]));
        return material;
    }
};

TEST_F(KorvanmereBillboardTest, ReplacedSpritesScaleAndStepThroughTheirOwnTextures)
{
    // Registration comes before the sprite, because the replacement is asked for while the
    // material is being set.
    TextureReplacement::Register(std::make_shared<ThreeFrameReplacement>());
    Sprite* sprite = MakeSprite(natureArchive, 1); // 16 x 16 classic
    const BillboardSummary& summary = sprite->Summary();
    EXPECT_FALSE(summary.AtlasedMaterial);
    EXPECT_TRUE(summary.AnimatedMaterial);
    // 16 / 40 = 0.4 units each way, times the replacement's scale of 2 and 0.5, gives 0.8 by 0.2.
    EXPECT_NEAR(summary.Size.x, 0.8f, 1e-6f);
    EXPECT_NEAR(summary.Size.y, 0.2f, 1e-6f);
    sprite->SetFramesPerSecond(10);
    std::vector<const Texture*> shown;
    // Forty frames of 0.01 seconds are 0.4 seconds, or about four steps at 10 frames per second:
    // enough to see three textures and the return to the first.
    for (int32_t f = 0; f < 40; ++f)
    {
        Engine::RunFrame(0.01f);
        const Texture* current = RendererOf(sprite).material()->Get<Texture*>("_MainTex");
        // Repeats are skipped by comparing with the last entry alone, so a texture that comes
        // round again is recorded again.
        if (shown.empty() || shown.back() != current)
            shown.push_back(current);
    }
    ASSERT_GE(shown.size(), 4u);
    // The fourth entry has index 3 % 3 = 0, which proves the wrap.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shown[i], summary.ImportedTextures.Albedo[i % 3].get()) << i;
}

} // namespace
} // namespace km
