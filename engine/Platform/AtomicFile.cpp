/*
 * Replaces a file's content in one step: the bytes go to a temporary file beside the target, are
 * synced, and only then renamed over it. The order matters, since a rename before the sync could
 * leave the target's name on incomplete data after a crash. The text form only reinterprets its
 * characters as bytes and hands them on.
 */
#include "engine/Platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Errno(const char* what, const std::string& path) {
    return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

// write may take fewer bytes than asked for, so the loop continues from where it stopped; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string* error) {
    return Write(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    fs::path target(path);
    // True for an empty path and for one that ends in a slash.
    if (target.filename().empty()) return fail("not a file path: '" + path + "'");
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) return fail("cannot create folder '" + dir.string() + "': " + ec.message());
    }

    std::string tmpl = path + kTempInfix + "XXXXXX";
    // mkostemp replaces the X letters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(Errno("cannot create temporary file for", path));
    std::string tmp(name.data());

    auto abandon = [&](std::string why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(std::move(why));
    };

    struct stat st {};
    // mkostemp creates the file for its owner only, so the mode is set explicitly; fchmod is not
    // narrowed by the umask.
    mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) return abandon(Errno("cannot set permissions of", tmp));
    if (!WriteAll(fd, bytes.data(), bytes.size())) return abandon(Errno("cannot write", tmp));
    if (::fsync(fd) != 0) return abandon(Errno("cannot sync", tmp));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail(Errno("cannot close", tmp));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // Built before unlink, which could overwrite errno.
        std::string why = Errno("cannot rename temporary file over", path);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    // Make the rename itself durable. A folder that cannot be synced is not an error of the write.
    std::string dirName = dir.empty() ? std::string(".") : dir.string();
    int dfd = ::open(dirName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
