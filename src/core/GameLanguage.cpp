#include "core/GameLanguage.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <toml++/toml.h>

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

std::vector<std::string> StringList(const toml::table& t, const char* key) {
    std::vector<std::string> out;
    if (auto* arr = t[key].as_array())
        for (auto& v : *arr)
            if (auto s = v.value<std::string>()) out.push_back(*s);
    return out;
}

} // namespace

bool GameLanguage::Load(const std::string& code) {
    const std::string path = Platform::AssetPath("lang/" + code + ".toml");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Platform::Log::Warn("GameLanguage: cannot read " + path);
        return false;
    }
    std::ostringstream os;
    os << in.rdbuf();
    if (!LoadFromString(os.str())) return false;
    mCode = code;
    return true;
}

bool GameLanguage::LoadFromString(const std::string& text) {
    try {
        auto tbl = toml::parse(text);
        if (auto* words = tbl["words"].as_table()) {
            RoomName = StringList(*words, "RoomName");
            RoomSpeed = StringList(*words, "RoomSpeed");
            ActionName = StringList(*words, "ActionName");
            ThaiWord = StringList(*words, "ThaiWord");
            ThaiBadWord1 = StringList(*words, "ThaiBadWord1");
            ThaiBadWord = StringList(*words, "ThaiBadWord");
            ChipSellerWord = StringList(*words, "ChipSellerWord");
            ThaiLevel = (*words)["ThaiLevel"].value_or(std::string{});
            ThaiInvite = (*words)["ThaiInvite"].value_or(std::string{});
            iOSmoney = (*words)["iOSmoney"].value_or(std::string{});
            GameName = (*words)["GameName"].value_or(std::string{});
            GameDetail1 = (*words)["GameDetail1"].value_or(std::string{});
            Room5Close = (*words)["Room5Close"].value_or(std::string{});
            Room11Close = (*words)["Room11Close"].value_or(std::string{});
        }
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
    return it == mTexts.end() ? key : it->second;
}

std::string GameLanguage::Document(const std::string& key) const {
    auto it = mDocuments.find(key);
    return it == mDocuments.end() ? std::string{} : it->second;
}
