#pragma once
// The steps every item writer shares: the filter gate and the counters, creating the item,
// puts by dispatch id, by tag and by named property, display texts and recipients, bodies,
// attachment files, attaching the held copies of embedded messages, saving, and the clean-up
// that runs on every way out of a writer call. A writer is a sequence of these steps in its
// own order plus its property table (writers/PropertyRows.h).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "format/PropertySets.h"
#include "format/PropertyTypes.h"
#include "pst/PstItem.h"
#include "split/AutomationWrappers.h"
#include "split/MailIdTexts.h"
#include "split/PstSplitEngine.h"

namespace pelmora {

class ItemWriterFrame;

// What identifies a writer: its kind, default class, the code a held copy is recorded with
// and its slot of the per-file counters; and the kind's writer for sources of each layout, a
// sequence of the frame's steps in its own order.
struct WriterKind {
    ItemKind Kind;
    std::string_view DefaultClass;
    AttachedItemCode ItemCode;
    CounterSlot Slot;
    int NameId;  // the string id of its name in the log report
    void (*WriteAnsi)(ItemWriterFrame& frame);
    void (*WriteUnicode)(ItemWriterFrame& frame);
};

// Each defined in its kind's file, beside its writers and their property tables.
extern const WriterKind kMailWriter;
extern const WriterKind kAppointmentWriter;
extern const WriterKind kContactWriter;
extern const WriterKind kJournalWriter;
extern const WriterKind kStickyNoteWriter;
extern const WriterKind kTaskWriter;
extern const WriterKind kDistListWriter;

// Property-set GUID texts of named properties.
namespace psets {
inline constexpr GuidText Common = kPsetIdCommon.Text();
inline constexpr GuidText Appointment = kPsetIdAppointment.Text();
inline constexpr GuidText Meeting = kPsetIdMeeting.Text();
inline constexpr GuidText Address = kPsetIdAddress.Text();
inline constexpr GuidText Log = kPsetIdLog.Text();
inline constexpr GuidText Task = kPsetIdTask.Text();
inline constexpr GuidText PublicStrings = kPsPublicStrings.Text();
}  // namespace psets

// Property types ORed into a named property's id.
namespace ptypes {
inline constexpr uint16_t Int32 = PT_LONG;
inline constexpr uint16_t Double = PT_DOUBLE;
inline constexpr uint16_t Boolean = PT_BOOLEAN;
inline constexpr uint16_t String8 = PT_STRING8;
inline constexpr uint16_t Unicode = PT_UNICODE;
inline constexpr uint16_t SysTime = PT_SYSTIME;
inline constexpr uint16_t Binary = PT_BINARY;
inline constexpr uint16_t MultiString8 = PT_MV_STRING8;
}  // namespace ptypes

// Where a put goes: a dispatch id of the item, a MAPI tag, or a named property (a LID or a
// name of a set) with the type to OR in.
struct PutTarget {
    enum class Way : uint8_t { None, Call, Tag, Named };
    Way How = Way::None;
    DispatchCall Call{};
    uint32_t Tag = 0;
    std::string_view Set{};
    int32_t Lid = 0;
    std::string_view Name{};
    uint16_t Type = 0;
};
constexpr PutTarget ByCall(const DispatchCall& call) {
    return {.How = PutTarget::Way::Call, .Call = call};
}
constexpr PutTarget ByTag(uint32_t tag) { return {.How = PutTarget::Way::Tag, .Tag = tag}; }
constexpr PutTarget ByLid(std::string_view set, int32_t lid, uint16_t type) {
    return {.How = PutTarget::Way::Named, .Set = set, .Lid = lid, .Type = type};
}
constexpr PutTarget ByName(std::string_view set, std::string_view name, uint16_t type) {
    return {.How = PutTarget::Way::Named, .Set = set, .Name = name, .Type = type};
}

// The body forms a writer puts.
struct BodyRules {
    // The HTML body, as the source's bytes with its code page, also beside the plain or RTF
    // body (without it, the HTML goes only when it is the item's one body).
    bool Html = false;
};

// Where the writers' attachment steps differ.
struct AttachmentRules {
    bool MimeTags = false;                    // PR_ATTACH_MIME_TAG from the source
    bool ContactPicture = false;              // "ContactPicture.jpg" becomes the contact's photo
    uint16_t FileNameType = ptypes::Unicode;  // type of the two file-name tags
};

// What the store refused of an item, or what kept it from being written: a string id and the
// names or numbers that fill its %1 and %2, and the store's own reason where it gave one
// (split/StoreReasonText.h), said in the log's language when the item is named.
struct WriterFailure {
    int Id = 0;
    std::string First{};
    std::string Second{};
    DispatchValue Reason{};
};

// Why an item cannot be written: an attachment of it (or of a message it embeds) whose bytes,
// left in the source, are more than one value of an output holds. Nothing when nothing stands
// in the way.
std::optional<WriterFailure> ValueNotCarried(const PstItem& item);

class ItemWriterFrame {
  public:
    // The new item goes into the items of `folder` when one is given (sources of the ANSI
    // layout), else into the engine's TargetItems, or HoldingItems for a held copy.
    ItemWriterFrame(PstSplitEngine& engine, PstItem& item, int32_t embedded, const WriterKind& kind,
                    const FolderDispatch* folder);
    // The clean-up: held copies that were not attached are deleted from the holding folder,
    // the item's temporary files are deleted, the recipient records emptied, and an item that
    // was not saved, or lost a value on the way, gets a line in the log report.
    ~ItemWriterFrame();
    ItemWriterFrame(const ItemWriterFrame&) = delete;
    ItemWriterFrame& operator=(const ItemWriterFrame&) = delete;

