// The member table: what each dispatch id does on each object family. DISPATCH.md describes
// the same rows for a reader of the library.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pststore/DispatchModel.h"
#include "pststore/Heap.h"
#include "pststore/LocalTime.h"
#include "pststore/OneOffEntryId.h"
#include "pststore/RtfCompressor.h"
#include "pststore/StoreReason.h"
#include "pststore/StoredSubject.h"

namespace pelmora::pststore {
namespace {

using Arguments = std::span<const DispatchValue>;
using Handler = DispatchResult (*)(ModelObject& self, Arguments arguments);

// How a date is kept: as the UTC instant, or as its wall-clock fields read as UTC.
enum class DateForm : uint8_t { Utc, Floating };

// A MAPI property a row reads or writes: a tag, or a named property of a set.
struct PropertyTarget {
    // Used as the tag when Set is null. Otherwise the named property of Set and Lid is resolved to
    // an id of the item's store and joined with Type.
    uint32_t Tag = 0;
    const Guid* Set = nullptr;
    uint32_t Lid = 0;
    uint16_t Type = 0;
    // Chooses how a PT_SYSTIME value is converted: Utc goes through FileTimeFromLocalDate,
    // Floating through FileTimeFromFloatingDate. Values of other types ignore it.
    DateForm Dates = DateForm::Utc;
};

// One row of the member table. A call is matched by Owner, Id and Kind and must then bring exactly
// Arguments values, so an optional argument that is left out still fills its slot.
struct Member {
    Family Owner;
    DispatchId Id;
    CallKind Kind;
    Handler Run;              // an operation, or
    PropertyTarget Property;  // a property put or get when Run is null
    size_t Arguments;         // how many arguments the call takes
};

// Tags used below.
constexpr uint32_t PR_SUBJECT = 0x0037001F;
constexpr uint32_t PR_MESSAGE_CLASS = 0x001A001F;
constexpr uint32_t PR_MESSAGE_FLAGS = 0x0E070003;
constexpr uint32_t PR_DISPLAY_BCC = 0x0E02001F;
constexpr uint32_t PR_DISPLAY_CC = 0x0E03001F;
constexpr uint32_t PR_DISPLAY_TO = 0x0E04001F;
constexpr uint32_t PR_BODY = 0x1000001F;
constexpr uint32_t PR_HTML = 0x10130102;
constexpr uint32_t PR_RTF_COMPRESSED = 0x10090102;
constexpr uint32_t PR_RTF_IN_SYNC = 0x0E1F000B;
constexpr uint32_t PR_INTERNET_CPID = 0x3FDE0003;
constexpr uint32_t PR_DISPLAY_NAME = 0x3001001F;
constexpr uint32_t PR_EMAIL_ADDRESS = 0x3003001F;
constexpr uint32_t PR_ADDRTYPE = 0x3002001F;
constexpr uint32_t PR_RECIPIENT_TYPE = 0x0C150003;
constexpr uint32_t PR_ENTRYID = 0x0FFF0102;
constexpr uint32_t PR_OBJECT_TYPE = 0x0FFE0003;
constexpr uint32_t PR_DISPLAY_TYPE = 0x39000003;
constexpr uint32_t PR_SEARCH_KEY = 0x300B0102;
constexpr uint32_t PR_SMTP_ADDRESS = 0x39FE001F;
constexpr uint32_t PR_TRANSMITABLE_DISPLAY_NAME = 0x3A20001F;
constexpr uint32_t PR_RECIPIENT_DISPLAY_NAME = 0x5FF6001F;
constexpr uint32_t PR_ATTACH_METHOD = 0x37050003;
constexpr uint32_t PR_ATTACH_FILENAME = 0x3704001F;
constexpr uint32_t PR_ATTACH_LONG_FILENAME = 0x3707001F;
constexpr uint32_t PR_ATTACH_EXTENSION = 0x3703001F;
constexpr uint32_t PR_RENDERING_POSITION = 0x370B0003;
constexpr uint32_t PR_ATTACHMENT_HIDDEN = 0x7FFE000B;
constexpr uint32_t PR_ATTACHMENT_CONTACTPHOTO = 0x7FFF000B;
// ItemSave ORs this bit into PR_MESSAGE_FLAGS whenever the item has attachments.
constexpr uint32_t MSGFLAG_HASATTACH = 0x10;

// kEmbeddedItem and kByValue are PR_ATTACH_METHOD values. kEmbeddedItem is also the type argument
// AttachmentsAdd demands for an item object.
constexpr int32_t kEmbeddedItem = 5;
constexpr int32_t kByValue = 1;
// The only format ItemImportFile accepts as its second argument.
constexpr int32_t kRtfFormat = 1;
// Attachment files above this size are not held in memory but read when the item is saved.
constexpr uint64_t kLargestHeldAttachment = 8u << 20;

// A failure with an Empty value. Callers that hold a StoreReasonChain use the overload below,
// which puts the encoded reason in the value.
DispatchResult Fail(DispatchStatus status) { return {status, {}}; }
// A refusal with its reason, for the caller to tell the user why (DISPATCH.md, "Reasons").
DispatchResult Fail(DispatchStatus status, const StoreReasonChain& reason) {
    return {status, DispatchValue(EncodeStoreReason(reason))};
}
// A call on an object of a store that was logged off.
DispatchResult StoreLoggedOff() {
    return Fail(DispatchStatus::Failed, {{StoreReason::StoreClosed, {}}});
}
// Ok with a value, or Empty when none is given. Several members answer Empty, not a failure, when
// nothing is found.
DispatchResult Done(DispatchValue value = {}) { return {DispatchStatus::Ok, std::move(value)}; }
DispatchResult FromStatus(const Status& status) {
    // A Status tests true on success. A failed one becomes Failed with its reason chain attached.
    return status ? Done() : Fail(DispatchStatus::Failed, status.Reason());
}

// ---- value conversions ----

std::optional<PropertyValue> ToPropertyValue(uint16_t type, const DispatchValue& value,
                                             DateForm dates) {
    // A value of another type given as bytes is that value in the form a PST file keeps it, so
    // a copy takes any type over exactly (8-bit texts come in their UTF-16 form).
    const auto* stored = value.Get<std::vector<uint8_t>>();
    // Bytes go through DecodeValue for every type except binary and 8-bit text (single or
    // multi-valued). PT_BINARY takes them below as they are. An 8-bit text given as bytes finds no
    // case below that accepts bytes, so it is refused.
    if (stored && type != PT_BINARY && (type & ~MV_FLAG) != PT_STRING8) {
        bool ok = false;
        PropertyValue decoded = DecodeValue(type, *stored, &ok);
        // A decode that fails is refused. So is a PT_OBJECT or PT_ERROR value, which holds nothing
        // storable, even when its bytes parse.
        if (!ok || type == PT_OBJECT || type == PT_ERROR) return std::nullopt;
        return decoded;
    }
    // One reading serves every integer case, and int32, int16 and bool all count: true put to a
    // PT_LONG tag stores 1.
    const auto integer = value.ToInt32();
    switch (type) {
        // Both text types become a Unicode value built from the UTF-8 text. The caller then sets
        // the type of the tag it stores under.
        case PT_STRING8:
        case PT_UNICODE:
            if (const auto* text = value.AsText()) return PropertyValue::Unicode(*text);
            return std::nullopt;
        case PT_SHORT:
            // Narrowed with a plain cast, so a 32-bit value outside the short range keeps only its
            // low 16 bits: 65537 becomes 1.
            if (integer) return PropertyValue::Int16(int16_t(*integer));
            return std::nullopt;
        case PT_LONG:
            if (integer) return PropertyValue::Int32(*integer);
            return std::nullopt;
        case PT_I8:
            // Only a 32-bit integer reaches PT_I8 here. A full 64-bit value can come in only as
            // bytes, through DecodeValue above.
            if (integer) return PropertyValue::Int64(*integer);
            return std::nullopt;
        case PT_BOOLEAN:
            if (integer) return PropertyValue::Boolean(*integer != 0);
            return std::nullopt;
        case PT_DOUBLE:
            // A double is taken as it is, and an integer or bool is widened. PT_FLOAT below takes
            // only a double, so an integer given for a float is refused.
            if (const auto* number = value.Get<double>()) return PropertyValue::Double(*number);
            if (integer) return PropertyValue::Double(*integer);
            return std::nullopt;
        case PT_FLOAT:
            if (const auto* number = value.Get<double>())
                return PropertyValue::Float(float(*number));
            return std::nullopt;
        case PT_SYSTIME: {
            const auto* date = value.Get<DispatchDate>();
            if (date == nullptr) return std::nullopt;
            // Utc rows go through FileTimeFromLocalDate. Floating rows keep the wall-clock fields
            // as if they were UTC.
            auto fileTime = dates == DateForm::Utc ? FileTimeFromLocalDate(*date)
                                                   : FileTimeFromFloatingDate(*date);
            // A date the converter cannot express is refused, which the caller reports as
            // TypeMismatch.
            if (!fileTime) return std::nullopt;
            return PropertyValue::SysTime(*fileTime);
        }
        case PT_BINARY:
            if (const auto* bytes = value.Get<std::vector<uint8_t>>())
                return PropertyValue::Binary(*bytes);
            return std::nullopt;
        // Multi-valued texts need a text array; a single text is not wrapped into one.
        case PT_STRING8 | MV_FLAG:
        case PT_UNICODE | MV_FLAG:
            if (const auto* texts = value.Get<std::vector<std::string>>()) {
                return PropertyValue::MultiUnicode(*texts);
            }
            return std::nullopt;
        // Every other type can be given only as bytes, which were handled above.
        default:
            return std::nullopt;
    }
}

// PT_STRING8 tags are kept as PT_UNICODE so that no character is lost.
uint32_t StoredTag(uint32_t tag) {
    const uint16_t type = TagType(tag);
    // XOR with both type codes swaps PT_STRING8 for PT_UNICODE and keeps any MV_FLAG bit.
    // 0x0037001E becomes 0x0037001F, and a multi-valued 8-bit tag becomes multi-valued Unicode.
    if ((type & ~MV_FLAG) == PT_STRING8) return MakeTag(TagId(tag), type ^ PT_STRING8 ^ PT_UNICODE);
    return tag;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    // Reads the whole file into memory. A file that cannot be opened or read gives nothing; an
    // empty file gives an empty vector.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Extension(const std::string& name) {
    // The extension keeps its dot and starts at the last one: a.tar.gz gives .gz, and README gives
    // an empty text.
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Each byte is cast to uint8_t before tolower because a negative char is outside tolower's
        // domain. Only single-byte case folding is done.
        if (std::tolower(uint8_t(text[i])) != std::tolower(uint8_t(prefix[i]))) return false;
    }
    return true;
}

// ---- object access ----

template <typename T>
T& As(ModelObject& self) {
    // An unchecked cast. Every caller relies on FindMember having matched a row of the right
    // family.
    return static_cast<T&>(self);
}

// The item behind an item, recipient or attachment object; null once it was deleted.
Message* ItemMessage(ModelObject& self) {
    // Item families keep the state in ItemObject. Recipients, attachments and their collections
    // keep it in ItemPartObject. Both hold the same shared ItemState, so a delete made through one
    // object is seen by every other.
    ItemState* state = IsItemFamily(self.ObjectFamily()) ? As<ItemObject>(self).Item.get()
                                                         : As<ItemPartObject>(self).Item.get();
    // A null File means the store was logged off, and the item then answers as gone, just like a
    // deleted one.
    if (state == nullptr || state->Deleted || self.File() == nullptr) return nullptr;
    return state->Content.get();
}

ItemState& StateOf(ModelObject& self) {
    // Dereferences without a null check. Callers reach it only after ItemMessage has returned an
    // item.
    return IsItemFamily(self.ObjectFamily()) ? *As<ItemObject>(self).Item
                                             : *As<ItemPartObject>(self).Item;
}

DispatchObjectPtr MakeItem(ModelObject& self, std::unique_ptr<Message> message) {
    // The family comes from the message class, read before the message is moved into its state. A
    // missing or non-text class is looked up as an empty text.
    const PropertyValue* messageClass = message->GetProperty(PR_MESSAGE_CLASS);
    const Family family =
        ItemFamilyForClass(messageClass && messageClass->AsText() ? *messageClass->AsText() : "");
    // Every call makes a new ItemState, so two objects opened on one item share neither
    // HtmlFromText nor Deleted.
    auto state = std::make_shared<ItemState>();
    state->Content = std::move(message);
    return std::make_shared<ItemObject>(family, self.SharedSession(), std::move(state));
}

// Resolves a row's property to a tag of the item's store.
std::optional<uint32_t> ResolveTag(Message& message, const PropertyTarget& target) {
    // A plain tag needs no lookup. A named one may get no id, and the caller then fails the put.
    if (target.Set == nullptr) return target.Tag;
    auto id = message.GetNamedPropertyId(NamedProperty{*target.Set, target.Lid});
    if (!id) return std::nullopt;
    return MakeTag(*id, target.Type);
}

DispatchResult PutProperty(Message& message, const PropertyTarget& target,
                           const DispatchValue& value) {
    auto tag = ResolveTag(message, target);
    if (!tag) return Fail(DispatchStatus::Failed);
    // The value is converted by the type the caller asked for, 8-bit text included. It is then
    // stored under the Unicode form of the tag, with the value's type set to match.
    auto converted = ToPropertyValue(TagType(*tag), value, target.Dates);
    if (!converted) return Fail(DispatchStatus::TypeMismatch);
    const uint32_t stored = StoredTag(*tag);
    converted->Type = TagType(stored);
    return FromStatus(message.SetProperty(stored, std::move(*converted)));
}

DispatchResult GetTextProperty(Message& message, const PropertyTarget& target) {
    // Only Tag rows reach this, so target.Tag is the tag read. An absent or non-text value answers
    // an empty text, not a failure.
    const PropertyValue* value = message.GetProperty(target.Tag);
    const std::string* text = value ? value->AsText() : nullptr;
    if (text == nullptr) return Done(std::string());
    // A subject put or read back with the marker of its prefix's length is answered without it.
    return Done(target.Tag == PR_SUBJECT ? UnmarkedSubject(*text) : *text);
}

// ---- session ----

DispatchResult CloseStore(SessionState& session) {
    // Closing with no store open is a success, so logoff and a new logon may be called at any
    // time.
    if (session.File == nullptr) return Done();
    Status closed = session.File->Close();
    // The file is dropped and Generation bumped even when Close failed. The session is logged off
    // either way, and a failed close cannot be retried.
    session.File.reset();
    ++session.Generation;
    // The reason goes with the failure: the caller tells the user why the output is lost.
    if (!closed) return Fail(DispatchStatus::DiskError, closed.Reason());
    return Done();
}

DispatchResult SessionLogon(ModelObject& self, Arguments arguments) {
    // arguments[0] is the path and arguments[2] the display name. The other three of the five
    // arguments are taken but not read.
    const std::string* path = arguments[0].AsText();
    if (path == nullptr || path->empty()) return Fail(DispatchStatus::TypeMismatch);
    SessionState& session = self.Session();
    (void)CloseStore(session);
    CreateOptions options;
    if (const std::string* name = arguments[2].AsText(); name && !name->empty())
        options.DisplayName = *name;
    auto created = PstFile::Create(*path, options);
    if (!created) return Fail(DispatchStatus::DiskError, created.Reason());
    session.File = std::move(*created);
    ++session.Generation;
    return Done(std::make_shared<StoreObject>(Family::Store, self.SharedSession()));
}

DispatchResult SessionVersion(ModelObject&, Arguments) {
    return Done(std::string(kLibraryVersion));
}

DispatchResult SessionLogoff(ModelObject& self, Arguments) { return CloseStore(self.Session()); }

DispatchResult SessionStores(ModelObject& self, Arguments) {
    // Answers a collection even when no store is open; its default store is then Empty.
    return Done(std::make_shared<StoreObject>(Family::StoreCollection, self.SharedSession()));
}

std::optional<uint32_t> NodeOfEntryIdText(PstFile& file, const DispatchValue& value) {
    // Entry ids travel as hex text. A non-text argument, bad hex or an id the file does not know
    // all give nothing, which callers report as NotFound.
    const std::string* text = value.AsText();
    if (text == nullptr) return std::nullopt;
    auto bytes = BytesFromHex(*text);
    if (!bytes) return std::nullopt;
    return file.NodeFromEntryId(*bytes);
}

DispatchResult SessionOpenItem(ModelObject& self, Arguments arguments) {
    PstFile* file = self.Session().File.get();
    if (file == nullptr) return StoreLoggedOff();
    // Of the three arguments only the first, the entry id text, is read.
    auto node = NodeOfEntryIdText(*file, arguments[0]);
    if (!node) return Fail(DispatchStatus::NotFound);
    auto message = file->OpenMessage(*node);
    if (!message) return Fail(DispatchStatus::NotFound);
    return Done(MakeItem(self, std::move(*message)));
}

DispatchResult SessionOpenFolder(ModelObject& self, Arguments arguments) {
    PstFile* file = self.Session().File.get();
    if (file == nullptr) return StoreLoggedOff();
    auto node = NodeOfEntryIdText(*file, arguments[0]);
    // A node that exists but is not a folder fails GetFolderInfo and is also NotFound.
    if (!node || !file->GetFolderInfo(*node)) return Fail(DispatchStatus::NotFound);
    return Done(std::make_shared<FolderObject>(self.SharedSession(), *node));
}

// ---- store collection and store ----

DispatchResult StoresDefault(ModelObject& self, Arguments) {
    // With no store open the answer is Empty with Ok status, not a failure.
    if (self.File() == nullptr) return Done();
    return Done(std::make_shared<StoreObject>(Family::Store, self.SharedSession()));
}

DispatchResult StoreEntryId(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    if (file == nullptr) return StoreLoggedOff();
    // The store's entry id in the same hex text form that the open members read back.
    return Done(HexText(file->StoreEntryId()));
}

DispatchResult StoreRoot(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    if (file == nullptr) return StoreLoggedOff();
    return Done(std::make_shared<FolderObject>(self.SharedSession(), file->IpmSubtree()));
}

// Deletions are final when they are made; the closing call has nothing left to do.
DispatchResult StoreFinishCleanup(ModelObject& self, Arguments) {
    // Unlike the other store members, a logged-off store fails here without a reason chain.
    return self.File() ? Done() : Fail(DispatchStatus::Failed);
}

// ---- folders ----

DispatchResult FolderName(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    // A logged-off store and a folder that is no longer known both answer NotFound.
    auto info = file ? file->GetFolderInfo(As<FolderObject>(self).Folder) : std::nullopt;
    if (!info) return Fail(DispatchStatus::NotFound);
    return Done(info->Name);
}

DispatchResult FolderEntryId(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    if (file == nullptr || !file->GetFolderInfo(As<FolderObject>(self).Folder))
        return Fail(DispatchStatus::NotFound);
    // GetFolderInfo is checked first, so a deleted folder gets no entry id.
    return Done(HexText(file->EntryIdOf(As<FolderObject>(self).Folder)));
}

DispatchResult FolderStore(ModelObject& self, Arguments) {
    if (self.File() == nullptr) return StoreLoggedOff();
    return Done(std::make_shared<StoreObject>(Family::Store, self.SharedSession()));
}

DispatchResult FolderItems(ModelObject& self, Arguments) {
    if (self.File() == nullptr) return StoreLoggedOff();
    return Done(std::make_shared<ItemCollectionObject>(self.SharedSession(),
                                                       As<FolderObject>(self).Folder));
}

DispatchResult FolderSubfolders(ModelObject& self, Arguments) {
    if (self.File() == nullptr) return StoreLoggedOff();
    return Done(std::make_shared<FolderCollectionObject>(self.SharedSession(),
                                                         As<FolderObject>(self).Folder));
}

DispatchResult FolderDelete(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    if (file == nullptr) return StoreLoggedOff();
    // A failure comes back with the reason DeleteFolder gives.
    return FromStatus(file->DeleteFolder(As<FolderObject>(self).Folder));
}

DispatchResult SubfoldersAdd(ModelObject& self, Arguments arguments) {
    PstFile* file = self.File();
    const std::string* name = arguments[0].AsText();
    // The store is checked before the name, so a logged-off store reports StoreClosed whatever the
    // arguments are.
    if (file == nullptr) return StoreLoggedOff();
    // An empty or non-text name is refused. A non-text container class is taken as empty.
    if (name == nullptr || name->empty()) return Fail(DispatchStatus::TypeMismatch);
    const std::string* containerClass = arguments[1].AsText();
    auto folder = file->CreateFolder(As<FolderCollectionObject>(self).Parent, *name,
                                     containerClass ? *containerClass : std::string());
    if (!folder) return Fail(DispatchStatus::Failed, folder.Reason());
    return Done(std::make_shared<FolderObject>(self.SharedSession(), *folder));
}

DispatchResult NextWalkedFolder(ModelObject& self) {
    auto& collection = As<FolderCollectionObject>(self);
    // Past the end of the list the answer is Empty with Ok status, which ends the caller's loop.
    if (collection.NextIndex >= collection.Walk.size()) return Done();
    return Done(std::make_shared<FolderObject>(self.SharedSession(),
                                               collection.Walk[collection.NextIndex++]));
}

DispatchResult SubfoldersFirst(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    if (file == nullptr) return StoreLoggedOff();
    auto& collection = As<FolderCollectionObject>(self);
    // The children are listed once, here. Next walks this list, so folders added or deleted
    // afterwards are not seen until First is called again.
    collection.Walk = file->ChildFolders(collection.Parent);
    collection.NextIndex = 0;
    return NextWalkedFolder(self);
}

DispatchResult SubfoldersNext(ModelObject& self, Arguments) {
    if (self.File() == nullptr) return StoreLoggedOff();
    return NextWalkedFolder(self);
}

DispatchResult SubfoldersFind(ModelObject& self, Arguments arguments) {
    PstFile* file = self.File();
    const std::string* name = arguments[0].AsText();
    if (file == nullptr) return StoreLoggedOff();
    if (name == nullptr) return Fail(DispatchStatus::TypeMismatch);
    // A name that matches no child is not an error: the answer is Empty with Ok status.
    auto folder = file->FindChildFolder(As<FolderCollectionObject>(self).Parent, *name);
    if (!folder) return Done();
    return Done(std::make_shared<FolderObject>(self.SharedSession(), *folder));
}

// ---- item collection ----

DispatchResult ItemsCount(ModelObject& self, Arguments) {
    PstFile* file = self.File();
    if (file == nullptr) return StoreLoggedOff();
    // Counted afresh on every get, and the count is cast to 32 bits.
    return Done(int32_t(file->FolderMessages(As<ItemCollectionObject>(self).Folder).size()));
}

DispatchResult ItemsAdd(ModelObject& self, Arguments arguments) {
    PstFile* file = self.File();
    if (file == nullptr) return StoreLoggedOff();
    const std::string* messageClass = arguments[0].AsText();
    // A missing or empty class means IPM.Note.
    const std::string chosen = messageClass && !messageClass->empty() ? *messageClass : "IPM.Note";
    auto message = file->CreateMessage(As<ItemCollectionObject>(self).Folder, chosen);
    if (!message) return Fail(DispatchStatus::Failed, message.Reason());
    // The class is set only if CreateMessage did not set it, and the result of that set is not
    // checked. MakeItem then reads the class to choose the item's family.
    if (!(*message)->GetProperty(PR_MESSAGE_CLASS)) {
        (void)(*message)->SetProperty(PR_MESSAGE_CLASS, PropertyValue::Unicode(chosen));
    }
    return Done(MakeItem(self, std::move(*message)));
}

// ---- items ----

DispatchResult ItemNamedPropertyId(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    const std::string* setText = arguments[0].AsText();
    // The set is a GUID in text form; one that does not parse is TypeMismatch.
    auto set = setText ? Guid::Parse(*setText) : std::nullopt;
    if (!set) return Fail(DispatchStatus::TypeMismatch);
    NamedProperty name{*set, uint32_t{0}};
    // An integer or bool names the property by LID, and a text names it by name. A bool true is
    // therefore LID 1.
    if (auto lid = arguments[1].ToInt32()) {
        name.Key = uint32_t(*lid);
    } else if (const std::string* text = arguments[1].AsText()) {
        name.Key = *text;
    } else {
        return Fail(DispatchStatus::TypeMismatch);
    }
    auto id = message->GetNamedPropertyId(name);
    if (!id) return Fail(DispatchStatus::Failed);
    // The id goes into the upper 16 bits with a type of 0, so the caller ORs in a type to get a
    // tag for PutByTag. Id 0x8001 becomes 0x80010000, which is negative as an int32.
    return Done(int32_t(uint32_t(*id) << 16));
}

DispatchResult PutByTag(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    // The tag comes as an integer: id in the upper half, type in the lower half, in the form
    // ItemNamedPropertyId hands out.
    auto tag = arguments[0].ToInt32();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (!tag) return Fail(DispatchStatus::TypeMismatch);
    PropertyTarget target{uint32_t(*tag)};
    const Family family = self.ObjectFamily();
    // Items take the common put path. Only recipient and attachment objects, which address one row
    // of their item by Index, go on below.
    if (family != Family::Attachment && family != Family::Recipient)
        return PutProperty(*message, target, arguments[1]);
    // Dates put on a recipient or attachment row are always taken as UTC.
    auto converted = ToPropertyValue(TagType(target.Tag), arguments[1], DateForm::Utc);
    if (!converted) return Fail(DispatchStatus::TypeMismatch);
    const uint32_t stored = StoredTag(target.Tag);
    converted->Type = TagType(stored);
    const size_t index = As<ItemPartObject>(self).Index;
    if (family == Family::Recipient) {
        auto& rows = message->Recipients();
        if (index >= rows.size()) return Fail(DispatchStatus::NotFound);
        // A recipient row's Set gives only a bool with no reason, and a false result is reported
        // as TypeMismatch.
        return rows[index].Set(stored, std::move(*converted)) ? Done()
                                                              : Fail(DispatchStatus::TypeMismatch);
    }
    auto& attachments = message->Attachments();
    if (index >= attachments.size()) return Fail(DispatchStatus::NotFound);
    // Attachments report a Status, so their failures carry a reason chain.
    return FromStatus(attachments[index].SetProperty(stored, std::move(*converted)));
}

// Removes a value of an attachment or a recipient row; one it does not hold is no fault.
DispatchResult RemoveByTag(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    auto tag = arguments[0].ToInt32();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (!tag) return Fail(DispatchStatus::TypeMismatch);
    // The tag is mapped as for a put, so removing an 8-bit tag removes the Unicode value that a
    // put stored.
    const uint32_t stored = StoredTag(uint32_t(*tag));
    const size_t index = As<ItemPartObject>(self).Index;
    // Only recipient and attachment rows are registered for this handler, so anything that is not
    // a recipient is handled as an attachment.
    if (self.ObjectFamily() == Family::Recipient) {
        auto& rows = message->Recipients();
        if (index >= rows.size()) return Fail(DispatchStatus::NotFound);
        rows[index].Remove(stored);
        return Done();
    }
    auto& attachments = message->Attachments();
    if (index >= attachments.size()) return Fail(DispatchStatus::NotFound);
    attachments[index].DeleteProperty(stored);
    return Done();
}

// Display texts follow the recipients of each kind, as a client shows them.
void UpdateDisplayTexts(Message& message) {
    // Recipient types 1, 2 and 3 feed PR_DISPLAY_TO, PR_DISPLAY_CC and PR_DISPLAY_BCC.
    const std::pair<int32_t, uint32_t> kinds[] = {
        {1, PR_DISPLAY_TO}, {2, PR_DISPLAY_CC}, {3, PR_DISPLAY_BCC}};
    for (auto [kind, tag] : kinds) {
        std::string text;
        bool any = false;
        for (const PropertyBag& row : message.Recipients()) {
            const PropertyValue* type = row.Find(PR_RECIPIENT_TYPE);
            const PropertyValue* name = row.Find(PR_DISPLAY_NAME);
            // A row with no integer type, or with any other type (0 included), is left out of
            // every text.
            if (!type || !type->AsInteger() || *type->AsInteger() != kind) continue;
            // Names are joined in row order with '; ', so To rows named Ann and Bob give 'Ann;
            // Bob'. A row with no text name adds an empty entry.
            if (any) text += "; ";
            text += name && name->AsText() ? *name->AsText() : std::string();
            any = true;
        }
        // A kind with no rows leaves its display text untouched, so a text the caller put stays
        // when no such recipients exist.
        if (any) (void)message.SetProperty(tag, PropertyValue::Unicode(text));
    }
}

const PropertyValue* NamedValue(Message& message, const Guid& set, uint32_t lid, uint16_t type) {
    // Null when the named property gets no id or the item holds no value of that type.
    auto id = message.GetNamedPropertyId(NamedProperty{set, lid});
    return id ? message.GetProperty(MakeTag(*id, type)) : nullptr;
}

// A reminder that is on gets the times a client needs to fire it: the reminder time (an
// appointment's start when none was given) and the signal time, that many minutes before.
void CompleteReminder(Message& message, Family family) {
    // Nothing is done unless the boolean reminder property is present and nonzero.
    const PropertyValue* set = NamedValue(message, kPsetIdCommon, 0x8503, PT_BOOLEAN);
    if (set == nullptr || set->AsInteger() == nullptr || *set->AsInteger() == 0) return;
    const PropertyValue* time = NamedValue(message, kPsetIdCommon, 0x8502, PT_SYSTIME);
    // An appointment with no reminder time takes its start. The start value is copied out and
    // stored as the reminder time, then the pointer is fetched again, so no pointer is held across
    // SetProperty.
    if (time == nullptr && family == Family::AppointmentItem) {
        time = NamedValue(message, kPsetIdAppointment, 0x820D, PT_SYSTIME);
        auto reminderTime =
            message.GetNamedPropertyId(NamedProperty{kPsetIdCommon, uint32_t{0x8502}});
        if (time && reminderTime) {
            PropertyValue copy = *time;
            (void)message.SetProperty(MakeTag(*reminderTime, PT_SYSTIME), copy);
            time = message.GetProperty(MakeTag(*reminderTime, PT_SYSTIME));
        }
    }
    auto signal = message.GetNamedPropertyId(NamedProperty{kPsetIdCommon, uint32_t{0x8560}});
    // A signal time that is already present is kept. Without a time or a signal id nothing is
    // written.
    if (time == nullptr || time->AsInteger() == nullptr || !signal ||
        message.GetProperty(MakeTag(*signal, PT_SYSTIME)))
        return;
    int64_t minutesBefore = 0;
    // Only appointments move the signal earlier. Other items get a signal time equal to the
    // reminder time.
    if (family == Family::AppointmentItem) {
        const PropertyValue* delta = NamedValue(message, kPsetIdCommon, 0x8501, PT_LONG);
        // The lead defaults to 15 minutes when it is not set.
        minutesBefore = delta && delta->AsInteger() ? *delta->AsInteger() : 15;
    }
    // FILETIME counts 100 ns ticks, 60 × 10,000,000 to the minute, so a 15-minute lead puts the
    // signal 9,000,000,000 ticks before the reminder.
    constexpr int64_t kTicksPerMinute = 600'000'000;
    (void)message.SetProperty(
        MakeTag(*signal, PT_SYSTIME),
        PropertyValue::SysTime(*time->AsInteger() - minutesBefore * kTicksPerMinute));
}

// An appointment's start and end are also kept where clients look for the span of any item:
// the common start and end, and the start and end dates; a single appointment's clip start and
// end (the span its recurrence would cover) are its own start and end.
void CompleteAppointmentSpan(Message& message) {
    const PropertyValue* recurring = NamedValue(message, kPsetIdAppointment, 0x8223, PT_BOOLEAN);
    // An absent, non-integer or zero recurring flag counts as a single appointment.
    const bool single =
        recurring == nullptr || recurring->AsInteger() == nullptr || *recurring->AsInteger() == 0;
    // Index 0 is the start and index 1 the end. Each pair holds the appointment's own value and
    // its clip counterpart; commons and dateTags give the common property and PR_START_DATE or
    // PR_END_DATE for the same index.
    const std::array<uint32_t, 2> spans[] = {{0x820D, 0x8235}, {0x820E, 0x8236}};
    const uint32_t commons[] = {0x8516, 0x8517};
    const uint32_t dateTags[] = {0x00600040, 0x00610040};  // PR_START_DATE, PR_END_DATE
    for (size_t i = 0; i < 2; ++i) {
        const PropertyValue* value =
            NamedValue(message, kPsetIdAppointment, spans[i][0], PT_SYSTIME);
        // A side with no value of its own fills nothing.
        if (value == nullptr) continue;
        // Copied out so that the fills below never read through a pointer into the message while
        // they set its properties.
        const PropertyValue copy = *value;
        const auto fill = [&message, &copy](const Guid& set, uint32_t lid) {
            auto id = message.GetNamedPropertyId(NamedProperty{set, lid});
            // Each target is filled only when absent, so values the caller set are never
            // overwritten.
            if (id && !message.GetProperty(MakeTag(*id, PT_SYSTIME)))
                (void)message.SetProperty(MakeTag(*id, PT_SYSTIME), copy);
        };
        fill(kPsetIdCommon, commons[i]);
        // A recurring appointment's clip values are left alone.
        if (single) fill(kPsetIdAppointment, spans[i][1]);
        if (!message.GetProperty(dateTags[i])) (void)message.SetProperty(dateTags[i], copy);
    }
}

DispatchResult ItemSave(ModelObject& self, Arguments) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    // Derived values are filled in before Save in this order: display texts, reminder times, the
    // span for appointments, then the attachment flag. The results of these fills are dropped, and
    // only Save's status is returned.
    UpdateDisplayTexts(*message);
    CompleteReminder(*message, self.ObjectFamily());
    if (self.ObjectFamily() == Family::AppointmentItem) CompleteAppointmentSpan(*message);
    if (!message->Attachments().empty()) {
        const PropertyValue* flags = message->GetProperty(PR_MESSAGE_FLAGS);
        // Existing flags are kept and the bit is ORed in, so flags 0x1 become 0x11. The bit is
        // never cleared here.
        const int64_t value = flags && flags->AsInteger() ? *flags->AsInteger() : 0;
        (void)message->SetProperty(PR_MESSAGE_FLAGS,
                                   PropertyValue::Int32(int32_t(value | MSGFLAG_HASATTACH)));
    }
    return FromStatus(message->Save());
}

