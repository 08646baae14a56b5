#include "platform/desktop/DesktopDevice.h"

#include "platform/Log.h"
#include "platform/Wake.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace Platform {

bool IsOpenableUrl(const std::string& url) {
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
        return false;
    }
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto startsWith = [&](const char* p) { return lower.rfind(p, 0) == 0; };
    if (startsWith("https://")) return url.size() > 8;
    if (startsWith("http://")) return url.size() > 7;
    if (startsWith("mailto:")) return url.size() > 7;
    return false;
}

std::string NewDeviceId() {
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 15);
    static const char kHex[] = "0123456789abcdef";
    std::string id(32, '0');
    for (char& c : id)
        c = kHex[digit(rd)];
    return id;
}

std::string DesktopDevice::DeviceId() {
    // Made once per profile, even by two games starting on it together.
    return mPrefs.GetOrMakeString(
        "DeviceId",
        [](const std::string& id) {
            return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
        },
        NewDeviceId);
}

void DesktopDevice::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("OpenUrl: refused address \"" + url + "\"");
        return;
    }
    if (mHeadless) {
        Log::Write("OpenUrl: " + url + " (headless: no browser)");
        return;
    }
    Log::Write("OpenUrl: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warn(std::string("OpenUrl: ") + SDL_GetError());
}

void DesktopDevice::Quit() {
    mQuit = true;
    Wake();
}

std::optional<Engine::Image> DesktopDevice::CaptureScreen() {
    if (!CaptureHook) return std::nullopt;
    return CaptureHook();
}

void DesktopDevice::SetSleepAllowed(bool allowed) {
    Log::Write(std::string("device: screen sleep ") + (allowed ? "allowed" : "off"));
}
void DesktopDevice::SetLandscape() {
    Log::Write("device: landscape");
}
void DesktopDevice::SetMultiTouch(bool enabled) {
    Log::Write(std::string("device: multi-touch ") + (enabled ? "on" : "off"));
}
void DesktopDevice::SetRunInBackground(bool enabled) {
    Log::Write(std::string("device: run in background ") + (enabled ? "on" : "off"));
}

} // namespace Platform
