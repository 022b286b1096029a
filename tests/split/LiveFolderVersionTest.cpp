// Which version of a folder node stands: the extraction, the folder range's version search and
// the keeping of unread folders all take the one LiveFolderVersion picks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "split/PstSplitEngine.h"
#include "split/damage/LiveFolderVersion.h"

namespace pelmora {
namespace {

constexpr uint32_t kDrafts = 0x8122, kTop = 0x8022, kOtherParent = 0x8042;

// The live node B-tree lists Drafts under the top folder with data block 0x100; an older
// entry in a stale page put it under another folder, with a newer-numbered block.
SourceReadState LiveTree() {
    SourceReadState source;
    source.LiveNodes.push_back({kDrafts, kTop, 0x100, 0});
    return source;
}

FolderVersionRead Version(uint32_t parent, uint64_t block, int64_t order,
                          std::optional<std::string> name) {
    FolderVersionRead version;
    version.Version = {kDrafts, parent, block, false, order, std::nullopt};
    if (name) version.Naming = FolderNaming{*name, ItemKind::Mail};
    return version;
}

TEST(LiveFolderVersion, TheLiveTreesOwnVersionStandsWhereItDecodesAndAnOlderOneOnlyInItsPlace) {
    const SourceReadState source = LiveTree();
    struct Case {
        std::string Name;
        std::vector<FolderVersionRead> Versions;
        std::optional<std::size_t> Live;  // index into Versions
    };
    const std::vector<Case> cases = {
        {"none", {}, std::nullopt},
        // Both decode: the live tree's version, though the older one's block is newer.
        {"both decode",
         {Version(kTop, 0x100, 1, "Drafts"), Version(kOtherParent, 0x200, 2, "Bozze")},
         0},
        // The live tree's own block does not decode: the older copy stands in.
        {"live unreadable",
         {Version(kTop, 0x100, 1, std::nullopt), Version(kOtherParent, 0x200, 2, "Bozze")},
         1},
        // Nothing decodes: the rank alone decides, and the live tree's version wins.
        {"none decodes",
         {Version(kOtherParent, 0x200, 1, std::nullopt), Version(kTop, 0x100, 2, std::nullopt)},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const FolderVersionRead* live = LiveFolderVersion(source, c.Versions);
        if (!c.Live) {
            EXPECT_EQ(live, nullptr);
            continue;
        }
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live - c.Versions.data(), std::ptrdiff_t(*c.Live));
    }
}

}  // namespace
}  // namespace pelmora
