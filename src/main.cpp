/*
 * Hands the command-line arguments, without the program name, to ZubrixMain::run and exits with
 * its result.
 */
#include <string>
#include <vector>

#include "app/ZubrixMain.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return zubrix::ZubrixMain::run(arguments);
}
