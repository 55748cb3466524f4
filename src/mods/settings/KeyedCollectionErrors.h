#pragma once

#include <stdexcept>

namespace km {

// Adding an item under a key that the collection holds already.
class DuplicateKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Asking a collection or the settings for a key that is not there.
class KeyNotFoundError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A position, or an item looked up by identity, outside the collection.
class ArgumentOutOfRangeError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

} // namespace km