DispatchResult AttachmentSave(ModelObject& self, Arguments) {
    // An attachment is written with its item.
    return ItemMessage(self) ? Done() : Fail(DispatchStatus::Failed);
}

DispatchResult ItemHtmlBody(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    const std::string* html = arguments[0].AsText();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (html == nullptr) return Fail(DispatchStatus::TypeMismatch);
    // The HTML text is kept as its UTF-8 bytes in the binary PR_HTML, with code page 65001 (UTF-8)
    // stored alongside.
    if (!message->SetProperty(PR_HTML, PropertyValue::Binary(Bytes(html->begin(), html->end()))) ||
        !message->SetProperty(PR_INTERNET_CPID, PropertyValue::Int32(65001))) {
        return Fail(DispatchStatus::Failed);
    }
    // The flag lives in the shared ItemState, not in the store. It makes any later code-page put a
    // no-op.
    StateOf(self).HtmlFromText = true;
    return Done();
}

DispatchResult ItemInternetCodepage(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    auto codePage = arguments[0].ToInt32();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (!codePage) return Fail(DispatchStatus::TypeMismatch);
    // An HTML body given as text is kept as UTF-8, whatever page its source used.
    if (StateOf(self).HtmlFromText) return Done();
    // Without an HTML body put as text, the code page is stored as given. A code page put before
    // the HTML body is overwritten with 65001 by that body.
    return FromStatus(message->SetProperty(PR_INTERNET_CPID, PropertyValue::Int32(*codePage)));
}

