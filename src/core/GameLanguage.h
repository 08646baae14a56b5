#pragma once
#include "engine/Node.h"

#include <map>
#include <string>
#include <vector>

// The display texts that the game indexes (room names, speed and action words,
// hand words, chat word lists) plus the screens' captions, loaded from
// assets/lang/<code>.toml. Thai is the default language.
class GameLanguage : public Engine::Component {
  public:
    static GameLanguage* reference;
    GameLanguage();
    ~GameLanguage() override;

    std::vector<std::string> RoomName;
    std::vector<std::string> RoomSpeed;
    std::vector<std::string> ActionName;
    std::vector<std::string> ThaiWord;
    std::vector<std::string> ThaiBadWord1;
    std::vector<std::string> ChipSellerWord;
    std::string ThaiLevel;
    // Declared for completeness; nothing reads them.
    std::string ThaiInvite;
    std::vector<std::string> ThaiBadWord;
    std::string iOSmoney;
    std::string GameName;
    std::string GameDetail1;
    std::string Room5Close;
    std::string Room11Close;

    // Loads a language table ("th" or "en"); returns false (keeping what was
    // loaded) if the file cannot be read.
    bool Load(const std::string& code);
    bool LoadFromString(const std::string& text);
    // Adds the [ui] and [documents] entries of another table.
    void MergeFromString(const std::string& text);
    const std::string& Code() const { return mCode; }
    // Loads another language while the game runs and re-texts everything at
    // once: every label and placeholder with a text source, then every
    // LanguageListener (see core/Ui.h). Returns false, changing nothing, if
    // the table cannot be read.
    bool Switch(const std::string& code);
    // The languages the player can pick.
    static bool Known(const std::string& code) { return code == "th" || code == "en"; }
    // A caption by key; the key itself when the table has none.
    std::string Text(const std::string& key) const;
    // A word of a list by index in the current language ("" outside it), for
    // texts that must follow a switch: keep the index, not the word.
    static std::string Word(const std::vector<std::string> GameLanguage::*list, int index);
    // Long texts (the rules document) by key.
    std::string Document(const std::string& key) const;

  private:
    std::string mCode;
    std::map<std::string, std::string> mTexts;
    std::map<std::string, std::string> mDocuments;
};
