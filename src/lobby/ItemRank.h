#pragma once
#include "core/Money.h"
#include "engine/Widgets.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One ranking row: the place, the player's name, chips and picture. The
// ranking screen makes 30 of them per list from its template; the lobby's
// top-3 strip holds three long-lived ones in a compact form. The values come
// from the web service's rows as text.
class ItemRank : public Engine::Component {
  public:
    static constexpr const char* Tag = "ItemRank";

    Engine::Label* LabelNumber = nullptr;
    Engine::Label* LabelName = nullptr;
    Engine::Label* LabelMoney = nullptr;
    Engine::Picture* Picture = nullptr;
    std::string PictureUnknown = "avatar/placeholder";
    Engine::Picture* BG = nullptr;
    // Backgrounds: [0] for places 4 and below, [1] to [3] for places 1 to 3.
    std::array<std::string, 4> RankBG{"rank/row0", "rank/row1", "rank/row2", "rank/row3"};
    std::string FacebookId;
    // Code points of the name shown before it is cut with an ellipsis.
    size_t NameLimit = 22;

    // A row of the chips tab and one of the level tab; both show the same:
    // the level word, the player's level and the name beside it over the chips.
    // A place or chips that are not numbers throw where they are read: the
    // labels written before stay; a level that is not a number shows as "-".
    void SetValueMoney(const std::string& place, const std::string& facebookId, const std::string& name,
                       const std::string& chips, const std::string& level);
    void SetValueLevel(const std::string& place, const std::string& facebookId, const std::string& chips,
                       const std::string& name, const std::string& level);
    // An entry of the lobby strip: no place and no background, chips scaled.
    void SetValueLobby(const std::string& place, const std::string& facebookId, const std::string& name,
                       const std::string& chips, const std::string& level);
    // Starts the picture download of FacebookId (sequence "LoadPictureWWW").
    void LoadPicture();
    // Stops a download still running, before the row goes.
    void StopBeforeDestroy();

    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::GroupedClamped); }
    static std::string ConvertMoneyShot(int64_t v) { return FormatMoney(v, MoneyFormat::ScaledClamped); }
    // The chips' colour band: yellow, light red from 50,000,000,000, cyan
    // from 100,000,000,000, magenta from 500,000,000,000.
    static Engine::Color MoneyColor(int64_t chips);
    // The name as a line: whole, or cut to `limit` code points ending in "…".
    static std::string FitName(const std::string& name, size_t limit);

    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

    // The row template of the ranking screen (inactive) under parent.
    static Engine::Node* MakeTemplate(Engine::Node* parent);
    // One entry of the lobby's top-3 strip, for place (0 to 2).
    static ItemRank* MakeLobbyEntry(Engine::Node* parent, int place, Engine::Vec2 position);

  private:
    void FillRow(const std::string& place, const std::string& facebookId, const std::string& name,
                 const std::string& chips, const std::string& level);
    void SetName(const std::string& name, const std::string& level);
};
