#pragma once
// pststore: creates a new PST file and fills it with folders and messages.
//
// A PstFile is created empty with the folders every new data file has (the root folder, "Top of
// Personal Folders" with "Deleted Items", and the search root). Messages are built in memory
// and written to the file by Message::Save; the file grows as messages are saved. Close writes
// the tables, the B-trees and the allocation maps, and last the header that makes the file
// valid; a file whose Close did not succeed never claims to be complete. Once a write to the
// file has failed (a full disk), every later Save and the Close fail with that reason.
//
// Every call reports failure through Status or Result (no exceptions). Objects are not thread
// safe: one thread at a time uses one store and the messages made from it. Messages keep the
// store alive; once the store is closed, their calls fail.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pststore/PropertyValue.h"
#include "pststore/StoreResult.h"

namespace pelmora::pststore {

namespace detail {
class StoreState;
struct MessageContent;
}  // namespace detail

// Node ids of folders and messages (the id inside their entry ids).
using FolderId = uint32_t;
using MessageId = uint32_t;

enum class Layout {
    Unicode,    // 64-bit offsets, 512-byte pages (the default, as current clients write)
    Unicode4K,  // 64-bit offsets, 4 KB pages; data blocks zlib-compressed when not encoded
    Ansi,       // 32-bit offsets, files up to 2 GB (test fixtures)
};

enum class BlockEncoding {
    None,
    Permute,  // the default
    Cyclic,
};

struct CreateOptions {
    Layout FileLayout = Layout::Unicode;
    BlockEncoding Encoding = BlockEncoding::Permute;
    // Display name of the message store.
    std::string DisplayName = "Personal Folders";
    // Record key of the store (the id in every entry id); random when not given.
    std::optional<std::array<uint8_t, 16>> RecordKey;
    // The ANSI layout's ceiling; tests lower it to exercise the refusal without writing 2 GB.
    uint64_t AnsiSizeLimit = 0x7FFFFFFFull;
};

struct FolderInfo {
    FolderId Id = 0;
    FolderId Parent = 0;
    std::string Name;
    std::string ContainerClass;
    uint32_t ContentCount = 0;
    uint32_t UnreadCount = 0;
    uint32_t AssociatedCount = 0;
    bool HasSubfolders = false;
};

// A named property: a property set and either a numeric id (LID) or a name.
struct NamedProperty {
    Guid PropertySet;
    std::variant<uint32_t, std::string> Key;
};

class Message;

// Bytes of a large attachment produced while the message is saved: called with the offset
// and a buffer to fill completely; returns false on failure.
using DataSource = std::function<bool(uint64_t offset, std::span<uint8_t> buffer)>;

class Attachment {
  public:
    Attachment();
    Attachment(const Attachment& other);
    Attachment& operator=(const Attachment& other);
    Attachment(Attachment&&) noexcept;
    Attachment& operator=(Attachment&&) noexcept;
    ~Attachment();

    Status SetProperty(uint32_t tag, PropertyValue value);
    const PropertyValue* GetProperty(uint32_t tag) const;
    bool DeleteProperty(uint32_t tag);
    const PropertyBag& Properties() const { return properties_; }

    // An attachment by value: the bytes become PidTagAttachDataBinary, method 1.
    void SetData(Bytes data);
    // An attachment by value whose bytes are produced while saving (any size).
    void SetDataSource(uint64_t size, DataSource source);
    // An embedded message (method 5): a deep copy of the source, recipients and attachments
    // included. Returns the copy, which may be changed further before the owner is saved.
    Message& SetEmbeddedMessage(const Message& source);
    Message* EmbeddedMessage() { return embedded_.get(); }
    const Message* EmbeddedMessage() const { return embedded_.get(); }

    // The size of the attachment's data in bytes (0 for none or an embedded message).
    uint64_t DataSize() const;
    // The data set by SetData, or read back by PstFile::OpenMessage.
    const Bytes* Data() const;

  private:
    friend class detail::StoreState;
    PropertyBag properties_;
    std::optional<Bytes> data_;
    uint64_t sourceSize_ = 0;
    DataSource source_;
    std::unique_ptr<Message> embedded_;
};

class Message {
  public:
    ~Message();
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    // The node id; 0 for an embedded message.
    MessageId Id() const { return id_; }
    FolderId Folder() const { return folder_; }
    bool IsSaved() const { return saved_; }

    Status SetProperty(uint32_t tag, PropertyValue value);
    const PropertyValue* GetProperty(uint32_t tag) const;
    const PropertyBag& Properties() const { return properties_; }

