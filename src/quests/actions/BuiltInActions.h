#pragma once

#include "quests/IQuestAction.h"

#include <memory>
#include <string>
#include <vector>

namespace km {

// The built-in quest action classes in the order the quest machine
// registers them, each with its exact pattern, and their templates.
class BuiltInActions
{
public:
    struct Entry
    {
        const char* className;
        const char* pattern;
    };

    static const std::vector<Entry>& Entries();
    // The exact pattern of a built-in class; throws std::logic_error for another name.
    static const std::string& PatternOf(const std::string& className);
    // One template per class, in registration order.
    static std::vector<std::shared_ptr<IQuestAction>> CreateTemplates();
};

} // namespace km
