#pragma once
// The property tables of the writers for ANSI-layout sources, each in the order its puts go.
#include <span>

#include "writers/PropertyRows.h"

namespace pelmora::ansi {

// Mail: subject (else the conversation topic), importance, flag status, icon index.
extern const std::span<const PropertyRow<PstItemMessage>> kMailRows;
// Report classes only: the report and original submit times and the original texts.
extern const std::span<const PropertyRow<PstItemMessage>> kReportRows;
extern const std::span<const PropertyRow<PstItemMessage>> kTransportHeaderRows;

// Appointment: times, recurrence and location; after the privacy block the numbers, the
// reminder and the online-meeting values.
extern const std::span<const PropertyRow<PstItemAppointment>> kAppointmentRows;
extern const std::span<const PropertyRow<PstItemAppointment>> kAppointmentRowsAfterPrivacy;

// Task: the task object's own values, then those a task takes from other parts.
extern const std::span<const PropertyRow<PstItemTask>> kTaskRows;
extern const std::span<const PropertyRow<PstItemContact>> kTaskContactRows;

// Contact: the contact part's fields, in the order of the contact object's members.
extern const std::span<const PropertyRow<PstItemContact>> kContactRows;
// The values a contact takes from its appointment part (reminder delta, duration) and from
// its message part (delivery time, sender name, conversation topic).
extern const std::span<const PropertyRow<PstItemAppointment>> kContactAppointmentRows;
extern const std::span<const PropertyRow<PstItemMessage>> kContactMessageRows;

// Journal: the log values.
extern const std::span<const PropertyRow<PstItemJournal>> kJournalRows;

// Sticky note: colour, position and size.
extern const std::span<const PropertyRow<PstItemStickyNote>> kStickyNoteRows;

}  // namespace pelmora::ansi