DispatchResult StoreRtf(Message& message, std::string_view rtf) {
    // The RTF is compressed into PR_RTF_COMPRESSED and marked in sync; if either set fails, the
    // call fails.
    if (!message.SetProperty(PR_RTF_COMPRESSED, PropertyValue::Binary(CompressRtf(rtf))) ||
        !message.SetProperty(PR_RTF_IN_SYNC, PropertyValue::Boolean(true))) {
        return Fail(DispatchStatus::Failed);
    }
    return Done();
}

DispatchResult ItemRtfBody(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    const std::string* rtf = arguments[0].AsText();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (rtf == nullptr) return Fail(DispatchStatus::TypeMismatch);
    return StoreRtf(*message, *rtf);
}

DispatchResult ItemImportFile(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    const std::string* path = arguments[0].AsText();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    // The format must be exactly kRtfFormat. A missing or non-integer format is TypeMismatch, like
    // a non-text path.
    if (path == nullptr || arguments[1].ToInt32() != kRtfFormat)
        return Fail(DispatchStatus::TypeMismatch);
    auto bytes = ReadWholeFile(*path);
    if (!bytes) return Fail(DispatchStatus::NotFound);
    // The file's bytes are taken as RTF text unchanged.
    return StoreRtf(*message,
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

DispatchResult ItemDelete(ModelObject& self, Arguments) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    // Only a saved item has a node to delete; an unsaved one is just marked. A failed delete
    // leaves the item live.
    if (message->IsSaved()) {
        DispatchResult deleted = FromStatus(self.File()->DeleteMessage(message->Id()));
        if (!deleted.Ok()) return deleted;
    }
    // From here on ItemMessage returns null for every object on this item, its recipient and
    // attachment objects included, so each of their calls fails.
    StateOf(self).Deleted = true;
    return Done();
}

DispatchResult ItemAttachments(ModelObject& self, Arguments) {
    if (ItemMessage(self) == nullptr) return Fail(DispatchStatus::Failed);
    // The collection shares the item's state, so it sees later changes to the item and its
    // deletion.
    return Done(std::make_shared<ItemPartObject>(Family::AttachmentCollection, self.SharedSession(),
                                                 As<ItemObject>(self).Item));
}

DispatchResult ItemRecipients(ModelObject& self, Arguments) {
    if (ItemMessage(self) == nullptr) return Fail(DispatchStatus::Failed);
    return Done(std::make_shared<ItemPartObject>(Family::RecipientCollection, self.SharedSession(),
                                                 As<ItemObject>(self).Item));
}

// Attachments are listed from the item itself; the flag asks for nothing further.
DispatchResult ItemPostAttachmentFlag(ModelObject& self, Arguments arguments) {
    if (ItemMessage(self) == nullptr) return Fail(DispatchStatus::Failed);
    // Any integer or bool is accepted, and nothing is stored.
    return arguments[0].ToInt32() ? Done() : Fail(DispatchStatus::TypeMismatch);
}

DispatchResult ItemEntryId(ModelObject& self, Arguments) {
    Message* message = ItemMessage(self);
    // An unsaved item has no entry id yet, so the call fails.
    if (message == nullptr || !message->IsSaved()) return Fail(DispatchStatus::Failed);
    return Done(HexText(message->EntryId()));
}

// ---- contacts, tasks, lists ----

DispatchResult ContactPictureFromFile(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    const std::string* path = arguments[0].AsText();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (path == nullptr) return Fail(DispatchStatus::TypeMismatch);
    auto bytes = ReadWholeFile(*path);
    if (!bytes) return Fail(DispatchStatus::NotFound);
    // The named id is looked up before the attachment is added, so a failed lookup leaves the item
    // with no new attachment.
    auto hasPicture = message->GetNamedPropertyId(NamedProperty{kPsetIdAddress, uint32_t{0x8015}});
    if (!hasPicture) return Fail(DispatchStatus::Failed);
    Attachment& picture = message->AddAttachment();
    // The name is fixed, whatever the file's own name or format.
    const std::string name = "ContactPicture.jpg";
    picture.SetData(std::move(*bytes));
    const std::pair<uint32_t, PropertyValue> values[] = {
        {PR_ATTACH_METHOD, PropertyValue::Int32(kByValue)},
        {PR_DISPLAY_NAME, PropertyValue::Unicode(name)},
        {PR_ATTACH_FILENAME, PropertyValue::Unicode(name)},
        {PR_ATTACH_LONG_FILENAME, PropertyValue::Unicode(name)},
        {PR_ATTACH_EXTENSION, PropertyValue::Unicode(".jpg")},
        {PR_RENDERING_POSITION, PropertyValue::Int32(-1)},
        {PR_ATTACHMENT_HIDDEN, PropertyValue::Boolean(true)},
        {PR_ATTACHMENT_CONTACTPHOTO, PropertyValue::Boolean(true)},
    };
    for (const auto& [tag, value] : values) {
        if (!picture.SetProperty(tag, value)) return Fail(DispatchStatus::Failed);
    }
    // Last, the contact's named picture flag is set to true under the id looked up above.
    return FromStatus(
        message->SetProperty(MakeTag(*hasPicture, PT_BOOLEAN), PropertyValue::Boolean(true)));
}

DispatchResult TaskPercentComplete(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    auto percent = arguments[0].ToInt32();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (!percent) return Fail(DispatchStatus::TypeMismatch);
    PropertyTarget target{0, &kPsetIdTask, 0x8102, PT_DOUBLE};
    // Clamped to 0..100, then scaled: 37 stores 0.37, 150 stores 1.0 and -5 stores 0.0.
    return PutProperty(*message, target,
                       DispatchValue(double(std::clamp(*percent, 0, 100)) / 100.0));
}

// Called after the task's recipients change; nothing is kept apart from them.
DispatchResult TaskAfterRecipientsSet(ModelObject& self, Arguments) {
    return ItemMessage(self) ? Done() : Fail(DispatchStatus::Failed);
}

// Task start and due dates: the task's own date keeps the wall-clock day, the common start or
// end keeps the instant.
DispatchResult PutTaskDate(ModelObject& self, const DispatchValue& value, uint32_t taskLid,
                           uint32_t commonLid) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    // The same date goes into both targets and is converted twice: floating for the task's own
    // date, UTC for the common one. The first failure stops the loop, so the task date may be
    // stored while the common one is not.
    const PropertyTarget targets[] = {{0, &kPsetIdTask, taskLid, PT_SYSTIME, DateForm::Floating},
                                      {0, &kPsetIdCommon, commonLid, PT_SYSTIME, DateForm::Utc}};
    for (const PropertyTarget& target : targets) {
        DispatchResult put = PutProperty(*message, target, value);
        if (!put.Ok()) return put;
    }
    return Done();
}

