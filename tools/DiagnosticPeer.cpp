// Runs the diagnostic peer on loopback: one instance greeting on the asynchronous client's port, one
// answering text lines on the simple client's port.
#include "devserver/peer/DiagnosticPeer.h"

#include "options/ToolOptions.h"

#include <csignal>
#include <iostream>

namespace {
// Written by the signal handlers and polled by the loop in main; volatile sig_atomic_t is a type
// that a handler may portably write.
volatile std::sig_atomic_t gStop = 0;
}

int main(int argc, char** argv) {
    ToolOptions options{"Loopback peer for TestSocketAsync and SimpleTCPClient"};
    int asyncPort = 5529;
    int simplePort = 1400;
    options.Add("--async-port", asyncPort, "Port that greets with opcode 1 (0 = any free port)");
    options.Add("--simple-port", simplePort, "Port that answers text lines (0 = any free port)");
    if (int status = 0; !options.Parse(argc, argv, &status)) return status;

    DiagnosticPeer greeting(asyncPort, true);
    DiagnosticPeer lines(simplePort, false);
    // The second peer is not started if the first one fails.
    if (!greeting.Start() || !lines.Start()) {
        std::cerr << "cannot listen on the given ports\n";
        return 1;
    }
    // Prints Port() rather than the option value, because an option of 0 asks for any free port.
    std::cout << "async " << greeting.Port() << "\nsimple " << lines.Port() << std::endl;
    std::signal(SIGINT, [](int) { gStop = 1; });
    std::signal(SIGTERM, [](int) { gStop = 1; });
    std::size_t shownGreeting = 0;
    std::size_t shownLines = 0;
    // Events() gives the whole list each time, so shown remembers how many are already printed:
    // with 5 events and shown at 3, only indexes 3 and 4 are written.
    const auto show = [](const DiagnosticPeer& peer, const char* name, std::size_t& shown) {
        const auto events = peer.Events();
        for (; shown < events.size(); ++shown)
            std::cout << name << ' ' << events[shown] << std::endl;
    };
    // A signal only sets the flag, so shutdown begins at the next check, after the current pause
    // and print pass.
    while (!gStop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        show(greeting, "async", shownGreeting);
        show(lines, "simple", shownLines);
    }
    greeting.Stop();
    lines.Stop();
    return 0;
}
