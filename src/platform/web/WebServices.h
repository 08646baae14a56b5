#pragma once
#include "platform/Services.h"

#include <memory>

namespace Platform {

struct Settings;

// The services of the browser build: the browser's WebSocket and fetch, prefs
// in the page's storage, our mixer on SDL's browser audio, the browser's
// device; the sign-in, store and phone stand-ins as on the desktop.
std::unique_ptr<Services> MakeWebServices(const Settings& settings);

} // namespace Platform
