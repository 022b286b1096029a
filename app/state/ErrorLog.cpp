/*
 * Appends two lines of text, converted from UTF-8 to UTF-16LE, to a numbered error log. ToUtf16Le
 * feeds iconv through a 4096-byte output buffer. AppendErrorLog then tries "<base>_Err1 Log.txt",
 * "<base>_Err2 Log.txt" and so on, and writes to the first that opens.
 */
#include "app/state/ErrorLog.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <cerrno>

#include "platform/UniqueFd.h"

namespace pelmora {
namespace {

// UTF-8 to UTF-16LE bytes through iconv; a byte that is not valid UTF-8 becomes U+FFFD, so
// nothing is dropped silently.
std::string ToUtf16Le(std::string text) {
    std::string out;
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    // If iconv cannot be opened the result is empty, and AppendErrorLog then writes nothing.
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* in = text.data();
    std::size_t inLeft = text.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        // E2BIG only means the buffer filled; its bytes are already kept and the loop goes on. Any
        // other failure, an invalid or cut-short sequence, emits U+FFFD as FD FF and steps past
        // one input byte.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.append("\xFD\xFF", 2);
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

void AppendErrorLog(const std::string& base, const std::string& text1, const std::string& text2) {
    const std::string bytes = ToUtf16Le(text1 + "\n" + text2 + "\n");
    for (int n = 1; n <= kErrorLogAttempts; ++n) {
        const std::string path = base + "_Err" + std::to_string(n) + " Log.txt";
        // O_APPEND adds to an existing log; a file that does not open leads to the next number.
        UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        if (!fd.IsOpen()) continue;
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t done = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
            // A failed write ends the attempt with whatever part was written, and later numbers
            // are not tried.
            if (done <= 0) return;
            written += static_cast<std::size_t>(done);
        }
        return;
    }
}

}  // namespace pelmora
