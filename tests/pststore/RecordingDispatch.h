#pragma once
// A stand-in for the output store's objects that records every call: the object's family, the
// dispatch id, the call kind and the typed arguments. Calls that give an object give a new
// recording object of the family that call leads to; a call can be refused by its number.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "pststore/Dispatch.h"

namespace pelmora::test {

struct RecordedCall {
    std::string Family;
    pststore::DispatchId Id = 0;
    pststore::CallKind Kind = pststore::CallKind::Method;
    std::vector<pststore::DispatchValue> Arguments;
    bool Refused = false;
};

class DispatchRecorder : public std::enable_shared_from_this<DispatchRecorder> {
  public:
    // A recording object of a family ("Session", "Folder", "MailItem", ...).
    pststore::DispatchObjectPtr MakeObject(const std::string& family);

    // The call with this number (0 = the first call recorded) answers a failure status, with
    // `reason` as its value (the library's reason, pststore/StoreReason.h) when given.
    void RefuseCall(size_t number, pststore::DispatchValue reason = {}) {
        RefusedCalls.emplace_back(number, std::move(reason));
    }
    // What a family's call answers instead of the default (an object where the call gives one,
    // else nothing).
    void SetResult(const std::string& family, pststore::DispatchId id, pststore::CallKind kind,
                   pststore::DispatchValue value);

    const std::vector<RecordedCall>& Calls() const { return Log; }
    // Drops the recorded calls and answers. An object passed as an argument or set as an answer
    // holds this recorder, so an owner that is done with it breaks that cycle here.
    void Forget() {
        Log.clear();
        Results.clear();
        RefusedCalls.clear();
    }
    // One line per call: "Family kind 0xID (type:value, ...)", "refused " in front when refused.
    std::vector<std::string> Lines() const;
    static std::string Describe(const pststore::DispatchValue& value);

    pststore::DispatchResult Record(const std::string& family, pststore::DispatchId id,
                                    pststore::CallKind kind,
                                    std::span<const pststore::DispatchValue> arguments);

  private:
    std::vector<RecordedCall> Log;
    std::vector<std::pair<size_t, pststore::DispatchValue>> RefusedCalls;
    std::map<std::tuple<std::string, pststore::DispatchId, pststore::CallKind>,
             pststore::DispatchValue>
        Results;
};

}  // namespace pelmora::test
