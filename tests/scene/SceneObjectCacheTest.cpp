/*
 * Checks a cache that lists scene objects and answers queries for the active ones and their
 * components. Objects go in through AddObject or AddObjects, and come out as a list or as a
 * component sequence that reads the cache anew each time it is enumerated. Destroyed objects are
 * hidden from queries at once but leave the list only at the next add, which the tests follow
 * through the counts in GetDebugString. The last tests cover locking: sequences that read the
 * cache or throw while being added, and several threads at work together.
 */
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "scene/SceneObjectCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ranges>
#include <stdexcept>
#include <thread>
#include <vector>

namespace km {
namespace {

// Has no behaviour; it only gives component queries something to find.
struct Marker : Component
{
};

class SceneObjectCacheTest : public ::testing::Test
{
protected:
    // Scene objects belong to the engine, not to the test, so it is reset on both sides to keep
    // them from reaching another test.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static SceneObject* WithMarker(const char* name)
    {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<Marker>();
        return object;
    }

    template <class T>
    static std::vector<T*> All(const SceneObjectCache::ComponentSequence<T>& sequence)
    {
        // Each call enumerates the sequence afresh, so calling All twice on one sequence can give
        // different results.
        return sequence.ToVector();
    }

    SceneObjectCache cache{"Test"};
};

TEST_F(SceneObjectCacheTest, AnEmptyCacheAnswersNothing)
{
    EXPECT_TRUE(cache.GetActiveObjects(true).empty());
    EXPECT_TRUE(All(cache.GetActiveComponents<Marker>(true)).empty());
    EXPECT_EQ(cache.GetDebugString(), "Test: 0 active, 0 destroyed, 0 inactive");
}

TEST_F(SceneObjectCacheTest, ObjectsComeBackInOrderOfAdditionAndTwiceWhenAddedTwice)
{
    SceneObject* a = WithMarker("a");
    SceneObject* b = WithMarker("b");
    cache.AddObject(a);
    cache.AddObject(b);
    cache.AddObject(a);

    EXPECT_EQ(cache.GetActiveObjects(false), (std::vector<SceneObject*>{a, b, a}));
    const auto markers = All(cache.GetActiveComponents<Marker>(false));
    EXPECT_EQ(markers, (std::vector<Marker*>{a->GetComponent<Marker>(), b->GetComponent<Marker>(),
                                             a->GetComponent<Marker>()}));
    // Entries are counted, not distinct objects: two objects, one of them added twice, make 3.
    EXPECT_EQ(cache.GetDebugString(), "Test: 3 active, 0 destroyed, 0 inactive");
}

TEST_F(SceneObjectCacheTest, ADestroyedObjectIsSkippedAndCountedUntilTheNextAdd)
{
    SceneObject* kept = WithMarker("kept");
    SceneObject* gone = WithMarker("gone");
    cache.AddObject(gone);
    cache.AddObject(kept);
    // Added twice so that the destroyed count shows entries too: it reads 2 for this one object.
    cache.AddObject(gone);
    Object::Destroy(gone);

    // Gone at once, though its memory lasts until the end of the frame.
    EXPECT_EQ(cache.GetActiveObjects(true), std::vector<SceneObject*>{kept});
    EXPECT_EQ(All(cache.GetActiveComponents<Marker>(true)), std::vector<Marker*>{kept->GetComponent<Marker>()});
    // Queries never purge.
    EXPECT_EQ(cache.GetDebugString(), "Test: 1 active, 2 destroyed, 0 inactive");
    // The frame's end releases the destroyed object, yet its entries are still counted, so the
    // cache must be able to recognise them without reading the object's memory.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(cache.GetDebugString(), "Test: 1 active, 2 destroyed, 0 inactive");

    // The add drops both dead entries before the new object joins "kept", which gives 2 active and
    // 0 destroyed.
    cache.AddObject(WithMarker("new"));
    EXPECT_EQ(cache.GetDebugString(), "Test: 2 active, 0 destroyed, 0 inactive");

    // An object already destroyed is not listed at all.
    SceneObject* late = WithMarker("late");
    Object::Destroy(late);
    // If the cache had listed this object, the count below would show 1 destroyed.
    cache.AddObject(late);
    cache.AddObjects(std::vector<SceneObject*>{late});
    EXPECT_EQ(cache.GetDebugString(), "Test: 2 active, 0 destroyed, 0 inactive");
}

TEST_F(SceneObjectCacheTest, InactiveObjectsOnlyWithTheFlagAndDisabledComponentsOnlyOnActiveObjects)
{
    SceneObject* active = WithMarker("active");
    SceneObject* switchedOff = WithMarker("off");
    switchedOff->SetActive(false);
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = WithMarker("child");
    child->transform().SetParent(&parent->transform());
    // The child's own switch stays on; it is inactive only through its parent, and the cache has
    // to treat it like the object switched off directly.
    parent->SetActive(false);
    SceneObject* disabled = WithMarker("disabled");
    disabled->GetComponent<Marker>()->SetEnabled(false);
    SceneObject* bare = SceneObject::Create("bare");
    for (SceneObject* object : {active, switchedOff, child, disabled, bare})
        cache.AddObject(object);

    EXPECT_EQ(cache.GetActiveObjects(true), (std::vector<SceneObject*>{active, switchedOff, child, disabled, bare}));
    EXPECT_EQ(cache.GetActiveObjects(false), (std::vector<SceneObject*>{active, disabled, bare}));

    const Marker* activeMarker = active->GetComponent<Marker>();
    const Marker* disabledMarker = disabled->GetComponent<Marker>();
    // The disabled marker is left out although its object is active, and the bare object adds
    // nothing because it has no marker.
    EXPECT_EQ(All(cache.GetActiveComponents<Marker>(false)), std::vector<Marker*>{active->GetComponent<Marker>()});
    // For components the flag adds disabled ones on active objects, but still none from inactive
    // objects. The markers of "off" and "child" stay out, which leaves two of the four added.
    const auto withFlag = All(cache.GetActiveComponents<Marker>(true));
    ASSERT_EQ(withFlag.size(), 2u);
    EXPECT_EQ(withFlag[0], activeMarker);
    EXPECT_EQ(withFlag[1], disabledMarker);

    EXPECT_EQ(cache.GetDebugString(), "Test: 3 active, 0 destroyed, 2 inactive");
}

TEST_F(SceneObjectCacheTest, AComponentQuerySnapshotsWhenEachEnumerationBegins)
{
    // Taken while the cache is empty, yet it finds the object added later: making the sequence
    // reads nothing.
    const auto markers = cache.GetActiveComponents<Marker>(false);
    SceneObject* first = WithMarker("first");
    cache.AddObject(first);
    EXPECT_EQ(All(markers).size(), 1u);

    // An object added or destroyed during an enumeration does not change it;
    // one destroyed since the snapshot is passed over.
    SceneObject* second = WithMarker("second");
    cache.AddObject(second);
    // The snapshot is taken here and holds "first" and "second". "third" arrives too late for it,
    // and "second" is destroyed before the loop reaches it, so only one marker is seen.
    auto it = markers.begin();
    cache.AddObject(WithMarker("third"));
    Object::Destroy(second);
    std::vector<Marker*> seen;
    for (; it != markers.end(); ++it)
        seen.push_back(*it);
    EXPECT_EQ(seen, std::vector<Marker*>{first->GetComponent<Marker>()});

    // A new enumeration takes a new snapshot, now "first" and "third".
    EXPECT_EQ(All(markers).size(), 2u);
}

TEST_F(SceneObjectCacheTest, AddObjectsTakesASequenceThatMayQueryTheSameCache)
{
    SceneObject* a = WithMarker("a");
    SceneObject* b = WithMarker("b");
    cache.AddObject(a);

    // A lazy sequence that reads the cache while it is enumerated: it must
    // be copied before the write lock is taken.
    std::vector<SceneObject*> more{b, nullptr, a};
    size_t seenWhileEnumerating = 0;
    auto lazy = more | std::views::transform([&](SceneObject* object) {
                    // Overwritten for each element, so a final value of 1 shows that nothing had
                    // been added even when the last element was read. With the write lock already
                    // held, this query would wait on its own thread.
                    seenWhileEnumerating = cache.GetActiveObjects(true).size();
                    return object;
                });
    cache.AddObjects(lazy);
    EXPECT_EQ(seenWhileEnumerating, 1u);
    // The null is dropped, and the second "a" is kept as a duplicate.
    EXPECT_EQ(cache.GetActiveObjects(true), (std::vector<SceneObject*>{a, b, a}));
}

TEST_F(SceneObjectCacheTest, AnExceptionFromTheSequenceLeavesTheCacheAsItWas)
{
    SceneObject* a = WithMarker("a");
    cache.AddObject(a);
    std::vector<SceneObject*> more{a, a};
    auto throwing = more | std::views::transform([](SceneObject*) -> SceneObject* {
                        throw std::runtime_error("bad sequence");
                    });
    // The sequence throws on its first element, while it is still being copied, so neither of its
    // two entries reaches the list.
    EXPECT_THROW(cache.AddObjects(throwing), std::runtime_error);

    // Would hang if the failed call still held the lock. The size of 2 is this entry and the one
    // from the start.
    cache.AddObject(a); // the lock was released
    EXPECT_EQ(cache.GetActiveObjects(true).size(), 2u);
}

TEST_F(SceneObjectCacheTest, AddsAndQueriesFromSeveralThreadsStayWhole)
{
    std::vector<SceneObject*> objects;
    // Created before the threads start, so that they share only the cache and not the creation of
    // objects.
    for (int i = 0; i < 64; ++i)
        objects.push_back(WithMarker("o"));

    constexpr int adders = 4, rounds = 200;
    std::atomic<bool> badSnapshot{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < adders; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r)
                cache.AddObject(objects[(t * rounds + r) % objects.size()]);
        });
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            for (int r = 0; r < rounds; ++r)
                for (SceneObject* object : cache.GetActiveObjects(false))
                    if (!object)
                        badSnapshot = true;
        });
    // Both results are read only after every thread has finished.
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_FALSE(badSnapshot);
    // Duplicates are kept, so 4 * 200 adds over just 64 objects must leave exactly 800 entries; a
    // lost add would show as a smaller number.
    EXPECT_EQ(cache.GetActiveObjects(false).size(), static_cast<size_t>(adders * rounds));
}

} // namespace
} // namespace km
