/*
 * Row tables that map fields of each source-item part to the puts the item writers make. Each
 * PropertyRow pairs a value function with one or two targets (a call, a tag, a LID or a named
 * property); the function reads the part and gives nothing when the field should be skipped.
 * Generic helpers such as TextOf, DateOf and PositiveOf cover most rows. The functions defined
 * here handle fields that need a cap, a state test or a dependence on another field. Only the
 * spans at the end are visible to the writers, which run them through PutRows, so a table's row
 * order is the order of its puts.
 */
#include "writers/AnsiPropertyTables.h"

#include <algorithm>
#include <cmath>

namespace pelmora::ansi {
namespace {

using V = std::optional<DispatchValue>;
using M = PstItemMessage;
using A = PstItemAppointment;
using C = PstItemContact;
using T = PstItemTask;
using J = PstItemJournal;
using N = PstItemStickyNote;

// A number above 0, no more than cap.
template <auto Member, int32_t Cap>
V PositiveAtMost(OwnerOf<Member>& part) {
    // The member is cast to int32_t first, so fields of other stored types work too. With Cap 4,
    // for example, 0 and -1 give nothing, 3 gives 3 and 9 gives 4.
    const auto value = static_cast<int32_t>(part.*Member);
    if (value <= 0) return std::nullopt;
    return DispatchValue(std::min(value, Cap));
}

// A number from 0, no more than cap: 0 is a value of its own (a free appointment).
template <auto Member, int32_t Cap>
V NotNegativeAtMost(OwnerOf<Member>& part) {
    // Only a negative value gives nothing; with Cap 3, BusyStatus 0 is put as 0 and 7 as 3.
    const auto value = static_cast<int32_t>(part.*Member);
    if (value < 0) return std::nullopt;
    return DispatchValue(std::min(value, Cap));
}

// Contact fields go through the contact text-field call with their dispatch id, and appointment
// fields by LID in the appointment set.
constexpr PutTarget Contact(pststore::DispatchId id) { return ByCall(calls::ContactTextField(id)); }
constexpr PutTarget Appointment(int32_t lid, uint16_t type) {
    return ByLid(psets::Appointment, lid, type);
}

// ---- Mail ------------------------------------------------------------------------------

V SubjectOrTopic(M& m) {
    // The subject wins whenever its text has a value, even an empty one, since only presence is
    // tested; only without it is the conversation topic used.
    if (m.Subject && m.Subject->Text) return DispatchValue(*m.Subject->Text);
    return TextOf<&M::ConversationTopic>(m);
}

// The three states a flag has; anything else is none.
V FlagStatus(M& m) {
    // A status of 0 or below gives nothing, 1 and 2 are put as they are, and anything above 2,
    // such as 3, is put as 0.
    if (static_cast<int32_t>(m.FlagStatus) <= 0) return std::nullopt;
    return DispatchValue(m.FlagStatus > 2 ? int32_t{0} : static_cast<int32_t>(m.FlagStatus));
}

// The writer runs these mail rows before the text lists and bodies; the report and header rows
// follow later.
const PropertyRow<M> kMail[] = {
    {SubjectOrTopic, ByCall(calls::ItemSubjectPut)},
    {PositiveOf<&M::Importance>, ByCall(calls::ItemImportance)},
    {FlagStatus, ByCall(calls::ItemFlagStatus)},
    {PositiveOf<&M::IconIndex>, ByTag(0x10800003)},
};

// The original message's times and display texts, which the mail writer puts only for report
// classes.
const PropertyRow<M> kReport[] = {
    {DateOf<&M::ReportTime>, ByTag(0x00320040)},
    {DateOf<&M::OriginalSubmitTime>, ByTag(0x004E0040)},
    {TextOf<&M::OriginalSubject>, ByTag(0x0049001E)},
    {TextOf<&M::OriginalDisplayBcc>, ByTag(0x0072001E)},
    {TextOf<&M::OriginalDisplayCc>, ByTag(0x0073001E)},
    {TextOf<&M::OriginalDisplayTo>, ByTag(0x0074001E)},
};

// The transport headers as one 8-bit text, the last mail rows put.
const PropertyRow<M> kTransportHeaders[] = {
    {TextOf<&M::TransportMessageHeaders>, ByTag(0x007D001E)},
};

// ---- Appointment -----------------------------------------------------------------------

V ClipStart(A& a) {
    // Clip start and end are put only for a recurring appointment that also has the matching whole
    // start or end time.
    return a.Recurring && a.AppointmentStartWhole ? DateOf<&A::ClipStart>(a) : std::nullopt;
}
V ClipEnd(A& a) {
    return a.Recurring && a.AppointmentEndWhole ? DateOf<&A::ClipEnd>(a) : std::nullopt;
}
// A recurring appointment puts its type only when positive.
V RecurrenceType(A& a) {
    if (a.Recurring) return PositiveOf<&A::RecurrenceType>(a);
    // A single appointment says so.
    return a.RecurrenceType == 0 ? V(DispatchValue(int32_t{0})) : std::nullopt;
}
V RecurrenceBlob(A& a) {
    // The recurrence blob goes only with a recurring appointment and a blob that is present and
    // not empty.
    if (!a.Recurring || !a.AppointmentRecur || a.AppointmentRecur->empty()) return std::nullopt;
    return DispatchValue(*a.AppointmentRecur);
}
V ReminderOnOff(A& a) {
    // A negative reminder value gives nothing, 0 gives false and anything above 0 gives true.
    if (static_cast<int32_t>(a.ReminderSet) < 0) return std::nullopt;
    return DispatchValue(a.ReminderSet > 0);
}
// The delta goes only when the reminder is on and the delta itself is positive.
V ReminderDelta(A& a) {
    return static_cast<int32_t>(a.ReminderSet) > 0 ? PositiveOf<&A::ReminderDelta>(a)
                                                   : std::nullopt;
}
V ConferencingCheck(A& a) {
    // Any non-zero check is put as the 16-bit value 1; zero puts nothing.
    return a.ConferencingCheck != 0 ? V(DispatchValue(int16_t{1})) : std::nullopt;
}
// Online meetings: 0 NetMeeting (with a directory server), 1 NetShow (with its address).
V ConferencingType(A& a) {
    // A type above 1 gives nothing, and that also blocks the alias, directory and address rows
    // below. Types 0 and 1 are put as 16-bit values.
    if (a.ConferencingType > 1) return std::nullopt;
    return DispatchValue(static_cast<int16_t>(a.ConferencingType));
}
V OrganizerAlias(A& a) {
    // The organizer alias goes with either type; the directory goes only with type 0 and the
    // address only with type 1.
    return a.ConferencingType <= 1 ? TextOf<&A::OrganizerAlias>(a) : std::nullopt;
}
V Directory(A& a) { return a.ConferencingType == 0 ? TextOf<&A::Directory>(a) : std::nullopt; }
V NetShowUrl(A& a) { return a.ConferencingType == 1 ? TextOf<&A::NetShowUrl>(a) : std::nullopt; }

// The writer puts these before privacy. Location goes to two targets, appointment LID 0x8208 and
// meeting LID 0x0002.
const PropertyRow<A> kAppointment[] = {
    {DateOf<&A::AppointmentStartWhole>, Appointment(0x820D, ptypes::SysTime)},
    {DateOf<&A::AppointmentEndWhole>, Appointment(0x820E, ptypes::SysTime)},
    {ClipStart, Appointment(0x8235, ptypes::SysTime)},
    {ClipEnd, Appointment(0x8236, ptypes::SysTime)},
    {RecurrenceType, Appointment(0x8231, ptypes::Int32)},
    {FlagOf<&A::Recurring>, Appointment(0x8223, ptypes::Boolean)},
    {RecurrenceBlob, Appointment(0x8216, ptypes::Binary)},
    {TextOf<&A::Location>, Appointment(0x8208, ptypes::String8),
     ByLid(psets::Meeting, 0x0002, ptypes::String8)},
};

// The appointment writer puts these rows after the privacy flag. Busy status keeps 0 and is capped
// at 3, and the subtype is put as one when positive.
const PropertyRow<A> kAppointmentAfterPrivacy[] = {
    {PositiveOf<&A::AppointmentColor>, Appointment(0x8214, ptypes::Int32)},
    {NotNegativeAtMost<&A::BusyStatus, 3>, Appointment(0x8205, ptypes::Int32)},
    {PositiveOf<&A::AppointmentStateFlags>, Appointment(0x8217, ptypes::Int32)},
    {OneWhenPositive<&A::AppointmentSubType>, Appointment(0x8215, ptypes::Boolean)},
    {PositiveOf<&A::AppointmentDuration>, Appointment(0x8213, ptypes::Int32)},
    {ReminderOnOff, ByCall(calls::ItemReminderSet)},
    {ReminderDelta, ByLid(psets::Common, 0x8501, ptypes::Int32)},
    {ConferencingCheck, Appointment(0x8240, ptypes::Boolean)},
    {ConferencingType, Appointment(0x8241, ptypes::Boolean)},
    {OrganizerAlias, Appointment(0x8243, ptypes::String8)},
    {Directory, Appointment(0x8242, ptypes::String8)},
    {NetShowUrl, Appointment(0x8248, ptypes::String8)},
};

// ---- Task ------------------------------------------------------------------------------

// The stored fraction as a whole percentage, rounded.
V PercentComplete(T& t) {
    // A fraction at or below 0, NaN or infinite gives nothing, and one above 1 is capped. For
    // example, 0.456 gives 46 and 1.7 gives 100.
    if (!(t.PercentComplete > 0) || !std::isfinite(t.PercentComplete)) return std::nullopt;
    return DispatchValue(static_cast<int32_t>(std::lround(std::min(t.PercentComplete, 1.0) * 100)));
}

// Due, start and completed dates use the wall-clock form, while the reminder time uses DateOf; the
// status is capped at 4.
const PropertyRow<T> kTask[] = {
    {WallClockDateOf<&T::TaskDueDate>, ByCall(calls::TaskDueDate)},
    {WallClockDateOf<&T::TaskStartDate>, ByCall(calls::TaskStartDate)},
    {DateOf<&T::ReminderTime>, ByCall(calls::ItemReminderTime)},
    {WallClockDateOf<&T::TaskDateCompleted>, ByCall(calls::TaskDateCompleted)},
    {TextOf<&T::TaskOwner>, ByCall(calls::TaskOwner)},
    {TextOf<&T::ReminderFileParameter>, ByCall(calls::ItemReminderSoundFile)},
    {TrueWhenPositive<&T::ReminderPlaySound>, ByCall(calls::ItemReminderPlaySound)},
    {PositiveAtMost<&T::TaskStatus, 4>, ByCall(calls::TaskStatus)},
    {PercentComplete, ByCall(calls::TaskPercentComplete)},
    {TrueWhenPositive<&T::TeamTask>, ByCall(calls::TaskTeamTask)},
    {PositiveOf<&T::TaskEstimatedEffort>, ByCall(calls::TaskEstimatedEffort)},
    {PositiveOf<&T::TaskActualEffort>, ByCall(calls::TaskActualEffort)},
    {TrueWhenPositive<&T::TaskComplete>, ByCall(calls::TaskComplete)},
};

// A task's mileage and billing come from its Contact part.
const PropertyRow<C> kTaskContact[] = {
    {TextOf<&C::Mileage>, ByCall(calls::ItemMileage)},
    {TextOf<&C::Billing>, ByCall(calls::ItemBilling)},
};

// ---- Contact ---------------------------------------------------------------------------

const PropertyRow<C> kContact[] = {
    {TextOf<&C::Account>, ByTag(0x3A00001E)},
    {TextOf<&C::Assistant>, Contact(0x60040004)},
    {TextOf<&C::AssistantTelephoneNumber>, Contact(0x60040006)},
    {TextOf<&C::Billing>, ByCall(calls::ItemBilling)},
    {TextOf<&C::WorkAddress>, Contact(0x6004000C)},
    {TextOf<&C::BusinessAddressCity>, Contact(0x6004000E), ByTag(0x3A27001E)},
    {TextOf<&C::BusinessAddressCountry>, Contact(0x60040010)},
    {TextOf<&C::BusinessFaxNumber>, Contact(0x6004001A)},
    {TextOf<&C::PrimaryFaxNumber>, Contact(0x600400B2)},
    {TextOf<&C::BusinessHomePage>, Contact(0x6004001C)},
    {TextOf<&C::BusinessTelephoneNumber>, Contact(0x6004001E)},
    {TextOf<&C::Business2TelephoneNumber>, Contact(0x6004000A)},
    {TextOf<&C::BusinessAddressPostOfficeBox>, Contact(0x60040014)},
    {TextOf<&C::BusinessAddressPostalCode>, Contact(0x60040012), ByTag(0x3A2A001E)},
    {TextOf<&C::BusinessAddressStateOrProvince>, Contact(0x60040016), ByTag(0x3A28001E)},
    {TextOf<&C::BusinessAddressStreet>, Contact(0x60040018), ByTag(0x3A29001E)},
    {TextOf<&C::CarTelephoneNumber>, Contact(0x60040022)},
    {TextOf<&C::CompanyMainTelephoneNumber>, Contact(0x6004002B)},
    // 0x3A58 children's names: a text list, put by the writer.
    {TextOf<&C::CompanyName>, Contact(0x6004002D)},
    {TextOf<&C::ComputerNetworkName>, Contact(0x6004002F)},
    {TextOf<&C::CustomerId>, Contact(0x60040031)},
    {TextOf<&C::TelecommunicationsDeviceForDeafTelephoneNumber>, Contact(0x600400CC)},
    {TextOf<&C::PostalAddress>, Contact(0x60040086)},
    {TextOf<&C::DepartmentName>, Contact(0x60040033)},
    {TextOf<&C::FtpSite>, Contact(0x6004004F)},
    {TextOf<&C::FileUnder>, Contact(0x60040051)},
    {TextOf<&C::Surname>, Contact(0x60040083)},
    {TextOf<&C::DisplayName>, Contact(0x6004004B)},
    {PositiveOf<&C::Gender>, ByCall(calls::ContactIntegerField(0x60040054))},
    {TextOf<&C::GovernmentIdNumber>, Contact(0x60040056)},
    {TextOf<&C::Hobbies>, Contact(0x60040059)},
    {TextOf<&C::HomeAddress>, Contact(0x6004005D)},
    {TextOf<&C::HomeAddressCity>, Contact(0x6004005F)},
    {TextOf<&C::HomeAddressCountry>, Contact(0x60040061), ByTag(0x3A5A001E)},
    {TextOf<&C::HomeFaxNumber>, Contact(0x6004006B)},
    {TextOf<&C::HomeTelephoneNumber>, Contact(0x6004006D)},
    {TextOf<&C::Home2TelephoneNumber>, Contact(0x6004005B)},
    {TextOf<&C::HomeAddressPostOfficeBox>, Contact(0x60040065)},
    {TextOf<&C::HomeAddressPostalCode>, Contact(0x60040063)},
    {TextOf<&C::HomeAddressStateOrProvince>, Contact(0x60040067)},
    {TextOf<&C::HomeAddressStreet>, Contact(0x60040069)},
    {TextOf<&C::InstantMessagingAddress>, Contact(0x6004006F)},
    // LIDs 0x8056 and 0x8057: a text list and its companion, put by the writer.
    {TextOf<&C::Lid80A1>, Contact(0x600400DA)},
    {TextOf<&C::CallbackTelephoneNumber>, ByTag(0x3A02001E)},
    {TextOf<&C::Initials>, Contact(0x60040071)},
    {TextOf<&C::IsdnNumber>, Contact(0x60040075)},
    {TextOf<&C::Title>, Contact(0x60040077)},
    {TextOf<&C::Language>, Contact(0x6004007B)},
    {TextOf<&C::Location>, ByTag(0x3A0D001E)},
    {TextOf<&C::ManagerName>, Contact(0x60040094)},
    {TextOf<&C::MiddleName>, Contact(0x60040096)},
    {TextOf<&C::Mileage>, ByCall(calls::ItemMileage)},
    {TextOf<&C::MobileTelephoneNumber>, Contact(0x60040098)},
    {TextOf<&C::Nickname>, Contact(0x6004009E)},
    {TextOf<&C::OfficeLocation>, Contact(0x600400A0)},
    {TextOf<&C::OrganizationalIdNumber>, Contact(0x600400A2)},
    {TextOf<&C::OtherAddress>, Contact(0x600400A4)},
    {TextOf<&C::OtherAddressCity>, Contact(0x600400A6)},
    {TextOf<&C::OtherAddressCountry>, Contact(0x600400A8)},
    {TextOf<&C::OtherTelephoneNumber>, Contact(0x600400B4)},
    {TextOf<&C::OtherAddressPostOfficeBox>, Contact(0x600400AC)},
    {TextOf<&C::OtherAddressPostalCode>, Contact(0x600400AA)},
    {TextOf<&C::OtherAddressStateOrProvince>, Contact(0x600400AE)},
    {TextOf<&C::OtherAddressStreet>, Contact(0x600400B0)},
    {TextOf<&C::PagerTelephoneNumber>, Contact(0x600400B6)},
    {TextOf<&C::PersonalHomePage>, Contact(0x600400B8)},
    {TextOf<&C::PrimaryTelephoneNumber>, Contact(0x600400BA)},
    {TextOf<&C::Profession>, Contact(0x600400BC)},
    {TextOf<&C::RadioTelephoneNumber>, Contact(0x600400BE)},
    {TextOf<&C::ReferredByName>, Contact(0x600400C0)},
    {TextOf<&C::FlagRequest>, ByLid(psets::Common, 0x8530, ptypes::String8)},
    {TextOf<&C::Generation>, Contact(0x600400C6)},
    {TextOf<&C::SpouseName>, Contact(0x600400C4)},
    {TextOf<&C::TelexNumber>, Contact(0x600400C8)},
    {TextOf<&C::FreeBusyLocation>, Contact(0x60040073)},
    {TextOf<&C::Email1EmailAddress>, Contact(0x60040035)},
    {TextOf<&C::Email1AddressType>, Contact(0x60040037)},
    {TextOf<&C::Email2EmailAddress>, Contact(0x6004003B)},
    {TextOf<&C::Email2AddressType>, Contact(0x6004003D)},
    {TextOf<&C::Email3EmailAddress>, Contact(0x60040043)},
    {TextOf<&C::Email3AddressType>, Contact(0x60040045)},
    {TextOf<&C::WorkAddressPostalCode>,
     ByName(psets::PublicStrings, "DAV:abstract", ptypes::String8)},
    {DateOf<&C::Birthday>, ByCall(calls::ContactDateField(0x60040008))},
    {DateOf<&C::WeddingAnniversary>, ByCall(calls::ContactDateField(0x60040002))},
    {TextOf<&C::Email1DisplayName>, Contact(0x600400E3)},
    {TextOf<&C::Email2DisplayName>, Contact(0x6004003F)},
    {TextOf<&C::Email3DisplayName>, Contact(0x60040047)},
    {TextOf<&C::GivenName>, Contact(0x6004004D)},
    {TextOf<&C::WorkAddressCountry>, ByName(psets::PublicStrings, "Company", ptypes::String8)},
    {TextOf<&C::DisplayNamePrefix>, Contact(0x600400CA)},
    {TextOf<&C::ContactUserField1>, Contact(0x600400CE)},
    {TextOf<&C::ContactUserField2>, Contact(0x600400D0)},
    {TextOf<&C::ContactUserField3>, Contact(0x600400D2)},
    {TextOf<&C::ContactUserField4>, Contact(0x600400D4)},
    // The e-mail 1 original display name, which the store would not derive.
    {TextOf<&C::Email1OriginalDisplayName>, ByLid(psets::Address, 0x8084, ptypes::String8)},
};

// A contact takes only the reminder delta and duration from an Appointment part, each put only
// when positive.
const PropertyRow<A> kContactAppointment[] = {
    {PositiveOf<&A::ReminderDelta>, ByLid(psets::Common, 0x8501, ptypes::Int32)},
    {PositiveOf<&A::AppointmentDuration>, Appointment(0x8213, ptypes::Int32)},
};

// Message fields of a contact: delivery time by tag 0x0E06, the sent-representing name to two
// tags, and the conversation topic.
const PropertyRow<M> kContactMessage[] = {
    {DateOf<&M::MessageDeliveryTime>, ByTag(0x0E060040)},
    {TextOf<&M::SentRepresentingName>, ByTag(0x0C1A001E), ByTag(0x0042001E)},
    {TextOf<&M::ConversationTopic>, ByTag(0x0070001E)},
};

// ---- Journal ---------------------------------------------------------------------------

const PropertyRow<J> kJournal[] = {
    {DateOf<&J::LogStart>, ByLid(psets::Log, 0x8706, ptypes::SysTime)},
    {DateOf<&J::LogEnd>, ByLid(psets::Log, 0x8708, ptypes::SysTime)},
    {PositiveOf<&J::LogDuration>, ByLid(psets::Log, 0x8707, ptypes::Int32)},
    {TextOf<&J::LogType>, ByLid(psets::Log, 0x8700, ptypes::String8),
     ByLid(psets::Log, 0x8712, ptypes::String8)},
    {PositiveOf<&J::SideEffects>, ByLid(psets::Common, 0x8510, ptypes::Int32)},
};

// ---- Sticky note -----------------------------------------------------------------------

// Every colour is written, blue (0) too: a note without one shows yellow. 4 (white) is the
// last colour there is.
V NoteColor(N& n) {
    // Only a negative colour gives nothing. For example, 0 is put as 0 and 6 as 4.
    if (n.NoteColor < 0) return std::nullopt;
    return DispatchValue(std::min(n.NoteColor, int32_t{4}));
}

// Position and size are put only when positive, so a 0 coordinate or size is not put.
const PropertyRow<N> kStickyNote[] = {
    {NoteColor, ByCall(calls::NoteColor)},
    {PositiveOf<&N::NoteX>, ByCall(calls::NoteX)},
    {PositiveOf<&N::NoteY>, ByCall(calls::NoteY)},
    {PositiveOf<&N::NoteHeight>, ByCall(calls::NoteHeight)},
    {PositiveOf<&N::NoteWidth>, ByCall(calls::NoteWidth)},
};

}  // namespace

// The arrays stay in the anonymous namespace and these spans are all the writers see, so a row
// added to an array is picked up without other changes.
const std::span<const PropertyRow<M>> kMailRows = kMail;
const std::span<const PropertyRow<M>> kReportRows = kReport;
const std::span<const PropertyRow<M>> kTransportHeaderRows = kTransportHeaders;
const std::span<const PropertyRow<A>> kAppointmentRows = kAppointment;
const std::span<const PropertyRow<A>> kAppointmentRowsAfterPrivacy = kAppointmentAfterPrivacy;
const std::span<const PropertyRow<T>> kTaskRows = kTask;
const std::span<const PropertyRow<C>> kTaskContactRows = kTaskContact;
const std::span<const PropertyRow<C>> kContactRows = kContact;
const std::span<const PropertyRow<A>> kContactAppointmentRows = kContactAppointment;
const std::span<const PropertyRow<M>> kContactMessageRows = kContactMessage;
const std::span<const PropertyRow<J>> kJournalRows = kJournal;
const std::span<const PropertyRow<N>> kStickyNoteRows = kStickyNote;

}  // namespace pelmora::ansi
