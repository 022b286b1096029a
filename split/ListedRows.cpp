/*
 * Records what live folder contents tables say of each message node, then uses it to choose among
 * that node's data versions and to check a written item. NoteListedClaim appends claims unsorted;
 * PreferListedVersions sorts them by node, which the binary search in ClaimsOf, and so
 * DataNotAsListed, needs. Subjects and classes are kept only as digests, with 0 meaning the table
 * gave nothing, and ContradictsClaim compares them with digests taken the same way from a decoded
 * item.
 */
#include "split/ListedRows.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/LittleEndian.h"
#include "format/PropertyTypes.h"
#include "pst/BlockRefs.h"
#include "pst/PropertyMapper.h"
#include "pst/PropertyValue.h"
#include "pst/PstItem.h"
#include "scan/FolderExtraction.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/NodeVersions.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

// A table may keep a long subject cut short: only its start is compared.
constexpr std::size_t kComparedBytes = 64;

// A digest of a text; 0 stands for none.
uint64_t Digest(std::string_view text) {
    // Two subjects that share their first 64 bytes get the same digest. A hash of 0 is moved to 1,
    // so 0 can only mean that the table gave no text.
    const uint64_t digest = std::hash<std::string_view>{}(text.substr(0, kComparedBytes));
    return digest != 0 ? digest : 1;
}

std::string Lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What a table's value gives to compare: nothing where it is absent, no text, or 8-bit text
// beyond ASCII, which the item may have read in a code page of its own.
std::optional<PropertyValue> Comparable(const PropertyValue* value) {
    if (value == nullptr || !value->Data) return std::nullopt;
    // An 8-bit value with any byte of 0x80 or above is refused, as is any non-text type. The
    // claim's digest then stays 0, and that field is never compared.
    if (value->Type == PT_STRING8 &&
        std::ranges::any_of(*value->Data, [](uint8_t byte) { return byte >= 0x80; }))
        return std::nullopt;
    if (value->Type != PT_STRING8 && value->Type != PT_UNICODE) return std::nullopt;
    return *value;
}

uint64_t SubjectDigestOf(const PstItem& item) {
    const bool has = item.Message && item.Message->Subject && item.Message->Subject->Text;
    // An item without a subject is digested as the empty string, which gives a nonzero digest. It
    // therefore contradicts any claim whose table gave a subject.
    return Digest(has ? *item.Message->Subject->Text : std::string());
}

uint64_t ClassDigestOf(const PstItem& item) {
    return Digest(Lowered(item.MessageClass.value_or(std::string())));
}

// Needs ListedClaims sorted by Node. The two bounds give the node's contiguous run of claims,
// which is empty when no row listed it.
std::span<const ListedClaim> ClaimsOf(const PstSplitEngine& engine, uint64_t node) {
    // std::ranges::equal_range over these fails to compile with clang 14's reading of the
    // standard library's range concepts.
    const std::vector<ListedClaim>& claims = engine.Results.ListedClaims;
    const auto first = std::lower_bound(
        claims.begin(), claims.end(), node,
        [](const ListedClaim& entry, uint64_t wanted) { return entry.Node < wanted; });
    const auto last = std::upper_bound(
        first, claims.end(), node,
        [](uint64_t wanted, const ListedClaim& entry) { return wanted < entry.Node; });
    return {first, last};
}

}  // namespace

void NoteListedClaim(PstSplitEngine& engine, const CombinedRow& table, const PropertyRowSet& row,
                     uint32_t node, PropertyMapper& mapper) {
    // The table's ID, retyped as a normal folder, gives the folder it lists. A row is skipped if
    // the live tree does not list this table version, or if a live search folder has that ID.
    const uint64_t folder = WithNodeType(table.NodeId, NormalFolderNode);
    if (!IsLiveTreeVersion(engine.Reader, table.NodeId, table.DataBlock.C4Id) ||
        engine.Reader.LiveNodeOf(WithNodeType(folder, SearchFolderNode)) != nullptr)
        return;
    ListedClaim& claim = engine.Results.ListedClaims.emplace_back();
    claim.Node = node;
    claim.Folder = uint32_t(folder);
    if (const auto subject = Comparable(row.Find(kSubjectProperty)))
        claim.Subject = Digest(mapper.DecodeSubject(*subject, 0).Text.value_or(std::string()));
    if (const auto kind = Comparable(row.Find(kMessageClassProperty)))
        claim.Class = Digest(Lowered(mapper.DecodeText(*kind, 0).value_or(std::string())));
    // Only an 8-byte PT_SYSTIME is taken; any other value leaves Delivered as emplaced.
    if (const PropertyValue* time = row.Find(kDeliveryTimeProperty);
        time != nullptr && time->Type == PT_SYSTIME && time->Size() == 8)
        claim.Delivered = Get64(time->Data->data());
}

