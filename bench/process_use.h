// What the process and its threads have used so far: CPU time, and the numbers the kernel keeps
// of it (resident memory, threads).
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Bench {

// CPU seconds of every thread of the process, in user and system time.
inline double ProcessCpuS() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU seconds of the calling thread: what its work cost, without the time it waited for a core.
inline double ThreadCpuS() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// The number after `key` in /proc/self/status ("VmRSS:" in kB, "Threads:"); none where the
// kernel does not give it.
inline std::optional<double> StatusValue(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) return std::stod(line.substr(key.size()));
    }
    return std::nullopt;
}

}  // namespace Velkar::Bench
