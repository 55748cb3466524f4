/*
 * Checks copying of scene objects and building them from named templates. Clone walks an object's
 * hierarchy and asks each component for a copy of itself, so the small components here differ in
 * whether they support that and in what they record when they wake. Templates instead run a
 * registered builder on a new root object each time. Several tests compare the registry's object
 * count before and after a failure to show that nothing half-built remains.
 */
#include "EngineTestBase.h"

#include "engine/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace km {
namespace {

using SceneCopyTest = EngineTest;

// A copyable component that checks, when it wakes, that its sibling exists.
struct Door : Component
{
    int32_t lockValue = 0;
    // A handle to an object elsewhere in the scene. A copy keeps pointing at that same object.
    Handle<SceneObject> target;
    // Null unless a test sets it, in which case OnEnable writes there. The pointer is copied too,
    // so a copy reports to the log of its original.
    CallLog* log = nullptr;
    bool sawHinge = false;

    // The copy constructor carries over every field declared here. The test below still expects
    // the copy to have an instance id of its own.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Door>(*this); }

protected:
    void Awake() override;
    void OnEnable() override
    {
        if (log)
            log->Add(name() + ".Door.OnEnable");
    }
};

struct Hinge : Component
{
    float angle = 0.0f;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Hinge>(*this); }
};

// Defined here because the lookup needs Hinge, which is declared after Door.
void Door::Awake() { sawHinge = GetComponent<Hinge>() != nullptr; }

// Has no Clone of its own, which is what makes copying an object that holds it fail.
struct Uncopyable : Component
{
};

TEST_F(SceneCopyTest, AllInDescendantsFindsInactiveObjectsOnlyWhenAsked)
{
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->transform());
    SceneObject* grandchild = SceneObject::Create("grandchild", &child->transform());
    SceneObject* other = SceneObject::Create("other", &root->transform());
    root->AddComponent<Hinge>();
    Hinge* deep = grandchild->AddComponent<Hinge>();
    Hinge* disabled = other->AddComponent<Hinge>();
    disabled->SetEnabled(false);
    // The grandchild stays active itself but lies under an inactive parent, and that is enough to
    // leave it out of the default search.
    child->SetActive(false);

    // A disabled component on an active object is still found, as the search goes by the object's
    // state.
    EXPECT_EQ(root->AllInDescendants<Hinge>(), (std::vector<Hinge*>{root->GetComponent<Hinge>(), disabled}));
    const std::vector<Hinge*> all = root->AllInDescendants<Hinge>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], deep); // depth-first, this object first
    // The search starts at the component's own object and includes it.
    EXPECT_EQ(deep->AllInDescendants<Hinge>(true).size(), 1u);
    Object::Destroy(disabled);
    // A destroyed component drops out of the search at once, without a frame in between.
    EXPECT_EQ(root->AllInDescendants<Hinge>(true).size(), 2u);
}

TEST_F(SceneCopyTest, CloneCopiesTheHierarchyComponentsAndPose)
{
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* original = SceneObject::Create("door");
    original->SetTag("Door");
    original->SetLayer(4);
    original->transform().SetPosition({1, 2, 3});
    original->transform().SetEulerAngles({0, 90, 0});
    SceneObject* knob = SceneObject::Create("knob", &original->transform());
    knob->transform().SetLocalPosition({0, 1, 0});
    knob->SetActive(false);
    original->AddComponent<Door>()->lockValue = 16;
    original->GetComponent<Door>()->target = parent;
    original->GetComponent<Door>()->log = &log;
    original->AddComponent<Hinge>()->angle = 45.0f;
    knob->AddComponent<Hinge>();
    // Drops whatever the set-up logged, so the entries checked below come from the copy alone.
    log.Clear();

    SceneObject* copy = original->Clone(&parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "door");
    EXPECT_EQ(copy->tag(), "Door");
    EXPECT_EQ(copy->layer(), 4);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The world position stays, although the new parent stands at (10, 0, 0), so the local
    // position works out as (-9, 2, 3).
    EXPECT_LT(Vector3::Distance(copy->transform().position(), {1, 2, 3}), 1e-5f);
    EXPECT_EQ(copy->transform().rotation(), original->transform().rotation());

    Door* door = copy->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_NE(door, original->GetComponent<Door>());
    EXPECT_NE(door->GetInstanceID(), original->GetComponent<Door>()->GetInstanceID());
    EXPECT_EQ(door->lockValue, 16);
    EXPECT_EQ(door->target.Get(), parent); // outside references stay as they were
    EXPECT_TRUE(door->sawHinge);           // every copied component exists before the first wakes
    EXPECT_EQ(copy->GetComponent<Hinge>()->angle, 45.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"door.Door.OnEnable"})); // once, when complete

    ASSERT_EQ(copy->transform().childCount(), 1);
    SceneObject& knobCopy = copy->transform().GetChild(0)->sceneObject();
    EXPECT_EQ(knobCopy.name(), "knob");
    // The inactive flag of a child is copied as well.
    EXPECT_FALSE(knobCopy.activeSelf());
    EXPECT_NE(knobCopy.GetComponent<Hinge>(), nullptr);

    // The two live apart.
    door->lockValue = 0;
    EXPECT_EQ(original->GetComponent<Door>()->lockValue, 16);
}

