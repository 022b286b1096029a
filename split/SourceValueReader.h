#pragma once
// A value left in the source (an attachment too large to hold), given to the output store as a
// reader object that the store pulls the bytes from while it saves the item: neither side holds
// the value whole. What the store asks of it is listed in pststore/DISPATCH.md (data reader).
#include "pst/DataTree.h"
#include "pststore/Dispatch.h"

namespace pelmora {

class SourceValueReader final : public pststore::DispatchObject {
  public:
    SourceValueReader(const BlockSource& source, const SourceValue& value)
        : stream_(source, value) {}

    pststore::DispatchResult Invoke(
        pststore::DispatchId id, pststore::CallKind kind,
        std::span<const pststore::DispatchValue> arguments) noexcept override;
    bool SupportsInterface(const pststore::DispatchGuid& interfaceId) const noexcept override;

  private:
    DataTreeStream stream_;
};

}  // namespace pelmora