    // Id (0x8000 and above) of a named property in this message's store; the caller ORs the
    // type in: MakeTag(id, type).
    Result<uint16_t> GetNamedPropertyId(const NamedProperty& name);

    // Recipients are rows of properties (PidTagRecipientType, PidTagDisplayName,
    // PidTagEmailAddress, PidTagAddressType, ...). Returns the row's index.
    size_t AddRecipient(PropertyBag row);
    std::vector<PropertyBag>& Recipients() { return recipients_; }
    const std::vector<PropertyBag>& Recipients() const { return recipients_; }

    Attachment& AddAttachment();
    std::vector<Attachment>& Attachments() { return attachments_; }
    const std::vector<Attachment>& Attachments() const { return attachments_; }
    // A column the attachment table lists beside the template's own. Once any is named the
    // table holds the template's columns and the named ones (a copy lists what its source's
    // table listed); with none named it holds the store's own set. False when the table has no
    // room for another column.
    bool AddAttachmentColumn(uint32_t tag);
    const std::vector<uint32_t>& AttachmentColumns() const { return attachmentColumns_; }

    // Writes the message (all its recipients, attachments and embedded messages) to the file
    // and updates its folder's contents table and counts. Saving again replaces the stored
    // copy. An embedded message is saved with its owner; Save on it fails.
    Status Save();

    // Entry id that PstFile::OpenMessage / PstFile::NodeFromEntryId accept.
    Bytes EntryId() const;

    // A detached deep copy (no store, no id), as embedded messages are made.
    std::unique_ptr<Message> Clone() const;

  private:
    friend class detail::StoreState;
    friend class Attachment;
    Message() = default;

    std::shared_ptr<detail::StoreState> store_;
    MessageId id_ = 0;
    FolderId folder_ = 0;
    bool associated_ = false;
    bool saved_ = false;
    PropertyBag properties_;
    std::vector<PropertyBag> recipients_;
    std::vector<Attachment> attachments_;
    std::vector<uint32_t> attachmentColumns_;
};

class PstFile {
  public:
    // Creates a new file at path (an existing file is refused) with the folders of a new data
    // file. Nothing in it claims to be a valid PST until Close succeeds.
    static Result<std::unique_ptr<PstFile>> Create(const std::string& path,
                                                   const CreateOptions& options = {});

    // Closes when Close was not called; a failure there is lost, so callers should Close.
    ~PstFile();
    PstFile(const PstFile&) = delete;
    PstFile& operator=(const PstFile&) = delete;

    // Writes the tables, B-trees, allocation maps and the header, and closes the file.
    Status Close();

    const std::string& Path() const;
    // Bytes the file takes on disk now (it grows as messages are saved).
    uint64_t SizeOnDisk() const;

    // The store's entry id (4 zero flag bytes and the record key).
    Bytes StoreEntryId() const;
    // Entry id of a folder or message node: 4 zero flag bytes, the record key, the node id.
    Bytes EntryIdOf(uint32_t nodeId) const;
    // The node of an entry id of this store, when it names an existing folder or message.
    std::optional<uint32_t> NodeFromEntryId(std::span<const uint8_t> entryId) const;

    // Folders.
    FolderId IpmSubtree() const;    // "Top of Personal Folders", the root of user folders
    FolderId DeletedItems() const;  // "Deleted Items", under the IPM subtree
    Result<FolderId> CreateFolder(FolderId parent, std::string_view name,
                                  std::string_view containerClass = {});
    // A child by display name, ignoring ASCII letter case.
    std::optional<FolderId> FindChildFolder(FolderId parent, std::string_view name) const;
    std::vector<FolderId> ChildFolders(FolderId parent) const;
    std::optional<FolderInfo> GetFolderInfo(FolderId folder) const;
    // Deletes the folder with its subfolders and messages (the fixed folders are refused).
    Status DeleteFolder(FolderId folder);

    // Messages. associated: a folder-associated (hidden) message.
    Result<std::unique_ptr<Message>> CreateMessage(FolderId folder, std::string_view messageClass,
                                                   bool associated = false);
    // Reads a saved message back from the file.
    Result<std::unique_ptr<Message>> OpenMessage(MessageId message) const;
    std::vector<MessageId> FolderMessages(FolderId folder, bool associated = false) const;
    Status DeleteMessage(MessageId message);

    // Named properties of the store: a stable id from 0x8000 per (set, LID or name).
    Result<uint16_t> GetNamedPropertyId(const NamedProperty& name);

  private:
    explicit PstFile(std::shared_ptr<detail::StoreState> state);
    std::shared_ptr<detail::StoreState> state_;
};

}  // namespace pelmora::pststore
