/*
 * Notes the start time before parsing, runs the shell with the parsed options, and turns a
 * standard exception from it into exit status 1.
 */
#include "app/CommandLine.h"
#include "app/Shell.h"

#include <iostream>

int main(int argc, char** argv) {
    const auto start = App::Shell::Clock::now();
    int status = 0;
    auto options = App::CommandLine::Parse(argc, argv, &status);
    if (!options) return status;
    try {
        App::Shell shell(std::move(*options), start);
        return shell.Run();
    } catch (const std::exception& e) {
        std::cerr << "harlowpine: " << e.what() << "\n";
        return 1;
    }
}
