#include "time/WorldTime.h"

#include "core/content/KorvanmereCore.h"
#include "engine/render/GuiLabel.h"
#include "engine/time/Time.h"

#include <cmath>

namespace km {

// The content root's accessor, declared with the root and defined here so
// that the core does not depend on the clock.
km::WorldTime& KorvanmereCore::WorldTime()
{
    if (km::WorldTime* clock = GetComponent<km::WorldTime>())
        return *clock;
    return *sceneObject().AddComponent<km::WorldTime>();
}

#define KM_WORLD_TIME_EVENT(name)                                                                                    \
    Event<>& WorldTime::name()                                                                                       \
    {                                                                                                                \
        static Event<> event;                                                                                        \
        return event;                                                                                                \
    }                                                                                                                \
    void WorldTime::Raise##name##Event() { name().Raise(); }

KM_WORLD_TIME_EVENT(OnDawn)
KM_WORLD_TIME_EVENT(OnDusk)
KM_WORLD_TIME_EVENT(OnMidday)
KM_WORLD_TIME_EVENT(OnMidnight)
KM_WORLD_TIME_EVENT(OnCityLightsOn)
KM_WORLD_TIME_EVENT(OnCityLightsOff)
KM_WORLD_TIME_EVENT(OnNewHour)
KM_WORLD_TIME_EVENT(OnNewDay)
KM_WORLD_TIME_EVENT(OnNewMonth)
KM_WORLD_TIME_EVENT(OnNewYear)

#undef KM_WORLD_TIME_EVENT

void WorldTime::ResetEvents()
{
    for (Event<>* event : {&OnDawn(), &OnDusk(), &OnMidday(), &OnMidnight(), &OnCityLightsOn(), &OnCityLightsOff(),
                           &OnNewHour(), &OnNewDay(), &OnNewMonth(), &OnNewYear()})
        event->Clear();
}

void WorldTime::Update()
{
    if (RaiseTimeInSeconds > 0.0f)
    {
        // Cleared first: a jump that is refused is not tried again every frame.
        const float jump = RaiseTimeInSeconds;
        RaiseTimeInSeconds = 0.0f;
        Now().RaiseTime(jump);
    }

    // A negative or non-finite time scale moves nothing rather than throwing every frame.
    const float amount = Time::deltaTime() * TimeScale;
    if (amount > 0.0f && std::isfinite(amount))
        Now().RaiseTime(amount);

    if (!firstFrameDone)
    {
        // The starting date raises no events.
        firstFrameDone = true;
        RememberCurrentDate();
        return;
    }
    RaiseEvents();
}

void WorldTime::RememberCurrentDate()
{
    const km::KorvanmereDateTime& now = Now();
    lastHour = now.Hour;
    lastDay = now.Day;
    lastMonth = now.Month;
    lastYear = now.Year;
}

void WorldTime::RaiseEvents()
{
    // Held, so that a handler that replaces the date does not pull it away mid-pass.
    const std::shared_ptr<km::KorvanmereDateTime> current = KorvanmereDateTime;
    const km::KorvanmereDateTime& now = *current;

    // Special hours, only when the clock stands in that hour now.
    struct SpecialHour
    {
        int32_t hour;
        void (WorldTime::*raise)();
    };
    static constexpr SpecialHour specialHours[] = {
        {km::KorvanmereDateTime::DawnHour, &WorldTime::RaiseOnDawnEvent},
        {km::KorvanmereDateTime::DuskHour, &WorldTime::RaiseOnDuskEvent},
        {km::KorvanmereDateTime::MiddayHour, &WorldTime::RaiseOnMiddayEvent},
        {km::KorvanmereDateTime::MidnightHour, &WorldTime::RaiseOnMidnightEvent},
        {km::KorvanmereDateTime::LightsOnHour, &WorldTime::RaiseOnCityLightsOnEvent},
        {km::KorvanmereDateTime::LightsOffHour, &WorldTime::RaiseOnCityLightsOffEvent},
    };
    for (const SpecialHour& special : specialHours)
        if (lastHour != special.hour && now.Hour == special.hour)
            (this->*special.raise)();

    if (now.Hour != lastHour)
    {
        lastHour = now.Hour;
        RaiseOnNewHourEvent();
    }
    if (now.Day != lastDay)
    {
        lastDay = now.Day;
        RaiseOnNewDayEvent();
    }
    if (now.Month != lastMonth)
    {
        lastMonth = now.Month;
        RaiseOnNewMonthEvent();
    }
    if (now.Year != lastYear)
    {
        lastYear = now.Year;
        RaiseOnNewYearEvent();
    }
}

void WorldTime::OnDrawGui()
{
    if (!ShowDebugString)
        return;
    GuiLabel::DrawWithShadow(Rect(8.0f, 8.0f, 500.0f, 24.0f), Now().LongDateTimeString());
}

} // namespace km