DispatchResult TaskStartDate(ModelObject& self, Arguments arguments) {
    return PutTaskDate(self, arguments[0], 0x8104, 0x8516);
}

DispatchResult TaskDueDate(ModelObject& self, Arguments arguments) {
    return PutTaskDate(self, arguments[0], 0x8105, 0x8517);
}

DispatchResult DistListName(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (arguments[0].AsText() == nullptr) return Fail(DispatchStatus::TypeMismatch);
    // The name goes to the subject, the display name and two named texts of the address set.
    const PropertyTarget targets[] = {{PR_SUBJECT},
                                      {PR_DISPLAY_NAME},
                                      {0, &kPsetIdAddress, 0x8053, PT_UNICODE},
                                      {0, &kPsetIdAddress, 0x8005, PT_UNICODE}};
    // A name given with the marker of its subject's prefix length keeps it in the subject only.
    const DispatchValue name(UnmarkedSubject(*arguments[0].AsText()));
    for (const PropertyTarget& target : targets) {
        // Only the subject gets the argument as given; the other three get the unmarked name. The
        // loop stops at the first put that fails.
        DispatchResult put =
            PutProperty(*message, target, target.Tag == PR_SUBJECT ? arguments[0] : name);
        if (!put.Ok()) return put;
    }
    return Done();
}

