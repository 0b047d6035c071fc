/*
 * Replaces, sets aside and reads whole files. A replacement is written and synced under a second
 * name, renamed over the old file, and then the folder is synced; that order is what keeps the old
 * contents until the new ones are complete. Failures come back as false with a text.
 */
#include "engine/storage/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Writes all of `bytes` to a fresh `path` and syncs it; on failure sets `error`.
bool WriteSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    // Truncating clears what an interrupted earlier write may have left under this name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is simply tried again.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Must come before the caller's rename: otherwise the new name could reach the disk ahead of
    // the contents.
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Some file systems report a failed write only on closing.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a folder that cannot be opened only loses that guarantee.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    // The result is not looked at: if the folder is still missing, opening the new file fails and
    // gives the error.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    std::filesystem::path fresh = file;
    fresh += ".new";
    if (!WriteSynced(fresh, bytes, error)) {
        std::filesystem::remove(fresh, ec);
        return false;
    }
    std::filesystem::rename(fresh, file, ec);
    if (ec) {
        // The message is taken first because the removal below overwrites `ec`.
        error = ec.message();
        std::filesystem::remove(fresh, ec);
        return false;
    }
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int i = 1;; ++i) {
        std::filesystem::path candidate = file;
        // For "a.dat" the names tried are "a.dat.unreadable", "a.dat.unreadable.2",
        // "a.dat.unreadable.3" and so on.
        candidate += i == 1 ? ".unreadable" : ".unreadable." + std::to_string(i);
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
    aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::size_t limit, std::string& bytes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot be opened";
        return false;
    }
    bytes.clear();
    char buffer[4096];
    // The last, short block makes read() fail yet still counts: a file of 5000 bytes comes as 4096
    // and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so `bytes` goes past the limit by 4096 at most.
        if (bytes.size() > limit) {
            error = "is longer than " + std::to_string(limit) + " bytes";
            return false;
        }
    }
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace engine
