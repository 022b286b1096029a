/*
 * Turns a SpillFailure into a one-link chain: each range kind gets its own code, while a system
 * failure, or any kind not listed, becomes SystemError with the error number in decimal.
 */
#pragma once
// A kept file's failure (platform/SpillFile.h) as a store reason.
#include <string>

#include "platform/SpillFile.h"
#include "pststore/StoreReason.h"

namespace pelmora::pststore {

inline StoreReasonChain SpillReason(const SpillFailure& why) {
    switch (why.What) {
        case SpillFailure::Kind::PastKeptBytes:
            return {{StoreReason::RangePastKeptBytes, {}}};
        case SpillFailure::Kind::FileEndsEarly:
            return {{StoreReason::FileEndsEarly, {}}};
        case SpillFailure::Kind::System:
            break;
    }
    return {{StoreReason::SystemError, std::to_string(why.Error)}};
}

}  // namespace pelmora::pststore
