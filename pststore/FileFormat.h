#pragma once
// Sizes and offsets of the three file layouts as the writer uses them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "format/FileLayout.h"
#include "format/LittleEndian.h"
#include "format/PstCrc.h"
#include "pststore/PstWriter.h"

namespace pelmora::pststore {

struct FileFormat {
    Layout Kind = Layout::Unicode;
    const FileLayoutDescription* Fields =
        &kUnicodeFileLayout;  // where header and trailer fields lie
    bool Wide = true;         // 64-bit block ids and offsets
    uint16_t Version = 23;    // wVer
    uint32_t PageSize = 512;
    uint32_t BlockUnit = 64;  // block alignment and allocation-map granule
    uint32_t MaxBlockSize = 8192;
    uint32_t BlockTrailerSize = 16;
    uint32_t PageTrailerSize = 16;
    uint32_t MaxBlockData = 8176;  // largest data part of a block
    uint32_t IdSize = 8;           // block id / file offset width
    uint32_t MapBytes = 496;       // bitmap bytes of an allocation-map page
    uint64_t MapRange = 253952;    // bytes one allocation-map page covers
    uint64_t FirstMap = 0x4400;

    static FileFormat For(Layout layout);
    bool Pages4k() const { return PageSize == 4096; }
    // Entry sizes in B-tree pages.
    uint32_t BtreeEntryBytes() const { return Wide ? 24 : 12; }
    uint32_t NbtLeafBytes() const { return Wide ? 32 : 16; }
    uint32_t BbtLeafBytes() const { return Wide ? 24 : 12; }
    uint32_t BlockSizeFor(uint32_t dataBytes) const {
        const uint32_t raw = dataBytes + BlockTrailerSize;
        return (raw + BlockUnit - 1) / BlockUnit * BlockUnit;
    }
};

// Node id types.
enum NidType : uint8_t {
    kNidHid = 0x00,
    kNidInternal = 0x01,
    kNidNormalFolder = 0x02,
    kNidSearchFolder = 0x03,
    kNidNormalMessage = 0x04,
    kNidAttachment = 0x05,
    kNidAssocMessage = 0x08,
    kNidHierarchyTable = 0x0D,
    kNidContentsTable = 0x0E,
    kNidAssocContentsTable = 0x0F,
    kNidAttachmentTable = 0x11,
    kNidRecipientTable = 0x12,
    kNidLtp = 0x1F,
};

constexpr uint32_t MakeNid(uint8_t type, uint32_t index) { return (index << 5) | type; }
constexpr uint8_t NidTypeOf(uint32_t nid) { return uint8_t(nid & 0x1F); }

// Fixed nodes.
constexpr uint32_t kNidMessageStore = 0x21;
constexpr uint32_t kNidNameToIdMap = 0x61;
constexpr uint32_t kNidRootFolder = 0x122;
constexpr uint32_t kNidSearchManagementQueue = 0x1E1;
constexpr uint32_t kNidSearchActivityList = 0x201;
constexpr uint32_t kNidSearchDomainObject = 0x261;
constexpr uint32_t kNidHierarchyTemplate = 0x60D;
constexpr uint32_t kNidContentsTemplate = 0x60E;
constexpr uint32_t kNidAssocContentsTemplate = 0x60F;
constexpr uint32_t kNidSearchContentsTemplate = 0x610;
constexpr uint32_t kNidReceiveFolderTable = 0x62B;
constexpr uint32_t kNidOutgoingQueueTable = 0x64C;
constexpr uint32_t kNidAttachmentTemplate = 0x671;
constexpr uint32_t kNidRecipientTemplate = 0x692;
constexpr uint32_t kNidIpmSubtree = 0x8022;
constexpr uint32_t kNidSearchRoot = 0x8042;
constexpr uint32_t kNidDeletedItems = 0x8062;
constexpr uint32_t kNidMessageRecipients = 0x692;   // subnode of a message
constexpr uint32_t kNidMessageAttachments = 0x671;  // subnode of a message

}  // namespace pelmora::pststore
