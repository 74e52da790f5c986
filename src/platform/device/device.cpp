#include "platform/device/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/storage/files.h"

namespace Velkar::Platform {

namespace {

constexpr const char* kIdFile = "device_id";
constexpr std::size_t kIdLength = 32;

bool IsId(std::string_view text) {
    return text.size() == kIdLength &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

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
            continue;
        }
    }
    return 0;
}

}  // namespace Velkar::Platform
