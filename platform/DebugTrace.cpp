/*
 * Passes developer lines to a replaceable sink, or to stderr when PELMORA_DEBUG is set and no sink
 * is installed.
 */
#include "platform/DebugTrace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace pelmora {
namespace {

std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}

DebugLineSink& Sink() {
    static DebugLineSink sink;
    return sink;
}

}  // namespace

void OutputDebugLine(const std::string& line) {
    // Writes and swaps take the same lock, so a sink is never replaced during a call and lines
    // from several threads never interleave.
    std::lock_guard guard(SinkLock());
    if (Sink()) {
        Sink()(line);
    } else if (std::getenv("PELMORA_DEBUG") != nullptr) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

DebugLineSink SetDebugLineSink(DebugLineSink sink) {
    std::lock_guard guard(SinkLock());
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace pelmora