// Members are one-off entries in both member lists, with the checksum a client compares.
DispatchResult DistListAddMember(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    const std::string* name = arguments[0].AsText();
    const std::string* address = arguments[1].AsText();
    const std::string* type = arguments[2].AsText();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    // The one-off entry is built from the name, address type and address, and all three must be
    // texts.
    if (!name || !address || !type) return Fail(DispatchStatus::TypeMismatch);
    auto members = message->GetNamedPropertyId(NamedProperty{kPsetIdAddress, uint32_t{0x8055}});
    auto oneOffs = message->GetNamedPropertyId(NamedProperty{kPsetIdAddress, uint32_t{0x8054}});
    auto checksum = message->GetNamedPropertyId(NamedProperty{kPsetIdAddress, uint32_t{0x804C}});
    // All three named ids must resolve before anything is written.
    if (!members || !oneOffs || !checksum) return Fail(DispatchStatus::Failed);
    const Bytes entry = MakeOneOffEntryId(*name, *type, *address);
    std::vector<Bytes> list;
    const uint32_t membersTag = MakeTag(*members, PT_BINARY | MV_FLAG);
    if (const PropertyValue* existing = message->GetProperty(membersTag)) {
        // An existing members value that is not a binary array is treated as an empty list.
        if (const auto* values = std::get_if<std::vector<Bytes>>(&existing->Data)) list = *values;
    }
    // The new entry is appended even when the same member is already listed.
    list.push_back(entry);
    // The checksum is the CRC-32 of the members' entry ids, one after the other.
    uLong crc = crc32(0, nullptr, 0);
    // Each entry id is fed whole, in list order: members A then B give crc32 of A followed by B.
    for (const Bytes& member : list) crc = crc32(crc, member.data(), uInt(member.size()));
    // Both lists get the same full list, so the one-off list is rebuilt from the members list each
    // time. The CRC is stored bit for bit as a signed 32-bit value.
    if (!message->SetProperty(membersTag, PropertyValue::MultiBinary(list)) ||
        !message->SetProperty(MakeTag(*oneOffs, PT_BINARY | MV_FLAG),
                              PropertyValue::MultiBinary(list)) ||
        !message->SetProperty(MakeTag(*checksum, PT_LONG), PropertyValue::Int32(int32_t(crc)))) {
        return Fail(DispatchStatus::Failed);
    }
    return Done();
}

// ---- recipients ----

DispatchResult AddRecipientRow(ModelObject& self, const std::string& name,
                               const std::string& address, const std::string& type, int32_t kind) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    PropertyBag row;
    std::string searchKey = type + ":" + address;
    std::transform(searchKey.begin(), searchKey.end(), searchKey.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    Bytes searchBytes(searchKey.begin(), searchKey.end());
    searchBytes.push_back(0);
    // Every row gets the name three times, plus the address and its type, a one-off entry id and
    // the search key. The chain stops at the first Set that fails.
    bool stored =
        row.Set(PR_RECIPIENT_TYPE, PropertyValue::Int32(kind)) &&
        row.Set(PR_DISPLAY_NAME, PropertyValue::Unicode(name)) &&
        row.Set(PR_TRANSMITABLE_DISPLAY_NAME, PropertyValue::Unicode(name)) &&
        row.Set(PR_RECIPIENT_DISPLAY_NAME, PropertyValue::Unicode(name)) &&
        row.Set(PR_EMAIL_ADDRESS, PropertyValue::Unicode(address)) &&
        row.Set(PR_ADDRTYPE, PropertyValue::Unicode(type)) &&
        row.Set(PR_ENTRYID, PropertyValue::Binary(MakeOneOffEntryId(name, type, address))) &&
        row.Set(PR_SEARCH_KEY, PropertyValue::Binary(searchBytes)) &&
        row.Set(PR_OBJECT_TYPE, PropertyValue::Int32(6)) &&
        row.Set(PR_DISPLAY_TYPE, PropertyValue::Int32(0));
    // PR_SMTP_ADDRESS is added only for an address type that starts with SMTP, in any case.
    if (stored && StartsWithNoCase(type, "SMTP"))
        stored = row.Set(PR_SMTP_ADDRESS, PropertyValue::Unicode(address));
    if (!stored) return Fail(DispatchStatus::Failed);
    // The part object addresses the new row by the index AddRecipient returns, and it shares the
    // item state with the collection.
    const size_t index = message->AddRecipient(std::move(row));
    return Done(std::make_shared<ItemPartObject>(Family::Recipient, self.SharedSession(),
                                                 As<ItemPartObject>(self).Item, index));
}

