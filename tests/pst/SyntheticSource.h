#pragma once
// Test-only: a small source file made of hand-built blocks, indexed in a scratch database, for
// the reader's error and edge cases.
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "split/PstSplitEngine.h"
#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"

namespace pelmora::test {

class SyntheticSource {
  public:
    explicit SyntheticSource(PstFormat format = PstFormat::Unicode, uint8_t cryptMethod = 0);
    ~SyntheticSource();

    // Places a block in the file with its trailer; indexed unless told otherwise. Returns its
    // reference.
    BlockRef Add(uint64_t blockId, const std::vector<uint8_t>& bytes, bool indexed = true);
    // Swaps two blocks of one stored size, trailers and all, as a disk that wrote them to the
    // wrong places leaves them; the index still names each where it was. Before Finish.
    void SwapStored(const BlockRef& first, const BlockRef& second);
    // Flips one bit of the block id its trailer stores. Before Finish.
    void FlipTrailerIdBit(const BlockRef& block, unsigned bit);
    // Flips one bit of the signature its trailer stores. Before Finish.
    void FlipTrailerSignatureBit(const BlockRef& block, unsigned bit);
    // Writes the file and fills the index; the engine reads from then on.
    void Finish();

    std::vector<uint8_t> Read(const BlockRef& block, bool decode = true, uint8_t allowance = 1);
    PstSplitEngine& Engine() { return engine_; }
    const std::filesystem::path& File() const { return file_; }

  private:
    void FlipTrailerBit(const BlockRef& block, uint32_t field, unsigned bit);

    std::filesystem::path scratch_, file_;
    HeadlessUiPort ui_;
    CMainFrame frame_;
    PstSplitEngine engine_;
    std::vector<uint8_t> bytes_;
    std::vector<BlockRef> indexed_;
};

// Little-endian field builders for hand-made blocks.
void PutLe(std::vector<uint8_t>& out, uint64_t value, unsigned width);
// A data tree of the given level over child ids, ids of idWidth bytes.
std::vector<uint8_t> DataTree(uint8_t level, const std::vector<uint64_t>& children,
                              unsigned idWidth, uint32_t totalSize = 0);

}  // namespace pelmora::test
