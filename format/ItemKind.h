#pragma once
// What an item or a folder holds, as its message class or container class says. The scratch
// index stores the number in its COMMON and FOLDER rows' Type column.
#include <cstdint>

namespace pelmora {

enum class ItemKind : uint32_t {
    None = 0,
    Mail = 1,
    Appointment = 2,
    Contact = 3,
    Journal = 4,
    StickyNote = 5,
    Task = 6,
    DistList = 7,
    Other = 8,
};

}  // namespace pelmora
