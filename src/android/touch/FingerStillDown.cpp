/*
 * Looks a finger up by its id among the current touches; an id not listed counts as lifted.
 */
#include "android/touch/FingerStillDown.h"

#include "engine/input/Input.h"

namespace km {

bool IsFingerStillDown(int32_t fingerId)
{
    for (int32_t i = 0; i < Input::touchCount(); ++i)
    {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId)
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    return false;
}

} // namespace km
