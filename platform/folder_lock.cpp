#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform::FolderLock {
namespace {
int g_fd = -1;
}  // namespace

Outcome Take(const std::string& dir, std::string* why) {
#ifdef __EMSCRIPTEN__
    (void)dir;
    (void)why;
    return Outcome::Held;  // the page holds the game in its own way (one tab at a time)
#else
    Release();
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    // Opened without following a link and without waiting on whatever might sit there.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    }
    // A read-only folder (or file) still takes a lock through a descriptor opened for reading.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *why = path + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *why = path + " is not a regular file";
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        *why = path + ": " + std::strerror(error);
        return Outcome::Unavailable;
    }
    g_fd = fd;
    return Outcome::Held;
#endif
}

void Release() {
#ifndef __EMSCRIPTEN__
    if (g_fd >= 0) ::close(g_fd);
#endif
    g_fd = -1;
}

}  // namespace platform::FolderLock
