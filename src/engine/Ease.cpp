/*
 * Maps linear progress to eased progress with one closed formula per curve, clamped so each runs
 * from 0 to 1.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InQuad:
        return t * t;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutSine:
        return -(std::cos(3.14159265f * t) - 1) / 2;
    // Overshoots before settling: t = 0.5 gives 1 - 0.338 + 0.425, about 1.09, so callers must
    // accept values above 1.
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    }
    return t;
}

} // namespace Engine
