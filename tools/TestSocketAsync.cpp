// Connects the asynchronous diagnostic client and runs until Escape (or Enter, or end of input).
#include "packet/TestSocketAsync.h"

#include "options/ToolOptions.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    ToolOptions options{"Asynchronous packet client diagnostic"};
    std::string host = "127.0.0.1";
    int port = Brindle::TestSocketAsync::PORT;
    options.Add("--host", host, "Server address (numeric IPv4)");
    options.Add("--port", port, "Server port");
    if (int status = 0; !options.Parse(argc, argv, &status)) return status;

    // Built only after parsing, since the constructor takes the host and port the options may have
    // changed.
    Brindle::TestSocketAsync test(host, port);
    if (!test.Start()) return 1;
    std::cout << "Press Escape and Enter (or just Enter) to quit." << std::endl;
    std::string line;
    std::getline(std::cin, line);
    // A terminal normally delivers input by the line, so Escape is looked for within the line. At
    // end of input the line is empty, which takes the quit branch.
    if (line.find('\x1b') != std::string::npos) {
        test.OnEscape();
    } else {
        test.OnApplicationQuit();
    }
    return 0;
}
