/*
 * Turns SIGINT and SIGTERM into bytes on a non-blocking pipe that the program reads when it
 * chooses. The constructor makes the pipe, claims the one global write descriptor, and only then
 * installs the handler. The handler writes the signal's number there. Take drains the pipe, Wait
 * polls it first, and the destructor restores the earlier handlers.
 */
#include "platform/StopSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace pelmora {
namespace {

std::atomic<int> gWriteFd{-1};

// Only async-signal-safe calls: a one-byte write to a non-blocking pipe. A full pipe loses
// nothing that matters, one byte already says "stop".
void OnStopSignal(int signal) {
    // The write may change errno, and the interrupted code must find it as it left it.
    const int saved = errno;
    const int fd = gWriteFd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_.Reset(fds[0]);
    write_.Reset(fds[1]);
    int expected = -1;
    // A second live instance finds the descriptor taken and stays inactive, leaving the handlers
    // as they are.
    if (!gWriteFd.compare_exchange_strong(expected, write_.Get())) return;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &previousInt_);
    ::sigaction(SIGTERM, &action, &previousTerm_);
    active_ = true;
}

StopSignals::~StopSignals() {
    if (!active_) return;
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    gWriteFd.store(-1);
}

int StopSignals::Take() {
    unsigned char byte = 0;
    int first = 0;
    // Reading goes on until the non-blocking pipe is empty, so repeated signals make one stop. The
    // first number is kept: SIGINT then SIGTERM gives SIGINT.
    while (read_.IsOpen() && ::read(read_.Get(), &byte, 1) == 1) {
        if (first == 0) first = byte;
    }
    return first;
}

int StopSignals::Wait(int timeoutMs) {
    if (!read_.IsOpen()) return 0;
    pollfd watched{read_.Get(), POLLIN, 0};
    if (::poll(&watched, 1, timeoutMs) <= 0) return 0;
    return Take();
}

}  // namespace pelmora
