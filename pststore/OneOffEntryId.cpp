/*
 * Builds a one-off entry id: four zero bytes, the provider UID, four fixed bytes, then the three
 * texts converted from UTF-8 to UTF-16LE, each followed by a zero 16-bit unit.
 */
#include "pststore/OneOffEntryId.h"

#include "format/LittleEndian.h"
#include "format/OneOffEntryId.h"
#include "platform/CodePage.h"

namespace pelmora::pststore {
Bytes MakeOneOffEntryId(const std::string& displayName, const std::string& addressType,
                        const std::string& address) {
    Bytes id(4, 0);
    id.insert(id.end(), kOneOffProvider.begin(), kOneOffProvider.end());
    id.insert(id.end(), {0x00, 0x00, 0x01, 0x90});
    for (const std::string* text : {&displayName, &addressType, &address}) {
        const Bytes units = Utf8ToUtf16Le(*text);
        id.insert(id.end(), units.begin(), units.end());
        Append16(id, 0);  // terminator
    }
    return id;
}

}  // namespace pelmora::pststore