    PstSplitEngine& Engine;
    PstItem& Item;
    const int32_t Embedded;
    const WriterKind& Kind;
    // The new item; empty until Create succeeds.
    MapiItemDispatch NewItem;

    // The filter gate, for a top-level item while the frame's filters are active and the item
    // has the writer's part: counts the item as a source item and applies the date filter to
    // `dates` (any one in range passes) and then `mailIdFilter` when given. False when the item
    // is not to be written. A held copy (embedded) is never filtered: it goes with its parent.
    bool PassesGate(bool hasPart, std::initializer_list<FileTime> dates,
                    const std::function<bool()>& mailIdFilter = {});
    // The class the item's own record names, or the writer's default.
    std::string MessageClassOr() const;
    // Creates the item where the frame puts new items, with its class and PR_MESSAGE_FLAGS.
    // False, and nothing to save, when any of the three fails.
    bool Create(const std::string& messageClass, uint32_t messageFlags);

    // One put on the new item; a refused one is remembered for the log and answers false. A
    // named property whose id the store does not give is not put.
    bool Put(const PutTarget& target, DispatchValue value);
    bool Put(const DispatchCall& call, DispatchValue value) {
        return Put(ByCall(call), std::move(value));
    }
    bool PutTag(uint32_t tag, DispatchValue value) { return Put(ByTag(tag), std::move(value)); }
    // Whether the source item stores the named property of `set` with the numeric id `lid`:
    // carried with its other values, it stands over one a writer would derive.
    bool SourceStores(const Guid& set, uint32_t lid) const;
    // A call that puts nothing or gets something, remembered as failed when refused: `id`
    // says what the store refused, filled with `first` and `second`.
    bool Check(bool ok, int id, std::string first = {}, std::string second = {});
    // The privacy block: private flag, the two recipient flags and sensitivity 2.
    void PutPrivate();
    // A text list (writers/TextList.h) with fewer than `limit` values.
    void PutTextList(const PutTarget& target, const Raw& list, uint32_t size, size_t limit);

