#include "platform/file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::FileCheck {
namespace {

// The reason an open failed, in the words the log uses.
Verdict OpenFailure(int error) {
    Verdict v;
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            v.absent = true;
            break;
        case ELOOP:
            v.why = "symlink loop";
            break;
        case EACCES:
        case EPERM:
            v.why = "cannot be read: permission denied";
            break;
        case EISDIR:
            v.why = "is a folder";
            break;
        case ENXIO:
            v.why = "is a socket or a device without a reader";
            break;
        default:
            v.why = std::string("cannot be opened: ") + std::strerror(error);
            break;
    }
    return v;
}

// The verdict on an open descriptor's file.
Verdict Judge(const struct stat& st, std::uint64_t cap) {
    Verdict v;
    if (S_ISFIFO(st.st_mode)) {
        v.why = "is a named pipe";
    } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        v.why = "is a device";
    } else if (S_ISDIR(st.st_mode)) {
        v.why = "is a folder";
    } else if (S_ISSOCK(st.st_mode)) {
        v.why = "is a socket";
    } else if (!S_ISREG(st.st_mode)) {
        v.why = "is not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > cap) {
        v.why = "is larger than " + SizeText(cap);
    } else {
        v.ok = true;
        v.empty = st.st_size == 0;
    }
    return v;
}

// Opens `path` for reading without blocking and without making it our terminal; -1 with the
// verdict filled when it cannot be.
int OpenQuietly(const std::string& path, Verdict* v) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) *v = OpenFailure(errno);
    return fd;
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (1ull << 30) && bytes % (1ull << 30) == 0)
        return std::to_string(bytes >> 30) + " GB";
    if (bytes >= (1ull << 20) && bytes % (1ull << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1ull << 10) && bytes % (1ull << 10) == 0)
        return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

namespace {
// Opens `path` and judges what it is: the open descriptor when the verdict is ok, -1 (with
// the verdict saying why) otherwise. `st` is the opened file's status.
int OpenJudged(const std::string& path, std::uint64_t cap, struct stat* st, Verdict* v) {
    // A name the process may not open is judged by what it is first: a pipe without read
    // permission is still a pipe.
    if (::stat(path.c_str(), st) == 0 && !S_ISREG(st->st_mode)) {
        *v = Judge(*st, cap);
        return -1;
    }
    const int fd = OpenQuietly(path, v);
    if (fd < 0) return -1;
    if (::fstat(fd, st) != 0) {
        v->why = std::string("cannot be examined: ") + std::strerror(errno);
    } else {
        *v = Judge(*st, cap);
        if (v->ok) return fd;
    }
    ::close(fd);
    return -1;
}
}  // namespace

Verdict Check(const std::string& path, std::uint64_t cap) {
    Verdict v;
    struct stat st {};
    const int fd = OpenJudged(path, cap, &st, &v);
    if (fd >= 0) ::close(fd);
    return v;
}

Verdict Read(const std::string& path, std::uint64_t cap, std::string* out) {
    out->clear();
    Verdict v;
    struct stat st {};
    const int fd = OpenJudged(path, cap, &st, &v);
    if (fd < 0) return v;
    // Read at most one byte past the cap: a file that grows while it is read stays bounded.
    out->resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    while (true) {
        if (have == out->size()) {
            if (out->size() > cap) break;
            out->resize(out->size() + 4096 > cap + 1 ? static_cast<size_t>(cap + 1)
                                                     : out->size() + 4096);
            if (have == out->size()) break;
        }
        const ssize_t n = ::read(fd, out->data() + have, out->size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            v.ok = false;
            v.why = std::string("cannot be read: ") + std::strerror(errno);
            out->clear();
            ::close(fd);
            return v;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    out->resize(have);
    if (have > cap) {
        v.ok = false;
        v.why = "is larger than " + SizeText(cap);
        out->clear();
        return v;
    }
    v.empty = have == 0;
    return v;
}

}  // namespace platform::FileCheck
