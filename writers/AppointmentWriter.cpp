// Appointments and meetings.
#include <algorithm>

#include "state/NamedStrings.h"
#include "writers/AnsiSteps.h"
#include "writers/AnsiTexts.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

using A = PstItemAppointment;

// Casts BusyStatus to a 32-bit number and always yields a value, so every appointment written
// through PutAppointmentPart gets the busy-status row, including a status of 0. Nothing here
// bounds the value: a stored 2 goes as 2, and a stored 9 goes as 9.
std::optional<DispatchValue> BusyStatusOf(A& part) {
    return DispatchValue(int32_t(part.BusyStatus));
}

// The calendar block, in the order clients read it back.
constexpr PropertyRow<A> kBeforeRecurrence[] = {
    {TimeOf<&A::AppointmentStartWhole>, ByLid(psets::Appointment, 0x820D, ptypes::SysTime)},
    {TimeOf<&A::AppointmentEndWhole>, ByLid(psets::Appointment, 0x820E, ptypes::SysTime)},
};
// The rows PutAppointmentPart puts after PutPrivate, so the privacy call always comes between the
// time rows and these. Each row's helper decides whether its value goes. The subtype row passes
// its value through OneWhenPositive into a Boolean target.
constexpr PropertyRow<A> kAfterPrivacy[] = {
    {PositiveOf<&A::AppointmentColor>, ByLid(psets::Appointment, 0x8214, ptypes::Int32)},
    {BusyStatusOf, ByLid(psets::Appointment, 0x8205, ptypes::Int32)},
    {PositiveOf<&A::AppointmentStateFlags>, ByLid(psets::Appointment, 0x8217, ptypes::Int32)},
    {OneWhenPositive<&A::AppointmentSubType>, ByLid(psets::Appointment, 0x8215, ptypes::Boolean)},
    {PositiveOf<&A::AppointmentDuration>, ByLid(psets::Appointment, 0x8213, ptypes::Int32)},
};

// A single appointment (Recurring 0) gets the recurring flag off and returns early, so it never
// gets clip times, a positive type or the blob. A recurring one gets the clip times, its type, the
// flag on and then the blob.
void PutRecurrence(ItemWriterFrame& frame, A& part) {
    if (part.Recurring == 0) {
        // A single appointment says so.
        frame.Put(ByLid(psets::Appointment, 0x8223, ptypes::Boolean), int16_t{0});
        // A single appointment gets a type row only when its stored type is also 0. One with a
        // stored type of, say, 2 gets no type row at all.
        if (part.RecurrenceType == 0)
            frame.Put(ByLid(psets::Appointment, 0x8231, ptypes::Int32), int32_t{0});
        return;
    }
    // The clip start needs both a start time and a ClipStart that StoredTime converts. An
    // appointment without AppointmentStartWhole puts no clip start, even when ClipStart is stored.
    if (part.AppointmentStartWhole) {
        if (auto date = StoredTime(part.ClipStart))
            frame.Put(ByLid(psets::Appointment, 0x8235, ptypes::SysTime), *date);
    }
    if (part.AppointmentEndWhole) {
        if (auto date = StoredTime(part.ClipEnd))
            frame.Put(ByLid(psets::Appointment, 0x8236, ptypes::SysTime), *date);
    }
    // Only a positive type goes, so a recurring item whose stored type is 0 gets the flag and blob
    // but no type.
    if (part.RecurrenceType > 0) {
        frame.Put(ByLid(psets::Appointment, 0x8231, ptypes::Int32), int32_t(part.RecurrenceType));
    }
    // Boolean puts in this file take the form of a 16-bit 0 or 1.
    frame.Put(ByLid(psets::Appointment, 0x8223, ptypes::Boolean), int16_t{1});
    if (part.AppointmentRecur) {
        // The copy leaves the source item's bytes untouched. It is trimmed to AppointmentRecurSize
        // only when that size is the smaller: 120 stored bytes with a size of 96 go as 96, and a
        // size of 200 leaves all 120. An empty blob is still put.
        auto bytes = *part.AppointmentRecur;
        bytes.resize(std::min<size_t>(bytes.size(), part.AppointmentRecurSize));
        frame.Put(ByLid(psets::Appointment, 0x8216, ptypes::Binary), std::move(bytes));
    }
}

