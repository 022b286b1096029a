// Contacts: every contact is written, in every split mode, with its fields, reminder and
// privacy values and its photo.
#include <algorithm>

#include "state/NamedStrings.h"
#include "writers/AnsiSteps.h"
#include "writers/ItemWriterFrame.h"
#include "writers/MessageSteps.h"
#include "writers/PropertyRows.h"
#include "writers/TextList.h"
#include "writers/WriterDates.h"

namespace pelmora {
namespace {

using C = PstItemContact;
// Whole property tags handed to PutTag in PutMessagePart. WriteAnsiContact writes the
// creation-time tag inline with the same value.
constexpr uint32_t PR_CREATION_TIME = 0x30070040;
constexpr uint32_t PR_SENDER_NAME = 0x0C1A001F;
constexpr uint32_t PR_SENT_REPRESENTING_NAME = 0x0042001F;
constexpr uint32_t PR_CONVERSATION_TOPIC = 0x0070001E;

// ReadTextList reads the raw list with its stored size and the given limit. When it yields nothing
// the helper returns nullopt, so the row puts nothing.
std::optional<DispatchValue> ListValue(const Raw& list, uint32_t size, size_t limit) {
    auto values = ReadTextList(list, size, limit);
    if (!values) return std::nullopt;
    return DispatchValue(std::move(*values));
}
// The children's names list is read with a limit of 20.
std::optional<DispatchValue> ChildrensNamesOf(C& part) {
    return ListValue(part.ChildrensNames, part.ChildrensNamesSize, 20);
}
// Only a positive gender goes; 0 or a negative value puts nothing, for example a stored 0 leaves
// the field unset.
std::optional<DispatchValue> GenderOf(C& part) {
    if (part.Gender <= 0) return std::nullopt;
    return DispatchValue(int32_t(part.Gender));
}
// The LID 0x8056 list is read with a limit of 10.
std::optional<DispatchValue> Lid8056Of(C& part) {
    return ListValue(part.Lid8056, part.Lid8056Size, 10);
}
// Goes with the list before it, also when 0.
std::optional<DispatchValue> Lid8057Of(C& part) {
    // The list is read again with the same limit, so the companion goes exactly when the list row
    // had a value. Its value goes even when it is 0.
    if (!ReadTextList(part.Lid8056, part.Lid8056Size, 10)) return std::nullopt;
    return DispatchValue(int32_t(part.Lid8057));
}

// The contact's fields, in the order the contact form fills them.
constexpr PropertyRow<C> kContactRows[] = {
    {TextOf<&C::Account>, ByTag(0x3A00001E)},
    {TextOf<&C::Assistant>, ByCall(calls::ContactTextField(0x60040004))},
    {TextOf<&C::AssistantTelephoneNumber>, ByCall(calls::ContactTextField(0x60040006))},
    {TextOf<&C::Billing>, ByCall(calls::ContactTextField(0xA))},
    {TextOf<&C::WorkAddress>, ByCall(calls::ContactTextField(0x6004000C))},
    {TextOf<&C::BusinessAddressCity>, ByCall(calls::ContactTextField(0x6004000E)),
     ByTag(0x3A27001E)},
    {TextOf<&C::BusinessAddressCountry>, ByCall(calls::ContactTextField(0x60040010)),
     ByTag(0x3A26001F)},
    {TextOf<&C::BusinessFaxNumber>, ByCall(calls::ContactTextField(0x6004001A))},
    {TextOf<&C::PrimaryFaxNumber>, ByCall(calls::ContactTextField(0x600400B2))},
    {TextOf<&C::BusinessHomePage>, ByCall(calls::ContactTextField(0x6004001C))},
    {TextOf<&C::BusinessTelephoneNumber>, ByCall(calls::ContactTextField(0x6004001E))},
    {TextOf<&C::Business2TelephoneNumber>, ByCall(calls::ContactTextField(0x6004000A))},
    {TextOf<&C::BusinessAddressPostOfficeBox>, ByCall(calls::ContactTextField(0x60040014))},
    {TextOf<&C::BusinessAddressPostalCode>, ByCall(calls::ContactTextField(0x60040012)),
     ByTag(0x3A2A001E)},
    {TextOf<&C::BusinessAddressStateOrProvince>, ByCall(calls::ContactTextField(0x60040016)),
     ByTag(0x3A28001E)},
    {TextOf<&C::BusinessAddressStreet>, ByCall(calls::ContactTextField(0x60040018)),
     ByTag(0x3A29001E)},
    {TextOf<&C::CarTelephoneNumber>, ByCall(calls::ContactTextField(0x60040022))},
    {TextOf<&C::CompanyMainTelephoneNumber>, ByCall(calls::ContactTextField(0x6004002B))},
    {ChildrensNamesOf, ByTag(0x3A58101E)},
    {TextOf<&C::CompanyName>, ByCall(calls::ContactTextField(0x6004002D))},
    {TextOf<&C::ComputerNetworkName>, ByCall(calls::ContactTextField(0x6004002F))},
    {TextOf<&C::CustomerId>, ByCall(calls::ContactTextField(0x60040031))},
    {TextOf<&C::TelecommunicationsDeviceForDeafTelephoneNumber>,
     ByCall(calls::ContactTextField(0x600400CC))},
    {TextOf<&C::PostalAddress>, ByCall(calls::ContactTextField(0x60040086))},
    {TextOf<&C::DepartmentName>, ByCall(calls::ContactTextField(0x60040033))},
    {TextOf<&C::FtpSite>, ByCall(calls::ContactTextField(0x6004004F))},
    {TextOf<&C::FileUnder>, ByCall(calls::ContactTextField(0x60040051))},
    {TextOf<&C::Surname>, ByCall(calls::ContactTextField(0x60040083))},
    {TextOf<&C::DisplayName>, ByCall(calls::ContactTextField(0x6004004B))},
    {GenderOf, ByCall(calls::ContactIntegerField(0x60040054))},
    {TextOf<&C::GovernmentIdNumber>, ByCall(calls::ContactTextField(0x60040056))},
    {TextOf<&C::Hobbies>, ByCall(calls::ContactTextField(0x60040059))},
    {TextOf<&C::HomeAddress>, ByCall(calls::ContactTextField(0x6004005D))},
    {TextOf<&C::HomeAddressCity>, ByCall(calls::ContactTextField(0x6004005F))},
    {TextOf<&C::HomeAddressCountry>, ByCall(calls::ContactTextField(0x60040061)),
     ByTag(0x3A5A001F)},
    {TextOf<&C::HomeFaxNumber>, ByCall(calls::ContactTextField(0x6004006B))},
    {TextOf<&C::HomeTelephoneNumber>, ByCall(calls::ContactTextField(0x6004006D))},
    {TextOf<&C::Home2TelephoneNumber>, ByCall(calls::ContactTextField(0x6004005B))},
    {TextOf<&C::HomeAddressPostOfficeBox>, ByCall(calls::ContactTextField(0x60040065))},
    {TextOf<&C::HomeAddressPostalCode>, ByCall(calls::ContactTextField(0x60040063))},
    {TextOf<&C::HomeAddressStateOrProvince>, ByCall(calls::ContactTextField(0x60040067))},
    {TextOf<&C::HomeAddressStreet>, ByCall(calls::ContactTextField(0x60040069))},
    {TextOf<&C::InstantMessagingAddress>, ByCall(calls::ContactTextField(0x6004006F))},
    {Lid8056Of, ByLid(psets::Address, 0x8056, ptypes::MultiString8)},
    {Lid8057Of, ByLid(psets::Address, 0x8057, ptypes::Int32)},
    {TextOf<&C::Lid80A1>, ByCall(calls::ContactTextField(0x600400DA))},
    {TextOf<&C::CallbackTelephoneNumber>, ByTag(0x3A02001E)},
    {TextOf<&C::Initials>, ByCall(calls::ContactTextField(0x60040071))},
    {TextOf<&C::IsdnNumber>, ByCall(calls::ContactTextField(0x60040075))},
    {TextOf<&C::Title>, ByCall(calls::ContactTextField(0x60040077))},
    {TextOf<&C::Language>, ByCall(calls::ContactTextField(0x6004007B))},
    {TextOf<&C::Location>, ByTag(0x3A0D001E)},
    {TextOf<&C::ManagerName>, ByCall(calls::ContactTextField(0x60040094))},
    {TextOf<&C::MiddleName>, ByCall(calls::ContactTextField(0x60040096))},
    {TextOf<&C::Mileage>, ByCall(calls::ContactTextField(0x1F))},
    {TextOf<&C::MobileTelephoneNumber>, ByCall(calls::ContactTextField(0x60040098))},
    {TextOf<&C::Nickname>, ByCall(calls::ContactTextField(0x6004009E))},
    {TextOf<&C::OfficeLocation>, ByCall(calls::ContactTextField(0x600400A0))},
    {TextOf<&C::OrganizationalIdNumber>, ByCall(calls::ContactTextField(0x600400A2))},
    {TextOf<&C::OtherAddress>, ByCall(calls::ContactTextField(0x600400A4))},
    {TextOf<&C::OtherAddressCity>, ByCall(calls::ContactTextField(0x600400A6))},
    {TextOf<&C::OtherAddressCountry>, ByCall(calls::ContactTextField(0x600400A8))},
    {TextOf<&C::OtherTelephoneNumber>, ByCall(calls::ContactTextField(0x600400B4))},
    {TextOf<&C::OtherAddressPostOfficeBox>, ByCall(calls::ContactTextField(0x600400AC))},
    {TextOf<&C::OtherAddressPostalCode>, ByCall(calls::ContactTextField(0x600400AA))},
    {TextOf<&C::OtherAddressStateOrProvince>, ByCall(calls::ContactTextField(0x600400AE))},
    {TextOf<&C::OtherAddressStreet>, ByCall(calls::ContactTextField(0x600400B0))},
    {TextOf<&C::PagerTelephoneNumber>, ByCall(calls::ContactTextField(0x600400B6))},
    {TextOf<&C::PersonalHomePage>, ByCall(calls::ContactTextField(0x600400B8))},
    {TextOf<&C::PrimaryTelephoneNumber>, ByCall(calls::ContactTextField(0x600400BA))},
    {TextOf<&C::Profession>, ByCall(calls::ContactTextField(0x600400BC))},
    {TextOf<&C::RadioTelephoneNumber>, ByCall(calls::ContactTextField(0x600400BE))},
    {TextOf<&C::ReferredByName>, ByCall(calls::ContactTextField(0x600400C0))},
    {TextOf<&C::FlagRequest>, ByLid(psets::Common, 0x8530, ptypes::String8)},
    {TextOf<&C::Generation>, ByCall(calls::ContactTextField(0x600400C6))},
    {TextOf<&C::SpouseName>, ByCall(calls::ContactTextField(0x600400C4))},
    {TextOf<&C::TelexNumber>, ByCall(calls::ContactTextField(0x600400C8))},
    {TextOf<&C::FreeBusyLocation>, ByCall(calls::ContactTextField(0x60040073))},
    {TextOf<&C::Email1EmailAddress>, ByCall(calls::ContactTextField(0x60040035))},
    {TextOf<&C::Email1AddressType>, ByCall(calls::ContactTextField(0x60040037))},
    {TextOf<&C::Email2EmailAddress>, ByCall(calls::ContactTextField(0x6004003B))},
    {TextOf<&C::Email2AddressType>, ByCall(calls::ContactTextField(0x6004003D))},
    {TextOf<&C::Email3EmailAddress>, ByCall(calls::ContactTextField(0x60040043))},
    {TextOf<&C::Email3AddressType>, ByCall(calls::ContactTextField(0x60040045))},
    {TextOf<&C::WorkAddressPostalCode>,
     ByName(psets::PublicStrings, "DAV:abstract", ptypes::String8)},
    {DateOf<&C::Birthday>, ByCall(calls::ContactDateField(0x60040008))},
    {DateOf<&C::WeddingAnniversary>, ByCall(calls::ContactDateField(0x60040002))},
    {TextOf<&C::Email1DisplayName>, ByCall(calls::ContactTextField(0x600400E3))},
    {TextOf<&C::Email2DisplayName>, ByCall(calls::ContactTextField(0x6004003F))},
    {TextOf<&C::Email3DisplayName>, ByCall(calls::ContactTextField(0x60040047))},
    {TextOf<&C::GivenName>, ByCall(calls::ContactTextField(0x6004004D))},
    {TextOf<&C::WorkAddressCountry>, ByName(psets::PublicStrings, "Company", ptypes::String8)},
    {TextOf<&C::DisplayNamePrefix>, ByCall(calls::ContactTextField(0x600400CA))},
    {TextOf<&C::ContactUserField1>, ByCall(calls::ContactTextField(0x600400CE))},
    {TextOf<&C::ContactUserField2>, ByCall(calls::ContactTextField(0x600400D0))},
    {TextOf<&C::ContactUserField3>, ByCall(calls::ContactTextField(0x600400D2))},
    {TextOf<&C::ContactUserField4>, ByCall(calls::ContactTextField(0x600400D4))},
};

// The reminder time and sound file come from the task part, and privacy, reminder flag, delta and
// duration come from the appointment part. The two parts are independent: either may be missing.
void PutReminderAndPrivacy(ItemWriterFrame& frame, const PstItem& item) {
    if (item.Task) {
        // PropertyDate converts the task's reminder time, and nothing is put when it yields no
        // date.
        if (auto date = PropertyDate(item.Task->ReminderTime))
            frame.Put(calls::ItemReminderTime, *date);
        // A sound file that is set but empty still goes.
        if (item.Task->ReminderFileParameter) {
            frame.Put(calls::ItemReminderSoundFile, *item.Task->ReminderFileParameter);
        }
    }
    // Without an appointment part the contact gets no reminder flag at all, not even an off one.
    if (!item.Appointment) return;
    const PstItemAppointment& appointment = *item.Appointment;
    if (appointment.Private != 0) frame.PutPrivate();
    // With an appointment part the flag is always put: on for a positive ReminderSet, off
    // otherwise.
    frame.Put(calls::ItemReminderSet, appointment.ReminderSet > 0);
    // The delta needs both the reminder on and a positive delta. ReminderSet 1 with delta 0 puts
    // only the flag.
    if (appointment.ReminderSet > 0 && appointment.ReminderDelta > 0) {
        frame.Put(ByLid(psets::Common, 0x8501, ptypes::Int32), int32_t(appointment.ReminderDelta));
    }
    // A duration of 0 or less puts nothing.
    if (appointment.AppointmentDuration > 0) {
        frame.Put(ByLid(psets::Appointment, 0x8213, ptypes::Int32),
                  int32_t(appointment.AppointmentDuration));
    }
}

// Dereferences item.Message, so the caller must check it first, as WriteUnicodeContact does. Steps
// run in this order: creation time, names and topic, importance, contacts and keywords, bodies,
// attachments with the contact picture, subject, then flag status.
void PutMessagePart(ItemWriterFrame& frame, PstItem& item) {
    PstItemMessage& message = *item.Message;
    // The creation time comes from the item, not the message, and goes only when StoredTime
    // converts it.
    if (auto date = StoredTime(item.CreationTime)) frame.PutTag(PR_CREATION_TIME, *date);
    if (message.SentRepresentingName) {
        // One stored name fills both the sender-name and the sent-representing-name tags.
        frame.PutTag(PR_SENDER_NAME, *message.SentRepresentingName);
        frame.PutTag(PR_SENT_REPRESENTING_NAME, *message.SentRepresentingName);
    }
    if (message.ConversationTopic) frame.PutTag(PR_CONVERSATION_TOPIC, *message.ConversationTopic);
    // HasImportance decides, so an importance of 0 is put when flagged. Larger values are clamped
    // to 2 and written back into the source message.
    if (message.HasImportance) {
        message.Importance = std::min<uint32_t>(message.Importance, 2);
        frame.Put(calls::ItemImportance, int32_t(message.Importance));
    }
    PutContactsAndKeywords(frame, message);
    // Bodies go without the HTML option that the appointment writers pass.
    frame.WriteBodies({});
    frame.WriteAttachments({.ContactPicture = true});
    if (message.Subject && message.Subject->Text)
        frame.Put(calls::ItemSubjectPut, SubjectAsStored(*message.Subject));
    // Flag status 0 puts nothing. Values 1 and 2 go as stored. Anything above 2 is reset to 0 in
    // the source message and put as 0, so a stored 3 puts 0.
    if (message.FlagStatus > 0) {
        if (message.FlagStatus > 2) message.FlagStatus = 0;
        frame.Put(calls::ItemFlagStatus, int32_t(message.FlagStatus));
    }
}

}  // namespace

namespace ansi {
namespace {

// Shorthand for a contact text field addressed by its dispatch id.
constexpr PutTarget Contact(pststore::DispatchId id) { return ByCall(calls::ContactTextField(id)); }

// The contact part's fields, in the order of the contact object's members.
const PropertyRow<C> kContactRows[] = {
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

// The values a contact takes from its appointment part (reminder delta, duration) and from its
// message part (delivery time, sender name, conversation topic).
const PropertyRow<PstItemAppointment> kContactAppointmentRows[] = {
    {PositiveOf<&PstItemAppointment::ReminderDelta>, ByLid(psets::Common, 0x8501, ptypes::Int32)},
    {PositiveOf<&PstItemAppointment::AppointmentDuration>,
     ByLid(psets::Appointment, 0x8213, ptypes::Int32)},
};

// WriteAnsiContact puts these rows between the creation time and the last-modification time. The
// name row has two tag targets.
const PropertyRow<PstItemMessage> kContactMessageRows[] = {
    {TimeOf<&PstItemMessage::MessageDeliveryTime>, ByTag(0x0E060040)},
    {TextOf<&PstItemMessage::SentRepresentingName>, ByTag(0x0C1A001E), ByTag(0x0042001E)},
    {TextOf<&PstItemMessage::ConversationTopic>, ByTag(0x0070001E)},
};

}  // namespace
}  // namespace ansi

namespace {

// No gate runs and no filter applies. The class is always the contact default. The Email1 original
// display name goes last, after the held copies.
void WriteUnicodeContact(ItemWriterFrame& frame) {
    PstItem& item = frame.Item;
    // No filter: a contact belongs to every part of a split.
    if (!frame.Embedded) ++frame.Engine.Results.SourceItemCounts[ContactSlot];
    // Flags above 7 are replaced by 1 in the source message itself. A stored 9 becomes 1, while 5
    // stays 5.
    if (item.Message && item.Message->MessageFlags > 7) item.Message->MessageFlags = 1;
    // The writer's default class is used, not the item's own message class.
    if (!frame.Create(std::string(kContactWriter.DefaultClass),
                      item.Message ? item.Message->MessageFlags : 1)) {
        return;
    }
    if (item.Contact) PutRows<C>(frame, *item.Contact, kContactRows);
    PutReminderAndPrivacy(frame, item);
    // PutMessagePart runs only with a message part, which it requires.
    if (item.Message) PutMessagePart(frame, item);
    frame.AttachHeldCopies();
    // Put as Unicode after AttachHeldCopies, the last value before the save.
    if (item.Contact && item.Contact->Email1OriginalDisplayName) {
        frame.Put(ByLid(psets::Address, 0x8084, ptypes::Unicode),
                  *item.Contact->Email1OriginalDisplayName);
    }
    frame.SaveAndRecord();
}

// Counts the contact, creates it with masked flags, then puts the contact rows and lists. After
// that come the task sound file, privacy and appointment rows, and the message part in its own
// order. No reminder-set flag is put on this path.
void WriteAnsiContact(ItemWriterFrame& frame) {
    using namespace ansi;
    PstItem& item = frame.Item;
    // No filter applies to contacts: each is a source item and is written.
    if (!frame.Embedded) ++frame.Engine.Results.SourceItemCounts[ContactSlot];
    const std::string messageClass(kContactWriter.DefaultClass);
    // MessageFlags keeps only the settable bits, else read (1).
    if (!frame.Create(messageClass, MessageFlags(item))) return;
    if (PstItemContact* c = item.Contact ? &*item.Contact : nullptr) {
        PutRows(frame, *c, ansi::kContactRows);
        // The children's names list is capped at 20 and put outside the row table.
        frame.PutTextList(ByTag(0x3A58101E), c->ChildrensNames, c->ChildrensNamesSize, 20);
        // The companion value goes only with the list it belongs to.
        if (auto list = ReadTextList(c->Lid8056, c->Lid8056Size, 10);
            list &&
            frame.Put(ByLid(psets::Address, 0x8056, ptypes::MultiString8), std::move(*list)))
            frame.Put(ByLid(psets::Address, 0x8057, ptypes::Int32), int32_t(c->Lid8057));
    }
    // Unlike the Unicode path, an empty sound-file text is skipped here.
    if (item.Task && Present(item.Task->ReminderFileParameter))
        frame.Put(calls::ItemReminderSoundFile, *item.Task->ReminderFileParameter);
    if (item.Appointment) {
        // Privacy follows Private's truth value, and the appointment rows (delta, duration) follow
        // it. The delta row does not look at ReminderSet.
        if (item.Appointment->Private) frame.PutPrivate();
        PutRows(frame, *item.Appointment, ansi::kContactAppointmentRows);
    }
    if (const PstItemMessage* m = MessageOf(item)) {
        // The same creation-time tag that PR_CREATION_TIME holds, taken from the item and put only
        // when StoredTime converts it.
        if (auto date = StoredTime(item.CreationTime)) frame.PutTag(0x30070040, *date);
        // m points to const, while row helpers take the part by non-const reference, so the rows
        // read through item.Message.
        PutRows(frame, item.Message.value(), ansi::kContactMessageRows);
        // The last-modification time goes only when StoredTime converts it.
        if (auto date = StoredTime(item.LastModificationTime)) frame.PutTag(0x30080040, *date);
        PutContactsAndKeywords(frame, *m);
        PutImportance(frame, *m);
        frame.WriteBodies({});
        // A copy of the shared rules with the contact picture turned on; kAttachmentRules itself
        // stays unchanged.
        AttachmentRules rules = kAttachmentRules;
        rules.ContactPicture = true;
        frame.WriteAttachments(rules);
        // The subject comes last, after the attachments, and only when present and non-empty.
        PutSubject(frame, *m);
    }
    frame.AttachHeldCopies();
    frame.SaveAndRecord();
}

}  // namespace

// Binds the contact kind, default class IPM.Contact, attached-item code, slot and name id to the
// two contact write functions. Both writers use this DefaultClass for every contact they create.
const WriterKind kContactWriter{.Kind = ItemKind::Contact,
                                .DefaultClass = "IPM.Contact",
                                .ItemCode = AttachedItemCode::Contact,
                                .Slot = ContactSlot,
                                .NameId = sid::ItemKindContact,
                                .WriteAnsi = WriteAnsiContact,
                                .WriteUnicode = WriteUnicodeContact};

}  // namespace pelmora
