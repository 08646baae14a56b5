#pragma once
#include "platform/desktop/MixerSound.h"

namespace Platform {

// The mixer's sound in a page. The browser's audio runs on the page's main
// thread and in an audio process of its own, silence included, so the page
// lets it rest a moment after the last sound has ended and wakes it for the
// next one.
class WebSound : public MixerSound {
  public:
    explicit WebSound(bool muted = false);
    ~WebSound() override;
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;
    void Play(int channel, const std::string& clip) override;
};

} // namespace Platform