DispatchResult RecipientsAdd(ModelObject& self, Arguments arguments) {
    const std::string* name = arguments[0].AsText();
    auto kind = arguments[3].ToInt32();
    // Kinds 0 to 3 are accepted, but UpdateDisplayTexts lists only kinds 1 to 3.
    if (name == nullptr || !kind || *kind < 0 || *kind > 3)
        return Fail(DispatchStatus::TypeMismatch);
    const std::string* address = arguments[1].AsText();
    const std::string* type = arguments[2].AsText();
    // A non-text address or type becomes empty rather than a failure.
    return AddRecipientRow(self, *name, address ? *address : std::string(),
                           type ? *type : std::string(), *kind);
}

DispatchResult RecipientsAddByName(ModelObject& self, Arguments arguments) {
    const std::string* text = arguments[0].AsText();
    if (text == nullptr) return Fail(DispatchStatus::TypeMismatch);
    const bool isAddress =
        text->find('@') != std::string::npos && text->find_first_of(" ;,") == std::string::npos;
    return AddRecipientRow(self, *text, isAddress ? *text : std::string(), isAddress ? "SMTP" : "",
                           1);
}

// ---- attachments ----

// A column of the item's attachment table, by tag; 8-bit texts are listed as they are stored.
DispatchResult AttachmentsTableColumn(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    auto tag = arguments[0].ToInt32();
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    if (!tag) return Fail(DispatchStatus::TypeMismatch);
    // AddAttachmentColumn gives only a bool, so its failure is a plain Failed with no reason.
    return message->AddAttachmentColumn(StoredTag(uint32_t(*tag))) ? Done()
                                                                   : Fail(DispatchStatus::Failed);
}

// The values every attachment by value gets, named by its display name.
bool NameByValueAttachment(Attachment& attachment, const std::string& name) {
    // The extension comes from the display name, not from any file, so a name like report gives an
    // empty extension. The loop stops at the first set that fails.
    const std::pair<uint32_t, PropertyValue> values[] = {
        {PR_ATTACH_METHOD, PropertyValue::Int32(kByValue)},
        {PR_DISPLAY_NAME, PropertyValue::Unicode(name)},
        {PR_ATTACH_FILENAME, PropertyValue::Unicode(name)},
        {PR_ATTACH_LONG_FILENAME, PropertyValue::Unicode(name)},
        {PR_ATTACH_EXTENSION, PropertyValue::Unicode(Extension(name))},
        {PR_RENDERING_POSITION, PropertyValue::Int32(-1)},
    };
    for (const auto& [tag, value] : values) {
        if (!attachment.SetProperty(tag, value)) return false;
    }
    return true;
}

DispatchResult AttachmentsAdd(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    // A missing type means by value. A type that is not an integer becomes -1 and is refused
    // below.
    const int32_t type = arguments[1].IsMissing() ? kByValue : arguments[1].ToInt32().value_or(-1);
    const std::string* displayName = arguments[3].AsText();
    // arguments[2] is never read and arguments[3] is the display name. When that name is not text,
    // it is worked out below.
    std::string name = displayName ? *displayName : std::string();

    if (DispatchObjectPtr source = arguments[0].AsObject()) {
        // Only a live item object can be embedded, and only with type 5. Any other object, or a
        // deleted item, is TypeMismatch.
        auto* item = dynamic_cast<ItemObject*>(source.get());
        Message* embedded = item ? ItemMessage(*item) : nullptr;
        if (type != kEmbeddedItem || embedded == nullptr) return Fail(DispatchStatus::TypeMismatch);
        Attachment& attachment = message->AddAttachment();
        attachment.SetEmbeddedMessage(*embedded);
        // With no display name, the embedded item's subject, without its prefix-length marker,
        // becomes the name.
        if (name.empty()) {
            const PropertyValue* subject = embedded->GetProperty(PR_SUBJECT);
            if (subject && subject->AsText()) name = UnmarkedSubject(*subject->AsText());
        }
        if (!attachment.SetProperty(PR_ATTACH_METHOD, PropertyValue::Int32(kEmbeddedItem)) ||
            !attachment.SetProperty(PR_DISPLAY_NAME, PropertyValue::Unicode(name)) ||
            !attachment.SetProperty(PR_RENDERING_POSITION, PropertyValue::Int32(-1))) {
            return Fail(DispatchStatus::Failed);
        }
    } else {
        // A file or bytes of any type, an embedded object its caller could not read as an item
        // (type 5) included, is kept as its bytes by value: nothing claims to be a message that
        // is not.
        const std::string* path = arguments[0].AsText();
        const auto* bytes = arguments[0].Get<std::vector<uint8_t>>();
        if ((path == nullptr && bytes == nullptr) || type < 0)
            return Fail(DispatchStatus::TypeMismatch);
        // Bytes are added at once. With bytes there is no path, so the size below is 0 and no file
        // is touched.
        if (bytes) {
            message->AddAttachment().SetData(*bytes);
        }
        std::error_code error;
        // file_size fails for a missing or unreadable path, which is NotFound before any
        // attachment is added.
        const uint64_t size = path ? std::filesystem::file_size(*path, error) : 0;
        if (error) return Fail(DispatchStatus::NotFound);
        // A path with no display name is named by its last path component.
        if (path && name.empty()) name = BaseName(*path);
        if (bytes) {
            // Held already.
        } else if (size > kLargestHeldAttachment) {
            // A large file is read while the item is saved, a piece at a time.
            auto file = std::make_shared<std::ifstream>(*path, std::ios::binary);
            // The stream is shared with the read function, so it stays open as long as the
            // attachment's data source holds that function.
            if (!*file) return Fail(DispatchStatus::NotFound);
            message->AddAttachment().SetDataSource(size, [file](uint64_t offset,
                                                                std::span<uint8_t> buffer) {
                // Each read first clears the stream's error flags. Otherwise an earlier short read
                // would make every later seek and read fail.
                file->clear();
                file->seekg(std::streamoff(offset));
                file->read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
                // A piece counts only when it is filled completely, so a file that shrank after
                // its size was taken fails the read.
                return file->gcount() == std::streamsize(buffer.size());
            });
        } else {
            // Files up to 8,388,608 bytes, that size included, are read whole now.
            auto bytes = ReadWholeFile(*path);
            if (!bytes) return Fail(DispatchStatus::NotFound);
            message->AddAttachment().SetData(std::move(*bytes));
        }
        // Attachments().back() is the attachment just added by whichever branch ran.
        if (!NameByValueAttachment(message->Attachments().back(), name))
            return Fail(DispatchStatus::Failed);
    }
    // The new attachment is the last one, so its index is size - 1, and the object shares the item
    // state.
    return Done(std::make_shared<ItemPartObject>(Family::Attachment, self.SharedSession(),
                                                 As<ItemPartObject>(self).Item,
                                                 message->Attachments().size() - 1));
}

// An attachment by value whose bytes the caller's reader object gives while the item is saved,
// a piece at a time: its size (get 0x1, a double) is asked once, then its bytes (method 0x2:
// offset as a double, length) in order. Nothing of it is held here.
DispatchResult AttachmentsAddFromReader(ModelObject& self, Arguments arguments) {
    Message* message = ItemMessage(self);
    if (message == nullptr) return Fail(DispatchStatus::Failed);
    DispatchObjectPtr reader = arguments[0].AsObject();
    const int32_t type = arguments[1].IsMissing() ? kByValue : arguments[1].ToInt32().value_or(-1);
    const std::string* name = arguments[3].AsText();
    // Unlike AttachmentsAdd, the name must be text here; arguments[2] is never read.
    if (reader == nullptr || type < 0 || name == nullptr) return Fail(DispatchStatus::TypeMismatch);
    // The size is asked for once, now, and must come back as a double.
    const DispatchResult sized = reader->Invoke(kDataReaderSize, CallKind::Get, {});
    const double* size = sized.Value.Get<double>();
    if (!sized.Ok() || size == nullptr) return Fail(DispatchStatus::Failed);
    // A value takes one data tree, whose size is counted in 32 bits.
    if (!(*size >= 0) || *size > double(MaxDataTreeBytes)) return Fail(DispatchStatus::Failed);
    Attachment& attachment = message->AddAttachment();
    // A fractional size is truncated, so 10.7 gives 10 bytes. The reader is captured, so it stays
    // alive as long as the attachment's data source.
    attachment.SetDataSource(uint64_t(*size), [reader](uint64_t offset, std::span<uint8_t> out) {
        // Each piece is asked for as an offset (double) and a length (int32). The answer must be a
        // byte array of exactly that length, or the read fails.
        const DispatchValue range[] = {double(offset), int32_t(out.size())};
        const DispatchResult read = reader->Invoke(kDataReaderRead, CallKind::Method, range);
        const auto* bytes = read.Value.Get<std::vector<uint8_t>>();
        if (!read.Ok() || bytes == nullptr || bytes->size() != out.size()) return false;
        std::copy(bytes->begin(), bytes->end(), out.begin());
        return true;
    });
    if (!NameByValueAttachment(attachment, *name)) return Fail(DispatchStatus::Failed);
    return Done(std::make_shared<ItemPartObject>(Family::Attachment, self.SharedSession(),
                                                 As<ItemPartObject>(self).Item,
                                                 message->Attachments().size() - 1));
}

