#pragma once
// One function per item kind: the Unicode-layout writers behind UnicodeItemWriters.
#include <cstdint>

namespace pelmora {

class PstSplitEngine;
class ItemCollectionDispatch;
struct PstItem;

void WriteUnicodeMail(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeAppointment(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeContact(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeJournal(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeStickyNote(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeTask(PstSplitEngine& engine, PstItem& item, int32_t embedded);
void WriteUnicodeDistList(PstSplitEngine& engine, PstItem& item, int32_t embedded);

// A distribution list written into the given items (both layouts write lists alike).
void WriteDistList(PstSplitEngine& engine, PstItem& item, int32_t embedded,
                   const ItemCollectionDispatch& items);

}  // namespace pelmora
