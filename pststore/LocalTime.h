#pragma once
// The one place where the library turns the local wall-clock dates it is given into the UTC
// FILETIMEs it stores.
#include <cstdint>
#include <optional>

#include "pststore/Dispatch.h"

namespace pelmora::pststore {

// Calendar fields of an automation date (whole seconds, rounded); nothing for dates before
// 1899-12-30 or beyond year 9999.
struct DateFields {
    int Year, Month, Day, Hour, Minute, Second;
};
std::optional<DateFields> FieldsFromAutomationDate(DispatchDate date);

// FILETIME (100-ns units since 1601-01-01 UTC) of a local wall-clock date, under the process's
// time zone rules. In the hour a clock change repeats, the earlier instant is not guaranteed.
// A date marked UTC is that instant exactly.
std::optional<int64_t> FileTimeFromLocalDate(DispatchDate date);

// FILETIME of the same wall-clock fields read as UTC: the form some task dates are kept in. For a
// date marked UTC, the local wall-clock fields of that instant.
std::optional<int64_t> FileTimeFromFloatingDate(DispatchDate date);

}  // namespace pelmora::pststore
