/*
 * Resolves relative names against one of two folders and reads, writes and removes files there
 * with POSIX calls and std::filesystem. Members that take a name pass it through Inside, which
 * relies on SafeRelativeName, and touch the disk only when that yields a path; the static
 * functions use the path they are given. Failures come back as false or an empty optional. An
 * object holds just its two folder paths, so its methods are const even when they change the disk.
 */
#include "platform/storage/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace Velkar::Platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Inside(const fs::path& folder, std::string_view name) {
    const auto relative = SafeRelativeName(name);
    if (!relative) return std::nullopt;
    return folder / *relative;
}

// One write may take fewer bytes than asked, so the view is cut from the front until nothing is
// left: if 4 of 10 bytes go first, the next call starts at byte 4 with 6 to go.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<fs::path> SafeRelativeName(std::string_view name) {
    // An embedded null would end the name early once c_str() hands it to open, so another file
    // than the one checked would be used.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return std::nullopt;
    }
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it stays inside.
    // This must precede the normalising below, which would fold the ".." away.
    for (const auto& part : path) {
        if (part == "..") return std::nullopt;
    }
    return path.lexically_normal();
}

Files::Files(fs::path dataFolder, fs::path readOnlyFolder)
    : dataFolder(std::move(dataFolder)), readOnlyFolder(std::move(readOnlyFolder)) {}

fs::path Files::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return fs::path(xdg) / "drumvale";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "drumvale";
}

std::optional<std::string> Files::ReadWhole(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // What was read so far is dropped, so a caller never takes a part for the whole.
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool Files::WriteAtomically(const fs::path& path, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    std::error_code error;
    // The error is not looked at here: without the folder, the open below fails and the write
    // returns false.
    fs::create_directories(path.parent_path(), error);
    // The temporary name is unique per process and write, so two writers never share one.
    const fs::path aside =
        path.parent_path() / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) +
                              "-" + std::to_string(counter++));
    const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The content is flushed before the rename, so that the target's name does not pass to data
    // still waiting to reach the disk.
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(aside.c_str(), path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    return true;
}

bool Files::CanWriteIn(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    const fs::path probe = folder / (".write-probe" + std::to_string(::getpid()));
    // O_EXCL makes the open fail if the probe's name is taken, so the unlink below removes only a
    // file made here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0;
}

std::optional<std::string> Files::Read(std::string_view name) const {
    const auto path = Inside(dataFolder, name);
    return path ? ReadWhole(*path) : std::nullopt;
}

bool Files::Write(std::string_view name, std::string_view content) const {
    const auto path = Inside(dataFolder, name);
    return path && WriteAtomically(*path, content);
}

bool Files::Exists(std::string_view name) const {
    const auto path = Inside(dataFolder, name);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

bool Files::Remove(std::string_view name) const {
    const auto path = Inside(dataFolder, name);
    std::error_code error;
    return path && fs::remove(*path, error);
}

bool Files::RemoveFolder(std::string_view name) const {
    const auto path = Inside(dataFolder, name);
    std::error_code error;
    // A folder that does not exist counts as success, since remove_all then returns 0 without an
    // error; Remove returns false for a missing name.
    return path && fs::remove_all(*path, error) != static_cast<std::uintmax_t>(-1) && !error;
}

std::optional<std::string> Files::ReadShipped(std::string_view name) const {
    const auto path = Inside(readOnlyFolder, name);
    return path ? ReadWhole(*path) : std::nullopt;
}

bool Files::ShippedExists(std::string_view name) const {
    const auto path = Inside(readOnlyFolder, name);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

std::optional<fs::path> Files::DataPath(std::string_view name) const {
    return Inside(dataFolder, name);
}

}  // namespace Velkar::Platform
