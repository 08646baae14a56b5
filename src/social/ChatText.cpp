#include "social/ChatText.h"
#include "core/GameLanguage.h"
#include "engine/TextCut.h"
#include "engine/Utf8.h"

namespace {

size_t UnitsOf(char32_t c) {
    return c >= 0x10000 ? 2 : 1;
}

// One character: a code point with the marks, selectors and joined parts
// that draw on it; [begin, end) in bytes.
struct Cluster {
    size_t Begin = 0, End = 0;
    std::vector<size_t> Cuts; // code-point boundaries inside, with their unit counts so far
    std::vector<size_t> CutUnits;
    size_t Units = 0;
};

Cluster NextCluster(const std::string& s, size_t at) {
    Cluster c;
    c.Begin = at;
    c.End = at + Engine::TextCut::LetterLength(s, at);
    for (size_t i = at; i < c.End;) {
        if (i > at) {
            c.Cuts.push_back(i);
            c.CutUnits.push_back(c.Units);
        }
        c.Units += UnitsOf(Engine::Utf8::Next(s, i));
    }
    return c;
}

} // namespace

size_t ChatText::Units(const std::string& utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();)
        n += UnitsOf(Engine::Utf8::Next(utf8, i));
    return n;
}

std::vector<std::string> ChatText::Pieces(const std::string& utf8, size_t units) {
    std::vector<std::string> out;
    if (units == 0) return out;
    std::string piece;
    size_t used = 0;
    for (size_t at = 0; at < utf8.size();) {
        const Cluster c = NextCluster(utf8, at);
        at = c.End;
        if (used + c.Units <= units) {
            piece.append(utf8, c.Begin, c.End - c.Begin);
            used += c.Units;
            continue;
        }
        if (c.Units <= units) {
            // The character goes whole to the next piece.
            out.push_back(std::move(piece));
            piece.assign(utf8, c.Begin, c.End - c.Begin);
            used = c.Units;
            continue;
        }
        // A single character longer than a whole piece: cut between its code points.
        size_t from = c.Begin, base = 0;
        for (size_t k = 0; k <= c.Cuts.size(); ++k) {
            const size_t to = k < c.Cuts.size() ? c.Cuts[k] : c.End;
            const size_t toUnits = k < c.Cuts.size() ? c.CutUnits[k] : c.Units;
            const size_t len = toUnits - base;
            if (used + len > units && used > 0) {
                out.push_back(std::move(piece));
                piece.clear();
                used = 0;
            }
            piece.append(utf8, from, to - from);
            used += len;
            from = to;
            base = toUnits;
        }
    }
    if (!piece.empty()) out.push_back(std::move(piece));
    return out;
}

std::string ChatText::Head(const std::string& utf8, size_t units) {
    auto pieces = Pieces(utf8, units);
    return pieces.empty() ? std::string() : pieces.front();
}

std::string ChatText::Filter(const std::string& typed) {
    std::string text = typed;
    if (const auto* language = GameLanguage::reference) {
        for (const std::string& word : language->ThaiBadWord1) {
            if (word.empty()) continue; // never loaded; nothing to replace
            // Each replacement works on the result of the one before; the search
            // goes on after the mask so a word that contains the mask cannot loop.
            for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 3)) {
                text.replace(at, word.size(), Masked);
            }
        }
    }
    std::erase(text, '#');
    return text;
}

bool ChatText::HasChipSellerWord(const std::string& text) {
    if (const auto* language = GameLanguage::reference)
        for (const std::string& phrase : language->ChipSellerWord)
            if (!phrase.empty() && text.find(phrase) != std::string::npos) return true;
    return false;
}
