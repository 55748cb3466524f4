#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "time/KorvanmereDateTime.h"

#include <cstdint>
#include <memory>

namespace km {

// The world clock: owns the current date of the game world and moves it
// forward with the scaled frame time × TimeScale, then raises the static
// time events once per changed unit. It lives on the content root's object
// (KorvanmereCore::WorldTime()). Code that passes time calls Now().RaiseTime
// directly; the matching events fire in the next frame, without catching up
// on special hours that a jump skipped.
class WorldTime : public Component
{
public:
    using OnDawnEventHandler = Event<>::Handler;
    using OnDuskEventHandler = Event<>::Handler;
    using OnMiddayEventHandler = Event<>::Handler;
    using OnMidnightEventHandler = Event<>::Handler;
    using OnCityLightsOnEventHandler = Event<>::Handler;
    using OnCityLightsOffEventHandler = Event<>::Handler;
    using OnNewHourEventHandler = Event<>::Handler;
    using OnNewDayEventHandler = Event<>::Handler;
    using OnNewMonthEventHandler = Event<>::Handler;
    using OnNewYearEventHandler = Event<>::Handler;

    // The current date (never null); read it through Now().
    std::shared_ptr<km::KorvanmereDateTime> KorvanmereDateTime = std::make_shared<km::KorvanmereDateTime>();
    // A pending jump in game seconds, applied and cleared on the next frame when above 0.
    float RaiseTimeInSeconds = 0.0f;
    // Game seconds per real second.
    float TimeScale = 12.0f;
    // Draws the long date text in the corner of the screen.
    bool ShowDebugString = false;

    // The live date, not a copy: keep a timestamp with Clone().
    km::KorvanmereDateTime& Now() const { return *KorvanmereDateTime; }

    // The events of the one clock of the world; handlers run in the order added.
    static Event<>& OnDawn();
    static Event<>& OnDusk();
    static Event<>& OnMidday();
    static Event<>& OnMidnight();
    static Event<>& OnCityLightsOn();
    static Event<>& OnCityLightsOff();
    static Event<>& OnNewHour();
    static Event<>& OnNewDay();
    static Event<>& OnNewMonth();
    static Event<>& OnNewYear();
    // Removes every handler of the ten events (used between tests).
    static void ResetEvents();

protected:
    void Update() override;
    void OnDrawGui() override;

    virtual void RaiseOnDawnEvent();
    virtual void RaiseOnDuskEvent();
    virtual void RaiseOnMiddayEvent();
    virtual void RaiseOnMidnightEvent();
    virtual void RaiseOnCityLightsOnEvent();
    virtual void RaiseOnCityLightsOffEvent();
    virtual void RaiseOnNewHourEvent();
    virtual void RaiseOnNewDayEvent();
    virtual void RaiseOnNewMonthEvent();
    virtual void RaiseOnNewYearEvent();

private:
    void RememberCurrentDate();
    void RaiseEvents();

    bool firstFrameDone = false;
    int32_t lastHour = 0;
    int32_t lastDay = 0;
    int32_t lastMonth = 0;
    int32_t lastYear = 0;
};

} // namespace km
