/*
 * Each writer builds an ItemWriterFrame for one source item and runs it through the frame's gate.
 * The gate gets whether the expected part is present, the item's candidate times and, for mail, a
 * mail-id check. The writer then creates the new item in the folder's items with a class and the
 * settable flags, puts the item's values in a fixed order and ends with SaveAndRecord. Values come
 * from the optional parts of PstItem (Message, Appointment, Task, Contact, Journal, StickyNote);
 * each part is tested before use, so an item lacking a part gets only what the others supply.
 * Contacts skip the gate and are counted here, and distribution lists go straight to
 * WriteDistList.
 */
#include "writers/AnsiItemWriters.h"

#include "app/state/MainFrame.h"
#include "split/MailIdTexts.h"
#include "writers/AnsiPropertyTables.h"
#include "writers/AnsiTexts.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/TextList.h"
#include "writers/UnicodeWriters.h"

namespace pelmora {
namespace {

// PR_MESSAGE_FLAGS bits a new item may carry: read, unmodified, unsent (a draft), from me,
// resend and the two receipt requests. The store sets has-attachments itself.
constexpr uint32_t kSettableMessageFlags =
    0x0001 | 0x0002 | 0x0008 | 0x0020 | 0x0080 | 0x0100 | 0x0200;
// Limits passed as the last argument of PutTextList for the companies, contacts and keywords
// lists; the contact writer passes its own 20 and 10 inline.
constexpr int32_t kTextListLimitCompanies = 50;
constexpr int32_t kTextListLimitContacts = 100;
constexpr int32_t kTextListLimitKeywords = 20;

// Without a Message part the flags are 1, the read bit alone. Otherwise only the settable bits
// pass: for example 0x0011 becomes 0x0001, since 0x0010 is not among them.
uint32_t MessageFlags(const PstItem& item) {
    return item.Message ? item.Message->MessageFlags & kSettableMessageFlags : 1;
}

// A text counts only when it holds a value and that value is not empty, so an empty string is
// treated like no value.
bool Present(const Text& text) { return text && !text->empty(); }

// Returns the first present text in list order. When none is present it returns the first text
// itself, which may be empty or absent, so callers still test it with Present. The list must not
// be empty, because the fallback dereferences its first element.
const Text& FirstPresent(std::initializer_list<const Text*> texts) {
    for (const Text* text : texts)
        if (Present(*text)) return *text;
    return **texts.begin();
}

// The new item goes into the items of the folder the caller names: the destination folder, or
// "Deleted Items" for a held copy.
ItemCollectionDispatch ItemsOf(const FolderDispatch& folder) {
    // A failed GetItems gives a default-constructed ItemCollectionDispatch, which each writer then
    // passes to Create in place of the folder's items.
    auto items = folder.GetItems();
    return items.Ok ? ItemCollectionDispatch(std::move(items.Value)) : ItemCollectionDispatch();
}

// These helpers give null or no time when there is no Message part, so the writers can list them
// in the gate's times without testing the part first.
const PstItemMessage* MessageOf(const PstItem& item) {
    return item.Message ? &*item.Message : nullptr;
}
FileTime SubmitTime(const PstItem& item) {
    return item.Message ? item.Message->ClientSubmitTime : std::nullopt;
}
FileTime DeliveryTimeOf(const PstItem& item) {
    return item.Message ? DeliveryTime(*item.Message) : std::nullopt;
}

// Puts contacts under common LID 0x853A and keywords under the named Keywords property, both as
// 8-bit multi-strings. The appointment writer does not use this, because it puts both lists itself
// so that it can pick its own keywords.
void PutTextLists(ItemWriterFrame& frame, const PstItemMessage& m) {
    frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), m.Contacts,
                      m.ContactsSize, kTextListLimitContacts);
    frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8), m.Keywords,
                      m.KeywordsSize, kTextListLimitKeywords);
}

// The subject is put only when a subject part exists and its text is present; an empty subject
// leaves the new item's subject untouched.
void PutSubject(ItemWriterFrame& frame, const PstItemMessage& m) {
    if (m.Subject && Present(m.Subject->Text)) frame.Put(calls::ItemSubjectPut, *m.Subject->Text);
}

// An appointment's sender text is the organizer's name alone.
std::string AppointmentSenderText(const PstItemMessage& m) {
    // The name is kept only when name and address together have more than two characters. For
    // example, name "Al" with no address counts 2 and gives an empty text, while "Al" with address
    // "a@b" counts 5 and keeps "Al".
    const std::string name = m.SentRepresentingName.value_or("");
    return CharacterCount(name) + CharacterCount(m.SentRepresentingEmailAddress.value_or("")) > 2
               ? name
               : std::string();
}

