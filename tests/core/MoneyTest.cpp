/*
 * Pins the text FormatMoney gives for each MoneyFormat, one table row per amount, and then the
 * style that three screen converters produce. It needs no scene or fixture, since the calls depend
 * on their arguments alone.
 */
#include "core/Money.h"
#include "seat/PanelWinner.h"
#include "table/DialogGame.h"

#include <gtest/gtest.h>

#include <limits>

struct MoneyCase {
    int64_t Value;
    MoneyFormat Format;
    const char* Text;
};

class MoneyFormats : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormats, WritesTheAmount) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatMoney(c.Value, c.Format), c.Text) << c.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoneyFormats,
    ::testing::Values(
        MoneyCase{0, MoneyFormat::Grouped, "0"}, MoneyCase{1234, MoneyFormat::Grouped, "1,234"},
        MoneyCase{-1234567, MoneyFormat::Grouped, "-1,234,567"}, MoneyCase{999, MoneyFormat::Grouped, "999"},
        MoneyCase{std::numeric_limits<int64_t>::min(), MoneyFormat::Grouped, "-9,223,372,036,854,775,808"},
        MoneyCase{-5, MoneyFormat::GroupedClamped, "0"},
        MoneyCase{1234567, MoneyFormat::GroupedClamped, "1,234,567"},
        MoneyCase{999999, MoneyFormat::Scaled, "999,999"}, MoneyCase{1000000, MoneyFormat::Scaled, "1.00M"},
        MoneyCase{12345678, MoneyFormat::Scaled, "12.35M"},
        MoneyCase{999999999, MoneyFormat::Scaled, "1,000.00M"},
        MoneyCase{1000000000, MoneyFormat::Scaled, "1.000B"},
        MoneyCase{1234567890, MoneyFormat::Scaled, "1.235B"}, MoneyCase{-5, MoneyFormat::Scaled, "-5"},
        MoneyCase{-5, MoneyFormat::ScaledClamped, "0"},
        MoneyCase{12345678, MoneyFormat::ScaledClamped, "12.35M"},
        MoneyCase{999999, MoneyFormat::WholeMillions, "999,999"},
        MoneyCase{1499999, MoneyFormat::WholeMillions, "1M"},
        MoneyCase{1500000, MoneyFormat::WholeMillions, "2M"},
        MoneyCase{2500000, MoneyFormat::WholeMillions, "3M"},
        MoneyCase{-7, MoneyFormat::WholeMillions, "0"}));

TEST(MoneyOwners, EachScreenKeepsItsFormat) {
    EXPECT_EQ(DialogGame::ConvertMoney(-1234567), "-1,234,567");
    EXPECT_EQ(DialogGame::ConvertMoney2(2500000), "3M");
    EXPECT_EQ(PanelWinner::ConvertMoney(1234567), "1,234,567");
}
