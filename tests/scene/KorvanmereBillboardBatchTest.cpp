/*
 * Drives KorvanmereBillboardBatch through its life: a material is set by archive or as a custom
 * one, items are added directly or by jobs, Apply schedules the build, and the mesh receives its
 * data in the next engine frame. Tests therefore call Engine::RunFrame between Apply and any look
 * at vertices. Animation is observed through the version number of the mesh's UV stream, and log
 * behaviour through captured entries together with the LogOnce counters. Settings, the root, the
 * counters and the live allocation counts are shared by all batches, so tests set them or take a
 * baseline first.
 */
#include "BillboardFixture.h"

#include "engine/LogOnce.h"
#include "engine/jobs/NativeMemory.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "fixtures/FileDamage.h"
#include "fixtures/LogCapture.h"
#include "scene/BillboardBatchJobs.h"
#include "scene/KorvanmereBillboardBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace km {
namespace {

using Batch = KorvanmereBillboardBatch;

// Counts entries that were really written and contain the text. LogOnce::Count differs from this,
// since it also counts the repeats that were held back.
int32_t CountOf(const fixtures::LogCapture& log, std::string_view text)
{
    return static_cast<int32_t>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                              [&](const auto& e) { return e.message.find(text) != std::string::npos; }));
}

std::string ThrownBy(const std::function<void()>& call)
{
    // Only std::runtime_error is turned into text; another exception passes through and fails the
    // test. The fallback text makes a missing throw show up in the comparison with the expected
    // message.
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "nothing thrown";
}

class KorvanmereBillboardBatchTest : public fixtures::BillboardFixture
{
protected:
    static Batch* MakeBatch(int32_t archive = -1)
    {
        // A negative archive leaves the batch without a material, which the tests of custom, bare
        // and editor batches need.
        auto* batch = SceneObject::Create("batch")->AddComponent<Batch>();
        if (archive >= 0)
            batch->SetMaterial(archive);
        return batch;
    }

    static std::vector<Batch::BasicInfo> Items(int32_t count, int32_t record)
    {
        std::vector<Batch::BasicInfo> items;
        // Items lie one unit apart along x and share one record, so a test can tell groups of
        // items apart by record.
        for (int32_t i = 0; i < count; ++i)
            items.emplace_back(record, Vector3(static_cast<float>(i), 0.0f, 0.0f));
        return items;
    }

    // Both helpers dereference without a check: the batch must already have its renderer, its
    // filter and a shared mesh.
    static MeshRenderer& RendererOf(Batch* batch) { return *batch->GetComponent<MeshRenderer>(); }
    static const Mesh& MeshOf(Batch* batch) { return *batch->GetComponent<MeshFilter>()->sharedMesh(); }

    // UV uploads over `seconds` of 1/60 s frames.
    static int32_t UvUploads(Batch* batch, float seconds)
    {
        const Mesh& mesh = MeshOf(batch);
        uint32_t version = mesh.streamVersion(MeshStream::Uvs);
        int32_t uploads = 0;
        // Half a frame is added before the cut to an integer, so 0.5 s gives 30 frames and 1 s
        // gives 60 in spite of float error.
        for (int32_t f = 0; f < static_cast<int32_t>(seconds * 60.0f + 0.5f); ++f)
        {
            Engine::RunFrame(1.0f / 60.0f);
            // A frame counts once if the version moved, however many times the stream was written
            // within it.
            if (mesh.streamVersion(MeshStream::Uvs) != version)
                ++uploads;
            version = mesh.streamVersion(MeshStream::Uvs);
        }
        return uploads;
    }
};

