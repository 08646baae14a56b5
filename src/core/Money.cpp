#include "core/Money.h"

#include <cmath>
#include <cstdio>

namespace {

// A non-negative decimal text with its integer part grouped by ",".
std::string GroupDecimalText(const std::string& digits) {
    const size_t dot = digits.find('.');
    const std::string whole = digits.substr(0, dot);
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        out += whole[i];
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    if (dot != std::string::npos) out += digits.substr(dot);
    return out;
}

// Rounds half away from zero to `decimals` places, the way the amounts are
// shown, from the single-precision quotient.
std::string FixedHalfAway(float q, int decimals) {
    double scale = std::pow(10.0, decimals);
    double v = std::round(static_cast<double>(q) * scale) / scale; // std::round is half away from zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return GroupDecimalText(buf);
}

std::string Scaled(int64_t v) {
    if (v >= 1000000 && v <= 999999999) return FixedHalfAway(static_cast<float>(v) / 1000000.0f, 2) + "M";
    if (v >= 1000000000) return FixedHalfAway(static_cast<float>(v) / 1000000000.0f, 3) + "B";
    return GroupDigits(v);
}

} // namespace

std::string GroupDigits(int64_t v) {
    if (v < 0) {
        // Careful with the smallest value: its magnitude does not fit.
        const uint64_t mag = static_cast<uint64_t>(-(v + 1)) + 1;
        return "-" + GroupDecimalText(std::to_string(mag));
    }
    return GroupDecimalText(std::to_string(v));
}

std::string FormatMoney(int64_t v, MoneyFormat format) {
    switch (format) {
    case MoneyFormat::Grouped:
        return GroupDigits(v);
    case MoneyFormat::GroupedClamped:
        return GroupDigits(v < 0 ? 0 : v);
    case MoneyFormat::Scaled:
        return Scaled(v);
    case MoneyFormat::ScaledClamped:
        return Scaled(v < 0 ? 0 : v);
    case MoneyFormat::WholeMillions:
        if (v < 0) v = 0;
        if (v >= 1000000) return FixedHalfAway(static_cast<float>(v) / 1000000.0f, 0) + "M";
        return GroupDigits(v);
    }
    return GroupDigits(v);
}
