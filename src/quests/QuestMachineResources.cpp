#include "quests/QuestMachine.h"

#include "quests/resources/Clock.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"

namespace km {

namespace {

// A resource of the class from its declaration line, or empty for a save to fill.
template <typename R>
QuestMachine::ResourceFactory FactoryOf()
{
    return [](Quest* quest, const std::string& line) -> std::shared_ptr<QuestResource> {
        auto resource = std::make_shared<R>(quest);
        if (!line.empty())
            resource->SetResource(line);
        return resource;
    };
}

} // namespace

void QuestMachine::RegisterBuiltInResources()
{
    RegisterResourceType("clock", Clock::className, FactoryOf<Clock>());
    RegisterResourceType("item", Item::className, FactoryOf<Item>());
    RegisterResourceType("foe", Foe::className, FactoryOf<Foe>());
    RegisterResourceType("place", Place::className, FactoryOf<Place>());
    RegisterResourceType("person", Person::className, FactoryOf<Person>());
}

} // namespace km
