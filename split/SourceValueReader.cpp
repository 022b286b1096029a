/*
 * Answers the output store's calls on the reader: a get of the size member returns the stream's
 * byte count, and a two-argument read method returns `length` bytes from `offset`. Other members
 * or call kinds get UnknownMember; bad arguments and failed reads or allocations return a status,
 * never an exception.
 */
#include "split/SourceValueReader.h"

#include <new>

namespace pelmora {
namespace {

using pststore::DispatchResult;
using pststore::DispatchStatus;

}  // namespace

DispatchResult SourceValueReader::Invoke(
    pststore::DispatchId id, pststore::CallKind kind,
    std::span<const pststore::DispatchValue> arguments) noexcept {
    if (id == pststore::kDataReaderSize && kind == pststore::CallKind::Get && arguments.empty())
        return {DispatchStatus::Ok, double(stream_.Size())};
    if (id != pststore::kDataReaderRead || kind != pststore::CallKind::Method)
        return {DispatchStatus::UnknownMember, {}};
    if (arguments.size() != 2) return {DispatchStatus::BadArgumentCount, {}};
    const double* offset = arguments[0].Get<double>();
    const std::optional<int32_t> length = arguments[1].ToInt32();
    // Written as `!(*offset >= 0)` so that a NaN offset is refused too; an offset equal to the
    // size passes.
    if (offset == nullptr || !length || !(*offset >= 0) || *offset > double(stream_.Size()) ||
        *length < 0 || *length > pststore::kDataReaderLargestPiece) {
        return {DispatchStatus::TypeMismatch, {}};
    }
    try {
        std::vector<uint8_t> bytes(static_cast<size_t>(*length));
        // A fractional offset is truncated, so 10.7 reads from byte 10.
        if (!stream_.Read(uint64_t(*offset), bytes)) return {DispatchStatus::Failed, {}};
        return {DispatchStatus::Ok, std::move(bytes)};
    } catch (const std::bad_alloc&) {
        return {DispatchStatus::Failed, {}};
    }
}

bool SourceValueReader::SupportsInterface(
    const pststore::DispatchGuid& interfaceId) const noexcept {
    return interfaceId == pststore::kUnknownInterfaceId;
}

}  // namespace pelmora