// True as soon as any mail-id text of the item, for the types the frame covers, matches the ids
// selected in the main frame; false when none does or there are none.
bool MatchesMailIds(const ItemWriterFrame& frame) {
    for (std::string_view text : MailIdTexts(frame.Item, frame.CoveredTypes()))
        if (frame.Engine.MainFrame->MatchesSelectedMailIds(text)) return true;
    return false;
}

// Attachment file names are written as 8-bit strings. The contact writer copies these rules and
// turns on the contact picture.
const AttachmentRules kAttachmentRules{.FileNameType = ptypes::String8};

}  // namespace

void AnsiItemWriters::WriteMailItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                    int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kMailWriter);
    const PstItemMessage* m = MessageOf(item);
    // The mail-id match is handed to the gate as a callback rather than as a result; the times are
    // the submit time, then the delivery time.
    if (!frame.PassesGate(m != nullptr, {SubmitTime(item), DeliveryTimeOf(item)},
                          [&frame] { return MatchesMailIds(frame); }))
        return;
    // The class is read once and used for Create, the display texts, and both the report and
    // non-delivery tests below.
    const std::string messageClass = frame.MessageClassOr();
    if (!frame.Create(ItemsOf(folder), messageClass, MessageFlags(item))) return;
    if (m) {
        PutMailDisplayTexts(frame, *m, messageClass);
        PutRows(frame, item.Message.value(), ansi::kMailRows);
        PutTextLists(frame, *m);
        // Only the mail and appointment writers allow HTML bodies; the others pass empty body
        // options.
        frame.WriteBodies({.Html = true});
        // Report rows (original times and display texts) are put only for report classes, between
        // the bodies and the transport headers.
        if (IsReportClass(messageClass)) PutRows(frame, item.Message.value(), ansi::kReportRows);
        PutRows(frame, item.Message.value(), ansi::kTransportHeaderRows);
    } else {
        // An item without a Message part still gets a subject, "Unknown".
        frame.Put(calls::ItemSubjectPut, std::string("Unknown"));
    }
    frame.WriteAttachments(kAttachmentRules);
    frame.AttachHeldCopies();
    // Without a Message part the sender text is empty and the address type is SMTP.
    PutSenderAndDates(frame, m ? MailSenderText(*m) : std::string(),
                      m ? SenderAddressType(*m) : std::string("SMTP"));
    // A non-delivery report names the undelivered recipients in its rows: they are not its own.
    if (m && !IsNonDeliveryReport(messageClass)) frame.AddRecipientRows();
    // The mail writer alone passes true to SaveAndRecord; the other writers use its default.
    frame.SaveAndRecord(true);
}

void AnsiItemWriters::WriteAppointmentItem(PstSplitEngine& engine, FolderDispatch folder,
                                           PstItem& item, int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kAppointmentWriter);
    PstItemAppointment* a = item.Appointment ? &*item.Appointment : nullptr;
    // The appointment's start time leads the gate's times, before the submit and delivery times.
    if (!frame.PassesGate(a != nullptr, {a ? a->AppointmentStartWhole : std::nullopt,
                                         SubmitTime(item), DeliveryTimeOf(item)}))
        return;
    if (!frame.Create(ItemsOf(folder), frame.MessageClassOr(), MessageFlags(item))) return;
    if (a) {
        PutRows(frame, *a, ansi::kAppointmentRows);
        PutTimeZone(frame, *a);
        // Privacy is put between the two appointment row tables, so the reminder, busy and
        // conferencing rows follow it.
        if (a->Private) frame.PutPrivate();
        PutRows(frame, *a, ansi::kAppointmentRowsAfterPrivacy);
        // The appointment's own keywords win over the message's. Without them, the message's
        // keywords are used when a Message part exists; with neither, no keywords are put.
        const bool ownKeywords = a->Keywords.has_value();
        if (ownKeywords || item.Message)
            frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                              ownKeywords ? a->Keywords : item.Message->Keywords,
                              ownKeywords ? a->KeywordsSize : item.Message->KeywordsSize,
                              kTextListLimitKeywords);
    }
    // Held copies are attached before the message values here, whereas in mail they follow the
    // attachments.
    frame.AttachHeldCopies();
    if (const PstItemMessage* m = MessageOf(item)) {
        frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), m->Contacts,
                          m->ContactsSize, kTextListLimitContacts);
        // The attendee text is the first present of the attendees string, display-to,
        // received-representing name and received-by address.
        const Text& attendees =
            FirstPresent({&m->ToAttendeesString, &m->DisplayTo, &m->ReceivedRepresentingName,
                          &m->ReceivedByEmailAddress});
        // Each attendee row keeps its address, type and kind; only without rows does the
        // attendee text name them.
        if (!item.Recipients.empty()) {
            frame.AddRecipientRows();
        } else if (Present(attendees)) {
            // The whole attendee text goes to AddByName as a single name. A failed GetRecipients
            // or AddByName is reported through Check under "the attendees".
            auto recipients = frame.NewItem.GetRecipients();
            frame.Check(
                recipients.Ok &&
                    RecipientCollectionDispatch(std::move(recipients.Value)).AddByName(*attendees),
                "the attendees");
        }
        if (Present(m->SentRepresentingEmailAddress))
            frame.Put(calls::ItemSentRepresentingAddress, *m->SentRepresentingEmailAddress);
        PutSubject(frame, *m);
        frame.WriteBodies({.Html = true});
        frame.WriteAttachments(kAttachmentRules);
        // Importance above 0 is capped at 2, so 5 is put as 2; 0 and below are not put.
        if (m->Importance > 0)
            frame.Put(calls::ItemImportance, std::min<int32_t>(int32_t(m->Importance), 2));
        // The sender text is the organizer's name, or empty when name and address are too short.
        PutSenderAndDates(frame, AppointmentSenderText(*m), SenderAddressType(*m));
    }
    frame.SaveAndRecord();
}

