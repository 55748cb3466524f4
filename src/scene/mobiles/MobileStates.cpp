#include "scene/mobiles/MobileStates.h"

#include <array>

namespace km {

// The enum value is the index into the table, so both must keep the same order; a negative value
// converts to a huge index and gives "Unknown".
std::string_view MobileStateName(MobileStates state)
{
    static constexpr std::array<std::string_view, 9> names = {
        "Move", "PrimaryAttack", "Hurt", "Idle", "RangedAttack1", "Spell", "RangedAttack2", "SeducerTransform1",
        "SeducerTransform2"};
    const auto index = static_cast<size_t>(state);
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

} // namespace km
