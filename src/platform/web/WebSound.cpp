#include "platform/web/WebSound.h"

#include <emscripten.h>

namespace Platform {
namespace {

const WebSound* gSound = nullptr; // the one with a device

// clang-format off
EM_JS(void, HpSoundWatch, (int wake), {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (wake && Module.hpSoundAsleep) {
        Module.hpSoundAsleep = false;
        ctx.resume();
    }
    if (Module.hpSoundTimer) return;
    // Two quiet seconds of a running context put it to rest; one the browser
    // still holds for the first tap is looked at again until it runs.
    let quiet = 0;
    Module.hpSoundTimer = setInterval(function () {
        const c = Module.SDL2 && Module.SDL2.audioContext;
        if (c && (c.state !== 'running' || Module._HpSoundPlaying())) {
            quiet = 0;
            return;
        }
        if (c && ++quiet < 2) return;
        clearInterval(Module.hpSoundTimer);
        Module.hpSoundTimer = 0;
        if (c) {
            Module.hpSoundAsleep = true;
            c.suspend();
        }
    }, 1000);
});
// clang-format on

} // namespace

WebSound::WebSound(bool muted) : MixerSound(muted) {
    if (Muted()) return;
    gSound = this;
    HpSoundWatch(0);
}

WebSound::~WebSound() {
    if (gSound == this) gSound = nullptr;
}

void WebSound::Play(int channel, const std::string& clip) {
    MixerSound::Play(channel, clip);
    if (gSound == this) HpSoundWatch(1);
}

} // namespace Platform

extern "C" {
EMSCRIPTEN_KEEPALIVE int HpSoundPlaying() {
    return Platform::gSound && Platform::gSound->AnyPlaying() ? 1 : 0;
}
}
