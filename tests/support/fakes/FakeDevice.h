/*
 * Replaces the device in tests: requests change only public fields, which the test reads back or
 * sets beforehand.
 */
#pragma once
#include "platform/Device.h"

#include <vector>

namespace Platform {

// Test double: records calls; CaptureScreen returns Screen.
class FakeDevice : public IDevice {
  public:
    std::string DeviceId() override { return Id; }
    void OpenUrl(const std::string& url) override { OpenedUrls.push_back(url); }
    void Quit() override { ++QuitCalls; }
    // Follows from the count, so it stays true after the first Quit unless the test resets
    // QuitCalls.
    bool QuitRequested() const override { return QuitCalls > 0; }
    std::optional<Engine::Image> CaptureScreen() override {
        ++Captures;
        return Screen;
    }
    void SetSleepAllowed(bool allowed) override { SleepAllowed = allowed; }
    void SetLandscape() override { Landscape = true; }
    void SetMultiTouch(bool enabled) override { MultiTouch = enabled; }
    void SetRunInBackground(bool enabled) override { RunInBackground = enabled; }

    std::string Id = "0123456789abcdef0123456789abcdef";
    std::vector<std::string> OpenedUrls;
    int QuitCalls = 0;
    int Captures = 0;
    // Empty until a test sets it, so a capture gives no image by default.
    std::optional<Engine::Image> Screen;
    // Empty means the game never set it, which differs from setting it to false.
    std::optional<bool> SleepAllowed;
    bool Landscape = false;
    std::optional<bool> MultiTouch;
    std::optional<bool> RunInBackground;
};

} // namespace Platform
