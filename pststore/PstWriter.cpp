/*
 * Implements Attachment, Message and PstFile. PstFile is a thin front over a shared
 * detail::StoreState, which owns the NodeDatabase, the folders and the messages. Most calls that
 * change the store check IsOpen first and forward to the state. A Message holds its own property
 * bag, recipient rows and attachments until Save hands it to its store. An Attachment holds one of
 * three mutually exclusive data forms: in-memory bytes, a sized data source, or an embedded
 * message.
 */
#include "pststore/PstWriter.h"

#include <algorithm>
#include <random>

#include "pststore/StoreState.h"

namespace pelmora::pststore {

namespace {

// Only ASCII letters are folded. Other bytes, including UTF-8 sequences, must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// These tags carry the PT_UNICODE type, so Find also matches a value that was set as PT_STRING8.
constexpr uint32_t kTagDisplayName = 0x3001001F;
constexpr uint32_t kTagContainerClass = 0x3613001F;
constexpr uint32_t kTagMessageClass = 0x001A001F;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attachment

Attachment::Attachment() = default;
Attachment::~Attachment() = default;
Attachment::Attachment(Attachment&&) noexcept = default;
Attachment& Attachment::operator=(Attachment&&) noexcept = default;

// The embedded message is deep-copied through Clone, so the copy never shares it with the
// original.
Attachment::Attachment(const Attachment& other)
    : properties_(other.properties_),
      data_(other.data_),
      sourceSize_(other.sourceSize_),
      source_(other.source_),
      embedded_(other.embedded_ ? other.embedded_->Clone() : nullptr) {}

Attachment& Attachment::operator=(const Attachment& other) {
    // The copy is built first and then move-assigned, which leaves self-assignment a no-op.
    if (this != &other) *this = Attachment(other);
    return *this;
}

// When Set refuses, the bag is left unchanged.
Status Attachment::SetProperty(uint32_t tag, PropertyValue value) {
    if (!properties_.Set(tag, std::move(value)))
        return StoreError(StoreReason::ValueDoesNotMatchType);
    return Status::Ok();
}

const PropertyValue* Attachment::GetProperty(uint32_t tag) const { return properties_.Find(tag); }

bool Attachment::DeleteProperty(uint32_t tag) { return properties_.Remove(tag); }

void Attachment::SetData(Bytes data) {
    // Each of the three setters clears the other two forms, so at most one is set at a time.
    embedded_.reset();
    source_ = nullptr;
    sourceSize_ = 0;
    data_ = std::move(data);
}

void Attachment::SetDataSource(uint64_t size, DataSource source) {
    embedded_.reset();
    data_.reset();
    sourceSize_ = size;
    source_ = std::move(source);
}

Message& Attachment::SetEmbeddedMessage(const Message& source) {
    data_.reset();
    source_ = nullptr;
    sourceSize_ = 0;
    embedded_ = source.Clone();
    return *embedded_;
}

// An embedded message counts as zero bytes here.
uint64_t Attachment::DataSize() const {
    if (data_) return data_->size();
    if (source_) return sourceSize_;
    return 0;
}

// Null when the data comes from a source or an embedded message.
const Bytes* Attachment::Data() const { return data_ ? &*data_ : nullptr; }

// ---------------------------------------------------------------------------------------------
// Message

Message::~Message() = default;

Status Message::SetProperty(uint32_t tag, PropertyValue value) {
    if (!properties_.Set(tag, std::move(value)))
        return StoreError(StoreReason::ValueDoesNotMatchType);
    return Status::Ok();
}

const PropertyValue* Message::GetProperty(uint32_t tag) const { return properties_.Find(tag); }

Result<uint16_t> Message::GetNamedPropertyId(const NamedProperty& name) {
    // A message with no store fails before the closed check; a closed store fails before any
    // lookup.
    if (!store_) return StoreError(StoreReason::MessageInNoStore);
    if (!store_->IsOpen()) return StoreError(StoreReason::StoreClosed);
    return store_->NamedPropertyId(name);
}

size_t Message::AddRecipient(PropertyBag row) {
    // Returns the new row's index: 0 for the first recipient, 1 for the next.
    recipients_.push_back(std::move(row));
    return recipients_.size() - 1;
}

Attachment& Message::AddAttachment() { return attachments_.emplace_back(); }

Status Message::Save() {
    // Clone leaves store_ unset, so embedded copies cannot be saved alone and go to the file only
    // with the message holding them.
    if (!store_) return StoreError(StoreReason::EmbeddedSavedWithHolder);
    return store_->SaveMessage(*this);
}

// Empty while the message has no store or its id is still 0.
Bytes Message::EntryId() const { return store_ && id_ ? store_->EntryIdOf(id_) : Bytes(); }

// Copies content only: store and id stay unset, so the clone belongs to no store.
std::unique_ptr<Message> Message::Clone() const {
    std::unique_ptr<Message> copy(new Message());
    copy->properties_ = properties_;
    copy->recipients_ = recipients_;
    copy->attachments_ = attachments_;
    copy->attachmentColumns_ = attachmentColumns_;
    return copy;
}

bool Message::AddAttachmentColumn(uint32_t tag) {
    // A row's cell bitmap numbers its columns in one byte, the template's and the row id's
    // among them.
    constexpr size_t kMostNamedColumns = 240;
    // A tag already listed succeeds without being added again.
    if (std::find(attachmentColumns_.begin(), attachmentColumns_.end(), tag) !=
        attachmentColumns_.end())
        return true;
    // Once 240 columns are listed, any further new tag is refused.
    if (attachmentColumns_.size() >= kMostNamedColumns) return false;
    attachmentColumns_.push_back(tag);
    return true;
}

// ---------------------------------------------------------------------------------------------
// PstFile

PstFile::PstFile(std::shared_ptr<detail::StoreState> state) : state_(std::move(state)) {}

PstFile::~PstFile() {
    // Any close failure is dropped here; call Close to see it.
    if (state_ && state_->IsOpen()) (void)state_->Close();
}

Result<std::unique_ptr<PstFile>> PstFile::Create(const std::string& path,
                                                 const CreateOptions& options) {
    // Unicode files get 50 << 30 = 50 GiB. ANSI files take the option's limit, capped at
    // 0x7FFFFFFF.
    uint64_t limit = 50ull << 30;
    if (options.FileLayout == Layout::Ansi)
        limit = std::min<uint64_t>(options.AnsiSizeLimit, 0x7FFFFFFFull);
    auto db = NodeDatabase::Create(path, options.FileLayout, options.Encoding, limit);
    if (!db) return db.ToStatus();
    // The record key is the given one, or 16 bytes each cut from one random_device draw.
    std::array<uint8_t, 16> key{};
    if (options.RecordKey) {
        key = *options.RecordKey;
    } else {
        std::random_device random;
        for (auto& b : key) b = uint8_t(random());
    }
    // The state takes ownership of the database.
    auto state = std::make_shared<detail::StoreState>(std::move(*db), options, key);
    return std::unique_ptr<PstFile>(new PstFile(std::move(state)));
}

Status PstFile::Close() { return state_->Close(); }
const std::string& PstFile::Path() const { return state_->Db().Path(); }
uint64_t PstFile::SizeOnDisk() const { return state_->Db().SizeOnDisk(); }

Bytes PstFile::StoreEntryId() const {
    // Twenty bytes: four zeros, then the 16-byte record key at offsets 4 to 19.
    Bytes id(20, 0);
    std::copy(state_->RecordKey().begin(), state_->RecordKey().end(), id.begin() + 4);
    return id;
}

Bytes PstFile::EntryIdOf(uint32_t nodeId) const { return state_->EntryIdOf(nodeId); }

std::optional<uint32_t> PstFile::NodeFromEntryId(std::span<const uint8_t> entryId) const {
    // Only 24-byte ids with this store's record key are accepted, and the first four bytes are not
    // checked. The node id is read from offset 20.
    if (entryId.size() != 24) return std::nullopt;
    if (!std::equal(entryId.begin() + 4, entryId.begin() + 20, state_->RecordKey().begin()))
        return std::nullopt;
    const uint32_t nid = Get32(&entryId[20]);
    // The id must still name a folder or message.
    if (state_->FindFolder(nid) || state_->HasMessage(nid)) return nid;
    return std::nullopt;
}

FolderId PstFile::IpmSubtree() const { return kNidIpmSubtree; }
FolderId PstFile::DeletedItems() const { return kNidDeletedItems; }

Result<FolderId> PstFile::CreateFolder(FolderId parent, std::string_view name,
                                       std::string_view containerClass) {
    if (!state_->IsOpen()) return StoreError(StoreReason::StoreClosed);
    if (name.empty()) return StoreError(StoreReason::FolderNeedsName);
    // Sibling names must differ beyond ASCII case. For an unknown parent this check finds nothing,
    // and AddFolder deals with the parent.
    if (FindChildFolder(parent, name)) return StoreError(StoreReason::FolderNameTaken);
    return state_->AddFolder(parent, name, containerClass);
}

std::optional<FolderId> PstFile::FindChildFolder(FolderId parent, std::string_view name) const {
    const detail::FolderState* p = state_->FindFolder(parent);
    if (!p) return std::nullopt;
    for (uint32_t child : p->Children) {
        const detail::FolderState* c = state_->FindFolder(child);
        const PropertyValue* n = c ? c->Properties.Find(kTagDisplayName) : nullptr;
        // Find with a PT_UNICODE tag returns only PT_UNICODE values, whose storage is a string, so
        // AsText is non-null.
        if (n && EqualIgnoringAsciiCase(*n->AsText(), name)) return child;
    }
    return std::nullopt;
}

std::vector<FolderId> PstFile::ChildFolders(FolderId parent) const {
    const detail::FolderState* p = state_->FindFolder(parent);
    return p ? p->Children : std::vector<FolderId>{};
}

std::optional<FolderInfo> PstFile::GetFolderInfo(FolderId folder) const {
    const detail::FolderState* f = state_->FindFolder(folder);
    if (!f) return std::nullopt;
    FolderInfo info;
    info.Id = f->Nid;
    info.Parent = f->Parent;
    if (const PropertyValue* n = f->Properties.Find(kTagDisplayName)) info.Name = *n->AsText();
    if (const PropertyValue* c = f->Properties.Find(kTagContainerClass))
        info.ContainerClass = *c->AsText();
    // The row counts are narrowed to 32 bits.
    info.ContentCount = uint32_t(f->Contents.Size());
    info.UnreadCount = f->Contents.UnreadCount();
    info.AssociatedCount = uint32_t(f->Associated.Size());
    info.HasSubfolders = !f->Children.empty();
    return info;
}

Status PstFile::DeleteFolder(FolderId folder) {
    if (!state_->IsOpen()) return StoreError(StoreReason::StoreClosed);
    // The four fixed folders cannot be deleted.
    if (folder == kNidRootFolder || folder == kNidIpmSubtree || folder == kNidSearchRoot ||
        folder == kNidDeletedItems)
        return StoreError(StoreReason::FixedFolderNotDeleted);
    return state_->RemoveFolder(folder);
}

Result<std::unique_ptr<Message>> PstFile::CreateMessage(FolderId folder,
                                                        std::string_view messageClass,
                                                        bool associated) {
    if (!state_->IsOpen()) return StoreError(StoreReason::StoreClosed);
    if (!state_->FindFolder(folder)) return StoreError(StoreReason::NoSuchFolder);
    auto message = state_->NewMessage(folder, associated);
    // An empty class becomes IPM.Note. Any failure to set the class is returned in place of the
    // message.
    if (Status s = message->SetProperty(
            kTagMessageClass,
            PropertyValue::Unicode(messageClass.empty() ? "IPM.Note" : std::string(messageClass)));
        !s)
        return s;
    return message;
}

Result<std::unique_ptr<Message>> PstFile::OpenMessage(MessageId message) const {
    return state_->LoadMessage(message);
}

std::vector<MessageId> PstFile::FolderMessages(FolderId folder, bool associated) const {
    // Ids come in rising order; an unknown folder gives an empty list.
    if (const detail::FolderState* f = state_->FindFolder(folder))
        return (associated ? f->Associated : f->Contents).Ids();
    return {};
}

Status PstFile::DeleteMessage(MessageId message) {
    if (!state_->IsOpen()) return StoreError(StoreReason::StoreClosed);
    return state_->RemoveMessage(message);
}

Result<uint16_t> PstFile::GetNamedPropertyId(const NamedProperty& name) {
    if (!state_->IsOpen()) return StoreError(StoreReason::StoreClosed);
    return state_->NamedPropertyId(name);
}

}  // namespace pelmora::pststore
