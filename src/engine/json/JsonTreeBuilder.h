#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace km {

// Builds the value of a JSON text from nlohmann's parser events (its SAX
// interface), as nlohmann's own builder does, with two differences: a text
// nesting arrays and objects deeper than `maxDepth` is an error, and the
// members of an ordered object are added in linear time (an object keeps an
// index of its keys once it has more than a few, where nlohmann's ordered
// object compares each new key with all the ones before it). A key named
// twice keeps its first place and its last value, as with nlohmann.
// `J` is nlohmann::json or nlohmann::ordered_json. With `allowExceptions`
// an error throws nlohmann's exception; otherwise the parse stops and
// `Failed()` is true.
template <class J>
class JsonTreeBuilder
{
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    JsonTreeBuilder(J& root, int maxDepth, bool allowExceptions)
        : root_(root), maxDepth_(maxDepth), allowExceptions_(allowExceptions)
    {
    }

    bool Failed() const { return failed_; }

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool value) { return Put(J(value)); }
    bool number_integer(number_integer_t value) { return Put(J(value)); }
    bool number_unsigned(number_unsigned_t value) { return Put(J(value)); }
    bool number_float(number_float_t value, const string_t&) { return Put(J(value)); }
    bool string(string_t& value) { return Put(J(std::move(value))); }
    bool binary(binary_t& value) { return Put(J::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(J::value_t::object); }
    bool start_array(std::size_t) { return Open(J::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name)
    {
        Frame& frame = frames_.back();
        auto& object = *frame.value->template get_ptr<typename J::object_t*>();
        if constexpr (std::is_same_v<typename J::object_t, typename nlohmann::ordered_json::object_t>)
        {
            using Members = typename J::object_t::Container;
            Members& members = object;
            size_t found = members.size();
            if (frame.index)
            {
                const auto it = frame.index->find(name);
                if (it != frame.index->end())
                    found = it->second;
            }
            else
            {
                for (size_t i = 0; i < members.size(); ++i)
                    if (members[i].first == name)
                    {
                        found = i;
                        break;
                    }
            }
            if (found < members.size())
            {
                slot_ = &members[found].second;
                return true;
            }
            members.emplace_back(name, J());
            slot_ = &members.back().second;
            if (frame.index)
                frame.index->emplace(std::move(name), members.size() - 1);
            else if (members.size() > IndexFrom)
            {
                frame.index = std::make_unique<std::unordered_map<std::string, size_t>>();
                for (size_t i = 0; i < members.size(); ++i)
                    frame.index->emplace(members[i].first, i);
            }
        }
        else
        {
            slot_ = &object[std::move(name)];
        }
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        failed_ = true;
        if (allowExceptions_)
            throw error;
        return false;
    }

private:
    // Objects up to this many members are searched key by key.
    static constexpr size_t IndexFrom = 16;

    struct Frame
    {
        J* value = nullptr;
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    };

    // The place of the next value: the root, the end of the open array or
    // the member whose key came last.
    J* Place(J&& value)
    {
        if (frames_.empty())
        {
            root_ = std::move(value);
            return &root_;
        }
        J& open = *frames_.back().value;
        if (open.is_array())
        {
            auto& array = *open.template get_ptr<typename J::array_t*>();
            array.push_back(std::move(value));
            return &array.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    bool Put(J&& value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(typename J::value_t type)
    {
        if (static_cast<int>(frames_.size()) >= maxDepth_)
            return parse_error(0, std::string(),
                               nlohmann::detail::parse_error::create(
                                   101, 0,
                                   "the text nests arrays and objects deeper than " + std::to_string(maxDepth_) +
                                       " levels",
                                   nullptr));
        J* placed = Place(J(type));
        frames_.push_back(Frame{placed, nullptr});
        return true;
    }

    bool Close()
    {
        frames_.pop_back();
        return true;
    }

    J& root_;
    const int maxDepth_;
    const bool allowExceptions_;
    std::vector<Frame> frames_;
    J* slot_ = nullptr;
    bool failed_ = false;
};

} // namespace km
