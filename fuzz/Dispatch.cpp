// Server text through the game-server link's dispatch, with the whole game
// built on fake services: every handler meets the screens it drives, and
// frames run between the texts so that timed steps, tweens and the watchdog
// act on what each text left behind. The scene is drawn, texts and all, after
// every eight events and at the end, so that a text that is slow to lay out or
// draw shows as a timeout (run with -timeout=2).
//
// An input is a list of lines, each one event of the server:
//   a line of text   one text frame ("ROOMJOIN#1#12#...")
//   an empty line    a second passes (four frames of 0.25 s)
//   "\x01"           the server drops the connection
//   "\x02"           the connection fails
// Before the first line a guest ("ADfuzz", as in the kept seeds) signs in and
// the first server accepts the connection; a connection the link opens later
// (a move to a game server, a reconnect) is accepted before the next event.
#include "FuzzGame.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr size_t kMaxLines = 400;
// Events between two drawings.
constexpr size_t kDrawEvery = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Game game;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (size_t lines = 0; lines < kMaxLines && !rest.empty(); ++lines) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.empty())
            game.Pass(1.0);
        else if (line == "\x01")
            game.ServerDrop();
        else if (line == "\x02")
            game.ServerFail();
        else
            game.ServerText(line);
        if (lines % kDrawEvery == kDrawEvery - 1) game.Draw();
    }
    game.Draw();
    game.Pass(4.0);
    game.Draw();
    return 0;
}
