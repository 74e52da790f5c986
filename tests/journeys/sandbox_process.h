// drumvale-sandbox started as its own process, as ./play starts it, for journeys that play
// the client over real sockets on the real clock.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/install.h"

extern char** environ;

namespace Velkar::Testing {

// drumvale-sandbox on a free port, with its data in a folder of its own; stopped at the end.
// A new player starts from `save`: "fresh" or "veteran".
class SandboxProcess {
public:
    explicit SandboxProcess(std::string save = "fresh") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drumvale-journey-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        const InstallFolders install = FindInstall();
        const std::string program = (install.programFolder / "drumvale-sandbox").string();
        std::vector<std::string> arguments = {program,         "--port", "0", "--data",
                                              folder.string(), "--save", save};
        if (!install.content.empty()) {
            arguments.insert(arguments.end(), {"--content", install.content.string()});
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (folder / "sandbox.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    ~SandboxProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The settings file, once the sandbox listens; empty when it did not start in time.
    std::filesystem::path WaitForSettings() const {
        const std::filesystem::path file = folder / "settings.json";
        for (int i = 0; i < 200 && pid > 0; ++i) {
            std::error_code error;
            if (std::filesystem::file_size(file, error) > 0 && !error) return file;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return {};
    }

    std::filesystem::path folder;
    pid_t pid = 0;
};

}  // namespace Velkar::Testing