void AnsiItemWriters::WriteTaskItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                    int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kTaskWriter);
    PstItemTask* t = item.Task ? &*item.Task : nullptr;
    // The task's start date leads the gate's times, before submit and delivery.
    if (!frame.PassesGate(t != nullptr, {t ? t->TaskStartDate : std::nullopt, SubmitTime(item),
                                         DeliveryTimeOf(item)}))
        return;
    if (!frame.Create(ItemsOf(folder), frame.MessageClassOr(), MessageFlags(item))) return;
    if (t) PutRows(frame, *t, ansi::kTaskRows);
    // Companies come from a Journal part when the task item has one.
    if (item.Journal)
        frame.PutTextList(ByLid(psets::Common, 0x8539, ptypes::MultiString8),
                          item.Journal->Companies, item.Journal->CompaniesSize,
                          kTextListLimitCompanies);
    if (item.Contact) PutRows(frame, *item.Contact, ansi::kTaskContactRows);
    if (item.Appointment) {
        if (item.Appointment->Private) frame.PutPrivate();
        // The reminder is only ever set to true here, when the appointment part's value is above
        // 0; otherwise nothing is put.
        if (int32_t(item.Appointment->ReminderSet) > 0) frame.Put(calls::ItemReminderSet, true);
    }
    frame.AttachHeldCopies();
    if (const PstItemMessage* m = MessageOf(item)) {
        if (m->Importance > 0)
            frame.Put(calls::ItemImportance, std::min<int32_t>(int32_t(m->Importance), 2));
        PutTextLists(frame, *m);
        // An assigned task keeps the people it was assigned to, each with an address.
        const Text& to = ToTextOf(*m);
        // AfterRecipientsSet follows either the recipient rows or a To text that Put accepted;
        // with neither, it is not called.
        if (!item.Recipients.empty()) {
            frame.AddRecipientRows();
            TaskItemDispatch(frame.NewItem).AfterRecipientsSet();
        } else if (Present(to) && frame.Put(calls::ItemToText, *to)) {
            TaskItemDispatch(frame.NewItem).AfterRecipientsSet();
        }
        PutSubject(frame, *m);
        // Task bodies are written without HTML.
        frame.WriteBodies({});
        frame.WriteAttachments(kAttachmentRules);
    }
    frame.SaveAndRecord();
}

