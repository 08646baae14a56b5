#include "app/draw/TextCut.h"
#include "engine/Widgets.h"

namespace App {

size_t TextCut::LetterLength(const std::string& text, size_t at) {
    if (at >= text.size()) return 0;
    size_t end = at;
    bool joined = Engine::Utf8Next(text, end) == 0x200D;
    while (end < text.size() && end - at < kMaxLetterBytes) {
        size_t next = end;
        const char32_t c = Engine::Utf8Next(text, next);
        // After a zero-width joiner the next code point belongs to the same picture.
        if (!joined && !Engine::JoinsPrevious(c)) break;
        joined = c == 0x200D;
        end = next;
    }
    return end - at;
}

size_t TextCut::PrefixBytes(const std::string& text, size_t letters) {
    size_t at = 0;
    for (size_t n = 0; n < letters && at < text.size(); ++n)
        at += LetterLength(text, at);
    return at;
}

} // namespace App
