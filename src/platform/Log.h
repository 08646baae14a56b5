#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Plain-text application log on spdlog. Lines carry a time stamp in the file
// and on stderr; warnings and errors are prefixed "warning: " / "error: ".
// All functions are thread-safe. Before Init() lines go nowhere (except to a
// capture sink).
namespace Platform::Log {

// filePath may be empty (no file). The file sink is asynchronous so that the
// game thread only pays for a queue push per line; with `background` false
// (a program that has no threads, the browser's) lines are written at once.
void Init(const std::string& filePath, bool toStderr, bool background = true);
void Write(const std::string& line);
void Warn(const std::string& line);
void Error(const std::string& line);
// Text that came from outside (a server's message, a picture address) made
// safe for one log line: control characters and bytes that are not UTF-8 are
// escaped (\n, \r, \t, \\, \xHH), and text longer than `limit` bytes is cut
// there, never inside a letter, with its full length noted, as in
// "PING#... (16777216 bytes)".
constexpr size_t kServerTextLimit = 2048;
std::string ServerText(std::string_view text, size_t limit = kServerTextLimit);
// Tests: every line (with its warning/error prefix, without time stamp) is
// also appended to *sink; nullptr detaches. The sink must outlive the capture.
void SetCapture(std::vector<std::string>* sink);
// Writes out what is buffered.
void Flush();
// Flushes and closes the sinks; later lines go nowhere until the next Init.
void Shutdown();

} // namespace Platform::Log
