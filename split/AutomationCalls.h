/*
 * Declares the late-bound calls as constexpr DispatchCall rows, each made of a dispatch id, a kind
 * (get, put or method), a parameter-type string and a result kind. The rows are grouped by object
 * family. The same id appears in several families, so a row only has meaning on an object of its
 * own family: 0x9 is SessionOpenItem, StoreEntryId, FolderEntryId and SubfoldersFind. For contact
 * fields, small functions build the row from an id the caller supplies.
 */
#pragma once
// Every late-bound call the engine makes on the output store's objects: one row per dispatch
// id and object family. The wrappers (split/AutomationWrappers.h) and the inline calls of the
// walks and writers all go through these rows. What the library does with each id is listed
// in pststore/DISPATCH.md.
#include "split/DispatchDriver.h"

namespace pelmora::calls {

using K = CallKind;
using R = ResultKind;

// Parameter-type strings.
inline constexpr std::string_view kNone = "";
// Each type string holds one byte per argument, in argument order, so its length is the argument
// count. kNone means no arguments; kTextFourVariants has five bytes, for the text and four
// variants that SessionLogon takes.
inline constexpr std::string_view kI4 = "\x03";
inline constexpr std::string_view kDate = "\x07";
inline constexpr std::string_view kText = "\x08";
inline constexpr std::string_view kBool = "\x0B";
inline constexpr std::string_view kVariant = "\x0C";
inline constexpr std::string_view kTextVariant = "\x08\x0C";
inline constexpr std::string_view kTwoVariants = "\x0C\x0C";
inline constexpr std::string_view kTextTwoVariants = "\x08\x0C\x0C";
inline constexpr std::string_view kTextThreeVariants = "\x08\x0C\x0C\x0C";
inline constexpr std::string_view kTextFourVariants = "\x08\x0C\x0C\x0C\x0C";
inline constexpr std::string_view kFourVariants = "\x0C\x0C\x0C\x0C";
inline constexpr std::string_view kThreeTexts = "\x08\x08\x08";

// Session.
inline constexpr DispatchCall SessionLogon{0x6002001F, K::Method, kTextFourVariants, R::Object};
// Get rows take no arguments and return the property, here as text.
inline constexpr DispatchCall SessionVersion{0x6002001D, K::Get, kNone, R::Text};
inline constexpr DispatchCall SessionLogoff{0x12, K::Method, kNone, R::None};
inline constexpr DispatchCall SessionStores{0x6, K::Get, kNone, R::Object};
// SessionOpenItem and SessionOpenFolder share one signature, a text and two variants, and both
// return an object; only the id tells them apart.
inline constexpr DispatchCall SessionOpenItem{0x9, K::Method, kTextTwoVariants, R::Object};
inline constexpr DispatchCall SessionOpenFolder{0xA, K::Method, kTextTwoVariants, R::Object};

// Store collection and store.
inline constexpr DispatchCall StoresDefaultStore{0x4, K::Get, kNone, R::Object};
// StoreEntryId reuses 0x9, as FolderEntryId does below; the object the call is made on decides
// which member runs.
inline constexpr DispatchCall StoreEntryId{0x9, K::Get, kNone, R::Text};
inline constexpr DispatchCall StoreRootFolder{0x68, K::Get, kNone, R::Object};

// Folder and subfolder collection.
inline constexpr DispatchCall FolderName{0x0, K::Get, kNone, R::Text};
inline constexpr DispatchCall FolderEntryId{0x9, K::Get, kNone, R::Text};
inline constexpr DispatchCall FolderCleanupObject{0xE, K::Get, kNone, R::Object};
inline constexpr DispatchCall FolderItems{0x11, K::Get, kNone, R::Object};
inline constexpr DispatchCall FolderSubfolders{0x12, K::Get, kNone, R::Object};
inline constexpr DispatchCall FolderDelete{0x14, K::Method, kNone, R::None};
// 0x60040001 is also the id of AttachmentsAddFromReader; only the family of the object called
// keeps the two apart.
inline constexpr DispatchCall CleanupObjectFinish{0x60040001, K::Method, kNone, R::None};
inline constexpr DispatchCall SubfoldersAdd{0x4, K::Method, kTextVariant, R::Object};
// SubfoldersFirst and SubfoldersNext take no arguments and each returns an object, while
// SubfoldersFind takes one variant.
inline constexpr DispatchCall SubfoldersFirst{0x5, K::Method, kNone, R::Object};
inline constexpr DispatchCall SubfoldersNext{0x7, K::Method, kNone, R::Object};
inline constexpr DispatchCall SubfoldersFind{0x9, K::Method, kVariant, R::Object};

// Item collection.
inline constexpr DispatchCall ItemsCount{0x1, K::Get, kNone, R::Int32};
// Takes one variant and returns an object.
inline constexpr DispatchCall ItemsAdd{0x4, K::Method, kVariant, R::Object};

// Calls shared by every item kind.
inline constexpr DispatchCall ItemSubjectGet{0x0, K::Get, kNone, R::Text};
// Same id as ItemSubjectGet; the Put kind and its text argument make this call a write.
inline constexpr DispatchCall ItemSubjectPut{0x0, K::Put, kText, R::None};
inline constexpr DispatchCall ItemNamedPropertyId{0x2, K::Method, kTextVariant, R::Int32};
// This is a Put with two variants, whereas the matching remove rows are Methods with one 32-bit
// integer.
inline constexpr DispatchCall ItemPropertyByTag{0x3, K::Put, kTwoVariants, R::None};
inline constexpr DispatchCall ItemSave{0x6, K::Method, kNone, R::None};
inline constexpr DispatchCall ItemBccText{0x9, K::Put, kText, R::None};
inline constexpr DispatchCall ItemBilling{0xA, K::Put, kText, R::None};
inline constexpr DispatchCall ItemBodyGet{0xB, K::Get, kNone, R::Text};
inline constexpr DispatchCall ItemBodyPut{0xB, K::Put, kText, R::None};
inline constexpr DispatchCall ItemCcText{0xE, K::Put, kText, R::None};
inline constexpr DispatchCall ItemFlagStatus{0x19, K::Put, kI4, R::None};
inline constexpr DispatchCall ItemHtmlBody{0x1A, K::Put, kText, R::None};
inline constexpr DispatchCall ItemImportance{0x1B, K::Put, kI4, R::None};
inline constexpr DispatchCall ItemInternetCodepage{0x1C, K::Put, kI4, R::None};
inline constexpr DispatchCall ItemMessageClass{0x1E, K::Put, kText, R::None};
inline constexpr DispatchCall ItemMileage{0x1F, K::Put, kText, R::None};
inline constexpr DispatchCall ItemReceivedByName{0x28, K::Put, kText, R::None};
inline constexpr DispatchCall ItemReminderPlaySound{0x2C, K::Put, kBool, R::None};
inline constexpr DispatchCall ItemReminderSet{0x2D, K::Put, kBool, R::None};
inline constexpr DispatchCall ItemReminderSoundFile{0x2E, K::Put, kText, R::None};
inline constexpr DispatchCall ItemReminderTime{0x2F, K::Put, kDate, R::None};
inline constexpr DispatchCall ItemSentRepresentingAddress{0x32, K::Put, kText, R::None};
// ItemDelete is a Method that takes one variant, while FolderDelete takes none.
inline constexpr DispatchCall ItemDelete{0x37, K::Method, kVariant, R::None};
inline constexpr DispatchCall ItemToText{0x40, K::Put, kText, R::None};
inline constexpr DispatchCall ItemRtfBody{0x45, K::Put, kText, R::None};
inline constexpr DispatchCall ItemImportFile{0x47, K::Method, kTextVariant, R::None};
inline constexpr DispatchCall ItemAttachments{0x49, K::Get, kNone, R::Object};
inline constexpr DispatchCall ItemRecipients{0x4D, K::Get, kNone, R::Object};
inline constexpr DispatchCall ItemPostAttachmentFlag{0x4E, K::Put, kBool, R::None};
inline constexpr DispatchCall ItemEntryId{0xC9, K::Get, kNone, R::Text};

// Attachments and recipients.
inline constexpr DispatchCall AttachmentsAdd{0x65, K::Method, kFourVariants, R::Object};
// Same id as NoteWidth and TaskActualEffort, but a Method rather than a Put; the object family
// decides which one runs.
inline constexpr DispatchCall AttachmentsTableColumn{0x60040000, K::Method, kI4, R::None};
inline constexpr DispatchCall AttachmentsAddFromReader{0x60040001, K::Method, kFourVariants,
                                                       R::Object};
inline constexpr DispatchCall AttachmentPropertyByTag{0x3, K::Put, kTwoVariants, R::None};
inline constexpr DispatchCall AttachmentRemoveByTag{0x4, K::Method, kI4, R::None};
inline constexpr DispatchCall AttachmentHidden{0x11, K::Put, kBool, R::None};
inline constexpr DispatchCall AttachmentSave{0x6, K::Method, kNone, R::None};
// RecipientsAddByName shares 0x65 with AttachmentsAdd, while RecipientsAdd uses 0x3 and takes a
// text and three variants.
inline constexpr DispatchCall RecipientsAddByName{0x65, K::Method, kVariant, R::Object};
inline constexpr DispatchCall RecipientsAdd{0x3, K::Method, kTextThreeVariants, R::Object};
inline constexpr DispatchCall RecipientPropertyByTag{0x3, K::Put, kTwoVariants, R::None};
inline constexpr DispatchCall RecipientRemoveByTag{0x4, K::Method, kI4, R::None};

// Sticky note.
inline constexpr DispatchCall NoteWidth{0x60040000, K::Put, kI4, R::None};
// Each sticky-note row is a Put of one 32-bit integer and returns nothing.
inline constexpr DispatchCall NoteHeight{0x60040002, K::Put, kI4, R::None};
inline constexpr DispatchCall NoteY{0x60040004, K::Put, kI4, R::None};
inline constexpr DispatchCall NoteX{0x60040006, K::Put, kI4, R::None};
inline constexpr DispatchCall NoteColor{0x60040008, K::Put, kI4, R::None};

// Task.
inline constexpr DispatchCall TaskActualEffort{0x60040000, K::Put, kI4, R::None};
inline constexpr DispatchCall TaskComplete{0x60040004, K::Put, kBool, R::None};
inline constexpr DispatchCall TaskDateCompleted{0x6004000A, K::Put, kDate, R::None};
inline constexpr DispatchCall TaskDueDate{0x60040011, K::Put, kDate, R::None};
inline constexpr DispatchCall TaskOwner{0x60040016, K::Put, kText, R::None};
inline constexpr DispatchCall TaskPercentComplete{0x60040019, K::Put, kI4, R::None};
inline constexpr DispatchCall TaskStartDate{0x60040020, K::Put, kDate, R::None};
inline constexpr DispatchCall TaskStatus{0x60040022, K::Put, kI4, R::None};
inline constexpr DispatchCall TaskTeamTask{0x60040028, K::Put, kBool, R::None};
inline constexpr DispatchCall TaskEstimatedEffort{0x6004002A, K::Put, kI4, R::None};
// The only Task row that is a Method; it takes no arguments and returns an object.
inline constexpr DispatchCall TaskAfterRecipientsSet{0x6004002C, K::Method, kNone, R::Object};

// Contact: the picture, and the field puts (the writer's table gives the field's dispid).
inline constexpr DispatchCall ContactPictureFromFile{0x600400E0, K::Method, kText, R::None};
// The three builders differ only in the type string of their one argument. All are Puts with no
// result, and because they are constexpr a writer's table of rows can be built at compile time.
constexpr DispatchCall ContactTextField(pststore::DispatchId id) {
    return {id, K::Put, kText, R::None};
}
constexpr DispatchCall ContactDateField(pststore::DispatchId id) {
    return {id, K::Put, kDate, R::None};
}
constexpr DispatchCall ContactIntegerField(pststore::DispatchId id) {
    return {id, K::Put, kI4, R::None};
}

// Distribution list.
inline constexpr DispatchCall DistListName{0x60040002, K::Put, kText, R::None};
// Takes three texts and returns nothing.
inline constexpr DispatchCall DistListAddMember{0x6004000B, K::Method, kThreeTexts, R::None};

}  // namespace pelmora::calls
