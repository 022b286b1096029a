#pragma once
// A recording store session for tests and fuzz targets that walk a split.
#include <fstream>
#include <span>
#include <utility>

#include "pststore/Dispatch.h"
#include "split/AutomationCalls.h"

namespace pelmora::test {

// The recording session with the one thing of a real store the walk relies on: a log on
// creates the output's file, which the closed output's own name is then given to.
class FileMakingSession final : public pststore::DispatchObject {
  public:
    explicit FileMakingSession(pststore::DispatchObjectPtr recording)
        : recording_(std::move(recording)) {}
    pststore::DispatchResult Invoke(
        pststore::DispatchId id, pststore::CallKind kind,
        std::span<const pststore::DispatchValue> arguments) noexcept override {
        pststore::DispatchResult result = recording_->Invoke(id, kind, arguments);
        if (id == calls::SessionLogon.Id && result.Ok() && arguments[0].AsText())
            std::ofstream(*arguments[0].AsText()) << "";
        return result;
    }
    bool SupportsInterface(const pststore::DispatchGuid& id) const noexcept override {
        return recording_->SupportsInterface(id);
    }

  private:
    pststore::DispatchObjectPtr recording_;
};

}  // namespace pelmora::test
