#include "pststore/OneOffEntryId.h"

#include "format/LittleEndian.h"
#include "platform/CodePage.h"

namespace pelmora::pststore {
namespace {

constexpr uint8_t kOneOffProvider[16] = {0x81, 0x2B, 0x1F, 0xA4, 0xBE, 0xA3, 0x10, 0x19,
                                         0x9D, 0x6E, 0x00, 0xDD, 0x01, 0x0F, 0x54, 0x02};

}  // namespace

Bytes MakeOneOffEntryId(const std::string& displayName, const std::string& addressType,
                        const std::string& address) {
    Bytes id(4, 0);
    id.insert(id.end(), std::begin(kOneOffProvider), std::end(kOneOffProvider));
    id.insert(id.end(), {0x00, 0x00, 0x01, 0x90});
    for (const std::string* text : {&displayName, &addressType, &address}) {
        const Bytes units = Utf8ToUtf16Le(*text);
        id.insert(id.end(), units.begin(), units.end());
        Append16(id, 0);  // terminator
    }
    return id;
}

}  // namespace pelmora::pststore
