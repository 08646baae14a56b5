/*
 * Holds the texts of one language at a time and replaces them when another is loaded. Load reads
 * the main table through LoadFromString, then lays the per-screen tables over it with
 * MergeFromString. Switch does the same in a running game, then walks the whole node tree so that
 * visible texts follow. Lookups never fail: a missing caption gives its key, a missing word or
 * document an empty string.
 */
#include "core/GameLanguage.h"
#include "core/LanguageListener.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

GameLanguage* GameLanguage::reference = nullptr;

GameLanguage::GameLanguage() {
    reference = this;
    RunWhenInactive = true;
}

GameLanguage::~GameLanguage() {
    if (reference == this) reference = nullptr;
}

namespace {

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are dropped. A dropped entry moves the later ones down by one, which matters for lists
// read by index.
std::vector<std::string> StringList(const toml::table& t, const char* key) {
    std::vector<std::string> out;
    if (auto* arr = t[key].as_array())
        for (auto& v : *arr)
            if (auto s = v.value<std::string>()) out.push_back(*s);
    return out;
}

// A word list the chat filter matches against: an empty entry would be
// replaced forever (an empty forbidden word) or match every line (an empty
// chip-selling phrase), so it is left out and logged.
std::vector<std::string> WordList(const toml::table& t, const char* key) {
    std::vector<std::string> out;
    size_t index = 0;
    if (auto* arr = t[key].as_array())
        for (auto& v : *arr) {
            if (auto s = v.value<std::string>()) {
                if (s->empty())
                    Platform::Log::Warn("GameLanguage: empty entry " + std::to_string(index) + " of " + key +
                                        " skipped");
                else
                    out.push_back(*s);
            }
            // Counts entries of any type, so the logged number is the zero-based position in the
            // file, not in the resulting list.
            ++index;
        }
    return out;
}

} // namespace

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    // Binary mode keeps the bytes as they are, with no line-ending conversion on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream os;
    os << in.rdbuf();
    out = os.str();
    return true;
}

} // namespace

