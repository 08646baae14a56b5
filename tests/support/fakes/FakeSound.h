#pragma once
#include "platform/Sound.h"

#include <vector>

namespace Platform {

// Test double with the same clip names and errors as the real player. A
// channel "plays" from Play until Stop or until the test calls Finish.
class FakeSound : public ISound {
  public:
    struct PlayCall {
        int Channel;
        std::string Clip;
        bool operator==(const PlayCall&) const = default;
    };

    int CreateChannel(bool loop, float volume) override;
    void Play(int channel, const std::string& clip) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    float Volume(int channel) const override;
    bool IsPlaying(int channel) const override;
    std::string Clip(int channel) const override;
    bool HasClip(const std::string& clip) const override;

    void SetPlaying(int channel, bool playing);
    void Finish(int channel) { SetPlaying(channel, false); }
    bool Loops(int channel) const;

    std::vector<PlayCall> Plays;
    std::vector<int> Stops;

  private:
    struct Channel {
        bool Loop = false;
        float Volume = 1;
        std::string Clip;
        bool Playing = false;
    };
    Channel& Get(int channel);
    const Channel& Get(int channel) const;
    std::vector<Channel> mChannels;
};

} // namespace Platform
