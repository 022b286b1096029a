#pragma once
// A writer's property table as data: each row reads one value from a part of the item record
// (or nothing, and the row puts nothing) and puts it once or twice. One loop runs a table.
#include <optional>
#include <span>
#include <type_traits>

#include "writers/ItemWriterFrame.h"
#include "writers/WriterDates.h"

namespace pelmora {

template <typename Part>
struct PropertyRow {
    std::optional<DispatchValue> (*Value)(Part& part);
    PutTarget First;
    PutTarget Second{};
};

// The part names the table's type: a table of rows is passed as it is.
template <typename Part>
void PutRows(ItemWriterFrame& frame, Part& part,
             std::span<const PropertyRow<std::type_identity_t<Part>>> rows) {
    for (const PropertyRow<Part>& row : rows) {
        std::optional<DispatchValue> value = row.Value(part);
        if (!value) continue;
        if (row.Second.How == PutTarget::Way::None) {
            frame.Put(row.First, std::move(*value));
        } else {
            frame.Put(row.First, *value);
            frame.Put(row.Second, std::move(*value));
        }
    }
}

// The record type a pointer to member belongs to.
template <typename T>
struct MemberOf;
template <typename Class, typename Field>
struct MemberOf<Field Class::*> {
    using Owner = Class;
};
template <auto Member>
using OwnerOf = typename MemberOf<decltype(Member)>::Owner;

// Value readers for the tables.

// A text that is present.
template <auto Member>
std::optional<DispatchValue> TextOf(OwnerOf<Member>& part) {
    const Text& text = part.*Member;
    if (!text) return std::nullopt;
    return DispatchValue(*text);
}

// A date that is present and not the "no date" value, as its UTC instant.
template <auto Member>
std::optional<DispatchValue> DateOf(OwnerOf<Member>& part) {
    auto date = PropertyDate(part.*Member);
    if (!date) return std::nullopt;
    return DispatchValue(*date);
}

// A time put by tag or LID, as the source stores it (StoredTime).
template <auto Member>
std::optional<DispatchValue> TimeOf(OwnerOf<Member>& part) {
    return StoredTime(part.*Member);
}

// A task date: its fields are a wall-clock time stored as if it were UTC, so they go to the store
// as they are (a local date), never moved by the time zone.
template <auto Member>
std::optional<DispatchValue> WallClockDateOf(OwnerOf<Member>& part) {
    auto date = PropertyDate(part.*Member);
    if (!date) return std::nullopt;
    date->Utc = false;
    return DispatchValue(*date);
}

// A number above 0, as a 32-bit integer.
template <auto Member>
std::optional<DispatchValue> PositiveOf(OwnerOf<Member>& part) {
    const auto value = part.*Member;
    if (!(value > 0)) return std::nullopt;
    return DispatchValue(int32_t(value));
}

// TRUE when a number is above 0.
template <auto Member>
std::optional<DispatchValue> TrueWhenPositive(OwnerOf<Member>& part) {
    if (!(part.*Member > 0)) return std::nullopt;
    return DispatchValue(true);
}

// A boolean named property as a 16-bit integer, always: 1 when a number is above 0, else 0.
template <auto Member>
std::optional<DispatchValue> FlagOf(OwnerOf<Member>& part) {
    return DispatchValue(int16_t(part.*Member > 0 ? 1 : 0));
}

// 1 as a 16-bit integer (a boolean named property) when a number is above 0.
template <auto Member>
std::optional<DispatchValue> OneWhenPositive(OwnerOf<Member>& part) {
    if (!(part.*Member > 0)) return std::nullopt;
    return DispatchValue(int16_t{1});
}

}  // namespace pelmora
