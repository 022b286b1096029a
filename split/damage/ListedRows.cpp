#include "split/damage/ListedRows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/LittleEndian.h"
#include "format/PropertyTypes.h"
#include "platform/CodePage.h"
#include "pst/BlockReader.h"
#include "pst/BlockRefs.h"
#include "pst/PropertyMapper.h"
#include "pst/PropertyValue.h"
#include "pst/PstItem.h"
#include "scan/FolderExtraction.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/PstSplitEngine.h"
#include "split/damage/NodeVersions.h"
#include "split/damage/TableVersions.h"

namespace pelmora {
namespace {

// The type of a folder's contents table node.
constexpr uint32_t kContentsTableNode = 0x0E;
// A table may keep a long subject cut short: only its start is compared.
constexpr std::size_t kComparedBytes = 64;

// A digest of bytes whole; 0 stands for none.
uint64_t WholeDigest(std::string_view bytes) {
    const uint64_t digest = std::hash<std::string_view>{}(bytes);
    return digest != 0 ? digest : 1;
}

// A digest of a text, by its start.
uint64_t Digest(std::string_view text) { return WholeDigest(text.substr(0, kComparedBytes)); }

std::string_view AsChars(std::span<const uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string Lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What a table's value gives to compare: nothing where it is absent or no text.
const PropertyValue* Comparable(const PropertyValue* value) {
    if (value == nullptr || !value->Data) return nullptr;
    if (value->Type != PT_STRING8 && value->Type != PT_UNICODE) return nullptr;
    return value;
}

// 8-bit text beyond ASCII, which reads otherwise in another code page: of a list, its texts
// after the count and the offsets.
bool BeyondAscii(const PropertyValue& value) {
    if (value.Type != PT_STRING8 && value.Type != PT_MV_STRING8) return false;
    std::span<const uint8_t> texts(*value.Data);
    if (value.Type == PT_MV_STRING8) {
        const uint64_t head = texts.size() >= 4 ? 4 + 4 * uint64_t(Get32(texts.data())) : 0;
        texts = texts.subspan(std::min<uint64_t>(head, texts.size()));
    }
    return std::ranges::any_of(texts, [](uint8_t byte) { return byte >= 0x80; });
}

// A time a row gives, where it is of its type; 0 where not.
uint64_t TimeIn(const PropertyRowSet& row, int32_t tag) {
    const PropertyValue* time = row.Find(tag);
    return time != nullptr && time->Type == PT_SYSTIME && time->Size() == 8
               ? Get64(time->Data->data())
               : 0;
}
// The columns a contents table row gives that a sound item holds alike: every column the item
// keeps too but these, and of its flags the bits that must agree. Measured over every item of
// the 26 sample files and of their splits: each other shared column agrees in type and value
// (texts compared as text, 8-bit or UTF-16), flags, importance, sender, icon, code page, named
// values and all. Left out: the size, which sound files give otherwise in the table; the
// status and the conversation id, which the table alone keeps (no item of the samples holds
// them); the table's own row id and version; and of the flags the bits of a read receipt still
// to send, which a mail program may change in the table alone.
constexpr uint16_t kUnheldColumns[] = {
    0x0E08,  // message size
    0x0E17,  // message status
    0x3013,  // conversation id
    0x67F2,  // row id
    0x67F3,  // row version
};
constexpr uint16_t kFlagsColumn = 0x0E07;
constexpr uint64_t kHeldFlagBits = ~uint64_t{0x0100 | 0x0200};
// Bodies are not kept among an item's stored values.
constexpr uint16_t kUnkeptColumns[] = {0x1000, 0x1009, 0x1013};

bool HeldColumn(uint16_t id) {
    return std::ranges::find(kUnheldColumns, id) == std::end(kUnheldColumns) &&
           std::ranges::find(kUnkeptColumns, id) == std::end(kUnkeptColumns);
}

// A value of a fixed-size type as an integer; none where it is of another type or size.
std::optional<uint64_t> FixedValueOf(uint32_t type, std::span<const uint8_t> bytes) {
    const unsigned size = FixedTypeSize(type);
    // A table keeps a boolean in one byte, a property context in four.
    if (size == 0 || type == PT_ERROR || bytes.empty() || bytes.size() > size) return std::nullopt;
    uint64_t value = 0;
    for (std::size_t at = bytes.size(); at-- > 0;) value = value << 8 | bytes[at];
    return value;
}

uint64_t DigestOf(std::span<const uint8_t> bytes) { return Digest(AsChars(bytes)); }

// The digest of a UTF-16 text, as of the same text read from 8-bit bytes. Only as much of it
// is converted as the digest takes: each of its first kComparedBytes code units is a byte of
// UTF-8 or more.
uint64_t TextDigestOf(std::span<const uint8_t> utf16) {
    return Digest(Utf16LeToUtf8(utf16.first(std::min(utf16.size(), 2 * kComparedBytes + 2))));
}

// A UTF-16 text's bytes without its odd last byte and the terminating zeros it may keep, as a
// text is read.
std::span<const uint8_t> Trimmed(std::span<const uint8_t> utf16) {
    std::size_t size = utf16.size() & ~std::size_t{1};
    while (size >= 2 && utf16[size - 1] == 0 && utf16[size - 2] == 0) size -= 2;
    return utf16.first(size);
}

// What a value of id and type held against the row's is compared by: a fixed-size one by its
// value (of the flags, the bits held), a binary by a digest of its bytes, other bytes by a
// digest of their start. None where it is not compared.
std::optional<uint64_t> HeldValueOf(uint16_t id, uint32_t type, std::span<const uint8_t> bytes) {
    if (FixedTypeSize(type) != 0) {
        const auto fixed = FixedValueOf(type, bytes);
        if (fixed && id == kFlagsColumn) return *fixed & kHeldFlagBits;
        return fixed;
    }
    // A table cuts a long text, but keeps a binary as the item does (a recurrence pattern one
    // byte longer differs only at its end).
    return type == PT_BINARY ? WholeDigest(AsChars(bytes)) : DigestOf(bytes);
}

// The values a row gives that the item is held against, texts read in codePage.
std::vector<ListedValue> HeldValuesIn(const PropertyRowSet& row, PropertyMapper& mapper,
                                      uint32_t codePage) {
    std::vector<ListedValue> held;
    const std::vector<uint8_t> none;
    for (const PropertyValue& value : row.Values) {
        const uint32_t type = value.Type;
        // An error, or an unreadable fixed-size cell, gives nothing; so does a named column the
        // file's map does not name, which no item keeps.
        if (type == 0 || type == PT_ERROR || type == PT_OBJECT || !HeldColumn(value.MapId) ||
            (value.MapId >= 0x8000 && !value.Named) || (!value.Data && FixedTypeSize(type) != 0))
            continue;
        ListedValue cell{.Id = value.MapId, .Type = uint16_t(type)};
        if (type == PT_MV_STRING8) {
            // An item keeps a list of 8-bit texts widened: so is the row's, to compare.
            PropertyValue widened = value;
            mapper.WidenTexts(widened, codePage);
            if (widened.Type != PT_MV_UNICODE) continue;
            cell.Type = PT_MV_UNICODE;
            cell.Value = DigestOf(*widened.Data);
            if (BeyondAscii(value)) cell.Page = codePage;
        } else if (type == PT_STRING8 || type == PT_UNICODE) {
            // A text is compared as text, whether 8-bit or UTF-16, by its start as UTF-8; of a
            // UTF-16 one only that start is converted.
            cell.Type = PT_UNICODE;
            cell.Value = type == PT_UNICODE
                             ? TextDigestOf(Trimmed(value.Data ? *value.Data : none))
                             : Digest(mapper.DecodeText(value, codePage).value_or(std::string()));
            if (BeyondAscii(value)) cell.Page = codePage;
        } else if (const auto compared =
                       HeldValueOf(value.MapId, type, value.Data ? *value.Data : none)) {
            cell.Value = *compared;
        } else {
            continue;
        }
        held.push_back(cell);
    }
    return held;
}

// The first value the row gives that the item gives otherwise (of another type, another value)
// or not at all; none where they agree. An item read without its stored values (to classify
// it) is held against none.
std::optional<uint16_t> ValueNotAsListed(const std::vector<ListedValue>& listed,
                                         const PstItem& item) {
    if (item.Stored.empty()) return std::nullopt;
    for (const ListedValue& value : listed) {
        // An 8-bit text beyond ASCII read in another page than the item's reads otherwise.
        if (value.Page != 0 && value.Page != item.CodePage) continue;
        const auto own = std::ranges::find_if(
            item.Stored, [&](const StoredProperty& stored) { return stored.Id == value.Id; });
        if (own == item.Stored.end() || own->Type != value.Type) return value.Id;
        const auto held = own->Type == PT_UNICODE ? std::optional(TextDigestOf(own->Bytes))
                                                  : HeldValueOf(own->Id, own->Type, own->Bytes);
        if (held != value.Value) return value.Id;
    }
    return std::nullopt;
}

// Whether the item gives value and it differs from what the row gives; 0 is none.
bool Differs(uint64_t listed, uint64_t own) { return listed != 0 && own != 0 && listed != own; }

uint64_t SubjectDigestOf(const PstItem& item) {
    const bool has = item.Message && item.Message->Subject && item.Message->Subject->Text;
    return Digest(has ? *item.Message->Subject->Text : std::string());
}

uint64_t ClassDigestOf(const PstItem& item) {
    return Digest(Lowered(item.MessageClass.value_or(std::string())));
}

// The index's tables of the rows: one row of LISTED_ROW for each node a contents table row
// lists, keyed by the node, which holds the claim of the first row that lists it (PackClaim),
// and whether more do. Each further row of a node, which only damage gives, is a row of
// LISTED_MORE, in the order noted (Seq).
constexpr const char* kListedTables =
    "DROP TABLE IF EXISTS LISTED_ROW; DROP TABLE IF EXISTS LISTED_MORE;"
    "DROP TABLE IF EXISTS SETTLED_NODE;"
    "CREATE TABLE LISTED_ROW (Node INTEGER PRIMARY KEY, Claim BLOB NOT NULL, More INTEGER);"
    "CREATE TABLE LISTED_MORE (Node INTEGER, Seq INTEGER, Claim BLOB NOT NULL, "
    "PRIMARY KEY (Node, Seq)) WITHOUT ROWID;"
    "CREATE TABLE SETTLED_NODE (Node INTEGER PRIMARY KEY);";
constexpr const char* kNoteRow =
    "INSERT OR IGNORE INTO LISTED_ROW (Node, Claim, More) VALUES (?1, ?2, 0);";
constexpr const char* kNoteMore = "INSERT INTO LISTED_MORE (Node, Seq, Claim) VALUES (?1, ?2, ?3);";
constexpr const char* kHasMore = "UPDATE LISTED_ROW SET More = 1 WHERE Node = ?1;";
constexpr const char* kListsNode = "SELECT 1 FROM LISTED_ROW WHERE Node = ?1;";
constexpr const char* kRowsOfNode = "SELECT Claim, More FROM LISTED_ROW WHERE Node = ?1;";
constexpr const char* kMoreOfNode = "SELECT Claim FROM LISTED_MORE WHERE Node = ?1 ORDER BY Seq;";
constexpr const char* kListedNodes = "SELECT Node FROM LISTED_ROW ORDER BY Node;";
constexpr const char* kSettleNode = "INSERT OR IGNORE INTO SETTLED_NODE (Node) VALUES (?1);";
constexpr const char* kNodeSettled = "SELECT 1 FROM SETTLED_NODE WHERE Node = ?1;";
// The same, every node at once in ascending order (as the tables' keys give them).
constexpr const char* kRowsInOrder = "SELECT Node, Claim, More FROM LISTED_ROW ORDER BY Node;";
constexpr const char* kSettledInOrder = "SELECT Node FROM SETTLED_NODE ORDER BY Node;";

// A claim but its node as the index keeps it: its folder and subject page, its subject, class
// and times, the size of its subject's text and the text, then each value 16 bytes (id, type,
// page, value).
constexpr std::size_t kPackedHeadBytes = 4 + 4 + 4 * 8 + 4;
constexpr std::size_t kPackedValueBytes = 16;

// Packs claim into packed, whose room is kept from row to row.
void PackClaim(const ListedClaim& claim, std::vector<uint8_t>& packed) {
    const std::size_t text = claim.SubjectText.size();
    packed.resize(kPackedHeadBytes + text + claim.Values.size() * kPackedValueBytes);
    uint8_t* at = packed.data();
    Put32(at, claim.Folder);
    Put32(at + 4, claim.SubjectPage);
    Put64(at + 8, claim.Subject);
    Put64(at + 16, claim.Class);
    Put64(at + 24, claim.Delivered);
    Put64(at + 32, claim.Modified);
    Put32(at + 40, uint32_t(text));
    std::copy_n(claim.SubjectText.data(), text, at + kPackedHeadBytes);
    at += kPackedHeadBytes + text;
    for (const ListedValue& value : claim.Values) {
        Put16(at, value.Id);
        Put16(at + 2, value.Type);
        Put32(at + 4, value.Page);
        Put64(at + 8, value.Value);
        at += kPackedValueBytes;
    }
}

// Unpacks the claim packed into claim, whose text and values keep their room; false where
// packed is not as PackClaim makes it.
bool UnpackClaim(std::span<const uint8_t> packed, ListedClaim& claim) {
    if (packed.size() < kPackedHeadBytes) return false;
    const uint8_t* at = packed.data();
    const std::size_t text = Get32(at + 40);
    if (text > packed.size() - kPackedHeadBytes ||
        (packed.size() - kPackedHeadBytes - text) % kPackedValueBytes != 0)
        return false;
    claim.Folder = Get32(at);
    claim.SubjectPage = Get32(at + 4);
    claim.Subject = Get64(at + 8);
    claim.Class = Get64(at + 16);
    claim.Delivered = Get64(at + 24);
    claim.Modified = Get64(at + 32);
    claim.SubjectText.assign(reinterpret_cast<const char*>(at + kPackedHeadBytes), text);
    claim.Values.clear();
    for (at += kPackedHeadBytes + text; at != packed.data() + packed.size();
         at += kPackedValueBytes)
        claim.Values.push_back({Get16(at), Get16(at + 2), Get32(at + 4), Get64(at + 8)});
    return true;
}

// The claims the live contents table of folder makes of the nodes in wanted; nothing where the
// folder is a search folder or its table's live version cannot be read. False when the index
// failed.
bool ClaimsInFolder(PstSplitEngine& engine, sqlite3* db, uint64_t folder,
                    const std::unordered_set<uint32_t>& wanted, PropertyMapper& mapper,
                    std::vector<ListedClaim>& claims) {
    if (engine.Reader.LiveNodeOf(WithNodeType(folder, SearchFolderNode)) != nullptr) return true;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, NodeVersionsQuery(), result);
    if (!query) return false;
    BindU64(query.get(), 1, WithNodeType(folder, kContentsTableNode));
    std::vector<CombinedRow> versions;
    if (!ForEachRow(query.get(),
                    [&](sqlite3_stmt* row) { versions.push_back(ReadCombinedRow(row)); }))
        return false;
    const BlockReader reader(engine.Source());
    // Each row is taken as it is read: a large folder's table is never held whole.
    VisitBestReadableTableVersion(
        engine.Reader, versions,
        [&](const CombinedRow& row, const TableRowVisitor& visit) {
            return VisitTableNode(reader, row, engine.Reader.NamedPropMap.get(), visit);
        },
        [&](const TableVersionRead& version, const PropertyRowSet& row) {
            if (!version.Vouches) return;
            const PropertyValue* id = row.Find(kRowIdProperty);
            if (id == nullptr || id->Size() < 4) return;
            const uint32_t node = Get32(id->Data->data());
            if (wanted.contains(node))
                claims.push_back(
                    ClaimOf(node, uint32_t(folder), row, mapper, engine.Reader.LegacyCodePage));
        });
    return true;
}

// Where the live node B-tree lists a message node more than once with other data, decides again
// which of the node's rows in COMMON is live, by the rows the live contents tables of its
// versions' folders give it. older is updated. False when the index failed.
bool PreferListedVersions(PstSplitEngine& engine, sqlite3* db, std::unordered_set<int64_t>& older) {
    const std::vector<LiveNodeEntry>& live = engine.Reader.LiveNodes;
    std::unordered_set<uint32_t> repeated;
    for (std::size_t i = 1; i < live.size(); ++i)
        if (live[i].Node == live[i - 1].Node && live[i].DataBlock != live[i - 1].DataBlock &&
            NodeTypeOf(live[i].Node) == NormalMessageNode)
            repeated.insert(live[i].Node);
    if (repeated.empty()) return true;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, NodeVersionsQuery(VersionsIn::Items), result);
    if (!query) return false;
    // Each repeated node's rows, with their rowids.
    std::map<uint32_t, std::vector<std::pair<CombinedRow, int64_t>>> versions;
    std::set<uint64_t> folders;
    for (const uint32_t node : repeated) {
        sqlite3_reset(query.get());
        BindU64(query.get(), 1, node);
        if (!ForEachRow(query.get(), [&](sqlite3_stmt* row) {
                const CombinedRow version = ReadCombinedRow(row);
                folders.insert(version.ParentId);
                versions[node].emplace_back(version, sqlite3_column_int64(row, kItemRowIdColumn));
            }))
            return false;
    }
    CodePageConverter converter;
    PropertyMapper mapper(converter, engine.Reader.LegacyCodePage);
    std::vector<ListedClaim> claims;
    for (const uint64_t folder : folders)
        if (!ClaimsInFolder(engine, db, folder, repeated, mapper, claims)) return false;
    for (const auto& [node, rows] : versions) {
        const uint32_t listedNode = node;
        if (std::ranges::none_of(
                claims, [&](const ListedClaim& claim) { return claim.Node == listedNode; }))
            continue;
        std::vector<std::pair<NodeVersionRank, int64_t>> ranked;
        for (const auto& [version, rowid] : rows) {
            NodeVersion weighed = VersionOf(version, rowid);
            const std::unique_ptr<PstItem> item = engine.ParseItemNode(
                LocatorOf(version, version.ParentId), DecodeScope::Classification);
            const uint64_t parent = version.ParentId;
            weighed.Contradicted = std::ranges::none_of(claims, [&](const ListedClaim& claim) {
                return claim.Node == listedNode && claim.Folder == parent &&
                       (item == nullptr || MismatchOf(claim, *item) == ListedMismatch::None);
            });
            ranked.emplace_back(RankOfVersion(engine.Reader, weighed), rowid);
        }
        if (ranked.empty()) continue;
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

}  // namespace

ListedClaim ClaimOf(uint32_t node, uint32_t folder, const PropertyRowSet& row,
                    PropertyMapper& mapper, uint32_t codePage) {
    ListedClaim claim;
    claim.Node = node;
    claim.Folder = folder;
    if (const PropertyValue* subject = Comparable(row.Find(kSubjectProperty))) {
        claim.SubjectText = mapper.DecodeSubject(*subject, codePage).Text.value_or(std::string());
        claim.Subject = Digest(claim.SubjectText);
        if (BeyondAscii(*subject)) claim.SubjectPage = codePage;
    }
    // A class beyond ASCII is no class a reader knows: it is compared only where plain.
    if (const PropertyValue* kind = Comparable(row.Find(kMessageClassProperty));
        kind != nullptr && !BeyondAscii(*kind))
        claim.Class = Digest(Lowered(mapper.DecodeText(*kind, codePage).value_or(std::string())));
    claim.Delivered = TimeIn(row, kDeliveryTimeProperty);
    claim.Modified = TimeIn(row, kLastModificationTimeProperty);
    claim.Values = HeldValuesIn(row, mapper, codePage);
    return claim;
}

ListedMismatch MismatchOf(const ListedClaim& claim, const PstItem& item) {
    const bool subjectCompared =
        claim.Subject != 0 && (claim.SubjectPage == 0 || claim.SubjectPage == item.CodePage);
    if ((subjectCompared && claim.Subject != SubjectDigestOf(item)) ||
        (claim.Class != 0 && claim.Class != ClassDigestOf(item)))
        return ListedMismatch::OtherItem;
    // Two items of one subject and class (a draft and the mail sent from it, an item and its
    // older copy) still differ in when they arrived or were last changed, where both say. The
    // size a table gives is not the message's own in sound files: it is not compared.
    const uint64_t delivered =
        item.Message ? item.Message->MessageDeliveryTime.value_or(0) : uint64_t{0};
    if (Differs(claim.Delivered, delivered) ||
        Differs(claim.Modified, item.LastModificationTime.value_or(0)))
        return ListedMismatch::OtherVersion;
    return ValueNotAsListed(claim.Values, item) ? ListedMismatch::OtherValues
                                                : ListedMismatch::None;
}

ListedRows::ListedRows(sqlite3* db) : db_(db) {
    int result = sqlite3_exec(db, kListedTables, nullptr, nullptr, nullptr);
    note_ = PrepareStatement(db, kNoteRow, result);
    noteMore_ = PrepareStatement(db, kNoteMore, result);
    hasMore_ = PrepareStatement(db, kHasMore, result);
    lists_ = PrepareStatement(db, kListsNode, result);
    rows_ = PrepareStatement(db, kRowsOfNode, result);
    moreRows_ = PrepareStatement(db, kMoreOfNode, result);
    nodes_ = PrepareStatement(db, kListedNodes, result);
    settle_ = PrepareStatement(db, kSettleNode, result);
    settled_ = PrepareStatement(db, kNodeSettled, result);
    failed_ = result != SQLITE_OK || !note_ || !noteMore_ || !hasMore_ || !lists_ || !rows_ ||
              !moreRows_ || !nodes_ || !settle_ || !settled_;
}

bool ListedRows::Step(sqlite3_stmt* statement) {
    if (failed_) return false;
    const int step = sqlite3_step(statement);
    failed_ = step != SQLITE_ROW && step != SQLITE_DONE;
    return step == SQLITE_ROW;
}

void ListedRows::Begin() {
    failed_ = failed_ || sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK;
}

void ListedRows::End() {
    failed_ = failed_ || sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK;
}

void ListedRows::Note(const ListedClaim& row) {
    if (failed_) return;
    PackClaim(row, packed_);
    const uint64_t seq = noted_++;
    sqlite3_stmt* note = note_.get();
    sqlite3_reset(note);
    BindU64(note, 1, row.Node);
    // The bytes outlive the step: SQLite need not copy them.
    sqlite3_bind_blob(note, 2, packed_.data(), int(packed_.size()), SQLITE_STATIC);
    Step(note);
    sqlite3_clear_bindings(note);
    if (failed_ || sqlite3_changes(db_) != 0) return;
    // The node has a row already: this one goes after it.
    note = noteMore_.get();
    sqlite3_reset(note);
    BindU64(note, 1, row.Node);
    BindU64(note, 2, seq);
    sqlite3_bind_blob(note, 3, packed_.data(), int(packed_.size()), SQLITE_STATIC);
    Step(note);
    sqlite3_clear_bindings(note);
    sqlite3_reset(hasMore_.get());
    BindU64(hasMore_.get(), 1, row.Node);
    Step(hasMore_.get());
}

bool ListedRows::UnpackAt(sqlite3_stmt* statement, int column, uint32_t node,
                          std::vector<ListedClaim>& read, std::size_t& count) {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    const auto size = std::size_t(std::max(sqlite3_column_bytes(statement, column), 0));
    if (count == read.size()) read.emplace_back();
    ListedClaim& claim = read[count];
    claim.Node = node;
    if (bytes == nullptr || !UnpackClaim({bytes, size}, claim)) {
        failed_ = true;
        return false;
    }
    ++count;
    return true;
}

bool ListedRows::MoreRows(uint32_t node, std::vector<ListedClaim>& read, std::size_t& count) {
    sqlite3_stmt* more = moreRows_.get();
    sqlite3_reset(more);
    BindU64(more, 1, node);
    while (Step(more))
        if (!UnpackAt(more, 0, node, read, count)) break;
    sqlite3_reset(more);
    return !failed_;
}

bool ListedRows::Lists(uint32_t node) {
    if (failed_) return false;
    sqlite3_reset(lists_.get());
    BindU64(lists_.get(), 1, node);
    const bool lists = Step(lists_.get());
    sqlite3_reset(lists_.get());
    return lists;
}

std::span<const ListedClaim> ListedRows::RowsOf(uint32_t node) {
    if (failed_) return {};
    sqlite3_stmt* rows = rows_.get();
    sqlite3_reset(rows);
    BindU64(rows, 1, node);
    if (!Step(rows)) return {};
    std::size_t count = 0;
    const bool more = sqlite3_column_int(rows, 1) != 0;
    const bool sound = UnpackAt(rows, 0, node, read_, count);
    sqlite3_reset(rows);
    if (!sound || (more && !MoreRows(node, read_, count))) return {};
    return std::span(read_).first(count);
}

void ListedRows::ForEachNode(const std::function<void(uint32_t node)>& each) {
    if (failed_) return;
    sqlite3_reset(nodes_.get());
    while (Step(nodes_.get())) each(uint32_t(ColumnU64(nodes_.get(), 0)));
}

void ListedRows::Settle(uint32_t node) {
    if (failed_) return;
    sqlite3_reset(settle_.get());
    BindU64(settle_.get(), 1, node);
    Step(settle_.get());
}

bool ListedRows::Settled(uint32_t node) {
    if (failed_) return false;
    sqlite3_reset(settled_.get());
    BindU64(settled_.get(), 1, node);
    return Step(settled_.get());
}

ListedRows::InOrder::InOrder(ListedRows& listed) : listed_(listed) {
    int result = SQLITE_OK;
    rows_ = PrepareStatement(listed.db_, kRowsInOrder, result);
    settled_ = PrepareStatement(listed.db_, kSettledInOrder, result);
    if (!rows_ || !settled_) listed.failed_ = true;
    // Each statement stands on its first row, if any.
    moreRows_ = rows_ && listed.Step(rows_.get());
    moreSettled_ = settled_ && listed.Step(settled_.get());
}

bool ListedRows::InOrder::SeekTo(sqlite3_stmt* statement, bool& more, uint32_t node) {
    while (more && uint32_t(ColumnU64(statement, 0)) < node) more = listed_.Step(statement);
    return more && uint32_t(ColumnU64(statement, 0)) == node;
}

std::span<const ListedClaim> ListedRows::InOrder::RowsOf(uint32_t node) {
    if (!SeekTo(rows_.get(), moreRows_, node)) return {};
    std::size_t count = 0;
    const bool more = sqlite3_column_int(rows_.get(), 2) != 0;
    const bool sound = listed_.UnpackAt(rows_.get(), 1, node, read_, count) &&
                       (!more || listed_.MoreRows(node, read_, count));
    moreRows_ = listed_.Step(rows_.get());
    return sound ? std::span(read_).first(count) : std::span<const ListedClaim>();
}

bool ListedRows::InOrder::Settled(uint32_t node) {
    return SeekTo(settled_.get(), moreSettled_, node);
}

std::optional<std::unordered_set<int64_t>> OlderItemRows(
    PstSplitEngine& engine, sqlite3* db, std::optional<std::span<const uint64_t>> repeatedNodes) {
    auto older = repeatedNodes ? OlderVersionRows(db, engine.Reader, *repeatedNodes)
                               : OlderVersionRows(db, engine.Reader);
    if (!older || !PreferListedVersions(engine, db, *older)) return std::nullopt;
    return older;
}

DataAsListed DataNotAsListed(ListedRows& listed, uint64_t node, const PstItem& item) {
    const std::span<const ListedClaim> claims = listed.RowsOf(uint32_t(node));
    DataAsListed found;
    for (const ListedClaim& claim : claims) {
        const ListedMismatch mismatch = MismatchOf(claim, item);
        if (mismatch == ListedMismatch::None) return {};
        // The row that agrees most gives the truer reason.
        found.Mismatch =
            found.Mismatch == ListedMismatch::None ? mismatch : std::min(found.Mismatch, mismatch);
    }
    if (!claims.empty()) found.ListedSubject = claims.front().SubjectText;
    if (found.Mismatch == ListedMismatch::OtherValues)
        for (const ListedClaim& claim : claims)
            if (const auto property = ValueNotAsListed(claim.Values, item)) {
                found.Property = *property;
                break;
            }
    return found;
}

}  // namespace pelmora
