#pragma once
#include <exception>
#include <utility>

namespace Net {

// Writes the failure line "<tag> <what>" to the log and stores the tag in
// GameManager::LogDebug (when a GameManager exists).
void ReportFailure(const char* tag, const char* what) noexcept;
// Writes "<prefix><what>" to the log only; for the connection operations,
// whose failures are not recorded in LogDebug.
void LogFailure(const char* prefix, const char* what) noexcept;

// Runs body as one unit of work of a command handler or send operation.
// Any exception it throws ends the body there: what the body already stored
// stays stored, the failure is reported under tag (the operation's name with
// "()", for example "HandleRoomJoin()") and the caller carries on.
// Returns true when the body ran to its end.
//
//   Guard("HandleSit()", [&] {
//       Fields f(msg);
//       dialog.PlayerCount = f.Int(2); // a bad number stops here
//       ...
//   });
template <class F> bool Guard(const char* tag, F&& body) noexcept {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(tag, e.what());
    } catch (...) {
        ReportFailure(tag, "unknown failure");
    }
    return false;
}

// As Guard, but the failure is only logged as prefix + description.
template <class F> bool GuardLogOnly(const char* prefix, F&& body) noexcept {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const std::exception& e) {
        LogFailure(prefix, e.what());
    } catch (...) {
        LogFailure(prefix, "unknown failure");
    }
    return false;
}

} // namespace Net
