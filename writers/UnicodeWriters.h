#pragma once
// One function per item kind: the Unicode-layout writers behind UnicodeItemWriters.
#include <cstdint>

namespace pelmora {

class PstSplitEngine;
struct PstItem;

void WriteUnicodeMail(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeAppointment(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeContact(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeJournal(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeStickyNote(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeTask(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeDistList(PstSplitEngine& engine, PstItem& item, int32_t embedded);

}  // namespace pelmora
