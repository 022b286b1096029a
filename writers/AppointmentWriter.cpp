// Appointments and meetings.
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/UnicodeWriters.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

using A = PstItemAppointment;

std::optional<DispatchValue> BusyStatusOf(A& part) {
    return DispatchValue(int32_t(part.BusyStatus));
}

// The calendar block, in the order clients read it back.
constexpr PropertyRow<A> kBeforeRecurrence[] = {
    {DateOf<&A::AppointmentStartWhole>, ByLid(psets::Appointment, 0x820D, ptypes::SysTime)},
    {DateOf<&A::AppointmentEndWhole>, ByLid(psets::Appointment, 0x820E, ptypes::SysTime)},
};
constexpr PropertyRow<A> kAfterPrivacy[] = {
    {PositiveOf<&A::AppointmentColor>, ByLid(psets::Appointment, 0x8214, ptypes::Int32)},
    {BusyStatusOf, ByLid(psets::Appointment, 0x8205, ptypes::Int32)},
    {PositiveOf<&A::AppointmentStateFlags>, ByLid(psets::Appointment, 0x8217, ptypes::Int32)},
    {OneWhenPositive<&A::AppointmentSubType>, ByLid(psets::Appointment, 0x8215, ptypes::Boolean)},
    {PositiveOf<&A::AppointmentDuration>, ByLid(psets::Appointment, 0x8213, ptypes::Int32)},
};

void PutRecurrence(ItemWriterFrame& frame, A& part) {
    if (part.Recurring == 0) {
        // A single appointment says so.
        frame.Put(ByLid(psets::Appointment, 0x8223, ptypes::Boolean), int16_t{0});
        if (part.RecurrenceType == 0)
            frame.Put(ByLid(psets::Appointment, 0x8231, ptypes::Int32), int32_t{0});
        return;
    }
    if (part.AppointmentStartWhole) {
        if (auto date = PropertyDate(part.ClipStart))
            frame.Put(ByLid(psets::Appointment, 0x8235, ptypes::SysTime), *date);
    }
    if (part.AppointmentEndWhole) {
        if (auto date = PropertyDate(part.ClipEnd))
            frame.Put(ByLid(psets::Appointment, 0x8236, ptypes::SysTime), *date);
    }
    if (part.RecurrenceType > 0) {
        frame.Put(ByLid(psets::Appointment, 0x8231, ptypes::Int32), int32_t(part.RecurrenceType));
    }
    frame.Put(ByLid(psets::Appointment, 0x8223, ptypes::Boolean), int16_t{1});
    if (part.AppointmentRecur) {
        auto bytes = *part.AppointmentRecur;
        bytes.resize(std::min<size_t>(bytes.size(), part.AppointmentRecurSize));
        frame.Put(ByLid(psets::Appointment, 0x8216, ptypes::Binary), std::move(bytes));
    }
}

void PutReminder(ItemWriterFrame& frame, const A& part) {
    if (part.ReminderSet > 0) {
        frame.Put(calls::ItemReminderSet, true);
        if (part.ReminderDelta > 0) {
            frame.Put(ByLid(psets::Common, 0x8501, ptypes::Int32), int32_t(part.ReminderDelta));
        }
        // The source's own signal time, where the store would otherwise derive one.
        if (auto date = PropertyDate(part.ReminderSignalTime)) {
            frame.Put(ByLid(psets::Common, 0x8560, ptypes::SysTime), *date);
        }
    } else {
        frame.Put(calls::ItemReminderSet, false);
    }
}

void PutConferencing(ItemWriterFrame& frame, const A& part) {
    if (part.ConferencingCheck != 0)
        frame.Put(ByLid(psets::Appointment, 0x8240, ptypes::Boolean), int16_t{1});
    if (part.ConferencingType > 1) return;
    frame.Put(ByLid(psets::Appointment, 0x8241, ptypes::Boolean), int16_t(part.ConferencingType));
    if (part.OrganizerAlias)
        frame.Put(ByLid(psets::Appointment, 0x8243, ptypes::String8), *part.OrganizerAlias);
    const Text& where = part.ConferencingType == 0 ? part.Directory : part.NetShowUrl;
    if (where)
        frame.Put(ByLid(psets::Appointment, part.ConferencingType == 0 ? 0x8242 : 0x8248,
                        ptypes::String8),
                  *where);
}

void PutAppointmentPart(ItemWriterFrame& frame, A& part, const PstItemMessage* message) {
    PutRows<A>(frame, part, kBeforeRecurrence);
    PutRecurrence(frame, part);
    PutTimeZone(frame, part);
    if (part.Location) {
        frame.Put(ByLid(psets::Appointment, 0x8208, ptypes::Unicode), *part.Location);
        frame.Put(ByLid(psets::Meeting, 0x0002, ptypes::Unicode), *part.Location);
    }
    if (part.Private != 0) frame.PutPrivate();
    PutRows<A>(frame, part, kAfterPrivacy);
    PutReminder(frame, part);
    PutConferencing(frame, part);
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

void PutMessagePart(ItemWriterFrame& frame, PstItemMessage& message) {
    frame.PutTextList(ByLid(psets::Common, 0x853A, ptypes::MultiString8), message.Contacts,
                      message.ContactsSize, 100);
    // Without recipient rows the attendee texts name the attendees.
    if (frame.Item.Recipients.empty()) {
        const Text& attendees = message.AllAttendeesString  ? message.AllAttendeesString
                                : message.ToAttendeesString ? message.ToAttendeesString
                                                            : ToTextOf(message);
        if (attendees) {
            frame.Engine.SplitRecipientString(*attendees, 1);
            frame.AddRecipientRecords();
        }
    }
    if (message.SentRepresentingEmailAddress) {
        frame.Put(calls::ItemSentRepresentingAddress, *message.SentRepresentingEmailAddress);
    }
    if (message.Subject && message.Subject->Text)
        frame.Put(calls::ItemSubjectPut, *message.Subject->Text);
    frame.WriteBodies({.Html = true});
}

}  // namespace

void WriteUnicodeAppointment(PstSplitEngine& engine, PstItem& item, int32_t embedded) {
    ItemWriterFrame frame(engine, item, embedded, kAppointmentWriter);
    PstItemMessage* message = item.Message ? &*item.Message : nullptr;
    if (!frame.PassesGate(item.Appointment.has_value(),
                          {item.Appointment ? item.Appointment->AppointmentStartWhole : FileTime(),
                           message ? message->ClientSubmitTime : FileTime(),
                           message ? message->MessageDeliveryTime : FileTime()})) {
        return;
    }
    if (!frame.Create(frame.MessageClassOr(), message ? message->MessageFlags : 1)) return;
    if (item.Appointment) PutAppointmentPart(frame, *item.Appointment, message);
    frame.AttachHeldCopies();
    if (message) {
        PutMessagePart(frame, *message);
        frame.WriteAttachments({.FileNameType = ptypes::String8});
        const size_t nameBytes = message->SentRepresentingName.value_or("").size() +
                                 message->SentRepresentingEmailAddress.value_or("").size();
        const std::string sender =
            nameBytes > 2 ? message->SentRepresentingName.value_or("") : std::string();
        if (message->Importance > 0) {
            message->Importance = std::min<uint32_t>(message->Importance, 2);
            frame.Put(calls::ItemImportance, int32_t(message->Importance));
        }
        PutSenderAndDates(frame, sender, SenderAddressType(*message));
    }
    frame.AddRecipientRows();
    frame.SaveAndRecord();
}

}  // namespace pelmora
