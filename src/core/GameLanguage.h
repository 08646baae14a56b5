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
    // A caption by key; the key itself when the table has none.
    std::string Text(const std::string& key) const;
    // Long texts (the rules document) by key.
    std::string Document(const std::string& key) const;

  private:
    std::string mCode;
    std::map<std::string, std::string> mTexts;
    std::map<std::string, std::string> mDocuments;
};
