#pragma once
#include "platform/Device.h"
#include "platform/Prefs.h"

#include <atomic>
#include <functional>

namespace Platform {

// Desktop IDevice. Screen sleep, orientation and touch settings have no
// meaning here and are only logged.
class DesktopDevice : public IDevice {
  public:
    // prefs must outlive the device. A headless device opens no browser: it
    // logs the address it would have opened.
    explicit DesktopDevice(IPrefs& prefs, bool headless = false) : mPrefs(prefs), mHeadless(headless) {}

    std::string DeviceId() override;
    void OpenUrl(const std::string& url) override;
    void Quit() override;
    bool QuitRequested() const override { return mQuit; }
    std::optional<Engine::Image> CaptureScreen() override;
    void SetSleepAllowed(bool allowed) override;
    void SetLandscape() override;
    void SetMultiTouch(bool enabled) override;
    void SetRunInBackground(bool enabled) override;

    // Set by the shell: reads the last drawn frame.
    std::function<std::optional<Engine::Image>()> CaptureHook;

  private:
    IPrefs& mPrefs;
    bool mHeadless = false;
    std::atomic<bool> mQuit{false};
};

// A new 32-hex-digit random identifier.
std::string NewDeviceId();

} // namespace Platform
