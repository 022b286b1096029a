#pragma once
// Store sessions for tests and fuzz targets that walk a split: another session (the recording
// stand-in, or the store library's own) with something done after each log on it accepted.
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "pststore/Dispatch.h"
#include "split/AutomationCalls.h"

namespace pelmora::test {

// Calls onLogOn with the output's path after each log on the wrapped session accepted.
class LogOnHookSession final : public pststore::DispatchObject {
  public:
    using Hook = std::function<void(const std::string& path)>;
    LogOnHookSession(pststore::DispatchObjectPtr session, Hook onLogOn)
        : session_(std::move(session)), onLogOn_(std::move(onLogOn)) {}
    pststore::DispatchResult Invoke(
        pststore::DispatchId id, pststore::CallKind kind,
        std::span<const pststore::DispatchValue> arguments) noexcept override {
        pststore::DispatchResult result = session_->Invoke(id, kind, arguments);
        if (id == calls::SessionLogon.Id && result.Ok() && !arguments.empty() &&
            arguments[0].AsText())
            onLogOn_(*arguments[0].AsText());
        return result;
    }
    bool SupportsInterface(const pststore::DispatchGuid& id) const noexcept override {
        return session_->SupportsInterface(id);
    }

  private:
    pststore::DispatchObjectPtr session_;
    Hook onLogOn_;
};

// The recording session with the one thing of a real store the walk relies on: a log on
// creates the output's file, which the closed output's own name is then given to.
inline std::shared_ptr<LogOnHookSession> FileMakingSession(pststore::DispatchObjectPtr recording) {
    return std::make_shared<LogOnHookSession>(
        std::move(recording), [](const std::string& path) { std::ofstream(path) << ""; });
}

}  // namespace pelmora::test