// Every appointment written here gets an explicit reminder flag: on when ReminderSet is positive,
// off otherwise. The delta and the signal time go only with the flag on.
void PutReminder(ItemWriterFrame& frame, const A& part) {
    if (part.ReminderSet > 0) {
        frame.Put(calls::ItemReminderSet, true);
        // A delta of 0 puts no delta, and the flag still goes on.
        if (part.ReminderDelta > 0) {
            frame.Put(ByLid(psets::Common, 0x8501, ptypes::Int32), int32_t(part.ReminderDelta));
        }
        // The source's own signal time, where the store would otherwise derive one.
        if (auto date = StoredTime(part.ReminderSignalTime)) {
            frame.Put(ByLid(psets::Common, 0x8560, ptypes::SysTime), *date);
        }
    } else {
        frame.Put(calls::ItemReminderSet, false);
    }
}

// The check goes as 1 whenever it is nonzero, whatever the kind. A kind above 1 then stops
// everything else, so a stored kind 2 yields just the check. A missing kind takes the kind-0 path
// without putting a kind.
void PutConferencing(ItemWriterFrame& frame, const A& part) {
    if (part.ConferencingCheck != 0)
        frame.Put(ByLid(psets::Appointment, 0x8240, ptypes::Boolean), int16_t{1});
    // An item that stores no kind gets none; its texts go as those of kind 0.
    const uint32_t kind = part.ConferencingType.value_or(0);
    if (kind > 1) return;
    // Only a stored kind is put; the 0 that value_or supplies for a missing kind never reaches the
    // store.
    if (part.ConferencingType)
        frame.Put(ByLid(psets::Appointment, 0x8241, ptypes::Int32), int32_t(kind));
    if (part.OrganizerAlias)
        frame.Put(ByLid(psets::Appointment, 0x8243, ptypes::String8), *part.OrganizerAlias);
    // The reference and the LID follow the same choice. Kind 0 uses Directory with 0x8242, and
    // kind 1 uses NetShowUrl with 0x8248.
    const Text& where = kind == 0 ? part.Directory : part.NetShowUrl;
    if (where)
        frame.Put(ByLid(psets::Appointment, kind == 0 ? 0x8242 : 0x8248, ptypes::String8), *where);
}

// The order of steps is start and end, recurrence, time zone, location, privacy, the numbers,
// reminder, online meeting, then keywords. The message pointer is used only as the fallback source
// of keywords.
void PutAppointmentPart(ItemWriterFrame& frame, A& part, const PstItemMessage* message) {
    PutRows<A>(frame, part, kBeforeRecurrence);
    PutRecurrence(frame, part);
    PutTimeZone(frame, part);
    if (part.Location) {
        // The same location text goes under two targets, the appointment LID and the meeting set's
        // LID 0x0002, both as Unicode.
        frame.Put(ByLid(psets::Appointment, 0x8208, ptypes::Unicode), *part.Location);
        frame.Put(ByLid(psets::Meeting, 0x0002, ptypes::Unicode), *part.Location);
    }
    if (part.Private != 0) frame.PutPrivate();
    PutRows<A>(frame, part, kAfterPrivacy);
    PutReminder(frame, part);
    PutConferencing(frame, part);
    // A keyword list the appointment carries wins even if it is empty. Without one, the message's
    // list is used, and without a message an empty Raw with size 0 goes in. The list is capped at
    // 20.
    const bool ownKeywords = part.Keywords.has_value();
    frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                      ownKeywords ? part.Keywords
                      : message   ? message->Keywords
                                  : Raw(),
                      ownKeywords ? part.KeywordsSize
                      : message   ? message->KeywordsSize
                                  : 0,
                      20);
}

// The contacts list is capped at 100. Attendee texts are used only when the item has no recipient
// rows. The subject goes before the bodies, which are written with HTML enabled.
void PutMessagePart(ItemWriterFrame& frame, PstItemMessage& message) {
    frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), message.Contacts,
                      message.ContactsSize, 100);
    // Without recipient rows the attendee texts name the attendees.
    if (frame.Item.Recipients.empty()) {
        // Each test is presence, not emptiness, so a set but empty AllAttendeesString wins over
        // ToAttendeesString. ToTextOf(message) is the last choice.
        const Text& attendees = message.AllAttendeesString  ? message.AllAttendeesString
                                : message.ToAttendeesString ? message.ToAttendeesString
                                                            : ToTextOf(message);
        if (attendees) {
            // The engine first splits the text into To recipients. AddRecipientRecords then adds
            // what the split produced to the frame.
            frame.Engine.SplitRecipientString(*attendees, RecipientKind::To);
            frame.AddRecipientRecords();
        }
    }
    if (message.SentRepresentingEmailAddress) {
        frame.Put(calls::ItemSentRepresentingAddress, *message.SentRepresentingEmailAddress);
    }
    // The subject goes whenever its Text is set, even when empty.
    if (message.Subject && message.Subject->Text)
        frame.Put(calls::ItemSubjectPut, SubjectAsStored(*message.Subject));
    frame.WriteBodies({.Html = true});
}

}  // namespace

