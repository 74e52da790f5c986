/*
 * Answers questions about the machine from kernel files, uname and sysconf, and keeps a random
 * installation identifier in the given store. A missing source is treated as normal: the readers
 * fall back to another source, or to 0, none or "Unknown". Nothing is cached, so every call reads
 * its sources again.
 */
#include "platform/device/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>

#include "platform/storage/files.h"

namespace Velkar::Platform {

namespace {

constexpr const char* kIdFile = "device_id";
constexpr std::size_t kIdLength = 32;

// Upper-case digits fail too, so DeviceUniqueId replaces an identifier stored that way.
bool IsId(std::string_view text) {
    return text.size() == kIdLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Strips only the end of the text. One-line kernel files end in a newline, which would fail the
// whole-text check in ProcessorMegahertz.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

std::string DeviceUniqueId(const Files& files) {
    if (const auto stored = files.Read(kIdFile)) {
        const std::string id = Trimmed(*stored);
        if (IsId(id)) return id;
    }
    std::random_device entropy;
    std::string id;
    static constexpr char kDigits[] = "0123456789abcdef";
    while (id.size() < kIdLength) {
        unsigned value = entropy();
        // One 32-bit draw yields eight digits, lowest four bits first: 0x1234abcd gives
        // "dcba4321". Four draws fill the 32 digits.
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i, value >>= 4) {
            id.push_back(kDigits[value & 0xf]);
        }
    }
    files.Write(kIdFile, id);
    return id;
}

std::string DeviceModel() {
    utsname name{};
    std::string model =
        uname(&name) == 0 ? std::string(name.sysname) + " " + name.machine : std::string("Unknown");
    if (const auto product = Files::ReadWhole("/sys/devices/virtual/dmi/id/product_name")) {
        const std::string text = Trimmed(*product);
        if (!text.empty()) model += " (" + text + ")";
    }
    return model;
}

int SystemMemoryMb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before the multiplication, so the byte count is not limited by a 32-bit long:
    // 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

int GraphicsMemoryMb() {
    std::error_code error;
    for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", error)) {
        const auto total = Files::ReadWhole(card.path() / "device" / "mem_info_vram_total");
        if (!total) continue;
        try {
            return static_cast<int>(std::stoull(*total) / (1024 * 1024));
        } catch (const std::exception&) {
            // Text without a number, or with one too large for stoull, counts like a missing file,
            // and the next entry is tried.
            continue;
        }
    }
    return 0;
}

std::optional<int> MegahertzFromCpuInfo(std::string_view cpuInfo) {
    constexpr std::string_view kKey = "cpu MHz";
    while (!cpuInfo.empty()) {
        const std::size_t end = cpuInfo.find('\n');
        std::string_view line = cpuInfo.substr(0, end);
        // Consumed before the line is examined, so each continue below still advances, and a last
        // line without a newline ends the loop.
        cpuInfo.remove_prefix(end == std::string_view::npos ? cpuInfo.size() : end + 1);
        if (!line.starts_with(kKey)) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        line.remove_prefix(colon + 1);
        // from_chars skips no leading blanks itself.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        double value = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // from_chars also accepts "inf" and "nan", hence the finite check. The floor of 0.5 keeps
        // the rounded result at 1 or more; 2899.886 gives 2900.
        if (error == std::errc() && rest != line.data() && std::isfinite(value) && value >= 0.5 &&
            value < 1e6)
            return static_cast<int>(std::lround(value));
    }
    return std::nullopt;
}

std::optional<int> ProcessorMegahertz() {
    // The table gives kHz.
    if (const auto top =
            Files::ReadWhole("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
        const std::string text = Trimmed(*top);
        long long kilohertz = 0;
        const auto [rest, error] =
            std::from_chars(text.data(), text.data() + text.size(), kilohertz);
        // The whole text must be a number, and 1000 kHz is the least that does not divide down to
        // 0; 3600000 gives 3600.
        if (error == std::errc() && rest == text.data() + text.size() && kilohertz >= 1000)
            return static_cast<int>(kilohertz / 1000);
    }
    if (const auto list = Files::ReadWhole("/proc/cpuinfo")) return MegahertzFromCpuInfo(*list);
    return std::nullopt;
}

}  // namespace Velkar::Platform