// A copy takes part in the frame like any new component: it starts and
// updates, whether or not the template it was copied from ever did.
struct Counter : Component
{
    int32_t updates = 0;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Counter>(*this); }

protected:
    void Update() override { ++updates; }
};

TEST_F(SceneCopyTest, ACopysComponentsUpdateEachFrame)
{
    SceneObject* original = SceneObject::Create("template");
    original->AddComponent<Counter>();
    // Deactivated before its first frame, so it gets no update. The copy starts out with the same
    // state, hence the SetActive call on it.
    original->SetActive(false);
    Engine::RunFrame(0.01f);

    SceneObject* copy = original->Clone();
    copy->SetActive(true);
    Engine::RunFrame(0.01f);
    Engine::RunFrame(0.01f);
    EXPECT_EQ(copy->GetComponent<Counter>()->updates, 2);
    EXPECT_EQ(original->GetComponent<Counter>()->updates, 0);
}

TEST_F(SceneCopyTest, CloneOfAnUncopyableComponentThrowsAndCreatesNothing)
{
    SceneObject* original = SceneObject::Create("crate");
    SceneObject* inner = SceneObject::Create("inner", &original->transform());
    original->AddComponent<Hinge>();
    // The uncopyable component sits on a child, while the root could be copied. The failure must
    // therefore either be found beforehand or undo what was already made.
    inner->AddComponent<Uncopyable>();
    const size_t before = SceneRegistry::Get().ObjectCount();
    try
    {
        original->Clone();
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        // The message has to name both the object and the component type, so that the culprit can
        // be found in a deep hierarchy.
        EXPECT_NE(std::string(e.what()).find("inner"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Uncopyable"), std::string::npos);
    }
    EXPECT_EQ(SceneRegistry::Get().ObjectCount(), before);
}

TEST_F(SceneCopyTest, TemplatesBuildIndependentObjectsByName)
{
    // Templates are shared by the whole program. The reset at the end matters too, because the
    // builder refers to the local counter, which is gone once the test returns.
    Templates::Reset();
    int32_t builds = 0;
    Templates::Register("CityLight", [&](SceneObject& root) {
        ++builds;
        root.AddComponent<Hinge>()->angle = 1.0f;
        SceneObject::Create("Bulb", &root.transform())->transform().SetLocalPosition({0, 2, 0});
    });
    SceneObject* parent = SceneObject::Create("Lights");
    SceneObject* a = Templates::Instantiate("CityLight", &parent->transform(), {5, 0, 0});
    SceneObject* b = Templates::Instantiate("CityLight", nullptr, {0, 0, 7}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The builder runs for each instance, so nothing is shared between a and b.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "CityLight");
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // The root was placed at (5, 0, 0) and the bulb sits 2 above it.
    EXPECT_LT(Vector3::Distance(a->transform().GetChild(0)->position(), {5, 2, 0}), 1e-5f);
    EXPECT_LT(Vector3::Distance(b->transform().position(), {0, 0, 7}), 1e-5f);
    a->GetComponent<Hinge>()->angle = 30.0f;
    EXPECT_EQ(b->GetComponent<Hinge>()->angle, 1.0f);

    EXPECT_FALSE(Templates::Has("Missing"));
    // An unknown name gives null, while a builder that throws, as below, lets its exception
    // through.
    EXPECT_EQ(Templates::Instantiate("Missing", nullptr, {}), nullptr);

    Templates::Register("Broken", [](SceneObject&) { throw std::runtime_error("no model"); });
    const size_t before = SceneRegistry::Get().ObjectCount();
    EXPECT_THROW(Templates::Instantiate("Broken", nullptr, {}), std::runtime_error);
    // The root already existed when the builder was called, so it must have been removed again on
    // the way out.
    EXPECT_EQ(SceneRegistry::Get().ObjectCount(), before);
    Templates::Reset();
}

TEST_F(SceneCopyTest, AnAppendedStepRunsAfterTheBuilderItExtends)
{
    Templates::Reset();
    std::vector<std::string> steps;
    // A step can be appended to a name without a builder, and then it runs by itself.
    Templates::Append("Person", [&](SceneObject&) { steps.push_back("alone"); });
    Templates::Instantiate("Person", nullptr, {});
    // Registering replaces what was there, including the step appended before: "alone" shows up
    // once in the list although the template is built twice.
    Templates::Register("Person", [&](SceneObject& root) {
        steps.push_back("scene");
        root.AddComponent<Hinge>();
    });
    Templates::Append("Person", [&](SceneObject& root) {
        // Finding the Hinge proves that the builder had already run on the same root.
        steps.push_back(root.GetComponent<Hinge>() ? "creatures after scene" : "creatures first");
    });
    Templates::Instantiate("Person", nullptr, {});
    EXPECT_EQ(steps, (std::vector<std::string>{"alone", "scene", "creatures after scene"}));
    Templates::Reset();
}

TEST_F(SceneCopyTest, InstanceIdsStartAgainAfterAReset)
{
    // Kept as a number, since the object itself does not survive the reset.
    const int32_t first = SceneObject::Create("a")->GetInstanceID();
    SceneObject::Create("b");
    Engine::Reset();
    EXPECT_EQ(SceneObject::Create("a")->GetInstanceID(), first);
}

} // namespace
} // namespace km
