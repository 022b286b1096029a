#pragma once
// The store library's reason for a refusal (pststore/StoreReason.h, the value of a refused call)
// in the user's language: each link said by its own string id, those it rests on after a colon,
// a system error as the system errors are said (state/SystemErrors.h).
#include <functional>
#include <string>

#include "pststore/StoreReason.h"
#include "split/DispatchDriver.h"
#include "state/UiPort.h"

namespace pelmora {

// "" when the value carries no reason. text gives the text of a string id.
std::string StoreReasonText(const std::function<std::string(int)>& text,
                            const DispatchValue& reason);
std::string StoreReasonText(UiPort& ui, const DispatchValue& reason);

}  // namespace pelmora