TEST_F(KorvanmereBillboardBatchTest, EachArchiveGetsItsRateAndShadows)
{
    struct Case
    {
        int32_t archive;
        float fps;
        ShadowCastingMode shadows;
    };
    for (const Case& c : {Case{lightArchive, 12.0f, ShadowCastingMode::Off},
                          Case{animalArchive, 5.0f, ShadowCastingMode::On},
                          Case{natureArchive, 0.0f, ShadowCastingMode::On}})
    {
        // MakeBatch is not used here because ShadowCasting has to be set before SetMaterial, which
        // applies it to the renderer. The light archive still ends with shadows off, so the kind
        // of archive overrides the field.
        auto* batch = SceneObject::Create("batch")->AddComponent<Batch>();
        batch->ShadowCasting = ShadowCastingMode::On;
        batch->SetMaterial(c.archive);
        EXPECT_EQ(batch->FramesPerSecond, c.fps) << c.archive;
        EXPECT_EQ(RendererOf(batch).shadowCastingMode(), c.shadows) << c.archive;
        EXPECT_FALSE(RendererOf(batch).receiveShadows());
        EXPECT_EQ(batch->TextureArchive, c.archive);
        // Key 0 stands for no atlas, as the test with the unready root shows.
        EXPECT_NE(batch->cachedAtlas().key, 0);
        ASSERT_NE(RendererOf(batch).sharedMaterial(), nullptr);
        EXPECT_NE(RendererOf(batch).sharedMaterial()->Get<Texture*>("_MainTex"), nullptr);
    }
}

TEST_F(KorvanmereBillboardBatchTest, TheShaderFollowsTheNatureShadowSetting)
{
    for (const bool shadows : {false, true})
    {
        KorvanmereCore::Settings().SetNatureBillboardShadows(shadows);
        // The setting is read while the material is made, so each pass needs a batch of its own
        // after the change.
        Batch* batch = MakeBatch(natureArchive);
        EXPECT_EQ(RendererOf(batch).sharedMaterial()->shader()->name(),
                  shadows ? "Korvanmere/BillboardBatch" : "Korvanmere/BillboardBatchNoShadows");
    }
}

TEST_F(KorvanmereBillboardBatchTest, TheSameArchiveAgainChangesNothingUnlessForced)
{
    Batch* batch = MakeBatch(lightArchive);
    const Material* first = RendererOf(batch).sharedMaterial().get();
    // The odd rate of 3 works as a marker: an ignored call leaves it alone, and a forced one
    // writes the archive's 12 over it.
    batch->FramesPerSecond = 3.0f;
    batch->SetMaterial(lightArchive);
    EXPECT_EQ(RendererOf(batch).sharedMaterial().get(), first);
    EXPECT_EQ(batch->FramesPerSecond, 3.0f);
    batch->SetMaterial(lightArchive, true);
    EXPECT_NE(RendererOf(batch).sharedMaterial().get(), first);
    EXPECT_EQ(batch->FramesPerSecond, 12.0f);
}

TEST_F(KorvanmereBillboardBatchTest, WrongOverloadsThrowAndAddingWithoutMaterialLogs)
{
    Batch* archive = MakeBatch(natureArchive);
    // A batch takes its items in one form only: records while its material comes from an archive,
    // rectangles with sizes while the material is custom. The direct and the asynchronous calls
    // both check this.
    EXPECT_EQ(ThrownBy([&] { archive->AddItem(Rect(0, 0, 1, 1), {1, 1}, {0, 0}, {}); }), Batch::autoMaterialError);
    EXPECT_EQ(ThrownBy([&] { archive->AddItemsAsync(std::vector<Batch::CustomInfo>(3)); }),
              Batch::autoMaterialError);

    Batch* custom = MakeBatch();
    custom->SetMaterial(MaterialReader::CreateBillboardMaterial());
    EXPECT_EQ(ThrownBy([&] { custom->AddItem(0, {}); }), Batch::customMaterialError);
    EXPECT_EQ(ThrownBy([&] { custom->AddItemsAsync(Items(3, 0)); }), Batch::customMaterialError);
    // The refusal comes before anything is stored, so the batch is still empty after the two
    // exceptions.
    EXPECT_EQ(custom->Count(), 0);

    fixtures::LogCapture log;
    Batch* bare = MakeBatch();
    bare->AddItem(0, {});
    // Without a material no job is scheduled and the returned handle is invalid. This is logged,
    // not thrown, unlike the wrong overloads.
    EXPECT_FALSE(bare->AddItemsAsync(Items(5, 0)).Valid());
    // Logged the first time, counted the second.
    EXPECT_EQ(CountOf(log, Batch::noMaterialMessage), 1);
    EXPECT_EQ(LogOnce::Count(LogType::Error, Batch::noMaterialMessage), 2);
    EXPECT_EQ(bare->Count(), 0);
}