DispatchResult AttachmentHidden(ModelObject& self, Arguments arguments) {
    // Reuses PutByTag with the tag as first argument, so the value goes through the same
    // conversion and lands on this attachment.
    PropertyTarget target{PR_ATTACHMENT_HIDDEN};
    const DispatchValue args[] = {DispatchValue(int32_t(target.Tag)), arguments[0]};
    return PutByTag(self, args);
}

// ---- the table ----

using F = Family;
using K = CallKind;

Member Op(Family family, DispatchId id, CallKind kind, Handler run, size_t arguments = 0) {
    // A handler row; it takes no arguments unless a count is given.
    return {family, id, kind, run, {}, arguments};
}
Member Tag(Family family, DispatchId id, CallKind kind, uint32_t tag) {
    // Tag rows read or write a plain tag: a put takes its one value, a get takes none.
    return {family, id, kind, nullptr, {tag}, kind == K::Put ? 1u : 0u};
}
Member Named(Family family, DispatchId id, const Guid& set, uint32_t lid, uint16_t type,
             DateForm dates = DateForm::Utc) {
    // Named rows are always puts of one value.
    return {family, id, K::Put, nullptr, {0, &set, lid, type, dates}, 1};
}
Member ContactText(DispatchId id, uint32_t tag) { return Tag(F::ContactItem, id, K::Put, tag); }
Member ContactNamed(DispatchId id, uint32_t lid) {
    return Named(F::ContactItem, id, kPsetIdAddress, lid, PT_UNICODE);
}

const std::vector<Member>& Members() {
    // Built once, on first use. One id and kind may appear in rows of different families, and
    // F::Item rows serve every item family that has no row of its own.
    static const std::vector<Member> members = {
        // Session.
        Op(F::Session, 0x6002001F, K::Method, SessionLogon, 5),
        Op(F::Session, 0x6002001D, K::Get, SessionVersion),
        Op(F::Session, 0x12, K::Method, SessionLogoff),
        Op(F::Session, 0x6, K::Get, SessionStores),
        Op(F::Session, 0x9, K::Method, SessionOpenItem, 3),
        Op(F::Session, 0xA, K::Method, SessionOpenFolder, 3),
        // Store collection and store.
        Op(F::StoreCollection, 0x4, K::Get, StoresDefault),
        Op(F::Store, 0x9, K::Get, StoreEntryId),
        Op(F::Store, 0x68, K::Get, StoreRoot),
        Op(F::Store, 0x60040001, K::Method, StoreFinishCleanup),
        // Folder and subfolder collection.
        Op(F::Folder, 0x0, K::Get, FolderName),
        Op(F::Folder, 0x9, K::Get, FolderEntryId),
        Op(F::Folder, 0xE, K::Get, FolderStore),
        Op(F::Folder, 0x11, K::Get, FolderItems),
        Op(F::Folder, 0x12, K::Get, FolderSubfolders),
        Op(F::Folder, 0x14, K::Method, FolderDelete),
        Op(F::FolderCollection, 0x4, K::Method, SubfoldersAdd, 2),
        Op(F::FolderCollection, 0x5, K::Method, SubfoldersFirst),
        Op(F::FolderCollection, 0x7, K::Method, SubfoldersNext),
        Op(F::FolderCollection, 0x9, K::Method, SubfoldersFind, 1),
        // Item collection.
        Op(F::ItemCollection, 0x1, K::Get, ItemsCount),
        Op(F::ItemCollection, 0x4, K::Method, ItemsAdd, 1),
        // Every item family.
        Tag(F::Item, 0x0, K::Get, PR_SUBJECT),
        Tag(F::Item, 0x0, K::Put, PR_SUBJECT),
        Op(F::Item, 0x2, K::Method, ItemNamedPropertyId, 2),
        Op(F::Item, 0x3, K::Put, PutByTag, 2),
        Op(F::Item, 0x6, K::Method, ItemSave),
        Tag(F::Item, 0x9, K::Put, PR_DISPLAY_BCC),
        Named(F::Item, 0xA, kPsetIdCommon, 0x8535, PT_UNICODE),
        Tag(F::Item, 0xB, K::Get, PR_BODY),
        Tag(F::Item, 0xB, K::Put, PR_BODY),
        Tag(F::Item, 0xE, K::Put, PR_DISPLAY_CC),
        Tag(F::Item, 0x19, K::Put, 0x10900003),  // PR_FLAG_STATUS
        Op(F::Item, 0x1A, K::Put, ItemHtmlBody, 1),
        Tag(F::Item, 0x1B, K::Put, 0x00170003),  // PR_IMPORTANCE
        Op(F::Item, 0x1C, K::Put, ItemInternetCodepage, 1),
        Tag(F::Item, 0x1E, K::Put, PR_MESSAGE_CLASS),
        Named(F::Item, 0x1F, kPsetIdCommon, 0x8534, PT_UNICODE),
        Tag(F::Item, 0x28, K::Put, 0x0040001F),  // PR_RECEIVED_BY_NAME
        Named(F::Item, 0x2C, kPsetIdCommon, 0x851E, PT_BOOLEAN),
        Named(F::Item, 0x2D, kPsetIdCommon, 0x8503, PT_BOOLEAN),
        Named(F::Item, 0x2E, kPsetIdCommon, 0x851F, PT_UNICODE),
        Named(F::Item, 0x2F, kPsetIdCommon, 0x8502, PT_SYSTIME),
        Tag(F::Item, 0x32, K::Put, 0x0065001F),  // PR_SENT_REPRESENTING_EMAIL_ADDRESS
        Op(F::Item, 0x37, K::Method, ItemDelete, 1),
        Tag(F::Item, 0x40, K::Put, PR_DISPLAY_TO),
        Op(F::Item, 0x45, K::Put, ItemRtfBody, 1),
        Op(F::Item, 0x47, K::Method, ItemImportFile, 2),
        Op(F::Item, 0x49, K::Get, ItemAttachments),
        Op(F::Item, 0x4D, K::Get, ItemRecipients),
        Op(F::Item, 0x4E, K::Put, ItemPostAttachmentFlag, 1),
        Op(F::Item, 0xC9, K::Get, ItemEntryId),
        // Sticky note.
        Named(F::NoteItem, 0x60040000, kPsetIdNote, 0x8B02, PT_LONG),
        Named(F::NoteItem, 0x60040002, kPsetIdNote, 0x8B03, PT_LONG),
        Named(F::NoteItem, 0x60040004, kPsetIdNote, 0x8B05, PT_LONG),
        Named(F::NoteItem, 0x60040006, kPsetIdNote, 0x8B04, PT_LONG),
        Named(F::NoteItem, 0x60040008, kPsetIdNote, 0x8B00, PT_LONG),
        // Task.
        Named(F::TaskItem, 0x60040000, kPsetIdTask, 0x8110, PT_LONG),
        Named(F::TaskItem, 0x60040004, kPsetIdTask, 0x811C, PT_BOOLEAN),
        Named(F::TaskItem, 0x6004000A, kPsetIdTask, 0x810F, PT_SYSTIME, DateForm::Floating),
        Op(F::TaskItem, 0x60040011, K::Put, TaskDueDate, 1),
        Named(F::TaskItem, 0x60040016, kPsetIdTask, 0x811F, PT_UNICODE),
        Op(F::TaskItem, 0x60040019, K::Put, TaskPercentComplete, 1),
        Op(F::TaskItem, 0x60040020, K::Put, TaskStartDate, 1),
        Named(F::TaskItem, 0x60040022, kPsetIdTask, 0x8101, PT_LONG),
        Named(F::TaskItem, 0x60040028, kPsetIdTask, 0x8103, PT_BOOLEAN),
        Named(F::TaskItem, 0x6004002A, kPsetIdTask, 0x8111, PT_LONG),
        Op(F::TaskItem, 0x6004002C, K::Method, TaskAfterRecipientsSet),
        // Distribution list.
        Op(F::DistListItem, 0x60040002, K::Put, DistListName, 1),
        Op(F::DistListItem, 0x6004000B, K::Method, DistListAddMember, 3),
        // Contact.
        Op(F::ContactItem, 0x600400E0, K::Method, ContactPictureFromFile, 1),
        Tag(F::ContactItem, 0x60040002, K::Put, 0x3A410040),  // PR_WEDDING_ANNIVERSARY
        ContactText(0x60040004, 0x3A30001F),                  // PR_ASSISTANT
        ContactText(0x60040006, 0x3A2E001F),                  // PR_ASSISTANT_TELEPHONE_NUMBER
        Tag(F::ContactItem, 0x60040008, K::Put, 0x3A420040),  // PR_BIRTHDAY
        ContactText(0x6004000A, 0x3A1B001F),                  // PR_BUSINESS2_TELEPHONE_NUMBER
        ContactNamed(0x6004000C, 0x801B),                     // work address
        ContactNamed(0x6004000E, 0x8046),                     // work address city
        ContactNamed(0x60040010, 0x8049),                     // work address country
        ContactNamed(0x60040012, 0x8048),                     // work address postal code
        ContactNamed(0x60040014, 0x804A),                     // work address post office box
        ContactNamed(0x60040016, 0x8047),                     // work address state
        ContactNamed(0x60040018, 0x8045),                     // work address street
        ContactText(0x6004001A, 0x3A24001F),                  // PR_BUSINESS_FAX_NUMBER
        ContactText(0x6004001C, 0x3A51001F),                  // PR_BUSINESS_HOME_PAGE
        ContactText(0x6004001E, 0x3A08001F),                  // PR_BUSINESS_TELEPHONE_NUMBER
        ContactText(0x60040022, 0x3A1E001F),                  // PR_CAR_TELEPHONE_NUMBER
        ContactText(0x6004002B, 0x3A57001F),                  // PR_COMPANY_MAIN_PHONE_NUMBER
        ContactText(0x6004002D, 0x3A16001F),                  // PR_COMPANY_NAME
        ContactText(0x6004002F, 0x3A49001F),                  // PR_COMPUTER_NETWORK_NAME
        ContactText(0x60040031, 0x3A4A001F),                  // PR_CUSTOMER_ID
        ContactText(0x60040033, 0x3A18001F),                  // PR_DEPARTMENT_NAME
        ContactNamed(0x60040035, 0x8083),                     // e-mail 1 address
        ContactNamed(0x60040037, 0x8082),                     // e-mail 1 address type
        ContactNamed(0x6004003B, 0x8093),                     // e-mail 2 address
        ContactNamed(0x6004003D, 0x8092),                     // e-mail 2 address type
        ContactNamed(0x6004003F, 0x8090),                     // e-mail 2 display name
        ContactNamed(0x60040043, 0x80A3),                     // e-mail 3 address
        ContactNamed(0x60040045, 0x80A2),                     // e-mail 3 address type
        ContactNamed(0x60040047, 0x80A0),                     // e-mail 3 display name
        ContactText(0x6004004B, PR_DISPLAY_NAME),             // full name
        ContactText(0x6004004D, 0x3A06001F),                  // PR_GIVEN_NAME
        ContactText(0x6004004F, 0x3A4C001F),                  // PR_FTP_SITE
        ContactNamed(0x60040051, 0x8005),                     // file under
        Tag(F::ContactItem, 0x60040054, K::Put, 0x3A4D0002),  // PR_GENDER
        ContactText(0x60040056, 0x3A07001F),                  // PR_GOVERNMENT_ID_NUMBER
        ContactText(0x60040059, 0x3A43001F),                  // PR_HOBBIES
        ContactText(0x6004005B, 0x3A2F001F),                  // PR_HOME2_TELEPHONE_NUMBER
        ContactNamed(0x6004005D, 0x801A),                     // home address
        ContactText(0x6004005F, 0x3A59001F),                  // PR_HOME_ADDRESS_CITY
        ContactText(0x60040061, 0x3A5A001F),                  // PR_HOME_ADDRESS_COUNTRY
        ContactText(0x60040063, 0x3A5B001F),                  // PR_HOME_ADDRESS_POSTAL_CODE
        ContactText(0x60040065, 0x3A5E001F),                  // PR_HOME_ADDRESS_POST_OFFICE_BOX
        ContactText(0x60040067, 0x3A5C001F),                  // PR_HOME_ADDRESS_STATE_OR_PROVINCE
        ContactText(0x60040069, 0x3A5D001F),                  // PR_HOME_ADDRESS_STREET
        ContactText(0x6004006B, 0x3A25001F),                  // PR_HOME_FAX_NUMBER
        ContactText(0x6004006D, 0x3A09001F),                  // PR_HOME_TELEPHONE_NUMBER
        ContactNamed(0x6004006F, 0x8062),                     // instant messaging address
        ContactText(0x60040071, 0x3A0A001F),                  // PR_INITIALS
        ContactNamed(0x60040073, 0x80D8),                     // free/busy location
        ContactText(0x60040075, 0x3A2D001F),                  // PR_ISDN_NUMBER
        ContactText(0x60040077, 0x3A17001F),                  // PR_TITLE
        ContactText(0x6004007B, 0x3A0C001F),                  // PR_LANGUAGE
        ContactText(0x60040083, 0x3A11001F),                  // PR_SURNAME
        ContactText(0x60040086, 0x3A15001F),                  // PR_POSTAL_ADDRESS
        ContactText(0x60040094, 0x3A4E001F),                  // PR_MANAGER_NAME
        ContactText(0x60040096, 0x3A44001F),                  // PR_MIDDLE_NAME
        ContactText(0x60040098, 0x3A1C001F),                  // PR_MOBILE_TELEPHONE_NUMBER
        ContactText(0x6004009E, 0x3A4F001F),                  // PR_NICKNAME
        ContactText(0x600400A0, 0x3A19001F),                  // PR_OFFICE_LOCATION
        ContactText(0x600400A2, 0x3A10001F),                  // PR_ORGANIZATIONAL_ID_NUMBER
        ContactNamed(0x600400A4, 0x801C),                     // other address
        ContactText(0x600400A6, 0x3A5F001F),                  // PR_OTHER_ADDRESS_CITY
        ContactText(0x600400A8, 0x3A60001F),                  // PR_OTHER_ADDRESS_COUNTRY
        ContactText(0x600400AA, 0x3A61001F),                  // PR_OTHER_ADDRESS_POSTAL_CODE
        ContactText(0x600400AC, 0x3A64001F),                  // PR_OTHER_ADDRESS_POST_OFFICE_BOX
        ContactText(0x600400AE, 0x3A62001F),                  // PR_OTHER_ADDRESS_STATE_OR_PROVINCE
        ContactText(0x600400B0, 0x3A63001F),                  // PR_OTHER_ADDRESS_STREET
        ContactText(0x600400B2, 0x3A23001F),                  // PR_PRIMARY_FAX_NUMBER
        ContactText(0x600400B4, 0x3A1F001F),                  // PR_OTHER_TELEPHONE_NUMBER
        ContactText(0x600400B6, 0x3A21001F),                  // PR_PAGER_TELEPHONE_NUMBER
        ContactText(0x600400B8, 0x3A50001F),                  // PR_PERSONAL_HOME_PAGE
        ContactText(0x600400BA, 0x3A1A001F),                  // PR_PRIMARY_TELEPHONE_NUMBER
        ContactText(0x600400BC, 0x3A46001F),                  // PR_PROFESSION
        ContactText(0x600400BE, 0x3A1D001F),                  // PR_RADIO_TELEPHONE_NUMBER
        ContactText(0x600400C0, 0x3A47001F),                  // PR_REFERRED_BY_NAME
        ContactText(0x600400C4, 0x3A48001F),                  // PR_SPOUSE_NAME
        ContactText(0x600400C6, 0x3A05001F),                  // PR_GENERATION
        ContactText(0x600400C8, 0x3A2C001F),                  // PR_TELEX_NUMBER
        ContactText(0x600400CA, 0x3A45001F),                  // PR_DISPLAY_NAME_PREFIX
        ContactText(0x600400CC, 0x3A4B001F),                  // PR_TTYTDD_PHONE_NUMBER
        ContactNamed(0x600400CE, 0x804F),                     // user field 1
        ContactNamed(0x600400D0, 0x8050),                     // user field 2
        ContactNamed(0x600400D2, 0x8051),                     // user field 3
        ContactNamed(0x600400D4, 0x8052),                     // user field 4
        ContactNamed(0x600400DA, 0x80A1),                     // the source's LID 0x80A1 text
        ContactNamed(0x600400E3, 0x8080),                     // e-mail 1 display name
        // Recipients and attachments.
        Op(F::RecipientCollection, 0x3, K::Method, RecipientsAdd, 4),
        Op(F::RecipientCollection, 0x65, K::Method, RecipientsAddByName, 1),
        Op(F::AttachmentCollection, 0x65, K::Method, AttachmentsAdd, 4),
        Op(F::AttachmentCollection, 0x60040000, K::Method, AttachmentsTableColumn, 1),
        Op(F::AttachmentCollection, 0x60040001, K::Method, AttachmentsAddFromReader, 4),
        Op(F::Attachment, 0x3, K::Put, PutByTag, 2),
        Op(F::Recipient, 0x3, K::Put, PutByTag, 2),
        Op(F::Attachment, 0x4, K::Method, RemoveByTag, 1),
        Op(F::Recipient, 0x4, K::Method, RemoveByTag, 1),
        Op(F::Attachment, 0x6, K::Method, AttachmentSave),
        Op(F::Attachment, 0x11, K::Put, AttachmentHidden, 1),
    };
    return members;
}