    // Which recipient types the item's own table covers: a row of that type will be added.
    const RecipientTypeFlags& CoveredTypes() const { return Covered; }
    // A display text (To, Cc or Bcc, `kind` 1-3) put with `setter`, or split into recipient
    // records when too long; skipped when the table covers its type.
    void PutDisplayText(const DispatchCall& setter, const Text& text, RecipientKind kind);
    // Adds the engine's recipient records through the item's recipient collection.
    void AddRecipientRecords(const std::function<void()>& afterEach = {});
    // Adds the item's own recipient rows of types 0-3; a type whose rows all fail gets its
    // display text back so that its recipients do not vanish.
    void AddRecipientRows();

    // The bodies: plain text; the RTF stream as stored when it is sound, or its text when the
    // stream is damaged but still gives RTF; the HTML as stored with its code page, as
    // `rules.Html` says.
    void WriteBodies(const BodyRules& rules);
    // Every attachment in the source's order: files with their bytes handed to the store as
    // they are (only a contact's photo goes through a temporary file), an embedded message as
    // its held copy (AttachHeldCopy).
    void WriteAttachments(const AttachmentRules& rules);
    // Attaches the held copies of the item's embedded messages (type 5) that WriteAttachments
    // did not, each then deleted from the holding folder; called after it, so that the
    // attachments keep the source's order.
    void AttachHeldCopies();
    // Saves the item; then counts it as written (top level), and as written incompletely when
    // a part of it could not be read or a put was refused, tells the frame (with `notify`)
    // and, for a held copy, records its entry id for the parent. False when the save failed.
    bool SaveAndRecord(bool notify = false);

    // Where a writer gives up early (the item is not written), for the log.
    void Abandon(WriterFailure why);

  private:
    bool Create(const ItemCollectionDispatch& items, const std::string& messageClass,
                uint32_t messageFlags);
    void Failed(WriterFailure what);
    void Failed(const UnreadPart& part);
    // The store refused the new item (its creation, its folder's items, its class or flags):
    // counted as not saved, as a refused save is, with the store's reason where it gave one.
    // Always false.
    bool Refused(int why, DispatchValue reason = {});
    // The values of a source attachment that an attached held copy keeps.
    void PutAttachmentValues(const AttachmentDispatch& added, const ItemAttachment& source);
    // Attaches held copy i (once) and deletes it from the holding folder.
    void AttachHeldCopy(const AttachmentCollectionDispatch& attachments, size_t i);
    // Lists in the new item's attachment table the columns the source's table lists.
    void NameAttachmentColumns(const AttachmentCollectionDispatch& attachments);
    void WriteRtf(const PstItemMessage& message);
    std::string TempFolder() const;
    // A new file in the temporary folder named after `baseName`, holding `bytes` and queued for
    // deletion; empty when no file could be made and written whole.
    std::string WriteTempFile(const std::string& baseName, const std::string& extension,
                              std::span<const uint8_t> bytes);

    const FolderDispatch* Folder;
    RecipientTypeFlags Covered{};
    std::vector<attached_mail> HeldCopies;  // the copies this item attaches
    std::vector<bool> HeldCopyAttached;
    std::vector<bool> HeldCopyTried;  // attached, or given up on with its failure remembered
    // What the store refused, and what the source could not give.
    std::vector<std::variant<WriterFailure, UnreadPart>> Failures;
    std::vector<std::pair<RecipientKind, std::string>> SkippedDisplayTexts;
    bool Saved = false;
    bool Filtered = false;  // left out by the filters: nothing to report
    bool Silent = false;    // no output store open: nothing to write, nothing to report
    uint32_t TempCounter = 0;
};

// Opens a held copy by its entry id and deletes it from the holding folder.
void DeleteHeldCopy(PstSplitEngine& engine, const attached_mail& copy);

// Deletes the held copies still listed in the engine (an item that no writer takes, or a run
// that stops): nothing of an unwritten parent stays behind in the holding folder.
void DiscardHeldCopies(PstSplitEngine& engine);

// "0x" and at least four upper-case hex digits: how the log names a tag, a LID or a node.
std::string HexText(uint32_t value);

}  // namespace pelmora