// Every batch of a damaged archive asks for it again: each failure on the
// way (the file, the archive, the atlas, the items) is logged once and then
// at each tenfold count, not at each ask.
TEST_F(KorvanmereBillboardBatchTest, ADamagedArchiveAskedForByEveryBatchIsLoggedOnceAndCounted)
{
    fixtures::TextureFileWriter writer;
    writer.records = {fixtures::TextureArchives::Solid(64, 32, 10), fixtures::TextureArchives::Solid(16, 16, 11)};
    const std::vector<uint8_t> whole = writer.Build();
    // The first damage makes the leading 16-bit value read as -1, a record count no file can have;
    // the second leaves only the first 40 bytes of the file.
    for (const fixtures::FileDamage& damage :
         {fixtures::OverwriteU16(0, 0xFFFF, "record count -1"), fixtures::CutTo(40)})
    {
        SCOPED_TRACE(damage.what);
        // The counters outlive a pass, so without the reset the second damage would start at 200
        // and its first failure would go unlogged.
        LogOnce::Reset();
        WriteArchiveBytes(smallNatureArchive, damage.AppliedTo(whole));
        fixtures::LogCapture log;
        constexpr int32_t batches = 200;
        for (int32_t i = 0; i < batches; ++i)
        {
            Batch* batch = MakeBatch(smallNatureArchive);
            // One call with 50 items counts as one failure, so 200 batches give a count of 200,
            // not 10000.
            batch->AddItems(Items(50, 0));
            EXPECT_EQ(batch->Count(), 0);
        }
        EXPECT_EQ(LogOnce::Count(LogType::Error, Batch::noMaterialMessage), batches);
        // Once, at 10 and at 100 (fewer where an earlier ask is remembered).
        for (const char* failure : {"TEXTURE.505: ", "cannot load the texture archive", "archive 505 gives no atlas.",
                                    Batch::noMaterialMessage})
        {
            EXPECT_GE(CountOf(log, failure), 1) << failure;
            EXPECT_LE(CountOf(log, failure), 3) << failure;
        }
        // The 200 asks are written at the 1st, 10th and 100th; the next entry would come at 1000.
        EXPECT_EQ(CountOf(log, Batch::noMaterialMessage), 3);
        // Four kinds of message with at most three entries each make twelve, so a further message,
        // or one logged at each ask, breaks this limit.
        EXPECT_LE(log.Entries().size(), 12u);
    }
}

TEST_F(KorvanmereBillboardBatchTest, AnUnreadyRootIsLoggedAndNothingChanges)
{
    // The root is made unready before the batch exists, so even its first SetMaterial meets it.
    UseUnreadyRoot();
    fixtures::LogCapture log;
    Batch* batch = MakeBatch(lightArchive);
    batch->SetMaterial(MaterialReader::CreateBillboardMaterial());
    // One entry comes from the archive form of SetMaterial and one from the custom form; both are
    // written, and neither call changes the batch.
    EXPECT_EQ(CountOf(log, Batch::notReadyMessage), 2);
    EXPECT_EQ(batch->cachedAtlas().key, 0);
    EXPECT_FALSE(batch->IsCustom());
    EXPECT_EQ(batch->FramesPerSecond, 0.0f);
}

TEST_F(KorvanmereBillboardBatchTest, TheBatchHoldsAtMost16250Sprites)
{
    Batch* batch = MakeBatch(natureArchive);
    // 16250 sprites of four vertices are 65000 vertices, which 16-bit indices can still address.
    for (int32_t i = 0; i < Batch::maxBillboardCount; ++i)
        batch->AddItem(0, {});
    fixtures::LogCapture log;
    // This one item is past the limit: it is dropped with a message and the batch keeps what it
    // has.
    batch->AddItem(0, {});
    EXPECT_EQ(CountOf(log, "KorvanmereBillboardBatch: Maximum batch size reached."), 1);
    EXPECT_EQ(batch->Items().size(), 16250u);
    // The handle can be completed even though a full batch has no room for any of the ten items.
    batch->AddItemsAsync(Items(10, 0)).Complete();
    EXPECT_EQ(CountOf(log, Batch::maximumSizeMessage), 2);
    EXPECT_EQ(batch->Items().size(), 16250u);

    // An asynchronous add takes only the room left, also behind another add
    // that has not run yet.
    batch->Clear();
    // The first two adds reserve 16150 + 50 = 16200 places, so the third has room for 50 of its
    // 100. Had it counted only items already written, it would have overrun the limit.
    batch->AddItemsAsync(Items(16150, 0));
    batch->AddItemsAsync(Items(50, 1));
    batch->AddItemsAsync(Items(100, 2)).Complete();
    const auto items = batch->Items();
    EXPECT_EQ(items.size(), 16250u);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return item.record == 2; }), 50);
}

