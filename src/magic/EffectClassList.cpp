#include "magic/EffectClassList.h"

#include "magic/BaseEntityEffect.h"

namespace km {

namespace {

std::vector<EffectClassList::Factory>& Added()
{
    static std::vector<EffectClassList::Factory> added;
    return added;
}

// The program's own effect classes, in registration order. Each is listed
// as BaseEntityEffect::Create<Class>.
std::vector<EffectClassList::Factory> BuiltIn() { return {}; }

} // namespace

std::vector<EffectClassList::Factory> EffectClassList::Classes()
{
    std::vector<Factory> classes = BuiltIn();
    classes.insert(classes.end(), Added().begin(), Added().end());
    return classes;
}

void EffectClassList::Add(Factory factory) { Added().push_back(std::move(factory)); }

void EffectClassList::Reset() { Added().clear(); }

} // namespace km
