#include "webservice/WebPingHandlers.h"
#include "webservice/WebService.h"

#include <string>

// The service's answer to the keep-alive ping: the watchdog's silence clock starts again.

void WebPingHandlers::HandlePing(const std::string&) {
    mLink.mPingCallbackTime = WebService::Now();
}