TEST_F(KorvanmereBillboardBatchTest, ItemsTakeTheirRecordsFramesAndOrigin)
{
    for (const bool random : {false, true})
    {
        Batch* batch = MakeBatch(natureArchive);
        // Start frame choice and origin are used as items are added, so both are set before the
        // first AddItem.
        batch->RandomStartFrame = random;
        batch->BlockOrigin = Vector3(100.0f, 0.0f, 200.0f);
        batch->AddItem(1, Vector3(1.0f, 2.0f, 3.0f));
        for (int32_t i = 0; i < 200; ++i)
            batch->AddItem(1, {});
        batch->AddItemsAsync(Items(800, 1));
        // Items() is called without completing the handle first and still has to hold all 1 + 200
        // + 800 items, so reading the list waits for pending adds.
        const auto items = batch->Items();
        ASSERT_EQ(items.size(), 1001u);
        // The block origin is added to the given position: 1 + 100, 2 + 0 and 3 + 200.
        EXPECT_EQ(items[0].position, Vector3(101.0f, 2.0f, 203.0f));
        std::set<int32_t> frames;
        for (const auto& item : items)
        {
            EXPECT_EQ(item.totalFrames, 4);
            frames.insert(item.currentFrame);
        }
        // With 1001 draws over four frames it is next to impossible for a random start to miss one
        // of them.
        if (random)
            EXPECT_EQ(frames, (std::set<int32_t>{0, 1, 2, 3}));
        else
            EXPECT_EQ(frames, std::set<int32_t>{0});
    }
}

TEST_F(KorvanmereBillboardBatchTest, RecordsOutsideTheAtlasAreRefusedAndLoggedOncePerBatch)
{
    fixtures::LogCapture log;
    Batch* batch = MakeBatch(natureArchive);
    // The atlas of this archive has records 0 to 2, so 3 is the first one past the end and -1 lies
    // below the start.
    batch->AddItem(3, {});
    batch->AddItem(-1, {});
    std::vector<Batch::BasicInfo> items = Items(4, 0);
    // One bad record in an asynchronous add drops that item alone: three of the four stay.
    // Together with the two direct refusals this still makes a single log entry.
    items[1].textureRecord = 99;
    batch->AddItemsAsync(items);
    ASSERT_EQ(batch->Items().size(), 3u);
    EXPECT_EQ(CountOf(log, "is not in the atlas"), 1);

    // Moving to an archive of fewer records drops the items it lacks and
    // brings the frames of the rest within their record.
    batch->AddItem(2, {});
    batch->AddItem(1, {});
    // The smaller archive lacks records 1 and 2, so the two items just added go and the three of
    // record 0 stay. Their frame count is taken from the new atlas, and a current frame beyond it
    // would point at another record's rectangle.
    batch->SetMaterial(smallNatureArchive);
    const auto kept = batch->Items();
    ASSERT_EQ(kept.size(), 3u);
    for (const auto& item : kept)
    {
        EXPECT_EQ(item.record, 0);
        EXPECT_EQ(item.totalFrames, 2);
        EXPECT_LT(item.currentFrame, 2);
    }
    batch->Apply();
    Engine::RunFrame(0.1f);
    // Three items of four vertices each, so the dropped items left nothing behind in the mesh.
    EXPECT_EQ(MeshOf(batch).vertexCount(), 12);
    EXPECT_EQ(CountOf(log, "is not in the atlas"), 1);
}

