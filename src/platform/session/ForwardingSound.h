#pragma once
#include "platform/Sound.h"

#include <memory>
#include <string>

namespace Platform {

// A sound that hands every call to another; the session recorder and player
// derive from it and look only at what they note.
class ForwardingSound : public ISound {
  public:
    explicit ForwardingSound(std::unique_ptr<ISound> inner);
    int CreateChannel(bool loop, float volume) override;
    void Play(int channel, const std::string& clip) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    bool IsPlaying(int channel) const override;
    std::string Clip(int channel) const override;
    bool HasClip(const std::string& clip) const override;

  protected:
    std::unique_ptr<ISound> mInner;
};

} // namespace Platform
