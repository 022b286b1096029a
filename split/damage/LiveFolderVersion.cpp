/*
 * Picks the live one of a folder node's versions in one pass: a version whose block decoded beats
 * any that did not, and between two alike in that, the higher RankOfVersion tuple wins.
 */
#include "split/damage/LiveFolderVersion.h"

namespace pelmora {

const FolderVersionRead* LiveFolderVersion(const SourceReadState& source,
                                           std::span<const FolderVersionRead> versions) {
    const FolderVersionRead* live = nullptr;
    // Read only once live is set, so its default value never decides.
    NodeVersionRank liveRank;
    for (const FolderVersionRead& version : versions) {
        const NodeVersionRank rank = RankOfVersion(source, version.Version);
        // A version that decodes beats every one that does not.
        const bool better =
            live == nullptr ||
            (version.Naming.has_value() != live->Naming.has_value() ? version.Naming.has_value()
                                                                    : rank > liveRank);
        // The comparison is strict, so on an equal rank the earlier version in versions stays
        // live.
        if (!better) continue;
        live = &version;
        liveRank = rank;
    }
    // Points into versions, so it is valid only while the span's storage lives.
    return live;
}

}  // namespace pelmora
