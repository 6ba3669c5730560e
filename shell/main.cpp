// Quorvel, the windowed program.
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <new>

int main(int argc, char** argv) {
    try {
        return RunQuorvel(argc > 0 ? argv[0] : nullptr);
    } catch (const std::bad_alloc&) {
        // The last guard: the commands catch their own, so this is start-up or shutdown.
        std::fputs("quorvel: Cannot allocate memory\n", stderr);
        return EXIT_FAILURE;
    }
}
