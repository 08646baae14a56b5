/*
 * Wraps CLI11 so that Add ties options to the caller's variables and Parse fills them, turning
 * CLI11's exceptions into a status.
 */
#include "ToolOptions.h"

#include <CLI/CLI.hpp>

ToolOptions::ToolOptions(const std::string& description) : mApp(std::make_unique<CLI::App>(description)) {}

// Defined here because unique_ptr needs the complete CLI::App to delete it.
ToolOptions::~ToolOptions() = default;

// CLI11 keeps a reference to value, so the variable must outlive Parse.
void ToolOptions::Add(const std::string& name, std::string& value, const std::string& help) {
    mApp->add_option(name, value, help);
}

void ToolOptions::Add(const std::string& name, int& value, const std::string& help) {
    mApp->add_option(name, value, help);
}

bool ToolOptions::Parse(int argc, char** argv, int* status) {
    try {
        mApp->parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        *status = mApp->exit(e);
        return false;
    }
    *status = 0;
    return true;
}
