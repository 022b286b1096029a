/*
 * Builds the writer's size table for one layout by copying the layout description's fields, then
 * overriding the struct defaults where a layout differs.
 */
#include "pststore/FileFormat.h"

namespace pelmora::pststore {

FileFormat FileFormat::For(Layout layout) {
    FileFormat f;
    f.Kind = layout;
    f.Fields = layout == Layout::Ansi        ? &kAnsiFileLayout
               : layout == Layout::Unicode4K ? &kUnicode4kFileLayout
                                             : &kUnicodeFileLayout;
    f.Wide = f.Fields->IdSize == 8;
    f.Version = f.Fields->Version;
    f.PageSize = f.Fields->PageSize;
    f.BlockUnit = f.Fields->BlockUnit;
    f.MaxBlockSize = f.Fields->MaxBlockSize;
    f.BlockTrailerSize = f.Fields->BlockTrailerSize;
    f.PageTrailerSize = f.Fields->PageTrailerSize;
    f.IdSize = f.Fields->IdSize;
    // Unicode keeps the defaults; ANSI only narrows the largest block data, and the 4K layout
    // widens the allocation-map page, whose range is its bitmap bits times 512 bytes each.
    switch (layout) {
        case Layout::Unicode:
            break;
        case Layout::Ansi:
            f.MaxBlockData = 8180;
            break;
        case Layout::Unicode4K:
            f.MapBytes = 4064;
            f.MapRange = uint64_t(4064) * 8 * 512;
            f.FirstMap = 0x4000;
            break;
    }
    return f;
}

}  // namespace pelmora::pststore