bool GameLanguage::Load(const std::string& code) {
    const std::string path = Platform::AssetPath("lang/" + code + ".toml");
    std::string text;
    if (!ReadFile(path, text)) {
        Platform::Log::Warn("GameLanguage: cannot read " + path);
        return false;
    }
    if (!LoadFromString(text)) return false;
    // Set once the main table has been accepted, so a failed load leaves both the code and the
    // texts of the previous language.
    mCode = code;
    // Screens may keep their captions in lang/<code>.<screen>.toml; those add to
    // (or override) the main table's [ui] and [documents].
    std::vector<std::filesystem::path> extras;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and the main table is used alone.
    for (auto& entry : std::filesystem::directory_iterator(Platform::AssetPath("lang"), ec)) {
        const std::string name = entry.path().filename().string();
        // For code "th", "th.shop.toml" passes, "th.toml" is left out because it is already
        // loaded, and "en.shop.toml" fails the prefix test.
        if (name.rfind(code + ".", 0) == 0 && name != code + ".toml" && entry.path().extension() == ".toml")
            extras.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting fixes which file wins when two define the same key:
    // the later name overrides the earlier.
    std::sort(extras.begin(), extras.end());
    // An extra table that cannot be read is passed over and a malformed one is logged; neither
    // makes Load fail.
    for (auto& extra : extras)
        if (ReadFile(extra.string(), text)) MergeFromString(text);
    return true;
}

void GameLanguage::MergeFromString(const std::string& text) {
    try {
        // The whole text is parsed before anything is stored, so a syntax error adds no entries.
        auto tbl = toml::parse(text);
        if (auto* ui = tbl["ui"].as_table())
            for (auto& [k, v] : *ui)
                if (auto s = v.value<std::string>()) mTexts[std::string(k.str())] = *s;
        if (auto* docs = tbl["documents"].as_table())
            for (auto& [k, v] : *docs)
                if (auto s = v.value<std::string>()) mDocuments[std::string(k.str())] = *s;
    } catch (const std::exception& e) {
        Platform::Log::Warn(std::string("GameLanguage: bad table: ") + e.what());
    }
}

bool GameLanguage::LoadFromString(const std::string& text) {
    try {
        // A syntax error throws here, before any member is touched, which is what lets a failed
        // load keep the old language.
        auto tbl = toml::parse(text);
        // Without a [words] table the lists and single words keep their previous values. Within
        // one, a missing key empties its list or string.
        if (auto* words = tbl["words"].as_table()) {
            RoomName = StringList(*words, "RoomName");
            RoomSpeed = StringList(*words, "RoomSpeed");
            ActionName = StringList(*words, "ActionName");
            ThaiWord = StringList(*words, "ThaiWord");
            ThaiBadWord1 = WordList(*words, "ThaiBadWord1");
            ThaiBadWord = StringList(*words, "ThaiBadWord");
            ChipSellerWord = WordList(*words, "ChipSellerWord");
            ThaiLevel = (*words)["ThaiLevel"].value_or(std::string{});
            ThaiInvite = (*words)["ThaiInvite"].value_or(std::string{});
            iOSmoney = (*words)["iOSmoney"].value_or(std::string{});
            GameName = (*words)["GameName"].value_or(std::string{});
            GameDetail1 = (*words)["GameDetail1"].value_or(std::string{});
            Room5Close = (*words)["Room5Close"].value_or(std::string{});
            Room11Close = (*words)["Room11Close"].value_or(std::string{});
        }
        // Cleared even when the new table has no [ui], so captions of the previous language cannot
        // show through; the documents are treated the same way.
        mTexts.clear();
        if (auto* ui = tbl["ui"].as_table())
            for (auto& [k, v] : *ui)
                if (auto s = v.value<std::string>()) mTexts[std::string(k.str())] = *s;
        mDocuments.clear();
        if (auto* docs = tbl["documents"].as_table())
            for (auto& [k, v] : *docs)
                if (auto s = v.value<std::string>()) mDocuments[std::string(k.str())] = *s;
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warn(std::string("GameLanguage: bad table: ") + e.what());
        return false;
    }
}

std::string GameLanguage::Text(const std::string& key) const {
    auto it = mTexts.find(key);
    // Returning the key makes a missing caption visible on screen instead of leaving a blank.
    return it == mTexts.end() ? key : it->second;
}

// The list is named by a member pointer, as in Word(&GameLanguage::RoomName, 2), and looked up in
// the live instance. With three names, index 2 gives the last one, while 3 or -1 gives an empty
// string.
std::string GameLanguage::Word(const std::vector<std::string> GameLanguage::*list, int index) {
    if (!reference || index < 0) return {};
    const auto& words = reference->*list;
    return static_cast<size_t>(index) < words.size() ? words[static_cast<size_t>(index)] : std::string{};
}

std::string GameLanguage::Document(const std::string& key) const {
    auto it = mDocuments.find(key);
    return it == mDocuments.end() ? std::string{} : it->second;
}

namespace {

// Visits a node's own listeners before its children, so rows that a listener adds below its node
// are already in place when the children are copied.
void NotifyListeners(Engine::Node* node) {
    for (auto& c : node->Components())
        if (auto* listener = dynamic_cast<LanguageListener*>(c.get())) listener->OnLanguageChanged();
    // Listeners may add or remove rows: walk a copy of the children.
    std::vector<Engine::NodePtr> children = node->Children();
    for (auto& child : children)
        if (!child->IsDestroyed()) NotifyListeners(child.get());
}

} // namespace

bool GameLanguage::Switch(const std::string& code) {
    // Turns away other codes before one becomes part of a file path.
    if (!Known(code)) return false;
    if (!Load(code)) return false;
    Engine::Node* root = GetNode();
    // Without a node there is no tree to re-text, but the new table is loaded, so this still
    // counts as a success.
    if (!root) return true;
    while (root->Parent())
        root = root->Parent();
    // Plain captions are renewed first, then the listeners run and can set the texts they compose
    // themselves. Both need the new table, so Load must come before them.
    Ui::Retext(root);
    NotifyListeners(root);
    Engine::Node::Touch();
    Platform::Log::Write("language " + code);
    return true;
}