const Member* FindMember(Family family, DispatchId id, CallKind kind) {
    const Member* shared = nullptr;
    for (const Member& member : Members()) {
        if (member.Id != id || member.Kind != kind) continue;
        // A row of the exact family wins at once, wherever it sits in the table.
        if (member.Owner == family) return &member;
        // An F::Item row is kept as a fallback while the scan goes on. A note's get of 0x0, for
        // example, finds no note row and uses the item subject row.
        if (member.Owner == F::Item && IsItemFamily(family)) shared = &member;
    }
    return shared;
}

}  // namespace

DispatchResult ModelObject::Invoke(DispatchId id, CallKind kind,
                                   std::span<const DispatchValue> arguments) noexcept {
    try {
        const Member* member = FindMember(family_, id, kind);
        if (member == nullptr) return Fail(DispatchStatus::UnknownMember);
        // The count must match exactly, so an optional argument that is left out still fills its
        // slot with MissingArgument.
        if (arguments.size() != member->Arguments) return Fail(DispatchStatus::BadArgumentCount);
        if (member->Run != nullptr) return member->Run(*this, arguments);
        // A row with no handler is a property of the item, so it needs a live item.
        Message* message = ItemMessage(*this);
        if (message == nullptr) return Fail(DispatchStatus::Failed);
        // Gets read text only; puts convert arguments[0] by the row's type and date form.
        if (kind == K::Get) return GetTextProperty(*message, member->Property);
        return PutProperty(*message, member->Property, arguments[0]);
    } catch (...) {
        // Any exception from a handler or from the store becomes Failed, which keeps Invoke
        // noexcept.
        return Fail(DispatchStatus::Failed);
    }
}

}  // namespace pelmora::pststore