TEST_F(KorvanmereBillboardBatchTest, ApplyBuildsQuadsAtTheSpriteCentreShownFromTheNextFrame)
{
    Batch* batch = MakeBatch(natureArchive);
    batch->AddItem(0, Vector3(1.0f, 2.0f, 3.0f)); // 64 x 32, scale (0, 0)
    batch->AddItem(2, Vector3(-5.0f, 0.0f, 0.0f)); // 32 x 64, scale (128, -64)
    batch->Apply();
    EXPECT_EQ(batch->sceneObject().name(), "KorvanmereBillboardBatch [504]");
    // The reference stays valid to the end of the test because the batch refills the same mesh
    // instead of replacing it.
    const Mesh& mesh = MeshOf(batch);
    EXPECT_EQ(mesh.name(), "BillboardBatchMesh");
    EXPECT_EQ(mesh.vertexCount(), 0); // not before the next frame
    Engine::RunFrame(1.0f / 60.0f);

    ASSERT_EQ(mesh.vertexCount(), 8);
    // Pixels are multiplied by 0.025: 64 x 32 becomes 1.6 x 0.8. The centre lies half the height
    // above the given position, 2 + 0.4 = 2.4.
    const Vector3 first(1.0f, 2.4f, 3.0f);
    const Vector3 second(-5.0f, 0.6f, 0.0f); // (32 + 16) x 0.025 = 1.2 wide, (64 - 16) x 0.025 = 1.2 high
    // All four vertices of a quad sit at its centre; the corners differ only in their tangents and
    // texture coordinates.
    for (int32_t v = 0; v < 4; ++v)
    {
        EXPECT_EQ(mesh.vertices()[v], first);
        EXPECT_NEAR(mesh.vertices()[4 + v].y, second.y, 1e-6f);
        EXPECT_EQ(mesh.normals()[v], Vector3(0.0f, 0.70710677f, 0.70710677f));
    }
    // The tangent carries the size in x and y and the corner in z and w. The order is upper left,
    // upper right, lower left, lower right, and the texture coordinates below follow the same
    // order.
    EXPECT_EQ(mesh.tangents()[0], Vector4(1.6f, 0.8f, 0.0f, 1.0f));
    EXPECT_EQ(mesh.tangents()[1], Vector4(1.6f, 0.8f, 1.0f, 1.0f));
    EXPECT_EQ(mesh.tangents()[2], Vector4(1.6f, 0.8f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.tangents()[3], Vector4(1.6f, 0.8f, 1.0f, 0.0f));
    EXPECT_NEAR(mesh.tangents()[4].x, 1.2f, 1e-6f);
    EXPECT_NEAR(mesh.tangents()[4].y, 1.2f, 1e-6f);

    // startIndex leads from a record to the atlas rectangle of its first frame; the frames after
    // it are used for animation.
    const Rect rect = batch->cachedAtlas().atlasRects[batch->cachedAtlas().atlasIndices[0].startIndex];
    EXPECT_EQ(mesh.uv()[0], Vector2(rect.x, rect.y + rect.height));
    EXPECT_EQ(mesh.uv()[1], Vector2(rect.x + rect.width, rect.y + rect.height));
    EXPECT_EQ(mesh.uv()[2], Vector2(rect.x, rect.y));
    EXPECT_EQ(mesh.uv()[3], Vector2(rect.x + rect.width, rect.y));

    EXPECT_EQ(mesh.indexFormat(), IndexFormat::UInt16);
    // Each quad is two triangles, 0 1 2 and 3 2 1, and the second quad repeats them with 4 added.
    EXPECT_EQ(mesh.indices16(), (std::vector<uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
    EXPECT_EQ(mesh.GetSubMesh(0), (SubMesh{0, 12}));

    // The box holds both quads whichever way they turn.
    const Bounds& bounds = mesh.bounds();
    // A sprite turns about the vertical axis, so half its width counts along both x and z. The
    // second gives -5 - 0.6 = -5.6 in x and 0 - 0.6 in z, the first 1 + 0.8 = 1.8 in x and 3 + 0.8
    // = 3.8 in z. The height runs from the second's foot at 0 to the first's top at 2.4 + 0.4 =
    // 2.8.
    EXPECT_NEAR(bounds.min().x, -5.6f, 1e-5f);
    EXPECT_NEAR(bounds.max().x, 1.8f, 1e-5f);
    EXPECT_NEAR(bounds.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max().y, 2.8f, 1e-5f);
    EXPECT_NEAR(bounds.min().z, -0.6f, 1e-5f);
    EXPECT_NEAR(bounds.max().z, 3.8f, 1e-5f);

    // Applying again empties the mesh until the next frame; with no items
    // it stays empty with zero bounds.
    batch->Clear();
    batch->Apply();
    EXPECT_EQ(mesh.vertexCount(), 0);
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.indexCount(), 0);
    EXPECT_EQ(mesh.bounds(), Bounds());
}

TEST_F(KorvanmereBillboardBatchTest, CustomItemsTakeTheirOwnRectangleAndSize)
{
    Batch* batch = MakeBatch(lightArchive);
    // The batch had an archive's material before; the custom one replaces it and switches the
    // batch to rectangles given by the caller.
    batch->SetMaterial(MaterialReader::CreateBillboardMaterial());
    EXPECT_TRUE(batch->IsCustom());
    batch->AddItem(Rect(0.25f, 0.5f, 0.25f, 0.5f), Vector2(64.0f, 32.0f), Vector2(0.0f, 0.0f), Vector3(0, 0, 0));
    std::vector<Batch::CustomInfo> more(2);
    more[1].size = Vector2(40.0f, 40.0f);
    batch->AddItemsAsync(more);
    batch->Apply();
    EXPECT_EQ(batch->sceneObject().name(), "KorvanmereBillboardBatch [CustomMaterial]");
    Engine::RunFrame(1.0f / 60.0f);
    const Mesh& mesh = MeshOf(batch);
    EXPECT_EQ(mesh.name(), "BillboardBatchMesh [CustomPath]");
    ASSERT_EQ(mesh.vertexCount(), 12);
    EXPECT_EQ(mesh.vertices()[0], Vector3(0.0f, 0.4f, 0.0f));
    EXPECT_EQ(mesh.tangents()[0], Vector4(1.6f, 0.8f, 0.0f, 1.0f));
    // No atlas is involved: the upper left corner is (0.25, 0.5 + 0.5) and the lower right one
    // (0.25 + 0.25, 0.5), straight from the rectangle passed in.
    EXPECT_EQ(mesh.uv()[0], Vector2(0.25f, 1.0f));
    EXPECT_EQ(mesh.uv()[3], Vector2(0.5f, 0.5f));
    // A custom batch never animates.
    batch->FramesPerSecond = 12.0f;
    EXPECT_EQ(UvUploads(batch, 0.5f), 0);
}

TEST_F(KorvanmereBillboardBatchTest, LightsAnimateAt12AnimalsAt5OthersNot)
{
    struct Case
    {
        int32_t archive;
        int32_t record;
        float fps;
    };
    // Steps this short keep the measured interval close to the rate: a change at 12 per second
    // falls 20 frames after the last, one at 5 per second 48 frames after.
    constexpr float frame = 1.0f / 240.0f;
    for (const Case& c : {Case{lightArchive, 0, 12.0f}, Case{animalArchive, 0, 5.0f}, Case{natureArchive, 1, 0.0f}})
    {
        Batch* batch = MakeBatch(c.archive);
        batch->RandomStartFrame = false;
        batch->AddItem(c.record, {});
        batch->Apply();
        Engine::RunFrame(frame);
        const Mesh& mesh = MeshOf(batch);
        // Taken after the frame that uploaded the mesh, so the first build does not count as an
        // animation step.
        uint32_t version = mesh.streamVersion(MeshStream::Uvs);
        std::vector<float> uploads;
        std::set<std::pair<float, float>> corners;
        for (int32_t f = 0; f < 240; ++f)
        {
            Engine::RunFrame(frame);
            if (mesh.streamVersion(MeshStream::Uvs) != version)
            {
                uploads.push_back(Time::time());
                corners.insert({mesh.uv()[0].x, mesh.uv()[0].y});
            }
            version = mesh.streamVersion(MeshStream::Uvs);
        }
        // The nature record used here has four frames as well, so it stays still because of its
        // rate and not for lack of frames.
        if (c.fps == 0.0f)
        {
            EXPECT_TRUE(uploads.empty()) << c.archive;
            continue;
        }
        // Four steps through a four-frame record visit every frame once, which the corner check at
        // the end of the loop relies on.
        ASSERT_GE(uploads.size(), 4u) << c.archive;
        for (size_t i = 1; i < uploads.size(); ++i)
        {
            EXPECT_GE(uploads[i] - uploads[i - 1], 1.0f / c.fps - 1e-4f) << c.archive;
            // A change waits for the first frame at or after its due time, so it may come up to
            // one frame late but not early, apart from rounding.
            EXPECT_LE(uploads[i] - uploads[i - 1], 1.0f / c.fps + frame + 1e-4f) << c.archive;
        }
        // The sprite walks all four frames of its record.
        EXPECT_EQ(corners.size(), 4u) << c.archive;
    }
}

// A batch still when its mesh went up keeps no copy of its coordinates;
// given a rate later it animates from the mesh's own.
TEST_F(KorvanmereBillboardBatchTest, ABatchStillAtItsUploadAnimatesWhenGivenARateLater)
{
    Batch* batch = MakeBatch(lightArchive);
    batch->RandomStartFrame = false;
    // Set after MakeBatch, since choosing the light archive writes 12 into this field.
    batch->FramesPerSecond = 0.0f;
    batch->AddItem(0, {});
    batch->Apply();
    Engine::RunFrame(1.0f / 60.0f);
    const Mesh& mesh = MeshOf(batch);
    ASSERT_EQ(mesh.vertexCount(), 4);
    batch->FramesPerSecond = 12.0f;
    std::set<std::pair<float, float>> corners{{mesh.uv()[0].x, mesh.uv()[0].y}};
    // Half a second at 12 per second gives about six steps, enough to pass through all four
    // frames.
    for (int32_t f = 0; f < 30; ++f)
    {
        Engine::RunFrame(1.0f / 60.0f);
        ASSERT_EQ(mesh.uv().size(), 4u);
        corners.insert({mesh.uv()[0].x, mesh.uv()[0].y});
    }
    EXPECT_EQ(corners.size(), 4u) << "the sprite walks its record's four frames";
}

TEST_F(KorvanmereBillboardBatchTest, AnimationFollowsTheRateAndTheComponentsState)
{
    Batch* batch = MakeBatch(lightArchive);
    batch->AddItem(0, {});
    batch->Apply();
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(batch->IsAnimating());
    // The rate is a plain field that the running animation has to notice by itself: zero stops it,
    // and a new value starts it again without another Apply.
    batch->FramesPerSecond = 0.0f;
    EXPECT_EQ(UvUploads(batch, 0.5f), 0);
    EXPECT_FALSE(batch->IsAnimating());
    batch->FramesPerSecond = 4.0f;
    const int32_t uploads = UvUploads(batch, 1.0f);
    // The range allows for where the second begins within an interval of a quarter second.
    EXPECT_GE(uploads, 3);
    EXPECT_LE(uploads, 5);
    // Disabling ends the animation at once, and enabling has to start it again without a new
    // upload of the mesh.
    batch->SetEnabled(false);
    EXPECT_FALSE(batch->IsAnimating());
    batch->SetEnabled(true);
    EXPECT_GE(UvUploads(batch, 1.0f), 3);
}

TEST_F(KorvanmereBillboardBatchTest, AnUploadStoppedByDeactivationGoesOutWhenActiveAgain)
{
    Batch* batch = MakeBatch(natureArchive);
    batch->AddItem(0, {});
    batch->Apply();
    // The object goes inactive between Apply and the frame that would have uploaded the mesh. The
    // upload has to wait, neither running while inactive nor being lost.
    batch->sceneObject().SetActive(false);
    Engine::RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(MeshOf(batch).vertexCount(), 0);
    batch->sceneObject().SetActive(true);
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(MeshOf(batch).vertexCount(), 4);

    // Built while inactive, too.
    batch->sceneObject().SetActive(false);
    // The mesh still shows the first item; this Apply has to deliver both, so eight vertices are
    // expected after reactivation.
    batch->AddItem(0, {});
    batch->Apply();
    batch->sceneObject().SetActive(true);
    Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(MeshOf(batch).vertexCount(), 8);
}

TEST_F(KorvanmereBillboardBatchTest, SettingTheArchiveAfterACustomMaterialRebuildsIt)
{
    Batch* batch = MakeBatch(natureArchive);
    batch->SetMaterial(MaterialReader::CreateBillboardMaterial());
    // The archive number is the one set before the custom material. The shortcut for an unchanged
    // archive must not apply here, or the batch would stay custom and AddItem would throw.
    batch->SetMaterial(natureArchive);
    EXPECT_FALSE(batch->IsCustom());
    batch->AddItem(0, {});
    EXPECT_EQ(batch->Count(), 1);
}

TEST_F(KorvanmereBillboardBatchTest, DestroyingABatchWithJobsInFlightIsClean)
{
    // Allocations made earlier may still be alive, so the test compares against these counts and
    // not against zero.
    const int64_t persistent = NativeMemory::LiveAllocations(Allocator::Persistent);
    const int64_t perUpdate = NativeMemory::LiveAllocations(Allocator::PerUpdate);
    // The first pass destroys the batch with only an add in flight, the second also with a
    // scheduled build and another add queued behind it.
    for (const bool applied : {false, true})
    {
        Batch* batch = MakeBatch(lightArchive);
        batch->AddItemsAsync(Items(16000, 0));
        if (applied)
        {
            batch->Apply();
            batch->AddItemsAsync(Items(200, 0));
        }
        Object::Destroy(&batch->sceneObject());
        Engine::RunFrames(2, 1.0f / 60.0f); // the upload due now finds the batch gone
    }
    // Jobs may still hold native memory after the object is gone, so they have to finish before
    // the counts are compared.
    Jobs::CompleteAll();
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::Persistent), persistent);
    EXPECT_EQ(NativeMemory::LiveAllocations(Allocator::PerUpdate), perUpdate);
}

