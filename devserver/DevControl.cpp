/*
 * Turns one line of operator text into a call on DevServer. The first word picks a branch of
 * Apply, which reads any arguments from the rest of the line, checks their form before it touches
 * the server, and returns Done or Rejected; quit alone returns Quit and leaves the stopping to the
 * caller. mError is cleared at the start of a call and filled on each rejection, so it has to be
 * read before the next line is applied.
 */
#include "DevControl.h"

#include "DevServer.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace {

// Succeeds only when the whole text is a number that fits T: "250" passes, while "", "250x", "+5"
// and an overflowing value fail. For "250x" the value has already become 250, so callers must go
// by the result.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// Reads "on" or "off".
bool ParseSwitch(std::istringstream& in, bool& on) {
    std::string arg;
    in >> arg;
    // Any other word also stores false here, so the switch means something only when the function
    // returns true.
    on = arg == "on";
    return arg == "on" || arg == "off";
}

} // namespace

DevControl::Result DevControl::Apply(std::string_view line) {
    mError.clear();
    std::istringstream in{std::string(line)};
    std::string word;
    // A line of nothing but whitespace, a lone carriage return included, yields no word.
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
        // The reason is the rest of the line, spaces included. With nothing left the read fails
        // and the reason stays empty, which is accepted.
        std::getline(in >> std::ws, reason);
        // getline keeps the carriage return of a CR LF ending, whereas >> skips it as whitespace,
        // so only rest-of-line arguments need this trim.
        if (!reason.empty() && reason.back() == '\r') reason.pop_back();
        if (!mServer.CloseAll(code, reason)) {
            mError = "close code " + arg + " cannot be sent";
            return Result::Rejected;
        }
        return Result::Done;
    }
    if (word == "send") {
        std::string text;
        std::getline(in >> std::ws, text);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) {
            mError = "usage: send <command text>";
            return Result::Rejected;
        }
        mServer.SendAll(text);
        return Result::Done;
    }
    if (word == "serverfull" || word == "activating") {
        bool on = false;
        if (!ParseSwitch(in, on)) {
            mError = "usage: " + word + " on|off";
            return Result::Rejected;
        }
        if (word == "serverfull") {
            mServer.SetServerFull(on);
        } else {
            mServer.SetUserActivating(on);
        }
        return Result::Done;
    }
    if (word == "chips" || word == "level") {
        std::string id, amount;
        in >> id >> amount;
        std::int64_t value = 0;
        // A missing amount arrives as an empty string and fails to parse. The cap of 100000
        // applies to level alone and keeps the cast to int below lossless.
        if (!ParseNumber(amount, value) || value < 0 || (word == "level" && value > 100000)) {
            mError = "usage: " + word + " <id> <" + (word == "chips" ? "amount" : "level") + ">";
            return Result::Rejected;
        }
        const bool known =
            word == "chips" ? mServer.SetMoney(id, value) : mServer.SetLevel(id, static_cast<int>(value));
        if (!known) {
            mError = "no account '" + id + "'";
            return Result::Rejected;
        }
        return Result::Done;
    }
    if (word == "name") {
        std::string id, name;
        in >> id;
        std::getline(in >> std::ws, name);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (id.empty() || name.empty()) {
            mError = "usage: name <id>|* <display name>";
            return Result::Rejected;
        }
        if (!mServer.SetName(id, name)) {
            mError = "no account or bot '" + id + "'";
            return Result::Rejected;
        }
        return Result::Done;
    }
    if (word == "hand") {
        std::string cls, room;
        in >> cls >> room;
        int roomClass = 0, roomId = 0;
        bool on = false;
        // The order matters: the two numbers were already taken from the stream, so ParseSwitch
        // reads the third argument.
        if (!ParseNumber(cls, roomClass) || !ParseNumber(room, roomId) || !ParseSwitch(in, on)) {
            mError = "usage: hand <class> <room> on|off";
            return Result::Rejected;
        }
        if (!mServer.SetHandRunning(roomClass, roomId, on)) {
            mError = "no room " + room + " in class " + cls;
            return Result::Rejected;
        }
        return Result::Done;
    }
    if (word == "quit") return Result::Quit;
    mError = "unknown control word '" + word +
             "' (silent, drop, close, send, serverfull, activating, chips, level, hand, quit)";
    return Result::Rejected;
}
