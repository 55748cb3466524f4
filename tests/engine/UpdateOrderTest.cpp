/*
 * Runs whole frames and compares the exact sequence of callbacks in a shared log, to pin down how
 * orders set per type rank components. Each Stepper keeps a reference to that log and appends its
 * label and the pass. Early and Late add only a distinct type for UpdateOrder to key on. A test
 * sets orders, creates objects, runs frames and then reads the log.
 */
#include "EngineTestBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"

namespace km {
namespace {

// Writes "<label>.<pass>" for the three ordered passes and for OnDrawGui,
// which keeps creation order.
class Stepper : public Component
{
public:
    Stepper(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void FixedUpdate() override { log_.Add(label_ + ".Fixed"); }
    void Update() override { log_.Add(label_ + ".Update"); }
    void LateUpdate() override { log_.Add(label_ + ".Late"); }
    void OnDrawGui() override { log_.Add(label_ + ".Gui"); }

private:
    CallLog& log_;
    std::string label_;
};

class Early : public Stepper
{
    using Stepper::Stepper;
};
class Late : public Stepper
{
    using Stepper::Stepper;
};

using UpdateOrderTest = EngineTest;
using Entries = std::vector<std::string>;

template <typename T>
void Add(CallLog& log, const std::string& label)
{
    SceneObject::Create(label)->AddComponent<T>(log, label);
}

TEST_F(UpdateOrderTest, LowerOrderRunsFirstInEveryPassEvenWhenCreatedLater)
{
    UpdateOrder::Set<Late>(10);
    UpdateOrder::Set<Early>(5);
    Add<Late>(log, "late");
    Add<Stepper>(log, "plain"); // no order: 0, before both
    Add<Early>(log, "early");
    Engine::RunFrame(0.02f); // one fixed step
    // With orders 0, 5 and 10 the ordered passes run plain, early, late, while the Gui lines
    // follow creation: late, plain, early.
    EXPECT_EQ(log.entries, (Entries{"plain.Fixed", "early.Fixed", "late.Fixed", "plain.Update", "early.Update",
                                    "late.Update", "plain.Late", "early.Late", "late.Late", "late.Gui", "plain.Gui",
                                    "early.Gui"}));
}

TEST_F(UpdateOrderTest, TiesKeepCreationOrderAndChangesApplyToLivingComponents)
{
    Time::SetFixedDeltaTime(10.0f); // no fixed steps: Update and LateUpdate only
    UpdateOrder::Set<Early>(5);
    Add<Early>(log, "a");
    Add<Late>(log, "b");
    Add<Early>(log, "c");
    Engine::RunFrame(0.01f);
    log.Clear();
    // A component created between frames joins its equals after the older ones.
    Add<Early>(log, "d");
    Engine::RunFrame(0.01f);
    // Late has no order yet, so b runs at 0, ahead of the three Early components at 5, which tie
    // and stay in creation order.
    EXPECT_EQ(log.entries, (Entries{"b.Update", "a.Update", "c.Update", "d.Update", "b.Late", "a.Late", "c.Late",
                                    "d.Late", "a.Gui", "b.Gui", "c.Gui", "d.Gui"}));

    log.Clear();
    UpdateOrder::Set<Late>(6);
    Engine::RunFrame(0.01f);
    // Each pass logs four lines, so entries 0 to 3 are the Update pass; raising Late from 0 to 6
    // moves b from first to last.
    EXPECT_EQ(log.entries[0], "a.Update");
    EXPECT_EQ(log.entries[3], "b.Update");
}

TEST_F(UpdateOrderTest, DestroyedComponentsLeaveTheOrderAndResetClearsIt)
{
    Time::SetFixedDeltaTime(10.0f);
    UpdateOrder::Set<Late>(-1);
    Add<Early>(log, "a");
    SceneObject* doomed = SceneObject::Create("doomed");
    doomed->AddComponent<Late>(log, "x");
    Add<Late>(log, "b");
    Engine::RunFrame(0.01f);
    Object::Destroy(doomed);
    Engine::RunFrame(0.01f);
    // Only the second frame after the Destroy call is compared, so the result does not depend on
    // whether x still ran in the first.
    log.Clear();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(log.entries, (Entries{"b.Update", "a.Update", "b.Late", "a.Late", "a.Gui", "b.Gui"}));

    Engine::Reset();
    // A type with no order reads as 0, so this shows that the -1 is gone.
    EXPECT_EQ(UpdateOrder::Get<Late>(), 0);
}

} // namespace
} // namespace km
