#pragma once
#include "engine/Texture.h"

#include <optional>
#include <string>

namespace Platform {

class IDevice {
  public:
    virtual ~IDevice() = default;
    // Stable identifier: 32 random hex digits made once and kept in the
    // prefs under "DeviceId".
    virtual std::string DeviceId() = 0;
    // Opens an address in the system browser (or mail program).
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual std::optional<Engine::Image> CaptureScreen() = 0;
    virtual void SetSleepAllowed(bool allowed) = 0;
    virtual void SetLandscape() = 0;
    virtual void SetMultiTouch(bool enabled) = 0;
    virtual void SetRunInBackground(bool enabled) = 0;
};

// True for http://, https:// and mailto: addresses without spaces or control
// characters: the only ones handed to the system.
bool IsOpenableUrl(const std::string& url);

} // namespace Platform
