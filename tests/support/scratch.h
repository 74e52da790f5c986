// A place of the test's own under the system's temporary folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace Velkar::Testing {

// Every test runs in a process of its own, many at once, and several checkouts may run the same
// test on one machine: the name holds the process and the test, so no two runs share a file.
inline std::filesystem::path ScratchPath(std::string_view stem) {
    std::string name = "drumvale-" + std::string(stem) + "-" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += "-" + std::string(test->test_suite_name()) + "." + test->name();
    }
    return std::filesystem::temp_directory_path() / name;
}

// A scratch folder, empty when made and removed with its owner.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view stem) : path_(ScratchPath(stem)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace Velkar::Testing
