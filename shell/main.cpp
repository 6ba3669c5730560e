// Quorvel, the windowed program.
#include "shell/program_options.h"
#include "shell/startup.h"
#include "host/files/temporary_files.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (const std::optional<std::string> text = InformationRequested(arguments)) {
            // Answered before any window system is asked for.
            const bool written = std::fputs(text->c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
            return written ? EXIT_SUCCESS : EXIT_FAILURE;
        }
        // An interrupted Generate leaves no temporary file; an over-large file fails as a write.
        host::RemoveTemporariesOnInterrupt();
        return RunQuorvel(argc > 0 ? argv[0] : nullptr);
    } catch (const std::bad_alloc&) {
        // The last guard: the commands catch their own, so this is start-up or shutdown.
        std::fputs("quorvel: Cannot allocate memory\n", stderr);
        return EXIT_FAILURE;
    }
}
