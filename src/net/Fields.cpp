/*
 * Splits a message once into views of its text and converts single fields on demand. The accessors
 * go through View, which checks the index, and the numeric ones then go through Parse, which
 * accepts a whole number or throws. Errors name the field and, for a bad number, quote the text.
 */
#include "net/Fields.h"
#include "platform/Log.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace Net {
namespace {

// Longest text quoted in an error, so that a huge bad field does not flood the log.
constexpr size_t kQuoteLimit = 40;

std::string Quote(std::string_view text) {
    return "\"" + Platform::Log::ServerText(text, kQuoteLimit) + "\"";
}

template <class T> T Parse(std::string_view text, std::string_view what, const char* kind) {
    // from_chars takes a leading "-" but not a "+", so the plus is removed here; errors still
    // quote the full text.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // "+-5" is not a number.
        if (!digits.empty() && digits.front() == '-') digits = {};
    }
    const auto notNumber = [&] {
        return std::runtime_error(std::string(what) + " is not " + kind + ": " + Quote(text));
    };
    if (digits.empty()) throw notNumber();
    T value{};
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // ptr stops at the first unused character: "12a" parses 12 but fails here. This test comes
    // before the range test, so "99999999999x" counts as not a number, while "99999999999" is out
    // of range for 32 bits.
    if (ec == std::errc::invalid_argument || ptr != end) throw notNumber();
    if (ec == std::errc::result_out_of_range)
        throw std::runtime_error(std::string(what) + " is out of range for " + kind + ": " + Quote(text));
    return value;
}

std::string FieldName(size_t i) {
    return "field " + std::to_string(i);
}

} // namespace

Fields::Fields(std::string_view text, char separator) : mSeparator(separator) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // With "SIT#1#" the last start is 6, the length of the text; substr allows that and
            // gives an empty field. Empty text likewise gives one empty field.
            mFields.push_back(text.substr(start));
            return;
        }
        mFields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view Fields::View(size_t i) const {
    if (i >= mFields.size())
        throw std::runtime_error(FieldName(i) + " is missing (the text has " +
                                 std::to_string(mFields.size()) + " fields separated by '" +
                                 std::string(1, mSeparator) + "')");
    return mFields[i];
}

int32_t Fields::Int(size_t i) const {
    return Parse<int32_t>(View(i), FieldName(i), "a 32-bit integer");
}

int64_t Fields::Long(size_t i) const {
    return Parse<int64_t>(View(i), FieldName(i), "a 64-bit integer");
}

size_t Fields::RecordCount(size_t i) const {
    const int32_t n = Int(i);
    // Checked before the cast, which would turn -1 into a huge count.
    if (n < 0) throw std::runtime_error("field " + std::to_string(i) + " is a negative count");
    return static_cast<size_t>(n);
}

int32_t Fields::ParseInt(std::string_view text, std::string_view what) {
    return Parse<int32_t>(text, what, "a 32-bit integer");
}

int64_t Fields::ParseLong(std::string_view text, std::string_view what) {
    return Parse<int64_t>(text, what, "a 64-bit integer");
}

} // namespace Net