bool ContradictsClaim(const ListedClaim& claim, const PstItem& item) {
    // Two items of one subject and class (a draft and the mail sent from it) still differ in
    // when they arrived, where both say.
    const bool timeDiffers =
        claim.Delivered != 0 && item.Message &&
        item.Message->MessageDeliveryTime.value_or(claim.Delivered) != claim.Delivered;
    return (claim.Subject != 0 && claim.Subject != SubjectDigestOf(item)) ||
           (claim.Class != 0 && claim.Class != ClassDigestOf(item)) || timeDiffers;
}

bool PreferListedVersions(PstSplitEngine& engine, sqlite3* db, std::unordered_set<int64_t>& older) {
    std::ranges::sort(engine.Results.ListedClaims, {}, &ListedClaim::Node);
    const std::vector<LiveNodeEntry>& live = engine.Reader.LiveNodes;
    std::vector<uint32_t> repeated;
    // LiveNodes is compared pair by pair, so both entries of a node must sit next to each other. A
    // node is kept once, and only when its entries point at different data blocks, it is a normal
    // message node, and some row lists it.
    for (std::size_t i = 1; i < live.size(); ++i)
        if (live[i].Node == live[i - 1].Node && live[i].DataBlock != live[i - 1].DataBlock &&
            NodeTypeOf(live[i].Node) == NormalMessageNode &&
            (repeated.empty() || repeated.back() != live[i].Node) &&
            !ClaimsOf(engine, live[i].Node).empty())
            repeated.push_back(live[i].Node);
    if (repeated.empty()) return true;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, NodeVersionsQuery(VersionsIn::Items), result);
    if (!query) return false;
    for (const uint32_t node : repeated) {
        const std::span<const ListedClaim> claims = ClaimsOf(engine, node);
        std::vector<std::pair<NodeVersionRank, int64_t>> ranked;
        sqlite3_reset(query.get());
        BindU64(query.get(), 1, node);
        const bool read = ForEachRow(query.get(), [&](sqlite3_stmt* row) {
            const CombinedRow version = ReadCombinedRow(row);
            const int64_t rowid = sqlite3_column_int64(row, kItemRowIdColumn);
            NodeVersion weighed = VersionOf(version, rowid);
            const std::unique_ptr<PstItem> item = engine.ParseItemNode(
                LocatorOf(version, version.ParentId), DecodeScope::Classification);
            // A version is marked contradicted when no claim from its own parent folder agrees
            // with it. A version that fails to decode agrees with every claim from its folder.
            weighed.Contradicted = std::ranges::none_of(claims, [&](const ListedClaim& claim) {
                return claim.Folder == version.ParentId &&
                       (item == nullptr || !ContradictsClaim(claim, *item));
            });
            ranked.emplace_back(RankOfVersion(engine.Reader, weighed), rowid);
        });
        if (!read) return false;
        if (ranked.empty()) continue;
        // The highest pair wins; between equal ranks, the larger rowid wins. That row leaves older
        // and every other version of the node joins it, which overrides the earlier choice for
        // this node.
        const int64_t best = std::ranges::max(ranked).second;
        for (const auto& [rank, rowid] : ranked) {
            if (rowid == best)
                older.erase(rowid);
            else
                older.insert(rowid);
        }
    }
    // What was decoded to weigh the versions is read again where it is written.
    engine.DropChecksumFailedReads();
    return true;
}

bool DataNotAsListed(const PstSplitEngine& engine, uint64_t node, const PstItem& item) {
    const std::span<const ListedClaim> claims = ClaimsOf(engine, node);
    // An empty claim list gives false. One agreeing claim among several clears the item.
    return !claims.empty() && std::ranges::all_of(claims, [&](const ListedClaim& claim) {
        return ContradictsClaim(claim, item);
    });
}

}  // namespace pelmora
