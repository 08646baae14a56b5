#pragma once
#include "engine/Widgets.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Thai letters (U+0E00..U+0E7F, E0 B8 80 .. E0 B9 BF in UTF-8), leaving out
// the baht sign U+0E3F, which prices carry in every language.
inline bool HasThai(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]),
                   c = static_cast<unsigned char>(s[i + 2]);
        if (a == 0xE0 && (b == 0xB8 || b == 0xB9) && !(b == 0xB8 && c == 0xBF)) return true;
    }
    return false;
}

// Every label text and input placeholder under n (shown or not, destroyed
// nodes left out), with its path, in tree order.
inline void ScreenTexts(Engine::Node* n, std::vector<std::pair<std::string, std::string>>& out) {
    if (n->IsDestroyed()) return;
    if (n->Kind() == Engine::NodeKind::Label)
        out.emplace_back(n->Path(), static_cast<Engine::Label*>(n)->Text());
    if (n->Kind() == Engine::NodeKind::TextInput)
        out.emplace_back(n->Path(), static_cast<Engine::TextInput*>(n)->Placeholder());
    for (auto& c : n->Children())
        ScreenTexts(c.get(), out);
}

} // namespace TestSupport
