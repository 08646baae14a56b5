// The simple diagnostic client: sends each input line, prints what the server answers.
#include "packet/SimpleTCPClient.h"

#include "options/ToolOptions.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    ToolOptions options{"Simple TCP client diagnostic"};
    Brindle::SimpleTCPClient client;
    // The options write straight into the client's own fields, whose initial values serve as
    // defaults, so parsing has to come before Start.
    options.Add("--host", client.Host, "Server host");
    options.Add("--port", client.Port, "Server port");
    if (int status = 0; !options.Parse(argc, argv, &status)) return status;

    if (!client.Start()) return 1;

    std::mutex lock;
    std::deque<std::string> input;
    std::atomic<bool> done{false};
    // getline blocks, so input is read on its own thread while the main loop keeps the client
    // going. Only the deque is shared under the lock; done is atomic.
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard guard(lock);
            input.push_back(line);
        }
        done = true;
    });

    while (!done) {
        {
            // The inner scope frees the lock before the read and the sleep, so the reader can
            // queue lines meanwhile.
            std::lock_guard guard(lock);
            while (!input.empty()) {
                client.writeSocket(input.front());
                input.pop_front();
            }
        }
        const std::string answer = client.readSocket();
        if (!answer.empty()) std::cout << answer << std::endl;
        client.maintainConnection();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A thread must be joined before its destructor runs, or the program terminates.
    reader.join();
    client.closeSocket();
    return 0;
}
