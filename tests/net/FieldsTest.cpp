/*
 * Checks the splitting of a message into fields and the strict reading of numbers from them. A
 * message is cut at # by default, and a field holding a record is cut again by a second Fields
 * with its own separator. Missing fields and bad numbers throw std::runtime_error, whose text is
 * checked because it names the field and the fault.
 */
#include "net/Fields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Net::Fields;

namespace {

// Other exception types pass through and fail the test. The text for no error contains none of the
// phrases looked for, so a missing throw fails the check too.
std::string ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(Fields, SplitsOnceAndKeepsEmptyFields) {
    const std::string msg = "SIT#1##WaitPlayer#";
    Fields f(msg);
    ASSERT_EQ(f.Count(), 5u);
    EXPECT_EQ(f.Str(0), "SIT");
    EXPECT_EQ(f.Int(1), 1);
    EXPECT_EQ(f.Str(2), "");
    EXPECT_EQ(f.Str(3), "WaitPlayer");
    EXPECT_EQ(f.Str(4), ""); // the terminating "#"
    EXPECT_TRUE(f.Has(4));
    EXPECT_FALSE(f.Has(5));
}

TEST(Fields, EmptyTextIsOneEmptyField) {
    Fields f("");
    EXPECT_EQ(f.Count(), 1u);
    EXPECT_EQ(f.Str(0), "");
}

TEST(Fields, SplitsRecordsOnTheirOwnSeparator) {
    const std::string msg = "ROOMJOIN#1#3&AD1&Guest 1&4&-25000&0&Playing&&14A&x&CardBack#";
    Fields f(msg);
    Fields seat(f.View(2), '&');
    // The record does not end in &, so there is no empty last field as there is after a final #:
    // ten separators give eleven fields.
    ASSERT_EQ(seat.Count(), 11u);
    EXPECT_EQ(seat.Int(0), 3);
    EXPECT_EQ(seat.Str(2), "Guest 1");
    EXPECT_EQ(seat.Long(4), -25000);
    EXPECT_EQ(seat.Str(7), "");
    EXPECT_EQ(seat.Str(10), "CardBack");
}

TEST(Fields, MissingFieldNamesTheFieldAndTheCount) {
    const std::string msg = "PLAYERCOUNT#";
    Fields f(msg);
    // The text gives two fields, the word and the empty one after #, so index 2 is already
    // missing.
    const std::string error = ErrorOf([&] { f.Int(3); });
    EXPECT_NE(error.find("field 3 is missing"), std::string::npos) << error;
    EXPECT_NE(error.find("2 fields"), std::string::npos) << error;
    EXPECT_THROW(f.Str(2), std::runtime_error);
}

// Value counts only when Valid is true.
struct NumberCase {
    const char* Text;
    bool Valid;
    int64_t Value;
};

class FieldsInt : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FieldsInt, AcceptsOnlyWholeDecimalInt32) {
    const auto& c = GetParam();
    const std::string msg = std::string("X#") + c.Text + "#";
    Fields f(msg);
    if (c.Valid) {
        EXPECT_EQ(f.Int(1), c.Value);
    } else {
        const std::string error = ErrorOf([&] { f.Int(1); });
        EXPECT_TRUE(error.starts_with("field 1 is ")) << error;
        EXPECT_NE(error.find(std::string("\"") + c.Text + "\""), std::string::npos) << error;
    }
}

// Covers both ends of the range and the first value past the top, 2147483648. One sign and leading
// zeros are accepted; spaces, fractions, a second sign and trailing letters are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldsInt,
    ::testing::Values(NumberCase{"0", true, 0}, NumberCase{"42", true, 42}, NumberCase{"-7", true, -7},
                      NumberCase{"+7", true, 7}, NumberCase{"007", true, 7},
                      NumberCase{"2147483647", true, 2147483647},
                      NumberCase{"-2147483648", true, -2147483648LL}, NumberCase{"2147483648", false, 0},
                      NumberCase{"", false, 0}, NumberCase{"-", false, 0}, NumberCase{"+", false, 0},
                      NumberCase{"+-1", false, 0}, NumberCase{"--1", false, 0}, NumberCase{"12x", false, 0},
                      NumberCase{" 1", false, 0}, NumberCase{"1 ", false, 0}, NumberCase{"1.5", false, 0},
                      NumberCase{"0x10", false, 0}, NumberCase{"abc", false, 0},
                      NumberCase{"99999999999x", false, 0}));

TEST(Fields, LongCoversSixtyFourBits) {
    const std::string msg = "X#9223372036854775807#-9223372036854775808#9223372036854775808#5000000000#";
    Fields f(msg);
    EXPECT_EQ(f.Long(1), INT64_MAX);
    EXPECT_EQ(f.Long(2), INT64_MIN);
    EXPECT_NE(ErrorOf([&] { f.Long(3); }).find("out of range for a 64-bit integer"), std::string::npos);
    EXPECT_EQ(f.Long(4), 5000000000LL);
    // 5000000000 is a proper number that fits 64 bits, so Int must call it out of range, not
    // malformed.
    EXPECT_NE(ErrorOf([&] { f.Int(4); }).find("out of range for a 32-bit integer"), std::string::npos);
}

TEST(Fields, ParseNamesTheValueAndShortensLongText) {
    // The trailing letter decides: the text is reported as no integer at all, not as out of range,
    // despite its 500 digits.
    const std::string error = ErrorOf([] { Fields::ParseInt(std::string(500, '9') + "z", "room id"); });
    EXPECT_TRUE(error.starts_with("room id is not a 32-bit integer")) << error;
    EXPECT_LT(error.size(), 120u);
    EXPECT_EQ(Fields::ParseLong("-12", "bet"), -12);
}
