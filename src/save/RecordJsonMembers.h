#pragma once

#include "engine/json/JsonRecord.h"

#include <array>
#include <span>

// The one list of a record's members that both its JSON writer and reader
// walk, in order. A visitor is a lambda `[](auto& r, auto&& f) { ... }` that
// calls `f(name, field)` per member (KM_F(name) does so for `r.name`).

namespace km::RecordJsonMembers {

using Json = JsonText::Json;

// A record of the save store: "$version" first, then its members.
template <typename R, typename Visit>
void WriteRecord(Json& json, const R& record, Visit visit)
{
    json["$version"] = R::Version;
    visit(record, [&](const char* name, const auto& value) { JsonRecord::Put(json, name, value); });
}

// A record without a version of its own (the rules' records, the classic
// faction record).
template <typename R, typename Visit>
void WritePlainRecord(Json& json, const R& record, Visit visit)
{
    visit(record, [&](const char* name, const auto& value) { JsonRecord::Put(json, name, value); });
}

template <typename R, typename Visit>
void ReadRecord(const Json& json, R& record, Visit visit)
{
    visit(record, [&](const char* name, auto& value) { JsonRecord::Get(json, name, value); });
}

template <typename E, size_t N>
std::span<const JsonEnumName<E>> Names(const std::array<JsonEnumName<E>, N>& names)
{
    return std::span<const JsonEnumName<E>>(names.data(), N);
}

} // namespace km::RecordJsonMembers

#define KM_F(name) f(#name, r.name);

// WriteJson and ReadJson of a versioned record from its member list.
#define KM_RECORD_JSON(Type, ...)                                                                                      \
    namespace {                                                                                                        \
    constexpr auto Visit##Type = [](auto& r, auto&& f) { __VA_ARGS__ };                                               \
    }                                                                                                                  \
    void WriteJson(JsonText::Json& json, const Type& record)                                                           \
    {                                                                                                                  \
        RecordJsonMembers::WriteRecord(json, record, Visit##Type);                                                     \
    }                                                                                                                  \
    void ReadJson(const JsonText::Json& json, Type& record) { RecordJsonMembers::ReadRecord(json, record, Visit##Type); }

// The same for a record without a version.
#define KM_PLAIN_RECORD_JSON(Type, ...)                                                                                \
    namespace {                                                                                                        \
    constexpr auto Visit##Type = [](auto& r, auto&& f) { __VA_ARGS__ };                                               \
    }                                                                                                                  \
    void WriteJson(JsonText::Json& json, const Type& record)                                                           \
    {                                                                                                                  \
        RecordJsonMembers::WritePlainRecord(json, record, Visit##Type);                                                \
    }                                                                                                                  \
    void ReadJson(const JsonText::Json& json, Type& record) { RecordJsonMembers::ReadRecord(json, record, Visit##Type); }
