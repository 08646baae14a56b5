#pragma once
#include "platform/desktop/DesktopDevice.h"

namespace Platform {

// The device in a browser: the desktop's (its id made from the browser's
// random source, addresses opened in a new tab), and the screen kept awake
// with the page's Screen Wake Lock while the game asks it to and the page
// shows.
class WebDevice : public DesktopDevice {
  public:
    explicit WebDevice(IPrefs& prefs) : DesktopDevice(prefs, false) {}
    void SetSleepAllowed(bool allowed) override;
};

} // namespace Platform
