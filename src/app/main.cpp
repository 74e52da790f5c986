// drumvale: the game.

#include <iostream>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/options.h"

int main(int argc, char** argv) {
    const Velkar::ParsedOptions parsed =
        Velkar::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    // The error is tested before help, so "--help --bogus" prints the complaint and exits with 2,
    // while "--help" alone prints the usage and exits with 0.
    if (!parsed.error.empty()) {
        std::cerr << "drumvale: " << parsed.error << " (see drumvale --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Velkar::AppUsage();
        return 0;
    }
    return Velkar::RunDesktop(parsed.options);
}