TEST_F(KorvanmereBillboardBatchTest, TheEditorLayoutFillsAGridOfRecordsPastTheFirst)
{
    Batch* batch = MakeBatch();
    // Only the field is set, not the material, so the layout call itself has to load the archive
    // before it can place records.
    batch->TextureArchive = natureArchive;
    batch->RandomWidth = 3;
    batch->RandomDepth = 2;
    batch->EditorRandomLayout();
    const auto items = batch->Items();
    ASSERT_EQ(items.size(), 6u);
    std::set<std::pair<float, float>> cells;
    for (const auto& item : items)
    {
        // The archive has records 0 to 2 and the layout leaves out record 0, so only 1 and 2 may
        // appear.
        EXPECT_GE(item.record, 1);
        EXPECT_LE(item.record, 2);
        cells.insert({item.position.x / 6.4f, item.position.z / 6.4f});
    }
    // Six different places for a 3 x 2 grid mean that no two items share a cell.
    EXPECT_EQ(cells.size(), 6u);
    batch->EditorClearBillboards();
    EXPECT_EQ(batch->Count(), 0);
}

// These are static calculations, so the test needs neither the fixture nor a root or an archive.
TEST(BillboardBatchJobsTest, SizesFrameDrawsAndNormalBatches)
{
    struct SizeCase
    {
        Vector2 size, scale, expected;
    };
    // The scale is in 256ths of the pixel size, cut toward zero before it is added. For 32 x 64
    // with (128, -64) that is 32 + 16 and 64 - 16, both 48, or 1.2 units. In the last case the
    // width stays 10, giving 0.25, and the height becomes 17, giving 0.425.
    for (const SizeCase& c : {SizeCase{{64, 32}, {0, 0}, {1.6f, 0.8f}}, SizeCase{{32, 64}, {128, -64}, {1.2f, 1.2f}},
                              // trunc(-0.98) = 0, not -1; trunc(7.8) = 7, not 8
                              SizeCase{{10, 10}, {-25, 200}, {0.25f, 0.425f}}})
    {
        const Vector2 scaled = Batch::GetScaledBillboardSize(c.size, c.scale);
        EXPECT_NEAR(scaled.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(scaled.y, c.expected.y, 1e-6f);
    }
    // The result is used as an offset into a record's rectangles, so it must stay within 0 to 2
    // for three frames whatever the item's index.
    for (int32_t i = 0; i < 1000; ++i)
    {
        const int32_t frame = Batch::AddItemsJob::StartFrame(0x9E3779B9u, i, 3);
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, 3);
    }
    // Fewer vertices than processors still make batches of one.
    EXPECT_EQ(Batch::NormalsJob::BatchSize(4, 15), 1);
    // An empty mesh also gets one and not zero, while 800 vertices on 8 processors are split into
    // two batches of 400.
    EXPECT_EQ(Batch::NormalsJob::BatchSize(0, 8), 1);
    EXPECT_EQ(Batch::NormalsJob::BatchSize(800, 8), 400);
}

} // namespace
} // namespace km
