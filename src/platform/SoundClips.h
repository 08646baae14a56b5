#pragma once
#include <string>
#include <vector>

namespace Platform {

// The names of the built-in cues, all synthesised in code.
const std::vector<std::string>& SoundClipNames();

// Mono samples in -1..1 of one cue at the given rate; empty for an unknown
// name. Every clip starts and ends at silence (no click).
std::vector<float> SynthesiseClip(const std::string& name, int sampleRate);

} // namespace Platform