namespace ansi {
namespace {

using V = std::optional<DispatchValue>;

// A number from 0, no more than cap: 0 is a value of its own (a free appointment).
template <auto Member, int32_t Cap>
V NotNegativeAtMost(OwnerOf<Member>& part) {
    // The cast to int32_t happens before the sign test, so the test sees the member as a 32-bit
    // signed number.
    const auto value = static_cast<int32_t>(part.*Member);
    if (value < 0) return std::nullopt;
    // With a cap of 3, a stored -1 puts nothing, 0 puts 0, 2 puts 2 and 7 puts 3.
    return DispatchValue(std::min(value, Cap));
}

// Shorthand for a LID in the appointment property set.
constexpr PutTarget Appointment(int32_t lid, uint16_t type) {
    return ByLid(psets::Appointment, lid, type);
}

// Clip times go only for recurring items that also have the matching whole time. A single
// appointment or one without a start time gets no clip start.
V ClipStart(A& a) {
    return a.Recurring && a.AppointmentStartWhole ? TimeOf<&A::ClipStart>(a) : std::nullopt;
}
V ClipEnd(A& a) {
    return a.Recurring && a.AppointmentEndWhole ? TimeOf<&A::ClipEnd>(a) : std::nullopt;
}
// A recurring item passes its type through PositiveOf. A single item puts 0 only when its stored
// type is 0; with any other stored type it puts nothing.
V RecurrenceType(A& a) {
    if (a.Recurring) return PositiveOf<&A::RecurrenceType>(a);
    // A single appointment says so.
    return a.RecurrenceType == 0 ? V(DispatchValue(int32_t{0})) : std::nullopt;
}
// Only a recurring item with a non-empty blob gets one, and the stored bytes go as they are.
V RecurrenceBlob(A& a) {
    if (!a.Recurring || !a.AppointmentRecur || a.AppointmentRecur->empty()) return std::nullopt;
    return DispatchValue(*a.AppointmentRecur);
}
// Three outcomes: a ReminderSet that is negative as int32 puts nothing at all, 0 puts the reminder
// off, and a positive value puts it on. For example, -1 gives no row, 0 gives false and 3 gives
// true.
V ReminderOnOff(A& a) {
    if (static_cast<int32_t>(a.ReminderSet) < 0) return std::nullopt;
    return DispatchValue(a.ReminderSet > 0);
}
// The delta goes only with the reminder on, so a delta stored beside a reminder that is off is
// dropped.
V ReminderDelta(A& a) {
    return static_cast<int32_t>(a.ReminderSet) > 0 ? PositiveOf<&A::ReminderDelta>(a)
                                                   : std::nullopt;
}
// A check of 0 puts nothing rather than a false flag.
V ConferencingCheck(A& a) {
    return a.ConferencingCheck != 0 ? V(DispatchValue(int16_t{1})) : std::nullopt;
}
// Online meetings: 0 NetMeeting (with a directory server), 1 NetShow (with its address).
V ConferencingType(A& a) {
    // A missing kind or a kind above 1 puts no type row. The text rows below still treat a missing
    // kind as 0.
    if (!a.ConferencingType || *a.ConferencingType > 1) return std::nullopt;
    return DispatchValue(static_cast<int32_t>(*a.ConferencingType));
}
// An item that stores no kind has the texts of kind 0.
V OrganizerAlias(A& a) {
    // The alias goes for kinds 0 and 1 and for a missing kind; a kind of 2 or more drops it.
    return a.ConferencingType.value_or(0) <= 1 ? TextOf<&A::OrganizerAlias>(a) : std::nullopt;
}
V Directory(A& a) {
    return a.ConferencingType.value_or(0) == 0 ? TextOf<&A::Directory>(a) : std::nullopt;
}
V NetShowUrl(A& a) {
    return a.ConferencingType.value_or(0) == 1 ? TextOf<&A::NetShowUrl>(a) : std::nullopt;
}

// Times, recurrence and location.
const PropertyRow<A> kAppointmentRows[] = {
    {TimeOf<&A::AppointmentStartWhole>, Appointment(0x820D, ptypes::SysTime)},
    {TimeOf<&A::AppointmentEndWhole>, Appointment(0x820E, ptypes::SysTime)},
    {ClipStart, Appointment(0x8235, ptypes::SysTime)},
    {ClipEnd, Appointment(0x8236, ptypes::SysTime)},
    {RecurrenceType, Appointment(0x8231, ptypes::Int32)},
    {FlagOf<&A::Recurring>, Appointment(0x8223, ptypes::Boolean)},
    {RecurrenceBlob, Appointment(0x8216, ptypes::Binary)},
    {TextOf<&A::Location>, Appointment(0x8208, ptypes::String8),
     ByLid(psets::Meeting, 0x0002, ptypes::String8)},
};

// After the privacy block: the numbers, the reminder and the online-meeting values.
const PropertyRow<A> kAppointmentRowsAfterPrivacy[] = {
    {PositiveOf<&A::AppointmentColor>, Appointment(0x8214, ptypes::Int32)},
    {NotNegativeAtMost<&A::BusyStatus, 3>, Appointment(0x8205, ptypes::Int32)},
    {PositiveOf<&A::AppointmentStateFlags>, Appointment(0x8217, ptypes::Int32)},
    {OneWhenPositive<&A::AppointmentSubType>, Appointment(0x8215, ptypes::Boolean)},
    {PositiveOf<&A::AppointmentDuration>, Appointment(0x8213, ptypes::Int32)},
    {ReminderOnOff, ByCall(calls::ItemReminderSet)},
    {ReminderDelta, ByLid(psets::Common, 0x8501, ptypes::Int32)},
    {ConferencingCheck, Appointment(0x8240, ptypes::Boolean)},
    {ConferencingType, Appointment(0x8241, ptypes::Int32)},
    {OrganizerAlias, Appointment(0x8243, ptypes::String8)},
    {Directory, Appointment(0x8242, ptypes::String8)},
    {NetShowUrl, Appointment(0x8248, ptypes::String8)},
};

// An appointment's sender text is the organizer's name alone.
std::string AppointmentSenderText(const PstItemMessage& m) {
    // Lengths are counted in characters of UTF-8, not bytes. Name "Al" (2) with no address sums to
    // 2, which is not above 2, so the sender text is empty. "Al" with "a@b" sums to 5 and yields
    // "Al". A name "é" counts 1.
    const std::string name = m.SentRepresentingName.value_or("");
    return CharacterCount(name) + CharacterCount(m.SentRepresentingEmailAddress.value_or("")) > 2
               ? name
               : std::string();
}

}  // namespace
}  // namespace ansi

