#pragma once

namespace km {

// What the timer actions ask of a quest's clock resource.
class IQuestClock
{
public:
    virtual ~IQuestClock() = default;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

} // namespace km
