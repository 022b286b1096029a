#pragma once
// The objects behind the library's late-bound interface. Each object belongs to one family;
// a call is looked up in the member table (DispatchMembers.cpp, described in DISPATCH.md) by
// the object's family, the dispatch id and the call kind. Item families share the rows of the
// pseudo family Item; a family's own row wins over a shared one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pststore/Dispatch.h"
#include "pststore/PstWriter.h"

namespace pelmora::pststore {

enum class Family : uint8_t {
    Session,
    StoreCollection,
    Store,
    Folder,
    FolderCollection,
    ItemCollection,
    Item,  // the rows every item family shares; no object has this family
    MailItem,
    AppointmentItem,
    ContactItem,
    TaskItem,
    NoteItem,
    JournalItem,
    DistListItem,
    RecipientCollection,
    Recipient,
    AttachmentCollection,
    Attachment,
};

bool IsItemFamily(Family family);
// The item family an item of this message class belongs to, decided once when the item is
// made or opened.
Family ItemFamilyForClass(std::string_view messageClass);

// What a session shares with every object reached from it. Generation grows at each log on
// and log off, so objects of a closed store refuse every call.
struct SessionState {
    std::unique_ptr<PstFile> File;
    uint64_t Generation = 0;
};

class ModelObject : public DispatchObject {
  public:
    ModelObject(Family family, std::shared_ptr<SessionState> session);

    DispatchResult Invoke(DispatchId id, CallKind kind,
                          std::span<const DispatchValue> arguments) noexcept override;
    bool SupportsInterface(const DispatchGuid& interfaceId) const noexcept override;

    Family ObjectFamily() const { return family_; }
    SessionState& Session() const { return *session_; }
    const std::shared_ptr<SessionState>& SharedSession() const { return session_; }
    // The open store this object was made from; null when that store was closed.
    PstFile* File() const;

  private:
    Family family_;
    std::shared_ptr<SessionState> session_;
    uint64_t generation_;
};

class SessionObject : public ModelObject {
  public:
    SessionObject();
};

// The store collection or the store: both only lead to the session's open store.
class StoreObject : public ModelObject {
  public:
    using ModelObject::ModelObject;
};

class FolderObject : public ModelObject {
  public:
    FolderObject(std::shared_ptr<SessionState> session, FolderId folder)
        : ModelObject(Family::Folder, std::move(session)), Folder(folder) {}
    FolderId Folder;
};

class FolderCollectionObject : public ModelObject {
  public:
    FolderCollectionObject(std::shared_ptr<SessionState> session, FolderId parent)
        : ModelObject(Family::FolderCollection, std::move(session)), Parent(parent) {}
    FolderId Parent;
    std::vector<FolderId> Walk;  // children listed by the last "first" call
    size_t NextIndex = 0;
};

class ItemCollectionObject : public ModelObject {
  public:
    ItemCollectionObject(std::shared_ptr<SessionState> session, FolderId folder)
        : ModelObject(Family::ItemCollection, std::move(session)), Folder(folder) {}
    FolderId Folder;
};

// An item being written or reopened; its collections and attachments share it.
struct ItemState {
    std::unique_ptr<Message> Content;
    bool Deleted = false;
    bool HtmlFromText = false;  // the HTML body came as text and is kept as UTF-8
};

class ItemObject : public ModelObject {
  public:
    ItemObject(Family family, std::shared_ptr<SessionState> session,
               std::shared_ptr<ItemState> item)
        : ModelObject(family, std::move(session)), Item(std::move(item)) {}
    std::shared_ptr<ItemState> Item;
};

// A recipient collection, a recipient (Index), an attachment collection or an attachment.
class ItemPartObject : public ModelObject {
  public:
    ItemPartObject(Family family, std::shared_ptr<SessionState> session,
                   std::shared_ptr<ItemState> item, size_t index = 0)
        : ModelObject(family, std::move(session)), Item(std::move(item)), Index(index) {}
    std::shared_ptr<ItemState> Item;
    size_t Index;
};

// Entry ids travel as upper-case hexadecimal text.
std::string HexText(const Bytes& bytes);
std::optional<Bytes> BytesFromHex(std::string_view text);

// The library's version text; its first two characters are the major version.
inline constexpr const char* kLibraryVersion = "16.0.1";

}  // namespace pelmora::pststore
