#pragma once

namespace Engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, InOutSine, OutBack };
constexpr Ease DefaultEase = Ease::OutQuad;
// Progress t (0..1) through the ease.
float Evaluate(Ease e, float t);

} // namespace Engine
