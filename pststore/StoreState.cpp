/*
 * Keeps an open store's state in memory over a NodeDatabase: the folder tree, the named-property
 * map, and each folder's packed contents rows. SaveMessage writes a message at once: WriteMessage
 * builds its property context, its recipient and attachment tables and its attachment subnodes,
 * and SaveMessage then records a row in the folder's PackedRows. LoadMessage reads those nodes
 * back through ReadMessage. Folders, their hierarchy and contents tables, the store node, the name
 * map and the template tables are written only when Close runs WriteAndFinish. ChangeRows keeps
 * running totals of table rows and bytes, and ClosingBytes turns them into the room that
 * SaveMessage asks the database to keep ahead.
 */
#include "pststore/StoreState.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "platform/CodePage.h"
#include "pststore/Dispatch.h"
#include "pststore/StoredSubject.h"

namespace pelmora::pststore::detail {

namespace {

// Tags the store fills in or keeps in its tables.
constexpr uint32_t kImportance = 0x00170003;
constexpr uint32_t kMessageClass = 0x001A001F;
constexpr uint32_t kSensitivity = 0x00360003;
constexpr uint32_t kSubject = 0x0037001F;
constexpr uint32_t kSubjectPrefix = 0x003D001F;
constexpr uint32_t kClientSubmitTime = 0x00390040;
constexpr uint32_t kSentRepresentingName = 0x0042001F;
constexpr uint32_t kMessageToMe = 0x0057000B;
constexpr uint32_t kMessageCcMe = 0x0058000B;
constexpr uint32_t kConversationTopic = 0x0070001F;
constexpr uint32_t kConversationIndex = 0x00710102;
constexpr uint32_t kRecipientType = 0x0C150003;
constexpr uint32_t kDisplayBcc = 0x0E02001F;
constexpr uint32_t kDisplayCc = 0x0E03001F;
constexpr uint32_t kDisplayTo = 0x0E04001F;
constexpr uint32_t kMessageDeliveryTime = 0x0E060040;
constexpr uint32_t kMessageFlags = 0x0E070003;
constexpr uint32_t kMessageSize = 0x0E080003;
constexpr uint32_t kMessageStatus = 0x0E170003;
constexpr uint32_t kAttachSize = 0x0E200003;
constexpr uint32_t kAttachNumber = 0x0E210003;
constexpr uint32_t kRecordKey = 0x0FF90102;
constexpr uint32_t kObjectType = 0x0FFE0003;
constexpr uint32_t kEntryId = 0x0FFF0102;
constexpr uint32_t kRowId = 0x30000003;
constexpr uint32_t kDisplayName = 0x3001001F;
constexpr uint32_t kAddressType = 0x3002001F;
constexpr uint32_t kEmailAddress = 0x3003001F;
constexpr uint32_t kCreationTime = 0x30070040;
constexpr uint32_t kLastModificationTime = 0x30080040;
constexpr uint32_t kSearchKey = 0x300B0102;
constexpr uint32_t kValidFolderMask = 0x35DF0003;
constexpr uint32_t kIpmSubtreeEntryId = 0x35E00102;
constexpr uint32_t kIpmWastebasketEntryId = 0x35E30102;
constexpr uint32_t kFinderEntryId = 0x35E70102;
constexpr uint32_t kContentCount = 0x36020003;
constexpr uint32_t kContentUnreadCount = 0x36030003;
constexpr uint32_t kSubfolders = 0x360A000B;
constexpr uint32_t kContainerClass = 0x3613001F;
constexpr uint32_t kAssocContentCount = 0x36170003;
constexpr uint32_t kAttachDataBinary = 0x37010102;
constexpr uint32_t kAttachDataObject = 0x3701000D;
constexpr uint32_t kAttachFilename = 0x3704001F;
constexpr uint32_t kAttachMethod = 0x37050003;
constexpr uint32_t kAttachLongFilename = 0x3707001F;
constexpr uint32_t kRenderingPosition = 0x370B0003;
constexpr uint32_t kDisplayType = 0x39000003;
constexpr uint32_t kSendRichInfo = 0x3A40000B;
constexpr uint32_t kResponsibility = 0x0E0F000B;
constexpr uint32_t kSevenBitDisplayName = 0x39FF001F;

// Bits of the message-flags value. WriteMessage and SaveMessage set or clear the attachment bit to
// match whether the message has attachments, and a row without the read bit counts as unread.
constexpr uint32_t kMsgFlagRead = 0x01;
constexpr uint32_t kMsgFlagHasAttach = 0x10;
// The number of name-map hash buckets. It is written as the map's bucket count and also used as
// the modulus that picks a bucket, so the two stay in step; each bucket becomes its own binary
// value at id 0x1000 plus its index.
constexpr uint16_t kBucketCount = 251;

// Columns of every contents table: the folders' contents and associated tables, the three
// contents-like templates, and the rows SaveMessage takes from a message's own values.
const std::vector<uint32_t> kContentsColumns = {
    kImportance,          kMessageClass,         kSensitivity, kSubject,
    kClientSubmitTime,    kSentRepresentingName, kMessageToMe, kMessageCcMe,
    kConversationTopic,   kConversationIndex,    kDisplayCc,   kDisplayTo,
    kMessageDeliveryTime, kMessageFlags,         kMessageSize, kMessageStatus,
    kLastModificationTime};
const std::vector<uint32_t> kHierarchyColumns = {kDisplayName, kContentCount, kContentUnreadCount,
                                                 kSubfolders, kContainerClass};
// The base recipient columns. WriteMessage adds the tag of every value each recipient carries, so
// a recipient's extra values get columns too.
const std::vector<uint32_t> kRecipientColumns = {
    kRecipientType,       kResponsibility, kRecordKey,    kObjectType, kEntryId,
    kDisplayName,         kAddressType,    kEmailAddress, kSearchKey,  kDisplayType,
    kSevenBitDisplayName, kSendRichInfo,   kRowId};
// Beside the four every table has: the name a client lists, and what ties an attached exception
// to its occurrence of a recurring appointment (replace, start and end time, link id, flags,
// hidden), which clients read from the table.
const std::vector<uint32_t> kAttachmentColumns = {
    kAttachSize, kAttachFilename, kAttachMethod, kRenderingPosition, kDisplayName, 0x37140003,
    0x7FF90040,  0x7FFA0003,      0x7FFB0040,    0x7FFC0040,         0x7FFD0003,   0x7FFE000B};
// The attachment table template's own columns, which every attachment table holds.
const std::vector<uint32_t> kAttachmentTemplateColumns = {kAttachSize, kAttachFilename,
                                                          kAttachMethod, kRenderingPosition};

// The current time as a count of 100 ns intervals: system_clock's time since the Unix epoch in
// nanoseconds, divided by 100, then shifted by the fixed offset between that epoch and the
// FILETIME epoch.
int64_t NowFileTime() {
    using namespace std::chrono;
    const int64_t unix100ns =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return unix100ns + 116444736000000000LL;
}

// Random bytes for search keys. A single engine, seeded once from std::random_device on first use,
// is shared by all calls, and each byte keeps the low eight bits of one 64-bit draw.
Bytes RandomBytes(size_t n) {
    static std::mt19937_64 engine{std::random_device{}()};
    Bytes out(n);
    for (auto& b : out) b = uint8_t(engine());
    return out;
}

// Clears the low five bits of a node id so that a table's kNid value can be ORed in. For example,
// 0x8022 gives 0x8020, to which WriteFolder adds the hierarchy, contents or associated table
// value.
uint32_t NidBase(uint32_t nid) { return nid & ~uint32_t(0x1F); }

// The prefix a message's own values give its subject: PR_SUBJECT_PREFIX where it has one, or
// what the subject holds before its conversation topic when that part ends in ": ", as a copied
// item's "Updated: " does; empty where they give none.
std::string GivenSubjectPrefix(const std::string& subject, const PropertyBag& message) {
    // An explicit prefix is used only when it holds text; a non-text value falls through to the
    // topic check.
    const PropertyValue* prefix = message.FindId(TagId(kSubjectPrefix));
    if (prefix != nullptr && prefix->AsText() != nullptr) return *prefix->AsText();
    const PropertyValue* topic = message.FindId(TagId(kConversationTopic));
    const std::string* topicText = topic != nullptr ? topic->AsText() : nullptr;
    // There is no prefix unless the topic is non-empty, strictly shorter than the subject, and its
    // ending. Subject "Plan" with topic "Plan" gives none, and so does topic "Plan" under subject
    // "Re: Plans".
    if (topicText == nullptr || topicText->empty() || topicText->size() >= subject.size() ||
        !subject.ends_with(*topicText))
        return {};
    // For example, subject "Updated: Plan" with topic "Plan" leaves "Updated: ", which ends in ":
    // " and is returned whole. Subject "XPlan" leaves "X", which gives none.
    const std::string before = subject.substr(0, subject.size() - topicText->size());
    return before.ends_with(": ") ? before : std::string();
}

// The subject of a bag of values in the form the file keeps (StoredSubject.h), with the prefix
// that the message's own values give.
void MarkSubjectIn(PropertyBag& values, const PropertyBag& message) {
    // Only a text subject is marked; a missing or non-text subject leaves the bag unchanged.
    const PropertyValue* subject = values.FindId(TagId(kSubject));
    if (subject == nullptr || subject->AsText() == nullptr) return;
    // The value is copied so that it keeps its type and only its data changes. The tag is rebuilt
    // from the id and that type, so the marked value replaces the subject under the same tag.
    PropertyValue marked = *subject;
    marked.Data =
        MarkedSubject(*subject->AsText(), GivenSubjectPrefix(*subject->AsText(), message));
    values.Set(MakeTag(TagId(kSubject), marked.Type), std::move(marked));
}

// The columns of a message's attachment table: the template's and those the message names, or
// the store's own set (with the long file name when an attachment has one).
std::vector<uint32_t> AttachmentTableColumns(const Message& message) {
    std::vector<uint32_t> columns = kAttachmentTemplateColumns;
    // A message that names its own columns, as one read back through ReadMessage does, gets
    // exactly those after the template's. Saving it again therefore lists the same columns.
    if (!message.AttachmentColumns().empty()) {
        columns.insert(columns.end(), message.AttachmentColumns().begin(),
                       message.AttachmentColumns().end());
        return columns;
    }
    // Otherwise the store's set replaces the template list, which it already begins with. The long
    // file name is added once, on the first attachment that has one, and not at all if none does.
    columns = kAttachmentColumns;
    for (const Attachment& a : message.Attachments()) {
        if (a.GetProperty(kAttachLongFilename)) {
            columns.push_back(kAttachLongFilename);
            break;
        }
    }
    return columns;
}

}  // namespace

// Sets up the four fixed folders and a seeded name map. Folders added later hang below these.
StoreState::StoreState(std::unique_ptr<NodeDatabase> db, const CreateOptions& options,
                       std::array<uint8_t, 16> recordKey)
    : db_(std::move(db)), options_(options), recordKey_(recordKey) {
    // Adds a folder under a fixed id. The root is its own parent, so it is listed in no Children.
    // Each parent is added before its children, so operator[] finds an existing folder rather than
    // creating an empty one.
    auto addFixed = [&](uint32_t nid, uint32_t parent, const std::string& name,
                        const std::string& cls) {
        FolderState f;
        f.Nid = nid;
        f.Parent = parent;
        f.Properties.Set(kDisplayName, PropertyValue::Unicode(name));
        if (!cls.empty()) f.Properties.Set(kContainerClass, PropertyValue::Unicode(cls));
        folders_[nid] = std::move(f);
        if (parent != nid) folders_[parent].Children.push_back(nid);
    };
    addFixed(kNidRootFolder, kNidRootFolder, "", "");
    addFixed(kNidIpmSubtree, kNidRootFolder, "Top of Personal Folders", "");
    addFixed(kNidSearchRoot, kNidRootFolder, "Search Root", "");
    // Deleted Items sits under the IPM subtree, which is therefore added first.
    addFixed(kNidDeletedItems, kNidIpmSubtree, "Deleted Items", "IPF.Note");
    // Readers expect a map with entries; these two are in every mail store anyway.
    named_.push_back({kPsPublicStrings, std::string("Keywords")});
    // The two seeded names take ids 0x8000 and 0x8001, so the first name a caller asks for gets
    // 0x8002.
    named_.push_back({kPsetIdCommon, uint32_t{0x8503}});
}

// Builds a 24-byte entry id: four zero bytes, the store's 16-byte record key at offset 4, and the
// node id written by Put32 at offset 20. WriteFixedNodes uses it for the IPM subtree, wastebasket
// and finder ids.
Bytes StoreState::EntryIdOf(uint32_t nid) const {
    Bytes id(24, 0);
    std::copy(recordKey_.begin(), recordKey_.end(), id.begin() + 4);
    Put32(&id[20], nid);
    return id;
}

NodeSource StoreState::Source() {
    NodeSource source;
    // The readers call back into db_ through this, so the returned NodeSource is usable only while
    // this StoreState lives.
    source.ReadLeaves = [this](uint64_t bid) { return db_->ReadDataLeaves(bid); };
    source.ReadSubnodes = [this](uint64_t bid) { return db_->ReadSubnodes(bid); };
    return source;
}

// ---------------------------------------------------------------------------------------------
// Folders

FolderState* StoreState::FindFolder(uint32_t nid) {
    // Returns null when the id is not a folder of this store; callers test for that before use.
    auto found = folders_.find(nid);
    return found == folders_.end() ? nullptr : &found->second;
}

const FolderState* StoreState::FindFolder(uint32_t nid) const {
    auto found = folders_.find(nid);
    return found == folders_.end() ? nullptr : &found->second;
}

Result<uint32_t> StoreState::AddFolder(uint32_t parent, std::string_view name,
                                       std::string_view containerClass) {
    // A missing parent fails before any node id is taken. The new folder exists only in memory
    // until Close writes it.
    FolderState* p = FindFolder(parent);
    if (!p) return StoreError(StoreReason::NoSuchParentFolder);
    const uint32_t nid = db_->NewNid(kNidNormalFolder);
    FolderState f;
    f.Nid = nid;
    f.Parent = parent;
    f.Properties.Set(kDisplayName, PropertyValue::Unicode(std::string(name)));
    if (!containerClass.empty())
        f.Properties.Set(kContainerClass, PropertyValue::Unicode(std::string(containerClass)));
    p->Children.push_back(nid);
    folders_[nid] = std::move(f);
    return nid;
}

Status StoreState::RemoveFolder(uint32_t nid) {
    // Removes a folder with its whole subtree: child folders first, depth first, then its
    // messages, then its entry under its parent. It stops at the first failure, and whatever was
    // removed before then stays removed.
    FolderState* f = FindFolder(nid);
    if (!f) return StoreError(StoreReason::NoSuchFolder);
    // Iterates over a copy, because each child's removal erases that child from this folder's
    // Children.
    for (uint32_t child : std::vector<uint32_t>(f->Children))
        if (Status s = RemoveFolder(child); !s) return s;
    // Looked up again because the recursion erased entries of folders_.
    f = FindFolder(nid);
    // Ids are gathered first because RemoveMessage erases each one from the rows being walked.
    // Associated messages are removed too.
    std::vector<uint32_t> messages = f->Contents.Ids();
    for (uint32_t m : f->Associated.Ids()) messages.push_back(m);
    for (uint32_t m : messages)
        if (Status s = RemoveMessage(m); !s) return s;
    if (FolderState* parent = FindFolder(f->Parent)) std::erase(parent->Children, nid);
    folders_.erase(nid);
    return Status::Ok();
}

bool StoreState::HasMessage(uint32_t nid) const {
    const uint8_t type = NidTypeOf(nid);
    // A message is a node of either message type that the database holds; a folder id, a table id
    // or a deleted message's id is not one.
    return (type == kNidNormalMessage || type == kNidAssocMessage) && db_->FindNode(nid);
}

uint32_t StoreState::FolderOfMessage(uint32_t nid) const {
    // Returns zero when the id names no message; otherwise the parent recorded in the message's
    // node.
    return HasMessage(nid) ? db_->FindNode(nid)->Parent : 0;
}

// ---------------------------------------------------------------------------------------------
// Named properties

Result<uint16_t> StoreState::NamedPropertyId(const NamedProperty& name) {
    // Ids are 0x8000 plus the name's place in named_. A name seen before, matched by set and key,
    // gets its old id back, so asking twice returns the same id.
    for (size_t i = 0; i < named_.size(); ++i)
        if (named_[i].PropertySet == name.PropertySet && named_[i].Key == name.Key)
            return uint16_t(0x8000 + i);
    // A string key must not be empty; a numeric key gets no check here.
    if (const auto* text = std::get_if<std::string>(&name.Key); text && text->empty())
        return StoreError(StoreReason::NamedPropertyNeedsName);
    // Capped at 0x7FFE names, so the highest id handed out is 0xFFFD.
    if (named_.size() >= 0x7FFE) return StoreError(StoreReason::NoNamedPropertyIdsLeft);
    named_.push_back(name);
    return uint16_t(0x8000 + named_.size() - 1);
}

PropertyBag StoreState::NameMapProperties() const {
    // Builds the name map's values from named_: a GUID stream, an entry stream of 8 bytes per name
    // in named_ order, a string stream, and 251 hash buckets. The index i in each entry and bucket
    // record is the name's place, matching NamedPropertyId's 0x8000 + i.
    std::vector<Guid> guids;
    Bytes entries, strings;
    std::vector<Bytes> buckets(kBucketCount);
    for (size_t i = 0; i < named_.size(); ++i) {
        const NamedProperty& n = named_[i];
        uint16_t guidIndex = 0;
        // The two well-known sets have fixed indices 1 and 2 and are not written to the GUID
        // stream. Any other set gets 3 plus its place in that stream, and is added there on first
        // use.
        if (n.PropertySet == kPsMapi) {
            guidIndex = 1;
        } else if (n.PropertySet == kPsPublicStrings) {
            guidIndex = 2;
        } else {
            auto found = std::find(guids.begin(), guids.end(), n.PropertySet);
            if (found == guids.end()) found = guids.insert(guids.end(), n.PropertySet);
            guidIndex = uint16_t(3 + (found - guids.begin()));
        }
        // The entry stream keeps a name by its place in the string stream; the hash buckets
        // keep it by its checksum, which also picks its bucket.
        uint32_t key = 0;
        uint32_t filedKey = 0;
        const bool isString = std::holds_alternative<std::string>(n.Key);
        // The GUID index is shifted left once, with the low bit set for a string name: index 3
        // with a numeric key gives 6, and with a string key gives 7.
        const uint16_t guidField = uint16_t((guidIndex << 1) | (isString ? 1 : 0));
        if (isString) {
            // A string name is stored as UTF-16LE after a 4-byte length and padded to a multiple
            // of 4, and its entry key is its offset in the stream. "Keywords" takes 4 + 16 bytes
            // at offset 0, so the next name starts at 20.
            const Bytes name = Utf8ToUtf16Le(std::get<std::string>(n.Key));
            key = uint32_t(strings.size());
            Append32(strings, uint32_t(name.size()));
            strings.insert(strings.end(), name.begin(), name.end());
            while (strings.size() % 4) strings.push_back(0);
            // The bucket keeps the checksum of the UTF-16 bytes, not the string offset.
            filedKey = ComputePstCrc(name);
        } else {
            // A numeric name keeps its number in both the entry and the bucket.
            key = filedKey = std::get<uint32_t>(n.Key);
        }
        Append32(entries, key);
        Append16(entries, guidField);
        Append16(entries, uint16_t(i));
        // The bucket is (key XOR GUID field) mod 251. Numeric key 0x8503 in a set with index 3
        // gives 0x8505 = 34053, and 34053 mod 251 = 168.
        Bytes& bucket = buckets[(filedKey ^ guidField) % kBucketCount];
        Append32(bucket, filedKey);
        Append16(bucket, guidField);
        Append16(bucket, uint16_t(i));
    }
    Bytes guidStream;
    for (const Guid& g : guids) guidStream.insert(guidStream.end(), g.Bytes.begin(), g.Bytes.end());
    PropertyBag bag;
    bag.Set(0x00010003, PropertyValue::Int32(kBucketCount));
    bag.Set(0x00020102, PropertyValue::Binary(guidStream));
    bag.Set(0x00030102, PropertyValue::Binary(entries));
    bag.Set(0x00040102, PropertyValue::Binary(strings));
    // Every bucket is written, empty ones included, so the values present match the count stored
    // above.
    for (uint16_t b = 0; b < kBucketCount; ++b)
        bag.Set(MakeTag(uint16_t(0x1000 + b), PT_BINARY), PropertyValue::Binary(buckets[b]));
    return bag;
}

// ---------------------------------------------------------------------------------------------
// Messages: writing

std::unique_ptr<Message> StoreState::NewMessage(uint32_t folder, bool associated) {
    std::unique_ptr<Message> m(new Message());
    // shared_from_this requires this StoreState to be owned by a std::shared_ptr; the message then
    // keeps the store alive.
    m->store_ = shared_from_this();
    // The node id is taken from the database now, but nothing is written until SaveMessage.
    m->id_ = db_->NewNid(associated ? kNidAssocMessage : kNidNormalMessage);
    m->folder_ = folder;
    m->associated_ = associated;
    return m;
}

Result<std::pair<uint64_t, uint64_t>> StoreState::WriteProperties(const PropertyBag& properties) {
    // Writes a bag as a property context node and returns its data and subnode block ids. Unlike
    // the table and message writers, its NodeBuilder is not given subnodeIndex_.
    NodeBuilder node(*db_);
    HeapBuilder heap(HeapPropertyContext, db_->Format().MaxBlockData);
    if (Status s = BuildPropertyContext(node, heap, properties); !s) return s;
    return node.Finish(heap);
}

Result<std::pair<uint64_t, uint64_t>> StoreState::WriteTable(const std::vector<uint32_t>& columns,
                                                             const std::vector<TableRow>& rows) {
    // Adapts a ready list of rows to the row-source form; the scratch bag is left unused.
    return WriteTable(columns, rows.size(), [&rows](size_t r, PropertyBag&) { return rows[r]; });
}

Result<std::pair<uint64_t, uint64_t>> StoreState::WriteTable(const std::vector<uint32_t>& columns,
                                                             size_t rowCount,
                                                             const TableRowSource& rowAt) {
    // Rows come from rowAt one at a time, so a caller can unpack each one into the scratch bag
    // instead of holding them all. Subnode ids come from the shared subnodeIndex_ counter.
    NodeBuilder node(*db_, subnodeIndex_);
    HeapBuilder heap(HeapTableContext, db_->Format().MaxBlockData);
    if (Status s = BuildTableContext(node, heap, columns, rowCount, rowAt, db_->Format().Wide); !s)
        return s;
    return node.Finish(heap);
}

Result<std::pair<uint64_t, uint64_t>> StoreState::WriteAttachment(const Attachment& attachment,
                                                                  uint32_t number,
                                                                  PropertyValue& storedSize) {
    // Writes one attachment's node and returns its block ids; storedSize receives the size value
    // the attachment records, for its table row. The data comes from the first present of: an
    // embedded message, a streaming source, or in-memory bytes.
    NodeBuilder node(*db_, subnodeIndex_);
    HeapBuilder heap(HeapPropertyContext, db_->Format().MaxBlockData);
    // The property tree is reserved in the heap before the preset values are allocated, and is
    // handed to BuildPropertyContext at the end.
    const uint32_t tree = ReserveHeapTree(heap);
    PropertyBag props = attachment.Properties();
    // Maps a property id to its type and an already-written heap or subnode id, for values that do
    // not go through the bag.
    std::map<uint16_t, std::pair<uint16_t, uint32_t>> presets;
    uint64_t size = 0;
    if (const Message* embedded = attachment.EmbeddedMessage()) {
        // The embedded message is written whole as a subnode of this attachment; its size comes
        // back through embeddedSize.
        const uint32_t nid = node.NewSubnodeNid(kNidNormalMessage);
        // The embedded message's own size, as it records it, whether given or counted.
        uint64_t embeddedSize = 0;
        auto written = WriteMessage(*embedded, 0, &embeddedSize);
        if (!written) return written;
        node.AddSubnode({nid, written->first, written->second});
        // The object value is 8 bytes: the subnode id, then the embedded message's size cut to 32
        // bits.
        Bytes ref;
        Append32(ref, nid);
        Append32(ref, uint32_t(embeddedSize));
        presets[TagId(kAttachDataObject)] = {PT_OBJECT, heap.Allocate(std::move(ref))};
        // Each branch sets a method only when the caller gave none: 5 for an embedded message, 1
        // for data.
        if (!props.Find(kAttachMethod)) props.Set(kAttachMethod, PropertyValue::Int32(5));
        size = embeddedSize;
    } else if (attachment.source_) {
        DataTreeWriter tree(*db_);
        Bytes chunk;
        // Source data is pulled into a data tree in pieces of at most kDataReaderLargestPiece
        // bytes; a size of two and a half pieces takes three calls, the last for half a piece. The
        // source must fill the chunk it is handed, and a false return fails the attachment.
        for (uint64_t at = 0; at < attachment.sourceSize_;) {
            chunk.resize(size_t(std::min<uint64_t>(attachment.sourceSize_ - at,
                                                   uint64_t(kDataReaderLargestPiece))));
            if (!attachment.source_(at, chunk))
                return StoreError(StoreReason::AttachmentDataNotProduced);
            if (Status s = tree.Append(chunk); !s) return s;
            at += chunk.size();
        }
        auto bid = tree.Finish();
        if (!bid) return bid.ToStatus();
        uint32_t hnid = 0;
        // A tree with blocks goes into a subnode. Block id 0, as for a source of size zero,
        // becomes an empty heap value instead.
        if (*bid != 0) {
            hnid = node.NewSubnodeNid(kNidLtp);
            node.AddSubnode({hnid, *bid, 0});
        } else {
            hnid = heap.Allocate(Bytes());
        }
        presets[TagId(kAttachDataBinary)] = {PT_BINARY, hnid};
        size = attachment.sourceSize_;
        if (!props.Find(kAttachMethod)) props.Set(kAttachMethod, PropertyValue::Int32(1));
    } else if (attachment.data_) {
        props.Set(kAttachDataBinary, PropertyValue::Binary(*attachment.data_));
        size = attachment.data_->size();
        if (!props.Find(kAttachMethod)) props.Set(kAttachMethod, PropertyValue::Int32(1));
    }
    // These defaults cover what the caller did not give: method 0 when there is no data at all,
    // and a size clamped to a signed 32-bit value, so a 3 GiB source records 2147483647.
    if (!props.Find(kAttachMethod)) props.Set(kAttachMethod, PropertyValue::Int32(0));
    if (!props.Find(kAttachSize))
        props.Set(kAttachSize, PropertyValue::Int32(int32_t(std::min<uint64_t>(size, 0x7FFFFFFF))));
    // The attachment number is the attachment's place in the message's list.
    if (!props.Find(kAttachNumber)) props.Set(kAttachNumber, PropertyValue::Int32(int32_t(number)));
    if (!props.Find(kRenderingPosition)) props.Set(kRenderingPosition, PropertyValue::Int32(-1));
    if (!props.Find(kObjectType)) props.Set(kObjectType, PropertyValue::Int32(7));
    // Read back after the defaults are applied, so the table row carries the same size as the
    // object, whether given or computed.
    storedSize = *props.Find(kAttachSize);
    if (Status s = BuildPropertyContext(node, heap, props, presets, tree); !s) return s;
    return node.Finish(heap);
}

Result<std::pair<uint64_t, uint64_t>> StoreState::WriteMessage(const Message& message, uint32_t,
                                                               uint64_t* storedSize) {
    // Writes a message's property context, with its recipient and attachment tables and attachment
    // nodes as subnodes, and returns the data and subnode block ids. Defaults and counted values
    // go into a copy of the message's properties, so the caller's Message is unchanged. When
    // storedSize is given, it receives the message-size value written.
    NodeBuilder node(*db_, subnodeIndex_);
    HeapBuilder heap(HeapPropertyContext, db_->Format().MaxBlockData);
    PropertyBag props = message.Properties();

    // Recipients.
    std::vector<PropertyBag> recipients = message.Recipients();
    std::vector<uint32_t> recipientColumns = kRecipientColumns;
    std::vector<TableRow> recipientRows;
    std::string displays[4];
    for (size_t i = 0; i < recipients.size(); ++i) {
        PropertyBag& r = recipients[i];
        // Each recipient gets its index as its row id, plus defaults for object, display and
        // recipient type.
        r.Set(kRowId, PropertyValue::Int32(int32_t(i)));
        if (!r.Find(kObjectType)) r.Set(kObjectType, PropertyValue::Int32(6));
        if (!r.Find(kDisplayType)) r.Set(kDisplayType, PropertyValue::Int32(0));
        if (!r.Find(kRecipientType)) r.Set(kRecipientType, PropertyValue::Int32(1));
        // Every value's tag becomes a column, so the columns are the base set plus each
        // recipient's own tags.
        for (const auto& [id, value] : r.Values())
            recipientColumns.push_back(MakeTag(id, value.Type));
        // The low four bits of the recipient type pick To (1), Cc (2) or Bcc (3); any other type
        // adds to no display. The display name is used, else the email address, and names are
        // joined with "; ", so two type-1 recipients A and B give a display-to of "A; B".
        const int64_t type = *r.Find(kRecipientType)->AsInteger() & 0x0F;
        if (type >= 1 && type <= 3) {
            const PropertyValue* name = r.Find(kDisplayName);
            if (!name) name = r.Find(kEmailAddress);
            if (name) displays[type] += (displays[type].empty() ? "" : "; ") + *name->AsText();
        }
    }
    // The rows point into recipients, which is not resized after this, so the pointers stay valid
    // while the table is written.
    for (size_t i = 0; i < recipients.size(); ++i)
        recipientRows.push_back({uint32_t(i), &recipients[i]});
    auto table = WriteTable(recipientColumns, recipientRows);
    if (!table) return table;
    node.AddSubnode({kNidMessageRecipients, table->first, table->second});
    // The display lists are set only when the caller gave none.
    if (!props.Find(kDisplayTo)) props.Set(kDisplayTo, PropertyValue::Unicode(displays[1]));
    if (!props.Find(kDisplayCc)) props.Set(kDisplayCc, PropertyValue::Unicode(displays[2]));
    if (!props.Find(kDisplayBcc)) props.Set(kDisplayBcc, PropertyValue::Unicode(displays[3]));

    // Attachments.
    uint64_t size = 0;
    // From here, size counts raw attachment data; the encoded properties are added later, and the
    // total becomes the message size only when none was given.
    if (!message.Attachments().empty()) {
        std::vector<PropertyBag> rows;
        std::vector<uint32_t> rowIds;
        const std::vector<uint32_t> columns = AttachmentTableColumns(message);
        for (size_t i = 0; i < message.Attachments().size(); ++i) {
            const Attachment& a = message.Attachments()[i];
            // Each attachment's subnode id is taken before it is written, and the same id keys its
            // table row, which is how ReadMessage finds the node.
            const uint32_t nid = node.NewSubnodeNid(kNidAttachment);
            PropertyValue attachSize;
            auto written = WriteAttachment(a, uint32_t(i), attachSize);
            if (!written) return written;
            node.AddSubnode({nid, written->first, written->second});
            PropertyBag row;
            // Row values come from the attachment's own values for the table's columns.
            for (uint32_t tag : columns)
                if (const PropertyValue* v = a.GetProperty(tag)) row.Set(tag, *v);
            // Embedded messages add nothing to the parent's counted size here.
            size += a.EmbeddedMessage() ? 0 : a.DataSize();
            // The row gives the size its object records, an embedded message's too.
            row.Set(kAttachSize, std::move(attachSize));
            // The row's method is 5 for an embedded message, 1 when there is data, and 0
            // otherwise, unless the attachment gave one.
            if (!row.Find(kAttachMethod))
                row.Set(kAttachMethod,
                        PropertyValue::Int32(
                            a.EmbeddedMessage() ? 5 : (a.DataSize() || a.Data() ? 1 : 0)));
            if (!row.Find(kRenderingPosition))
                row.Set(kRenderingPosition, PropertyValue::Int32(-1));
            rows.push_back(std::move(row));
            rowIds.push_back(nid);
        }
        std::vector<TableRow> tableRows;
        // Built only after rows has stopped growing, so the pointers into it hold.
        for (size_t i = 0; i < rows.size(); ++i) tableRows.push_back({rowIds[i], &rows[i]});
        auto attachments = WriteTable(columns, tableRows);
        if (!attachments) return attachments;
        node.AddSubnode({kNidMessageAttachments, attachments->first, attachments->second});
    }

    // Properties the store keeps.
    const int64_t now = NowFileTime();
    // Flags default to read, and the attachment bit is then forced to match: given flags 0x11 on a
    // message without attachments become 0x01.
    int64_t flags =
        props.Find(kMessageFlags) ? *props.Find(kMessageFlags)->AsInteger() : kMsgFlagRead;
    if (!message.Attachments().empty())
        flags |= kMsgFlagHasAttach;
    else
        flags &= ~int64_t(kMsgFlagHasAttach);
    props.Set(kMessageFlags, PropertyValue::Int32(int32_t(flags)));
    if (!props.Find(kMessageStatus)) props.Set(kMessageStatus, PropertyValue::Int32(0));
    // Creation time, modification time and a 16-byte random search key are filled in only when
    // missing.
    if (!props.Find(kCreationTime)) props.Set(kCreationTime, PropertyValue::SysTime(now));
    if (!props.Find(kLastModificationTime))
        props.Set(kLastModificationTime, PropertyValue::SysTime(now));
    if (!props.Find(kSearchKey)) props.Set(kSearchKey, PropertyValue::Binary(RandomBytes(16)));
    // The counted size is the raw attachment data plus each value's encoded size and 8 bytes,
    // clamped to 32 bits. With no attachments, values of 4 and 10 encoded bytes give 12 + 18 = 30.
    // It is counted on the subject before marking.
    if (!props.Find(kMessageSize)) {
        for (const auto& [id, value] : props.Values())
            size += EncodeVariableValue(value).size() + 8;
        props.Set(kMessageSize,
                  PropertyValue::Int32(int32_t(std::min<uint64_t>(size, 0x7FFFFFFF))));
    }
    // Read back from the bag, so a message size the caller gave is passed on as well.
    if (storedSize != nullptr) {
        const int64_t* stored = props.Find(kMessageSize)->AsInteger();
        *storedSize = stored != nullptr ? uint64_t(*stored) : 0;
    }
    // The subject is marked last, using the prefix the message's own values give, just before the
    // context is built.
    MarkSubjectIn(props, props);
    if (Status s = BuildPropertyContext(node, heap, props); !s) return s;
    return node.Finish(heap);
}

Status StoreState::SaveMessage(Message& message) {
    // Writes a message to the file and records its row in the folder's contents or associated
    // table. A message already saved is written anew and its old node replaced; one deleted in the
    // meantime is refused.
    if (!IsOpen()) return StoreError(StoreReason::StoreClosed);
    // Failure() is a Status that turns not-ok after a failed database write, and saving stops with
    // it.
    if (!db_->Failure()) return db_->Failure();
    // Id 0 marks an embedded message, which is saved only with the message that holds it.
    if (message.id_ == 0) return StoreError(StoreReason::EmbeddedSavedWithHolder);
    FolderState* folder = FindFolder(message.folder_);
    if (!folder) return StoreError(StoreReason::MessageFolderGone);
    if (message.saved_ && !HasMessage(message.id_)) return StoreError(StoreReason::MessageDeleted);
    // Flags and modification time are set on the message itself, so the row and any later save see
    // them.
    if (!message.GetProperty(kMessageFlags))
        message.properties_.Set(kMessageFlags, PropertyValue::Int32(kMsgFlagRead));
    if (!message.GetProperty(kLastModificationTime))
        message.properties_.Set(kLastModificationTime, PropertyValue::SysTime(NowFileTime()));
    // Subnode ids restart at 1 for each message written.
    subnodeIndex_ = 1;
    auto written = WriteMessage(message, message.id_);
    if (!written) return written.ToStatus();
    // The old node is removed before the new one is recorded under the same id.
    if (db_->FindNode(message.id_))
        if (Status s = db_->RemoveNode(message.id_); !s) return s;
    db_->SetNode(message.id_, NodeInfo{written->first, written->second, message.folder_});
    // The contents-table row: the message's own values of the table's columns.
    PropertyBag row;
    for (uint32_t tag : kContentsColumns)
        if (const PropertyValue* v = message.GetProperty(tag)) row.Set(tag, *v);
    // The row's flags get the same attachment bit that WriteMessage gives the stored message,
    // because the row is taken from the message's own values.
    if (const PropertyValue* flags = message.GetProperty(kMessageFlags)) {
        int64_t f = *flags->AsInteger();
        f = message.Attachments().empty() ? (f & ~int64_t(kMsgFlagHasAttach))
                                          : (f | kMsgFlagHasAttach);
        row.Set(kMessageFlags, PropertyValue::Int32(int32_t(f)));
    }
    // The row's subject is marked the same way as the stored one.
    MarkSubjectIn(row, message.properties_);
    const PropertyValue* flags = row.Find(kMessageFlags);
    // A row with no flags, or with flags that lack the read bit, counts as unread.
    const bool unread = !flags || !(*flags->AsInteger() & kMsgFlagRead);
    PackedRows& rows = message.associated_ ? folder->Associated : folder->Contents;
    // Set through ChangeRows so that the store's row and byte totals follow the change.
    ChangeRows(rows, [&] { rows.Set(rowSpill_, message.id_, row, unread); });
    message.saved_ = true;
    // The file is flushed, then kept long enough ahead for closing. Either failure is returned
    // after the message has already been marked saved.
    if (Status s = db_->Flush(); !s) return s;
    return db_->KeepLengthAhead(ClosingBytes());
}

template <typename Change>
void StoreState::ChangeRows(PackedRows& rows, Change change) {
    tableRows_ -= rows.Size();
    tableBytes_ -= rows.LiveBytes();
    change();
    tableRows_ += rows.Size();
    tableBytes_ += rows.LiveBytes();
}

uint64_t StoreState::ClosingBytes() const {
    // Bounds taken generously, so that the file never ends up longer than foreseen: a row of
    // the contents columns with its cell-existence bits, and every packed value twice over (a
    // text is stored as UTF-16); heap pages, block trailers and alignment one eighth more; each
    // folder's property context and three tables a few pages of their own.
    constexpr uint64_t kRowBytes = 192;
    constexpr uint64_t kFolderBytes = 4096;
    constexpr uint64_t kFixedNodesBytes = 16384;
    constexpr uint64_t kBlockData = 8000;
    const uint64_t folders = folders_.size();
    // For example, 1000 rows, 50000 live bytes and 5 folders give (192000 + 100000) * 9 / 8 +
    // 20480 = 348980 bytes of tables.
    const uint64_t tables =
        (tableRows_ * kRowBytes + tableBytes_ * 2) * 9 / 8 + folders * kFolderBytes;
    // Closing adds the tables' nodes and blocks to the B-trees.
    const uint64_t newNodes = folders * 4 + 16;
    // With that example there are 36 new nodes and 348980 / 8000 + 20 + 16 = 79 new blocks, so the
    // result is 348980 + 16384 plus BtreeBytes(36, 79).
    const uint64_t newBlocks = tables / kBlockData + folders * 4 + 16;
    return tables + kFixedNodesBytes + db_->BtreeBytes(newNodes, newBlocks);
}

Status StoreState::RemoveMessage(uint32_t nid) {
    // Drops the message's row from both of its folder's tables, only one of which holds it, then
    // removes its node. A message whose folder is gone only loses its node.
    if (!HasMessage(nid)) return StoreError(StoreReason::NoSuchMessage);
    if (FolderState* folder = FindFolder(FolderOfMessage(nid))) {
        ChangeRows(folder->Contents, [&] { folder->Contents.Erase(nid); });
        ChangeRows(folder->Associated, [&] { folder->Associated.Erase(nid); });
    }
    return db_->RemoveNode(nid);
}

// ---------------------------------------------------------------------------------------------
// Messages: reading back

Status StoreState::ReadMessage(Message& message, const NodeContent& node,
                               const NodeSource& source) {
    // Fills a message from a node's property context and its recipient and attachment subnodes,
    // recursing into embedded messages. The first failure returns, leaving the message partly
    // filled.
    auto props = ReadPropertyContext(source, node);
    if (!props) return props.ToStatus();
    // The subject stays as the file stores it, with the marker of its prefix's length, so that
    // a saved item saved again (or copied as an embedded message) keeps that length.
    message.properties_ = std::move(*props);
    auto sub = [&](uint32_t nid) -> const SubnodeEntry* {
        auto found = node.Subnodes.find(nid);
        return found == node.Subnodes.end() ? nullptr : &found->second;
    };
    const bool wide = db_->Format().Wide;
    if (const SubnodeEntry* r = sub(kNidMessageRecipients)) {
        auto content = OpenNode(source, r->DataBid, r->SubnodeBid);
        if (!content) return content.ToStatus();
        auto table = ReadTableContext(source, *content, wide);
        if (!table) return table.ToStatus();
        for (auto& [rowId, row] : table->Rows) {
            // The row id, row version and kRowId added by the table are dropped, since
            // WriteMessage sets kRowId afresh.
            row.Remove(kTagLtpRowId);
            row.Remove(kTagLtpRowVer);
            row.Remove(kRowId);
            message.recipients_.push_back(std::move(row));
        }
    }
    if (const SubnodeEntry* a = sub(kNidMessageAttachments)) {
        auto content = OpenNode(source, a->DataBid, a->SubnodeBid);
        if (!content) return content.ToStatus();
        auto table = ReadTableContext(source, *content, wide);
        if (!table) return table.ToStatus();
        // A message saved again lists the same columns.
        for (uint32_t tag : table->Columns)
            if (tag != kTagLtpRowId && tag != kTagLtpRowVer) message.AddAttachmentColumn(tag);
        // Each row id is the subnode id of that attachment's node; a row with no matching subnode
        // fails the whole read.
        for (const auto& [rowId, row] : table->Rows) {
            const SubnodeEntry* entry = sub(rowId);
            if (!entry) return StoreError(StoreReason::AttachmentTableNamesMissing);
            auto attachNode = OpenNode(source, entry->DataBid, entry->SubnodeBid);
            if (!attachNode) return attachNode.ToStatus();
            std::map<uint16_t, uint32_t> objects;
            // objects receives, for each property id, the subnode id of an object-typed value.
            auto attachProps = ReadPropertyContext(source, *attachNode, &objects);
            if (!attachProps) return attachProps.ToStatus();
            Attachment attachment;
            attachment.properties_ = std::move(*attachProps);
            // In-file data moves from the bag to data_, from which WriteAttachment writes it
            // again.
            if (const PropertyValue* data = attachment.properties_.Find(kAttachDataBinary)) {
                attachment.data_ = *data->AsBytes();
                attachment.properties_.Remove(kAttachDataBinary);
            }
            // An embedded message is read into a new Message that is given no id or folder here.
            // Its object value is removed because WriteAttachment writes a new one.
            if (auto object = objects.find(TagId(kAttachDataObject)); object != objects.end()) {
                auto found = attachNode->Subnodes.find(object->second);
                if (found == attachNode->Subnodes.end())
                    return StoreError(StoreReason::EmbeddedNodeMissing);
                auto embeddedNode =
                    OpenNode(source, found->second.DataBid, found->second.SubnodeBid);
                if (!embeddedNode) return embeddedNode.ToStatus();
                attachment.embedded_.reset(new Message());
                if (Status s = ReadMessage(*attachment.embedded_, *embeddedNode, source); !s)
                    return s;
                attachment.properties_.Remove(kAttachDataObject);
            }
            message.attachments_.push_back(std::move(attachment));
        }
    }
    return Status::Ok();
}

Result<std::unique_ptr<Message>> StoreState::LoadMessage(uint32_t nid) {
    if (!IsOpen()) return StoreError(StoreReason::StoreClosed);
    const auto info = db_->FindNode(nid);
    // Loads a saved message by id and marks it saved, so a later save replaces its node.
    if (!info || !HasMessage(nid)) return StoreError(StoreReason::NoSuchMessage);
    const NodeSource source = Source();
    auto node = OpenNode(source, info->DataBid, info->SubnodeBid);
    if (!node) return node.ToStatus();
    std::unique_ptr<Message> m(new Message());
    m->store_ = shared_from_this();
    m->id_ = nid;
    m->folder_ = FolderOfMessage(nid);
    m->associated_ = NidTypeOf(nid) == kNidAssocMessage;
    m->saved_ = true;
    if (Status s = ReadMessage(*m, *node, source); !s) return s;
    return m;
}

// ---------------------------------------------------------------------------------------------
// Closing

Status StoreState::WriteFolder(const FolderState& folder) {
    // Writes a folder's property context with counts taken from its rows, then its hierarchy
    // table, then its contents and associated tables, each under the folder's base id joined with
    // the table's kNid value.
    PropertyBag props = folder.Properties;
    props.Set(kContentCount, PropertyValue::Int32(int32_t(folder.Contents.Size())));
    props.Set(kContentUnreadCount, PropertyValue::Int32(int32_t(folder.Contents.UnreadCount())));
    props.Set(kAssocContentCount, PropertyValue::Int32(int32_t(folder.Associated.Size())));
    props.Set(kSubfolders, PropertyValue::Boolean(!folder.Children.empty()));
    auto pc = WriteProperties(props);
    if (!pc) return pc.ToStatus();
    db_->SetNode(folder.Nid, NodeInfo{pc->first, pc->second, folder.Parent});

    // Hierarchy: one row per child folder.
    std::vector<PropertyBag> childRows;
    std::vector<uint32_t> childIds;
    for (uint32_t childNid : folder.Children) {
        const FolderState* child = FindFolder(childNid);
        // A child id with no folder is skipped rather than failing.
        if (!child) continue;
        PropertyBag row;
        for (uint32_t tag : {kDisplayName, kContainerClass})
            if (const PropertyValue* v = child->Properties.Find(tag)) row.Set(tag, *v);
        row.Set(kContentCount, PropertyValue::Int32(int32_t(child->Contents.Size())));
        row.Set(kContentUnreadCount, PropertyValue::Int32(int32_t(child->Contents.UnreadCount())));
        row.Set(kSubfolders, PropertyValue::Boolean(!child->Children.empty()));
        childRows.push_back(std::move(row));
        childIds.push_back(childNid);
    }
    std::vector<TableRow> rows;
    for (size_t i = 0; i < childRows.size(); ++i) rows.push_back({childIds[i], &childRows[i]});
    auto hierarchy = WriteTable(kHierarchyColumns, rows);
    if (!hierarchy) return hierarchy.ToStatus();
    db_->SetNode(NidBase(folder.Nid) | kNidHierarchyTable,
                 NodeInfo{hierarchy->first, hierarchy->second, 0});

    for (const bool associated : {false, true}) {
        // Rows are unpacked one at a time while the table is built.
        const PackedRows& source = associated ? folder.Associated : folder.Contents;
        // The row source cannot return a Status, so an unpacking failure is kept here and returned
        // after the table is written; the failed row is still handed to the table.
        Status unpacked = Status::Ok();
        auto contents = WriteTable(kContentsColumns, source.Size(),
                                   [this, &source, &unpacked](size_t r, PropertyBag& scratch) {
                                       if (Status s = source.RowAt(rowSpill_, r, scratch); !s)
                                           unpacked = s;
                                       return TableRow{source.IdAt(r), &scratch};
                                   });
        if (!contents) return contents.ToStatus();
        if (!unpacked) return unpacked;
        db_->SetNode(
            NidBase(folder.Nid) | (associated ? kNidAssocContentsTable : kNidContentsTable),
            NodeInfo{contents->first, contents->second, 0});
    }
    return Status::Ok();
}

Status StoreState::WriteFixedNodes() {
    // Writes the nodes every store has: the store's own properties, the name map, three empty
    // search nodes, and empty template tables.
    PropertyBag store;
    store.Set(kRecordKey, PropertyValue::Binary(Bytes(recordKey_.begin(), recordKey_.end())));
    store.Set(kDisplayName, PropertyValue::Unicode(options_.DisplayName));
    store.Set(kIpmSubtreeEntryId, PropertyValue::Binary(EntryIdOf(kNidIpmSubtree)));
    store.Set(kIpmWastebasketEntryId, PropertyValue::Binary(EntryIdOf(kNidDeletedItems)));
    store.Set(kFinderEntryId, PropertyValue::Binary(EntryIdOf(kNidSearchRoot)));
    store.Set(kValidFolderMask, PropertyValue::Int32(0x89));
    auto storeNode = WriteProperties(store);
    if (!storeNode) return storeNode.ToStatus();
    db_->SetNode(kNidMessageStore, NodeInfo{storeNode->first, storeNode->second, 0});

    auto names = WriteProperties(NameMapProperties());
    if (!names) return names.ToStatus();
    db_->SetNode(kNidNameToIdMap, NodeInfo{names->first, names->second, 0});

    // An empty NodeInfo makes these nodes exist with no data.
    for (uint32_t nid : {kNidSearchManagementQueue, kNidSearchActivityList, kNidSearchDomainObject})
        db_->SetNode(nid, NodeInfo{});

    const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> templates = {
        {kNidHierarchyTemplate, kHierarchyColumns},
        {kNidContentsTemplate, kContentsColumns},
        {kNidAssocContentsTemplate, kContentsColumns},
        {kNidSearchContentsTemplate, kContentsColumns},
        {kNidReceiveFolderTable, {0x001A001F, 0x3FE00102}},
        {kNidOutgoingQueueTable, {0x0E070003, 0x0E170003}},
        {kNidAttachmentTemplate, kAttachmentColumns},
        {kNidRecipientTemplate, kRecipientColumns},
    };
    // Each template is written with its columns and no rows.
    for (const auto& [nid, columns] : templates) {
        auto table = WriteTable(columns, {});
        if (!table) return table.ToStatus();
        db_->SetNode(nid, NodeInfo{table->first, table->second, 0});
    }
    return Status::Ok();
}

Status StoreState::Close() {
    if (!IsOpen()) return StoreError(StoreReason::StoreAlreadyClosed);
    // After a failed write the file holds what the disk took, not what was saved: it is never
    // finished, whatever room there is now.
    Status closed = db_->Failure() ? WriteAndFinish() : db_->Failure();
    // A store whose close failed is closed all the same: its file has no header, and a second
    // attempt (the destructor's) would only write its structures again.
    if (!closed) db_->Abandon();
    return closed;
}

Status StoreState::WriteAndFinish() {
    // Every folder is written before the fixed nodes, and Finish runs only when both steps
    // succeed; the first failure returns at once.
    for (const auto& [nid, folder] : folders_)
        if (Status s = WriteFolder(folder); !s) return s;
    if (Status s = WriteFixedNodes(); !s) return s;
    return db_->Finish();
}

}  // namespace pelmora::pststore::detail