void AnsiItemWriters::WriteContactItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                       int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kContactWriter);
    // No filter applies to contacts: each is a source item and is written.
    if (!embedded) ++engine.SourceItemCounts[ContactSlot];
    // A contact always takes the writer's default class, whatever class the source item had.
    const std::string messageClass(kContactWriter.DefaultClass);
    if (!frame.Create(ItemsOf(folder), messageClass, MessageFlags(item))) return;
    if (PstItemContact* c = item.Contact ? &*item.Contact : nullptr) {
        PutRows(frame, *c, ansi::kContactRows);
        // Children's names go to tag 0x3A58101E with a limit of 20.
        frame.PutTextList(ByTag(0x3A58101E), c->ChildrensNames, c->ChildrensNamesSize, 20);
        // The companion value goes only with the list it belongs to.
        if (auto list = ReadTextList(c->Lid8056, c->Lid8056Size, 10);
            list &&
            frame.Put(ByLid(psets::Address, 0x8056, ptypes::MultiString8), std::move(*list)))
            frame.Put(ByLid(psets::Address, 0x8057, ptypes::Int32), int32_t(c->Lid8057));
    }
    // The reminder sound file comes from a Task part, when one is present and its text is not
    // empty.
    if (item.Task && Present(item.Task->ReminderFileParameter))
        frame.Put(calls::ItemReminderSoundFile, *item.Task->ReminderFileParameter);
    if (item.Appointment) {
        if (item.Appointment->Private) frame.PutPrivate();
        // The contact appointment rows follow the privacy flag.
        PutRows(frame, *item.Appointment, ansi::kContactAppointmentRows);
    }
    frame.AttachHeldCopies();
    if (const PstItemMessage* m = MessageOf(item)) {
        // Creation time, then the contact message rows, then last-modification time are put in
        // that order as tags 0x3007 and 0x3008; a time is skipped when PropertyDate gives no date.
        if (auto date = PropertyDate(item.CreationTime)) frame.PutTag(0x30070040, *date);
        PutRows(frame, item.Message.value(), ansi::kContactMessageRows);
        if (auto date = PropertyDate(item.LastModificationTime)) frame.PutTag(0x30080040, *date);
        PutTextLists(frame, *m);
        PutImportance(frame, *m);
        frame.WriteBodies({});
        AttachmentRules rules = kAttachmentRules;
        rules.ContactPicture = true;
        // Only contacts turn on the contact picture in their attachment rules.
        frame.WriteAttachments(rules);
        // For contacts the subject is put last, after the bodies and attachments.
        PutSubject(frame, *m);
    }
    frame.SaveAndRecord();
}

void AnsiItemWriters::WriteJournalItem(PstSplitEngine& engine, FolderDispatch folder, PstItem& item,
                                       int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kJournalWriter);
    PstItemJournal* j = item.Journal ? &*item.Journal : nullptr;
    // The journal's log start leads the gate's times, before submit and delivery.
    if (!frame.PassesGate(j != nullptr,
                          {j ? j->LogStart : std::nullopt, SubmitTime(item), DeliveryTimeOf(item)}))
        return;
    // A journal always takes the writer's default class.
    const std::string messageClass(kJournalWriter.DefaultClass);
    if (!frame.Create(ItemsOf(folder), messageClass, MessageFlags(item))) return;
    if (j) {
        PutRows(frame, *j, ansi::kJournalRows);
        frame.PutTextList(ByLid(psets::Common, 0x8539, ptypes::MultiString8), j->Companies,
                          j->CompaniesSize, kTextListLimitCompanies);
    }
    // Privacy comes from an Appointment part, which the journal item may carry alongside its
    // Journal part.
    if (item.Appointment && item.Appointment->Private) frame.PutPrivate();
    frame.AttachHeldCopies();
    if (const PstItemMessage* m = MessageOf(item)) {
        PutTextLists(frame, *m);
        PutSubject(frame, *m);
        PutImportance(frame, *m);
        frame.WriteBodies({});
        frame.WriteAttachments(kAttachmentRules);
    }
    frame.SaveAndRecord();
}

void AnsiItemWriters::WriteStickyNoteItem(PstSplitEngine& engine, FolderDispatch folder,
                                          PstItem& item, int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kStickyNoteWriter);
    // The note's own time: its last change, else the delivery time of a note never submitted.
    const FileTime own = item.LastModificationTime ? item.LastModificationTime
                         : item.Message && !item.Message->ClientSubmitTime
                             ? item.Message->MessageDeliveryTime
                             : std::nullopt;
    // The part test is always true, so a note without a StickyNote part still passes that test;
    // its own time leads the gate's times.
    if (!frame.PassesGate(true, {own, SubmitTime(item), DeliveryTimeOf(item)})) return;
    const std::string messageClass(kStickyNoteWriter.DefaultClass);
    if (!frame.Create(ItemsOf(folder), messageClass, MessageFlags(item))) return;
    if (item.StickyNote) PutRows(frame, *item.StickyNote, ansi::kStickyNoteRows);
    if (const PstItemMessage* m = MessageOf(item)) {
        // An icon index above 0 goes to tag 0x10800003.
        if (m->IconIndex > 0) frame.PutTag(0x10800003, int32_t(m->IconIndex));
        PutTextLists(frame, *m);
        PutSubject(frame, *m);
        PutImportance(frame, *m);
        frame.WriteBodies({});
        // The same own time that went to the gate is put as the last-modification tag.
        if (auto date = PropertyDate(own)) frame.PutTag(0x30080040, *date);
    }
    // A note attaches nothing: the frame deletes copies held for its attachments.
    frame.SaveAndRecord();
}

void AnsiItemWriters::WriteDistListItem(PstSplitEngine& engine, FolderDispatch folder,
                                        PstItem& item, int32_t embedded) {
    // No frame is built here; WriteDistList gets the engine, the item, the embedded flag and the
    // folder's items.
    WriteDistList(engine, item, embedded, ItemsOf(folder));
}

}  // namespace pelmora
