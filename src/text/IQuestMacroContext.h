#pragma once

#include "text/QuestMacroHelper.h"
#include "text/macros/IMacroContextProvider.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace km {

// A resource a quest declares (a person, place, item, foe or clock) as the
// quest message macros use it. The quest engine implements it.
class IQuestResource
{
public:
    enum class Kinds : int32_t
    {
        Other = 0,
        Place = 1,
        Person = 2,
        Item = 3,
        Foe = 4,
        Clock = 5,
    };

    virtual ~IQuestResource() = default;
    virtual Kinds Kind() const = 0;
    // The resource's text of a macro form; false when it has none.
    virtual bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) = 0;
};

// A quest as its messages' macros see it: a macro context of its own (its
// data source answers "%qdt" and the like), its resources by symbol and the
// context outside it that answers what the quest does not. The quest engine
// implements it.
class IQuestMacroContext : public IMacroContextProvider
{
public:
    virtual uint64_t UID() const = 0;
    // The resource of that symbol; nullptr when the quest has none.
    virtual IQuestResource* GetResource(std::string_view symbol) = 0;
    // The context asked second; nullptr for none.
    virtual IMacroContextProvider* ExternalMCP() = 0;
};

} // namespace km
