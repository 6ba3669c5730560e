// Quorvel, the windowed program.
#include "shell/startup.h"

int main(int argc, char** argv) { return RunQuorvel(argc > 0 ? argv[0] : nullptr); }
