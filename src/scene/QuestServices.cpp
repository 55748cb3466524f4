#include "scene/QuestServices.h"

namespace km {

std::function<bool(uint64_t)> QuestServices::IsQuestActive;

} // namespace km
