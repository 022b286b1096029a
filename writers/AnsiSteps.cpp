#include "writers/AnsiSteps.h"

#include "writers/MessageSteps.h"

namespace pelmora::ansi {
namespace {

// PR_MESSAGE_FLAGS bits a new item may carry: read, unmodified, unsent (a draft), from me,
// resend and the two receipt requests. The store sets has-attachments itself.
constexpr uint32_t kSettableMessageFlags =
    0x0001 | 0x0002 | 0x0008 | 0x0020 | 0x0080 | 0x0100 | 0x0200;

}  // namespace

uint32_t MessageFlags(const PstItem& item) {
    return item.Message ? item.Message->MessageFlags & kSettableMessageFlags : 1;
}

bool Present(const Text& text) { return text && !text->empty(); }

const Text& FirstPresent(std::initializer_list<const Text*> texts) {
    for (const Text* text : texts)
        if (Present(*text)) return *text;
    return **texts.begin();
}

const PstItemMessage* MessageOf(const PstItem& item) {
    return item.Message ? &*item.Message : nullptr;
}
FileTime SubmitTime(const PstItem& item) {
    return item.Message ? item.Message->ClientSubmitTime : std::nullopt;
}
FileTime DeliveryTimeOf(const PstItem& item) {
    return item.Message ? DeliveryTime(*item.Message) : std::nullopt;
}

void PutSubject(ItemWriterFrame& frame, const PstItemMessage& m) {
    if (m.Subject && Present(m.Subject->Text))
        frame.Put(calls::ItemSubjectPut, SubjectAsStored(*m.Subject));
}

}  // namespace pelmora::ansi
