#pragma once
#include <cstdint>
#include <string>

// The five ways the game writes a chip amount.
enum class MoneyFormat {
    Grouped,        // "#,###,##0"
    GroupedClamped, // negative shown as 0
    Scaled,         // 12.35M, 1.235B, else grouped
    ScaledClamped,  // as Scaled, negative shown as 0
    WholeMillions,  // 2M, else grouped; negative shown as 0
};

std::string FormatMoney(int64_t v, MoneyFormat format);
// Integer with "," every three digits, keeping a leading "-".
std::string GroupDigits(int64_t v);
