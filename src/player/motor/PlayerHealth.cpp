/*
 * Turns fall heights and health amounts, given directly or as messages, into a loss on the
 * player's entity followed by the removal event; with no entity nothing is lost and no event is
 * raised.
 */
#include "player/motor/PlayerHealth.h"

#include "player/motor/MotorContext.h"
#include "scene/GameRulesServices.h"

namespace km {

namespace {

// Message arguments come as whatever number the sender had.
template <class T>
bool NumberOf(const std::any& argument, T& value)
{
    if (const float* f = std::any_cast<float>(&argument))
        value = static_cast<T>(*f);
    else if (const double* d = std::any_cast<double>(&argument))
        value = static_cast<T>(*d);
    else if (const int32_t* i = std::any_cast<int32_t>(&argument))
        value = static_cast<T>(*i);
    else
        return false;
    return true;
}

} // namespace

void PlayerHealth::ApplyPlayerFallDamage(float fallDistance)
{
    // The cast cuts toward zero: a fall of 7.5 gives (7.5 - 5) x 5 = 12.5 and removes 12.
    if (MotorContext::Entity())
        RemoveHealth(static_cast<int32_t>((fallDistance - 5.0f) * 5.0f));
}

void PlayerHealth::RemoveHealth(int32_t amount)
{
    IPlayerEntity* entity = MotorContext::Entity();
    if (!entity)
        return;
    entity->DecreaseHealth(amount);
    onHealthRemoved.Raise(amount);
}

bool PlayerHealth::ReceiveMessage(const std::string& message, const std::any& argument)
{
    if (message == ApplyPlayerFallDamageMessage)
    {
        float distance = 0.0f;
        if (NumberOf(argument, distance))
            ApplyPlayerFallDamage(distance);
        // A known message counts as received even when its argument is not a number and nothing
        // was removed.
        return true;
    }
    if (message == RemoveHealthMessage)
    {
        int32_t amount = 0;
        if (NumberOf(argument, amount))
            RemoveHealth(amount);
        return true;
    }
    return false;
}

} // namespace km
