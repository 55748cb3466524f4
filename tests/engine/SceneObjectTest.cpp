/*
 * Runs scene objects and their components through the engine's frame loop and checks which
 * callbacks run, in what order and in which frame. Most checks attach a Recorder, which writes
 * into the log shared through the fixture, then compare the entries. A test clears the log between
 * steps so that each comparison covers one step alone; where it does not, the expected list also
 * holds the earlier calls. Other tests cover searches, handles, destruction, messages, scene
 * loading, single instances and transforms. Frame lengths are chosen on purpose, since they decide
 * whether a fixed step runs.
 */
#include "EngineTestBase.h"

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SingleInstance.h"
#include "engine/time/Time.h"
#include "fixtures/LogCapture.h"

#include <any>
#include <stdexcept>

namespace km {
namespace {

// Writes every lifecycle call, prefixed with its label, to a shared log.
class Recorder : public Component
{
public:
    Recorder(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

    // Public counters, so that a test can check how often a callback ran without searching the
    // log.
    int32_t updates = 0;
    int32_t fixedUpdates = 0;

protected:
    void Awake() override { log_.Add(label_ + ".Awake"); }
    void OnEnable() override { log_.Add(label_ + ".OnEnable"); }
    void Start() override { log_.Add(label_ + ".Start"); }
    void Update() override
    {
        ++updates;
        log_.Add(label_ + ".Update");
    }
    void FixedUpdate() override
    {
        ++fixedUpdates;
        log_.Add(label_ + ".FixedUpdate");
    }
    void LateUpdate() override { log_.Add(label_ + ".LateUpdate"); }
    void OnDrawGui() override { log_.Add(label_ + ".OnDrawGui"); }
    void OnDisable() override { log_.Add(label_ + ".OnDisable"); }
    void OnDestroy() override { log_.Add(label_ + ".OnDestroy"); }

private:
    // Held by reference and written to as late as OnDestroy, so the log must outlive the
    // component.
    CallLog& log_;
    std::string label_;
};

using SceneObjectTest = EngineTest;
using Entries = std::vector<std::string>;

// Awake depends only on the component being added, while OnEnable also needs an active object. On
// an inactive one it is held back until SetActive(true).
TEST_F(SceneObjectTest, AddComponentRunsAwakeAndOnEnableInsideTheCall)
{
    SceneObject* active = SceneObject::Create("active");
    active->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log.entries, (Entries{"a.Awake", "a.OnEnable"}));

