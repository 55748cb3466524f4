/*
 * Points two ContentServices hooks at in-memory maps, so calendar code can be tested without
 * string tables on disk. A test creates the object before it asks for names and may edit the maps
 * later; the next lookup sees the change.
 */
#pragma once

#include "core/content/ContentServices.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace km::fixtures {

// The calendar's localized names and formats, served through the content
// services as the text manager would; unregistered again when it goes.
class CalendarTexts
{
public:
    CalendarTexts()
    {
        // Names are picked by index, so the order within a list must match the calendar's
        // numbering, which starts at 0.
        lists["dayNames"] = {"Sunvar", "Morvar", "Tirvar", "Midvar", "Turvar", "Frevar", "Lorvar"};
        lists["monthNames"] = {"Morning Star", "Sun's Dawn",   "First Seed", "Rain's Hand", "Second Seed", "Midyear",
                               "Sun's Height", "Last Seed",    "Hearthfire", "Frostfall",   "Sun's Dusk",  "Evening Star"};
        lists["birthSignNames"] = {"Ritual", "Lover", "Lord",  "Mage",  "Shadow", "Steed",
                                   "Apprentice", "Warrior", "Lady", "Tower", "Kollos", "Thief"};
        lists["seasonNames"] = {"Fall", "Spring", "Summer", "Winter"};
        texts["longDateTimeFormatString"] = "{3} {4}{5} {6} {7} {0:02}:{1:02}:{2:02.0f}";
        // Bare placeholders make each argument and its position visible in the result.
        texts["midDateTimeFormatString"] = "{0}|{1}|{2}|{3}|{4}|{5}";
        texts["dateTimeFormatString"] = "{0}|{1}|{2}|{3}|{4}|{5}|{6}";
        texts["dateFormatString"] = "{0}|{1}|{2}|{3}";
        // Both lambdas capture this, so the object must stay in place while the hooks are set; a
        // copy would leave them reading the original.
        ContentServices::GetLocalizedText = [this](std::string_view key) {
            const auto it = texts.find(std::string(key));
            return it == texts.end() ? std::string() : it->second;
        };
        ContentServices::GetLocalizedTextList = [this](std::string_view key,
                                                       bool exception) -> ContentServices::TextList {
            // Each call hands out a copy, so a list already given out stays as it was when a test
            // edits the map.
            const auto it = lists.find(std::string(key));
            if (it != lists.end())
                return std::make_shared<const std::vector<std::string>>(it->second);
            if (exception)
                throw std::runtime_error(fmt::format("{0} array text not found", key));
            return nullptr;
        };
    }

    // The body runs before the maps are destroyed, so the hooks are gone by the time their data
    // is.
    ~CalendarTexts() { ContentServices::Reset(); }
    CalendarTexts(const CalendarTexts&) = delete;
    CalendarTexts& operator=(const CalendarTexts&) = delete;

    std::map<std::string, std::vector<std::string>> lists;
    std::map<std::string, std::string> texts;
};

} // namespace km::fixtures
