/*
 * Forwards a component's requests to the object that owns it and to two shared services:
 * SceneRegistry applies changes of the enabled flag, and RoutineScheduler runs routines with the
 * component as their owner. Invoke and InvokeRepeating wrap a plain function in a small coroutine
 * and hand it to StartRoutine, so a timed call is stopped by the same rules as a routine.
 */
#include "engine/scene/Component.h"

#include "engine/gui/GuiEvent.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"

namespace km {

namespace {

// Takes the function by value so that it lives in the coroutine frame; a reference could dangle
// after the first wait.
Routine InvokeLater(std::function<void()> action, float delaySeconds)
{
    // A zero or negative delay still awaits NextFrame, so the action does not run inside the call
    // to Invoke.
    if (delaySeconds > 0.0f)
        co_await WaitForSeconds(delaySeconds);
    else
        co_await NextFrame();
    action();
}

Routine InvokeRepeatedly(std::function<void()> action, float delaySeconds, float repeatSeconds)
{
    if (delaySeconds > 0.0f)
        co_await WaitForSeconds(delaySeconds);
    else
        co_await NextFrame();
    // The loop has no exit of its own; the wait in both branches hands control back between calls.
    for (;;)
    {
        action();
        if (repeatSeconds > 0.0f)
            co_await WaitForSeconds(repeatSeconds);
        else
            co_await NextFrame();
    }
}

} // namespace

Component::~Component() = default;

void Component::OnDrawGui(const GuiEvent& event)
{
    if (event.type == GuiEventType::Repaint)
        OnDrawGui();
}

// The owner is set when the registry attaches the component, so these accessors cannot be used in
// its constructor.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) { SceneRegistry::Get().SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const
{
    return !IsDestroyed() && enabled_ && owner_ && owner_->activeInHierarchy();
}

RunningRoutine Component::StartRoutine(Routine routine)
{
    if (IsDestroyed() || !owner_ || !owner_->activeInHierarchy())
    {
        Log::Error("Routine cannot be started on \"" + (owner_ ? owner_->name() : std::string()) +
                   "\": its object is inactive or destroyed");
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RunningRoutine routine) { RoutineScheduler::Get().Stop(routine); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAll(this); }

RunningRoutine Component::Invoke(std::function<void()> action, float delaySeconds)
{
    return StartRoutine(InvokeLater(std::move(action), delaySeconds));
}

RunningRoutine Component::InvokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds)
{
    return StartRoutine(InvokeRepeatedly(std::move(action), delaySeconds, repeatSeconds));
}

std::unique_ptr<Component> Component::Clone() const { return nullptr; }

bool Component::ReceiveMessage(const std::string&, const std::any&) { return false; }

void Component::SendMessage(const std::string& message, const std::any& argument)
{
    owner_->SendMessage(message, argument);
}

} // namespace km
