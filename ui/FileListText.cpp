/*
 * Turns a byte count into the Size column's text: SizeText picks the largest binary unit the count
 * reaches, divides by it and cuts the printed quotient to two decimals. The two public forms
 * differ only in their unit suffixes and in what stands for a count below 1024.
 */
#include "ui/FileListText.h"

#include <cstdio>

namespace pelmora {
namespace {

// "%f" of value, cut two digits behind the point.
std::string TwoDecimalsCut(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    std::string out(text);
    const auto point = out.find('.');
    // Cut, not rounded: 1048575 bytes are 1023.999023 KB, printed "1023.999023" and kept as
    // "1023.99".
    if (point != std::string::npos && out.size() > point + 3) out.resize(point + 3);
    return out;
}

// The two forms share their thresholds and the cut; only the unit texts differ.
struct SizeUnits {
    const char* Gb;
    const char* Mb;
    const char* Kb;
};

std::string SizeText(int64_t bytes, const SizeUnits& units) {
    constexpr int64_t kKb = int64_t{1} << 10;
    constexpr int64_t kMb = int64_t{1} << 20;
    constexpr int64_t kGb = int64_t{1} << 30;
    const auto in = [bytes](int64_t unit) {
        return static_cast<double>(bytes) / static_cast<double>(unit);
    };
    if (bytes >= kGb) return TwoDecimalsCut(in(kGb)) + units.Gb;
    if (bytes >= kMb) return TwoDecimalsCut(in(kMb)) + units.Mb;
    if (bytes >= kKb) return TwoDecimalsCut(in(kKb)) + units.Kb;
    // Below 1 KB, zero and negative counts included, the text is empty for the callers to replace.
    return {};
}

}  // namespace

std::string FileSizeText(int64_t bytes) {
    const std::string text = SizeText(bytes, {" GB", " MB", " KB"});
    return text.empty() ? "0" : text;
}

std::string BatchFileSizeText(int64_t bytes) {
    const std::string text = SizeText(bytes, {"(GB)", "(MB)", " (KB)"});
    return text.empty() ? std::to_string(bytes) + "(Bytes)" : text;
}

}  // namespace pelmora
