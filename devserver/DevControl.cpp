#include "DevControl.h"

#include "DevServer.h"

#include <charconv>
#include <sstream>

DevControl::Result DevControl::Apply(std::string_view line) {
    mError.clear();
    std::istringstream in{std::string(line)};
    std::string word;
    if (!(in >> word)) return Result::Done;

    std::string arg;
    if (word == "silent") {
        in >> arg;
        if (arg != "on" && arg != "off") {
            mError = "usage: silent on|off";
            return Result::Rejected;
        }
        mServer.SetSilent(arg == "on");
        return Result::Done;
    }
    if (word == "drop") {
        mServer.DropAll();
        return Result::Done;
    }
    if (word == "close") {
        in >> arg;
        int code = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), code);
        if (arg.empty() || ec != std::errc{} || end != arg.data() + arg.size()) {
            mError = "usage: close <code> [reason]";
            return Result::Rejected;
        }
        std::string reason;
        std::getline(in >> std::ws, reason);
        if (!reason.empty() && reason.back() == '\r') reason.pop_back();
        if (!mServer.CloseAll(code, reason)) {
            mError = "close code " + arg + " cannot be sent";
            return Result::Rejected;
        }
        return Result::Done;
    }
    if (word == "quit") return Result::Quit;
    mError = "unknown control word '" + word + "' (silent on|off, drop, close <code> [reason], quit)";
    return Result::Rejected;
}
