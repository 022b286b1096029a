/* Preloaded into pffexport by the fault campaign and by the tests' wrapper of pffexport
 * (tests/readers/pffexport.in): pffexport writes its dump of property values (-d) a few bytes
 * per write call, millions of calls for one output of a few hundred items, which took most of
 * a run's time. Writes to regular files are gathered here and handed on in
 * large pieces; anything else that uses the file (a seek, a read, a sync, its close, the end of
 * the process) hands on what was gathered first, so the files come out byte for byte the same.
 * Built by fault-campaign.py with the system C compiler (without one it runs pffexport as it
 * is), and by the tests' build beside the wrapper. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum { kFiles = 1024, kGathered = 1 << 16 };

struct Gathered {
    int known;   /* 0 not looked at yet, 1 a regular file, -1 anything else */
    size_t used; /* bytes gathered, not yet written */
    char *bytes;
};

static struct Gathered files[kFiles];

static ssize_t (*real_write)(int, const void *, size_t);
static int (*real_close)(int);

static ssize_t write_all(int fd, const char *bytes, size_t size) {
    if (!real_write) real_write = dlsym(RTLD_NEXT, "write");
    size_t done = 0;
    while (done < size) {
        ssize_t n = real_write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        done += (size_t)n;
    }
    return (ssize_t)done;
}

/* Hands on what fd gathered; -1 when that write failed. */
static int hand_on(int fd) {
    if (fd < 0 || fd >= kFiles || files[fd].used == 0) return 0;
    size_t used = files[fd].used;
    files[fd].used = 0;
    return write_all(fd, files[fd].bytes, used) < 0 ? -1 : 0;
}

ssize_t write(int fd, const void *bytes, size_t size) {
    if (fd < 3 || fd >= kFiles) return write_all(fd, bytes, size);
    struct Gathered *file = &files[fd];
    if (file->known == 0) {
        struct stat st;
        file->known = (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? 1 : -1;
        if (file->known == 1 && !file->bytes && !(file->bytes = malloc(kGathered)))
            file->known = -1;
    }
    if (file->known != 1) return write_all(fd, bytes, size);
    if (file->used + size > kGathered && hand_on(fd) < 0) return -1;
    if (size >= kGathered) return write_all(fd, bytes, size);
    memcpy(file->bytes + file->used, bytes, size);
    file->used += size;
    return (ssize_t)size;
}

int close(int fd) {
    if (!real_close) real_close = dlsym(RTLD_NEXT, "close");
    int failed = hand_on(fd);
    if (fd >= 0 && fd < kFiles) files[fd].known = 0; /* the number may name another file next */
    int closed = real_close(fd);
    return failed ? -1 : closed;
}

#define HAND_ON_FIRST(name, result, params, args)             \
    result name params {                                       \
        static result(*real) params;                           \
        if (!real) real = (result(*) params)dlsym(RTLD_NEXT, #name); \
        hand_on(fd);                                           \
        return real args;                                      \
    }

HAND_ON_FIRST(lseek, off_t, (int fd, off_t offset, int whence), (fd, offset, whence))
HAND_ON_FIRST(lseek64, off64_t, (int fd, off64_t offset, int whence), (fd, offset, whence))
HAND_ON_FIRST(read, ssize_t, (int fd, void *bytes, size_t size), (fd, bytes, size))
HAND_ON_FIRST(pread, ssize_t, (int fd, void *bytes, size_t size, off_t at), (fd, bytes, size, at))
HAND_ON_FIRST(pwrite, ssize_t, (int fd, const void *bytes, size_t size, off_t at),
              (fd, bytes, size, at))
HAND_ON_FIRST(fsync, int, (int fd), (fd))
HAND_ON_FIRST(fdatasync, int, (int fd), (fd))
HAND_ON_FIRST(ftruncate, int, (int fd, off_t size), (fd, size))
HAND_ON_FIRST(fstat, int, (int fd, struct stat *st), (fd, st))

__attribute__((destructor)) static void hand_on_all(void) {
    for (int fd = 0; fd < kFiles; ++fd) hand_on(fd);
}
