#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Net {

// The fields of one server message (or of one record inside a field), split
// once on the separator. Fields are addressed by index, field 0 being the
// command word. Every accessor checks its field and throws std::runtime_error
// with a description ("field 7 is missing ...", "field 4 is not a 32-bit
// integer: ...") so that a handler running inside Guard stops at the first bad
// field.
//
// A Fields views the text it was made from: the text must outlive it (a
// handler's message does; temporaries are refused at compile time).
//
//   Fields f(msg);                       // "SIT#1#4#WaitPlayer#..."
//   int code = f.Int(1);
//   Fields seat(f.View(11), '&');        // a seat record inside field 11
class Fields {
  public:
    explicit Fields(std::string_view text, char separator = '#');
    explicit Fields(const char* text, char separator = '#') : Fields(std::string_view(text), separator) {}
    Fields(std::string&&, char = '#') = delete;

    // Number of fields; text ending in the separator has an empty last field.
    size_t Count() const { return mFields.size(); }
    bool Has(size_t i) const { return i < mFields.size(); }

    std::string_view View(size_t i) const;
    std::string Str(size_t i) const { return std::string(View(i)); }
    // Decimal integers with an optional "+" or "-" sign and nothing else.
    int32_t Int(size_t i) const;
    int64_t Long(size_t i) const;
    // A count of the records that follow: a 32-bit integer; a negative one is
    // as malformed as a missing one.
    size_t RecordCount(size_t i) const;

    // The same number rules for text taken from elsewhere; `what` names the
    // value in the error ("room id").
    static int32_t ParseInt(std::string_view text, std::string_view what = "value");
    static int64_t ParseLong(std::string_view text, std::string_view what = "value");

  private:
    std::vector<std::string_view> mFields;
    char mSeparator;
};

} // namespace Net