    log.Clear();
    SceneObject* inactive = SceneObject::Create("inactive");
    inactive->SetActive(false);
    inactive->AddComponent<Recorder>(log, "b");
    EXPECT_EQ(log.entries, (Entries{"b.Awake"}));
    inactive->SetActive(true);
    // The log was not cleared after AddComponent, so this also shows that activation does not run
    // Awake a second time.
    EXPECT_EQ(log.entries, (Entries{"b.Awake", "b.OnEnable"}));
}

// Start comes before the first FixedUpdate, not just before the first Update, and does not come
// again in the second frame.
TEST_F(SceneObjectTest, FrameOrderAndStartBeforeFirstUpdate)
{
    SceneObject::Create("o")->AddComponent<Recorder>(log, "a");
    log.Clear();
    // 0.02 s is exactly one fixed step.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(log.entries, (Entries{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDrawGui"}));
    log.Clear();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(log.entries, (Entries{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDrawGui"}));
}

TEST_F(SceneObjectTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame)
{
    struct Spawner : Component
    {
        // A pointer set after AddComponent returns, because this component is created without
        // arguments. It is still null during Awake and OnEnable, so only Update may use it.
        CallLog* log = nullptr;
        bool spawned = false;
        void Update() override
        {
            // Without this guard the second frame would create another child, and its Awake and
            // OnEnable would appear in the log compared there.
            if (!spawned)
            {
                spawned = true;
                SceneObject::Create("child")->AddComponent<Recorder>(*log, "late");
            }
        }
    };
    SceneObject::Create("spawner")->AddComponent<Spawner>()->log = &log;
    Engine::RunFrame(0.001f); // too short for a fixed step
    // The new component gets no Start, LateUpdate or OnDrawGui in the frame that created it,
    // although those passes come after the Update that added it.
    EXPECT_EQ(log.entries, (Entries{"late.Awake", "late.OnEnable"}));
    log.Clear();
    Engine::RunFrame(0.001f); // too short for a fixed step
    EXPECT_EQ(log.entries, (Entries{"late.Start", "late.Update", "late.LateUpdate", "late.OnDrawGui"}));
}

TEST_F(SceneObjectTest, DisabledComponentGetsNoStartUntilEnabled)
{
    auto* recorder = SceneObject::Create("o")->AddComponent<Recorder>(log, "a");
    recorder->SetEnabled(false);
    Engine::RunFrame(0.001f); // too short for a fixed step
    EXPECT_EQ(recorder->updates, 0);
    // The first three entries come from adding and then disabling the component; the frame itself
    // adds nothing. Start is postponed, not lost, as the second half shows.
    EXPECT_EQ(log.entries, (Entries{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    log.Clear();
    recorder->SetEnabled(true);
    Engine::RunFrame(0.001f); // too short for a fixed step
    EXPECT_EQ(log.entries, (Entries{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDrawGui"}));
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsParents)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>(log, "c");
    log.Clear();
    parent->SetActive(false);
    // The child's own flag is untouched by its parent; only the combined state through the
    // hierarchy changes, and that is what drives OnDisable and the searches.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log.entries, (Entries{"c.OnDisable"}));
    EXPECT_EQ(SceneObject::Find("child"), nullptr);
    EXPECT_EQ(SceneObject::FindObjectOfType<Recorder>(), nullptr);
    // Passing true includes inactive objects, which the plain search above skips.
    EXPECT_NE(SceneObject::FindObjectOfType<Recorder>(true), nullptr);
    // Re-parenting to the root makes it active again.
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(log.entries, (Entries{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneObjectTest, FindByNamePathTagAndType)
{
    SceneObject* a = SceneObject::Create("Player");
    a->SetTag("Player");
    SceneObject* b = SceneObject::Create("Camera", &a->transform());
    b->SetTag("MainCamera");
    SceneObject* c = SceneObject::Create("Enemy");
    c->SetTag("Enemy");
    // Shares both name and tag with the object before it, so that the tag search has two results
    // to return, expected in creation order.
    SceneObject* d = SceneObject::Create("Enemy");
    d->SetTag("Enemy");
    auto* recorder = d->AddComponent<Recorder>(log, "d");

    EXPECT_EQ(SceneObject::Find("Player"), a);
    EXPECT_EQ(SceneObject::Find("Player/Camera"), b);
    EXPECT_EQ(SceneObject::Find("Nobody"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("MainCamera"), b);
    EXPECT_EQ(SceneObject::FindObjectsWithTag("Enemy"), (std::vector<SceneObject*>{c, d}));
    EXPECT_EQ(SceneObject::FindObjectOfType<Recorder>(), recorder);
    EXPECT_EQ(d->GetComponent<Recorder>(), recorder);
    // The recorder sits on the second enemy, outside this object's subtree, so a search through
    // the children must not find it.
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->transform().Find("Camera"), &b->transform());
}

TEST_F(SceneObjectTest, LayersOutsideZeroToThirtyOneAreRefused)
{
    fixtures::LogCapture capture;
    SceneObject* o = SceneObject::Create("o");
    o->SetLayer(31);
    EXPECT_EQ(o->layer(), 31);
    o->SetLayer(32);
    o->SetLayer(-1);
    // Both refused values, one just above the range and one just below, leave the earlier 31 in
    // place.
    EXPECT_EQ(o->layer(), 31);
    EXPECT_TRUE(capture.Contains(LogType::Error, "0 to 31"));
}

TEST_F(SceneObjectTest, DestroyedObjectIsGoneAtOnceAndFreedAtEndOfFrame)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    auto* recorder = child->AddComponent<Recorder>(log, "c");
    Handle<SceneObject> parentHandle(parent);
    Handle<Recorder> recorderHandle(recorder);
    // Gets the recorder's Start out of the way, so that the log of the next frame holds only what
    // happens around the destruction.
    Engine::RunFrame(0.01f);
    log.Clear();

    struct Killer : Component
    {
        Handle<SceneObject> target;
        bool seenGone = false;
        void Update() override
        {
            // The handle turns false once its target is destroyed, so Destroy is called a single
            // time even though Update runs again in the last frame.
            if (target)
            {
                Object::Destroy(target.Get());
                // Gone for handles and searches at once...
                seenGone = !target && SceneObject::Find("child") == nullptr;
            }
        }
    };
    auto* killer = SceneObject::Create("killer")->AddComponent<Killer>();
    killer->target = parentHandle;
    Engine::RunFrame(0.01f); // killer starts and updates after the recorder
    EXPECT_TRUE(killer->seenGone);
    // Only the parent was passed to Destroy, yet the handle to the child's component is empty as
    // well: destruction covers the whole subtree.
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(recorderHandle);
    // ...and its OnDisable / OnDestroy run at the end of the frame, after the drawing pass.
    ASSERT_GE(log.entries.size(), 2u);
    // Counted from the end, because other callbacks of that frame may come first. The size check
    // above must stop the test on a shorter log, where size() - 2 would wrap around to a huge
    // index.
    EXPECT_EQ(log.entries[log.entries.size() - 2], "c.OnDisable");
    EXPECT_EQ(log.entries.back(), "c.OnDestroy");
    // LateUpdate follows the Update pass in which the parent was destroyed, so the child is
    // already left out of it.
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "c.LateUpdate"), 0);
    log.Clear();
    Engine::RunFrame(0.01f);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(SceneObject::Find("parent"), nullptr);
}

TEST_F(SceneObjectTest, DestroyingAComponentKeepsItsObject)
{
    SceneObject* o = SceneObject::Create("o");
    auto* first = o->AddComponent<Recorder>(log, "a");
    auto* second = o->AddComponent<Recorder>(log, "b");
    Object::Destroy(first);
    // Asked before any frame has run: the destroyed component is skipped at once and the search
    // moves on to the next one of the same type.
    EXPECT_EQ(o->GetComponent<Recorder>(), second);
    Engine::RunFrame(0.001f);
    EXPECT_EQ(o->components().size(), 1u);
    EXPECT_EQ(second->updates, 1);
    EXPECT_NE(SceneObject::Find("o"), nullptr);
}

TEST_F(SceneObjectTest, DestroyImmediateRunsOnDestroyInsideTheCall)
{
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>(log, "a");
    log.Clear();
    Object::DestroyImmediate(o);
    EXPECT_EQ(log.entries, (Entries{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(SceneObject::Find("o"), nullptr);

    // Inside a frame the callbacks run at once too; memory goes at the end of the frame.
    struct SelfDestroyer : Component
    {
        CallLog* log = nullptr;
        void Update() override
        {
            Object::DestroyImmediate(this);
            // Still reads members after the component destroyed itself, which works only because
            // its memory is kept until the frame ends.
            log->Add(IsDestroyed() ? "gone" : "still here");
        }
        void OnDestroy() override { log->Add("OnDestroy"); }
    };
    SceneObject::Create("s")->AddComponent<SelfDestroyer>()->log = &log;
    log.Clear();
    Engine::RunFrame(0.001f);
    // OnDestroy comes before "gone", which proves that the callback ran inside the
    // DestroyImmediate call and not after Update returned.
    EXPECT_EQ(log.entries, (Entries{"OnDestroy", "gone"}));
}

TEST_F(SceneObjectTest, DestroyWithDelayWaitsForScaledTime)
{
    SceneObject* o = SceneObject::Create("o");
    Handle<SceneObject> handle(o);
    Object::Destroy(o, 0.5f);
    // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s delay; the fifth frame below reaches
    // it.
    Engine::RunFrames(4, 0.1f);
    EXPECT_TRUE(handle);
    Engine::RunFrame(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(SceneObjectTest, ExceptionInAComponentIsLoggedAndTheFrameGoesOn)
{
    struct Faulty : Component
    {
        // The exception must not leave AddComponent, and the component still gets its Update
        // afterwards, since the second fault is expected in the log too.
        void Awake() override { throw std::runtime_error("awake fault"); }
        void Update() override { throw std::runtime_error("update fault"); }
    };
    fixtures::LogCapture capture;
    SceneObject::Create("bad")->AddComponent<Faulty>();
    auto* good = SceneObject::Create("good")->AddComponent<Recorder>(log, "g");
    Engine::RunFrames(2, 0.01f);
    EXPECT_EQ(good->updates, 2);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "awake fault"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "update fault"));
}

TEST_F(SceneObjectTest, MessagesReachEveryComponentOfAnActiveObject)
{
    struct Listener : Component
    {
        std::vector<int32_t> received;
        bool ReceiveMessage(const std::string& message, const std::any& argument) override
        {
            if (message != "Hit")
                return false;
            // any_cast needs the exact type and throws std::bad_any_cast on another one, which is
            // why the senders below write int32_t{5} and not a plain literal of some other type.
            received.push_back(std::any_cast<int32_t>(argument));
            return true;
        }
    };
    SceneObject* o = SceneObject::Create("o");
    auto* first = o->AddComponent<Listener>();
    auto* second = o->AddComponent<Listener>();
    o->SendMessage("Hit", int32_t{5});
    EXPECT_EQ(first->received, std::vector<int32_t>{5});
    EXPECT_EQ(second->received, std::vector<int32_t>{5});

    fixtures::LogCapture capture;
    // Both listeners return false for this name, so no one has handled it, and RequireReceiver
    // turns that into a logged error.
    o->SendMessage("Unknown", {}, SendMessageOptions::RequireReceiver);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Unknown"));
    o->SetActive(false);
    o->SendMessage("Hit", int32_t{6});
    // Still 1: the 6 sent to the inactive object was not delivered.
    EXPECT_EQ(first->received.size(), 1u);
}

TEST_F(SceneObjectTest, LoadingASceneKeepsOnlyPersistentObjects)
{
    SceneObject* keep = SceneObject::Create("keep");
    SceneObject* keepChild = SceneObject::Create("keepChild", &keep->transform());
    SceneObject::DontDestroyOnLoad(keep);
    SceneObject::Create("drop")->AddComponent<Recorder>(log, "drop");
    // Refers to the child although only the parent was marked persistent, so it shows that
    // children are kept along with their parent.
    Handle<SceneObject> keepHandle(keepChild);
    // Starts at a value no scene here uses, so a 1 can only come from the sceneLoaded callback.
    int32_t loaded = -1;
    SceneManager::RegisterScene(1, [] { SceneObject::Create("built"); });
    auto connection = SceneManager::sceneLoaded().Add([&](int32_t index) { loaded = index; });

    // Asked for inside a frame, the load happens at that frame's end.
    struct Loader : Component
    {
        void Update() override { SceneManager::LoadScene(1); }
    };
    SceneObject* loader = SceneObject::Create("loader");
    loader->AddComponent<Loader>();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_TRUE(keepHandle);
    EXPECT_EQ(SceneObject::Find("drop"), nullptr);
    EXPECT_EQ(SceneObject::Find("loader"), nullptr);
    EXPECT_NE(SceneObject::Find("built"), nullptr);
    EXPECT_EQ(log.entries.back(), "drop.OnDestroy");
}

class Manager : public Component
{
public:
    static Manager* Instance() { return SingleInstance<Manager>::Get("Manager"); }
    // Counts across all instances, which tells a newly created manager from one that was found
    // again.
    static int32_t awakes;

protected:
    void Awake() override { ++awakes; }
};
int32_t Manager::awakes = 0;

TEST_F(SceneObjectTest, SingleInstanceFindsOrCreatesAndForgetsDestroyed)
{
    // The counter is static and outlives a single test run, so it has to start from 0 here.
    Manager::awakes = 0;
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Manager");
    EXPECT_EQ(Manager::awakes, 1);
    EXPECT_EQ(Manager::Instance(), first);
    Object::Destroy(&first->sceneObject());
    // Find only looks, while Instance creates a manager when there is none. Using Instance here
    // would hide that the destroyed one was forgotten.
    EXPECT_EQ(SingleInstance<Manager>::Find(), nullptr);
    Manager* second = Manager::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(Manager::awakes, 2);
}

TEST_F(SceneObjectTest, TransformWorldAndLocalValues)
{
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});

    const Vector3 world = child->transform().position();
    // The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0,
    // 0), then moved by 10 to (12, 0, 0).
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child->transform().forward().x, 1.0f, 1e-4f);

    // Re-parenting keeps the world position by default.
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->transform().position() == world);
    EXPECT_TRUE(child->transform().localPosition() == world);
    child->transform().SetParent(&parent->transform());
    EXPECT_TRUE(child->transform().position() == world);
    // The same steps undone: 12 - 10 leaves (2, 0, 0), turning back gives (0, 0, 2), and dividing
    // by 2 gives (0, 0, 1).
    EXPECT_TRUE(child->transform().localPosition() == Vector3(0, 0, 1));

    // A parent cannot become its own descendant.
    fixtures::LogCapture capture;
    parent->transform().SetParent(&child->transform());
    // The call is refused and the parent stays a root. Accepting it would close a loop in which a
    // walk up the parents never ends.
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

} // namespace
} // namespace km