namespace {

// Steps run in this order: gate, create, appointment part, message part and attachments,
// importance, sender and dates, held copies, recipient rows, save. Each return before Create
// leaves nothing in the store.
void WriteUnicodeAppointment(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    // PassesGate gets whether an appointment part exists and three times: the start, the submit
    // time and the raw delivery time. When the gate refuses, the writer returns before anything is
    // created.
    if (!frame.PassesGate(item.Appointment.has_value(),
                          {item.Appointment ? item.Appointment->AppointmentStartWhole : FileTime(),
                           message ? message->ClientSubmitTime : FileTime(),
                           message ? message->MessageDeliveryTime : FileTime()})) {
        return;
    }
    // The message's flags go unmasked; an item without a message gets 1.
    if (!frame.Create(frame.MessageClassOr(), message ? message->MessageFlags : 1)) return;
    if (item.Appointment) PutAppointmentPart(frame, *item.Appointment, message);
    if (message) {
        PutMessagePart(frame, *message);
        frame.WriteAttachments({.FileNameType = ptypes::String8});
        // Here the length is counted in bytes. A name "é" alone is 2 bytes, which is not above 2,
        // so the sender text stays empty.
        const size_t nameBytes = message->SentRepresentingName.value_or("").size() +
                                 message->SentRepresentingEmailAddress.value_or("").size();
        const std::string sender =
            nameBytes > 2 ? message->SentRepresentingName.value_or("") : std::string();
        // Importance 0 puts nothing. Larger values are clamped to 2, and the clamped value is
        // written back into the source item's message: a stored 5 becomes 2 and is put as 2.
        if (message->Importance > 0) {
            message->Importance = std::min<uint32_t>(message->Importance, 2);
            frame.Put(calls::ItemImportance, int32_t(message->Importance));
        }
        PutSenderAndDates(frame, sender, SenderAddressType(*message));
    }
    frame.AttachHeldCopies();
    // Recipient rows are added after attachments and held copies, just before the save.
    frame.AddRecipientRows();
    frame.SaveAndRecord();
}

// Unlike WriteUnicodeAppointment, this path masks the flags and adds recipient rows inside the
// message block. The attendee text goes to the recipient collection by name, and no importance is
// written back into the item.
void WriteAnsiAppointment(ItemWriterFrame& frame) {
    using namespace ansi;
    PstItem& item = frame.Item;
    PstItemAppointment* a = item.Appointment ? &*item.Appointment : nullptr;
    // SubmitTime and DeliveryTimeOf give nullopt without a message. The delivery time comes from
    // DeliveryTime(message), not straight from MessageDeliveryTime.
    if (!frame.PassesGate(a != nullptr, {a ? a->AppointmentStartWhole : std::nullopt,
                                         SubmitTime(item), DeliveryTimeOf(item)}))
        return;
    // MessageFlags keeps only the settable bits, and an item without a message gets read (1).
    if (!frame.Create(frame.MessageClassOr(), MessageFlags(item))) return;
    if (a) {
        PutRows(frame, *a, ansi::kAppointmentRows);
        // The time zone sits between the time and recurrence rows and the privacy call, matching
        // the order in PutAppointmentPart.
        PutTimeZone(frame, *a);
        if (a->Private) frame.PutPrivate();
        PutRows(frame, *a, ansi::kAppointmentRowsAfterPrivacy);
        const bool ownKeywords = a->Keywords.has_value();
        // With no keyword list of its own and no message, the item gets no keyword row at all, not
        // an empty one.
        if (ownKeywords || item.Message)
            frame.PutTextList(ByName(psets::PublicStrings, "Keywords", ptypes::MultiString8),
                              ownKeywords ? a->Keywords : item.Message->Keywords,
                              ownKeywords ? a->KeywordsSize : item.Message->KeywordsSize,
                              kTextListLimitKeywords);
    }
    if (const PstItemMessage* m = MessageOf(item)) {
        frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), m->Contacts,
                          m->ContactsSize, kTextListLimitContacts);
        // FirstPresent falls back to ToAttendeesString when none of the four is present. The
        // Present test below then skips that fallback.
        const Text& attendees =
            FirstPresent({&m->ToAttendeesString, &m->DisplayTo, &m->ReceivedRepresentingName,
                          &m->ReceivedByEmailAddress});
        // Each attendee row keeps its address, type and kind; only without rows does the
        // attendee text name them.
        if (!item.Recipients.empty()) {
            frame.AddRecipientRows();
        } else if (Present(attendees)) {
            // frame.Check gets false when fetching the recipients fails or AddByName refuses the
            // text. The reason given is sid::StoreRefusedAttendees.
            auto recipients = frame.NewItem.GetRecipients();
            frame.Check(
                recipients.Ok &&
                    RecipientCollectionDispatch(std::move(recipients.Value)).AddByName(*attendees),
                sid::StoreRefusedAttendees);
        }
        // A set but empty sent-representing address is skipped.
        if (Present(m->SentRepresentingEmailAddress))
            frame.Put(calls::ItemSentRepresentingAddress, *m->SentRepresentingEmailAddress);
        // PutSubject puts the subject only when its text is present and non-empty.
        PutSubject(frame, *m);
        frame.WriteBodies({.Html = true});
        frame.WriteAttachments(kAttachmentRules);
        PutImportance(frame, *m);
        // The sender text is the organizer's name only when name and address together exceed 2
        // characters.
        PutSenderAndDates(frame, AppointmentSenderText(*m), SenderAddressType(*m));
    }
    // No AddRecipientRows here: recipient rows went in the message block, and an item without a
    // message gets none.
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

}  // namespace

// Binds the appointment kind, its default class, attached-item code, slot and name id to the ANSI
// and Unicode write functions. Which of the two runs for a given source is not decided here.
const WriterKind kAppointmentWriter{.Kind = ItemKind::Appointment,
                                    .DefaultClass = "IPM.Appointment",
                                    .ItemCode = AttachedItemCode::Appointment,
                                    .Slot = AppointmentSlot,
                                    .NameId = sid::ItemKindAppointment,
                                    .WriteAnsi = WriteAnsiAppointment,
                                    .WriteUnicode = WriteUnicodeAppointment};

}  // namespace pelmora
