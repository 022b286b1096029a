// Journal entries.

#include "state/NamedStrings.h"
#include "writers/AnsiSteps.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/TextList.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

using J = PstItemJournal;

// Reads the companies list with 50 passed to ReadTextList as its limit; when the reader yields no
// list, the row gets nothing and puts nothing.
std::optional<DispatchValue> CompaniesOf(J& part) {
    auto values = ReadTextList(part.Companies, part.CompaniesSize, 50);
    if (!values) return std::nullopt;
    return DispatchValue(std::move(*values));
}

// The log values and the companies, for sources of both layouts: the times and duration.
constexpr PropertyRow<J> kJournalRows[] = {
    {TimeOf<&J::LogStart>, ByLid(psets::Log, 0x8706, ptypes::SysTime)},
    {TimeOf<&J::LogEnd>, ByLid(psets::Log, 0x8708, ptypes::SysTime)},
    {PositiveOf<&J::LogDuration>, ByLid(psets::Log, 0x8707, ptypes::Int32)},
};
// After the log type.
constexpr PropertyRow<J> kJournalRowsAfterType[] = {
    {PositiveOf<&J::SideEffects>, ByLid(psets::Common, 0x8510, ptypes::Int32)},
    {CompaniesOf, ByLid(psets::Common, 0x8539, ptypes::MultiString8)},
};

// The log type and its description: a file stores both, and the reader keeps the later one
// as the type. A copy has its source's own values already (carried); the type fills only the
// ones the source left out, so a description that differs from the type is not lost.
void PutLogType(ItemWriterFrame& frame, J& part) {
    // Without a type text, neither the type nor the description LID is put.
    const auto type = TextOf<&J::LogType>(part);
    if (!type) return;
    // Each of the two LIDs is checked on its own, so a source that stores only the description
    // still gets the type text under the other LID.
    for (const uint32_t lid : {0x8700u, 0x8712u}) {
        if (!frame.SourceStores(kPsetIdLog, lid))
            frame.Put(ByLid(psets::Log, lid, ptypes::String8), *type);
    }
}

// The gate gets whether a journal part exists plus four candidate dates: log start, client submit,
// delivery and the conversation-index time. A missing part contributes a default FileTime instead.
void WriteUnicodeJournal(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    if (!frame.PassesGate(
            item.Journal.has_value(),
            {item.Journal ? item.Journal->LogStart : FileTime(),
             message ? message->ClientSubmitTime : FileTime(),
             message ? message->MessageDeliveryTime : FileTime(),
             message ? ConversationIndexTime(message->ConversationIndex) : FileTime()})) {
        return;
    }
    // With no message part the flags default to 1; if Create fails, nothing is put or saved.
    if (!frame.Create(std::string(kJournalWriter.DefaultClass),
                      message ? message->MessageFlags : 1))
        return;
    // Order matters here: the log rows first, then the type and description, then side effects and
    // companies.
    if (item.Journal) {
        PutRows<J>(frame, *item.Journal, kJournalRows);
        PutLogType(frame, *item.Journal);
        PutRows<J>(frame, *item.Journal, kJournalRowsAfterType);
    }
    // Any nonzero private value on the appointment part marks the journal private.
    if (item.Appointment && item.Appointment->Private != 0) frame.PutPrivate();
    if (message) {
        PutContactsAndKeywords(frame, *message);
        if (message->Subject && message->Subject->Text)
            frame.Put(calls::ItemSubjectPut, SubjectAsStored(*message->Subject));
        PutImportance(frame, *message);
        // Bodies are written without HTML, and attachments use default rules, in contrast to the
        // ANSI writer's kAttachmentRules.
        frame.WriteBodies({});
        frame.WriteAttachments({});
    }
    // Held copies are attached only after the item's own attachments, and the save comes last.
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

// Uses the same tables and order as the Unicode writer, but with only three gate dates from the
// ANSI steps: log start, SubmitTime and DeliveryTimeOf. It also uses the ANSI subject step and
// kAttachmentRules.
void WriteAnsiJournal(ItemWriterFrame& frame) {
    using namespace ansi;
    PstItem& item = frame.Item;
    PstItemJournal* j = item.Journal ? &*item.Journal : nullptr;
    if (!frame.PassesGate(j != nullptr,
                          {j ? j->LogStart : std::nullopt, SubmitTime(item), DeliveryTimeOf(item)}))
        return;
    const std::string messageClass(kJournalWriter.DefaultClass);
    if (!frame.Create(messageClass, MessageFlags(item))) return;
    if (j) {
        PutRows(frame, *j, kJournalRows);
        PutLogType(frame, *j);
        PutRows(frame, *j, kJournalRowsAfterType);
    }
    if (item.Appointment && item.Appointment->Private) frame.PutPrivate();
    if (const PstItemMessage* m = MessageOf(item)) {
        PutContactsAndKeywords(frame, *m);
        PutSubject(frame, *m);
        PutImportance(frame, *m);
        frame.WriteBodies({});
        frame.WriteAttachments(kAttachmentRules);
    }
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

}  // namespace

// Journal's record as returned by WriterOfKind; items created without a class get "IPM.Activity".
const WriterKind kJournalWriter{.Kind = ItemKind::Journal,
                                .DefaultClass = "IPM.Activity",
                                .ItemCode = AttachedItemCode::Journal,
                                .Slot = JournalSlot,
                                .NameId = sid::ItemKindJournal,
                                .WriteAnsi = WriteAnsiJournal,
                                .WriteUnicode = WriteUnicodeJournal};

}  // namespace pelmora
