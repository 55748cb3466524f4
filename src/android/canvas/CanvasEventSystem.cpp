/*
 * Follows each finger from press to release and sends its events to one handler. Process marks the
 * presses whose finger is still down, drops the unmarked ones from presses_ and only then reports
 * their release. The handler found at the press keeps the finger even when it slides elsewhere.
 * Presses hold plain pointers, so a handler must go through Forget before it is destroyed.
 */
#include "android/canvas/CanvasEventSystem.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace km {

CanvasPointerHandler* CanvasEventSystem::HandlerAt(std::span<Canvas* const> canvases, Vector2 point)
{
    for (Canvas* canvas : canvases)
        if (canvas && canvas->enabled)
            if (CanvasRect* hit = canvas->HitTest(point))
                if (CanvasPointerHandler* handler = hit->HandlerInParents())
                    return handler;
    return nullptr;
}

void CanvasEventSystem::Process(std::span<Canvas* const> canvases)
{
    for (auto& press : presses_)
        press.seen = false;
    const int32_t count = Input::touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const Touch touch = Input::GetTouch(i);
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.fingerId == touch.fingerId; });
        if (press == presses_.end())
        {
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                continue;
            // Looked up each frame while the finger has no press, so a finger that slides onto a
            // control presses it then.
            CanvasPointerHandler* handler = HandlerAt(canvases, touch.position);
            if (!handler)
                continue;
            Press fresh{touch.fingerId, handler, {touch.fingerId, touch.position, touch.position, {}}, true};
            presses_.push_back(fresh);
            // The local copy stays valid even if the handler changes presses_.
            handler->OnPointerDown(fresh.event);
            continue;
        }
        press->seen = true;
        CanvasPointerEvent& event = press->event;
        // Taken before position is overwritten: x going from 100 to 108 gives 8.
        event.delta = {touch.position.x - event.position.x, touch.position.y - event.position.y};
        event.position = touch.position;
        if (event.delta.x != 0.0f || event.delta.y != 0.0f)
            press->handler->OnDrag(event);
        // Unmarked after its last drag, a lifted finger is released the same way as a vanished
        // one.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            press->seen = false;
    }
    // Lifted, cancelled or vanished fingers release their press.
    ended_.clear();
    for (auto it = presses_.begin(); it != presses_.end();)
        if (!it->seen)
        {
            ended_.push_back(*it);
            it = presses_.erase(it);
        }
        else
            ++it;
    for (const Press& press : ended_)
    {
        press.handler->OnPointerUp(press.event);
        // The last known position decides; another rectangle leading to the same handler counts
        // too.
        if (HandlerAt(canvases, press.event.position) == press.handler)
            press.handler->OnPointerClick(press.event);
    }
}

void CanvasEventSystem::ReleaseAll()
{
    std::vector<Press> ended;
    // With presses_ emptied first, a handler called below sees no presses and can change the list.
    ended.swap(presses_);
    for (const Press& press : ended)
        press.handler->OnPointerUp(press.event);
}

void CanvasEventSystem::Forget(const CanvasPointerHandler* handler)
{
    std::erase_if(presses_, [&](const Press& p) { return p.handler == handler; });
}

} // namespace km
