// hearthold_soak: see Soak.h.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Soak.h"

// Parses the arguments and runs the soak on the built-in content folder, passing on its exit code.
// Bad arguments print the usage to stderr and return 2.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    auto options = app::ParseSoakOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "hearthold_soak: %s\n%s", error.c_str(), app::SoakUsage());
        return 2;
    }
    return app::RunSoak(*options, HEARTHOLD_CONTENT_DIR, std::cout, std::cerr).exitCode;
}
