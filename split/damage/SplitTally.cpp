// The sums over the tally table.
#include "split/damage/SplitTally.h"

namespace pelmora {

SplitTally& SplitTally::operator+=(const SplitTally& other) {
    // The static_assert in the header ties every field to an entry, so adding over the table sums
    // every count.
    for (const TallyEntry& entry : kTallyEntries) this->*entry.Member += other.*entry.Member;
    return *this;
}

uint64_t SplitTally::UnreadOrMissing() const {
    uint64_t sum = 0;
    for (const TallyEntry& entry : kTallyEntries)
        if (entry.End == TallyEnd::InLostSentence) sum += this->*entry.Member;
    return sum;
}

uint64_t SplitTally::ItemsLost() const {
    uint64_t sum = 0;
    for (const TallyEntry& entry : kTallyEntries)
        if (entry.ItemNotWritten) sum += this->*entry.Member;
    return sum;
}

bool SplitTally::AnyEndsIncomplete() const {
    for (const TallyEntry& entry : kTallyEntries)
        if (entry.End != TallyEnd::Noted && this->*entry.Member != 0) return true;
    return false;
}

}  // namespace pelmora
