#include "net/PingHandlers.h"
#include "core/Screen.h"
#include "net/TcpWeb.h"

#include <string>

// The server's ping is answered at once; the answer to the watchdog's ping
// clears its count of unanswered pings.

void PingHandlers::HandlePing(const std::string&) {
    mLink.SendStringTCP("PING#1#");
}

void PingHandlers::HandlePingReconnect(const std::string&) {
    mLink.ResetCounters();
    Screens::HideIfShowing(ScreenId::SignIn);
}
