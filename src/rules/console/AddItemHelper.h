#pragma once

#include "rules/console/ItemEnumNames.h"
#include "rules/items/ItemCollection.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {

// The words of one typed item command, read first to last as enumeration
// values; the item made from them goes into the player's items.
class AddItemHelper
{
public:
    explicit AddItemHelper(const std::vector<std::string>& args) : words(args.begin(), args.end()) {}

    // The next word as a member name of T (letter case counts) or a number;
    // throws std::runtime_error for a missing word or any other word.
    template <class T>
    T Parse()
    {
        if (words.empty())
            throw std::runtime_error("Queue empty.");
        const std::string word = words.front();
        words.pop_front();
        if (const std::optional<T> value = ParseItemEnum<T>(word))
            return *value;
        throw std::runtime_error("Requested value '" + word + "' was not found.");
    }

    // Makes the item from the words and adds it to the player's items at
    // the back: "Added {0} to inventory.", or the message of what failed.
    static std::string Execute(const std::vector<std::string>& args,
                               const std::function<ItemPtr(AddItemHelper&)>& getItem);

private:
    std::deque<std::string> words;
};

} // namespace km
