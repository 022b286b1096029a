#pragma once
// The shapes the binary values of known properties keep: fixed sizes, and structures whose own
// counts give their size. A value of another shape was cut, or lengthened by a neighbour's bytes
// (a heap boundary moved), and is no value of its property.
// MS-OXCFXICS 2.2.2.2 (XIDs, predecessor change lists); MS-DTYP 2.4.2.2 (security
// identifiers); MS-OXOCAL 2.2.1.27, 2.2.1.41 (global object ids, time zone definitions).
#include <array>
#include <cstdint>
#include <span>

namespace pelmora {

// Whether bytes are a binary value standard property id takes.
bool StandardBinaryFits(uint16_t id, std::span<const uint8_t> bytes);

// Whether bytes are a binary value the named property of set and LID lid takes.
bool NamedBinaryFits(const std::array<uint8_t, 16>& set, uint32_t lid,
                     std::span<const uint8_t> bytes);

}  // namespace pelmora
