/*
 * Fills and builds the rows that show one ranked player each: place, name, level, chips and
 * picture. Values arrive as text through the SetValue methods, which parse the numbers, write the
 * labels and end by starting the picture download for the stored FacebookId. Both ranking tabs
 * share one filling path, while the lobby strip has a shorter one that leaves place and background
 * alone. Two factories build the node trees and wire the label pointers, which must be set before
 * values are written.
 */
#include "lobby/ItemRank.h"
#include "core/GameLanguage.h"
#include "core/Ui.h"
#include "engine/TextCut.h"
#include "net/Fields.h"
#include "platform/Log.h"
#include "seat/PictureLoader.h"

#include <algorithm>

using Engine::Color;

// Each bound belongs to the band above it: 49,999,999,999 is still yellow, 50,000,000,000 is
// already light red. Negative amounts fall into the yellow band.
Color ItemRank::MoneyColor(int64_t chips) {
    if (chips < 50'000'000'000LL) return Color(1, 1, 0, 1);
    if (chips < 100'000'000'000LL) return Color(1, 0.6f, 0.6f, 1);
    if (chips < 500'000'000'000LL) return Color(0, 1, 1, 1);
    return Color(1, 0, 1, 1);
}

std::string ItemRank::FitName(const std::string& name, size_t limit) {
    return Engine::TextCut::Shorten(name, limit);
}

// A level counts as a number only with one to six digits and nothing else, so "15" is shown as it
// is, while "", "-3" and "1234567" become "-".
void ItemRank::SetName(const std::string& name, const std::string& level) {
    // "Level : 15  Niran": the level after its word, the name beside it.
    const bool number = !level.empty() && level.size() <= 6 &&
                        std::all_of(level.begin(), level.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The cut name and the level are captured by value, as the text is composed from them without
    // the caller's strings. The level word is looked up inside the lambda, so each run takes the
    // current one.
    Ui::Compose(LabelName, [shown = FitName(name, NameLimit), lv = number ? level : std::string("-")] {
        const std::string word = GameLanguage::reference ? GameLanguage::reference->ThaiLevel : std::string();
        return word + " : " + lv + "  " + shown;
    });
}

void ItemRank::FillRow(const std::string& place, const std::string& facebookId, const std::string& name,
                       const std::string& chips, const std::string& level) {
    FacebookId = facebookId;
    // The place counts from 0 in the data and from 1 on screen. It is widened to 64 bits before
    // the 1 is added, so the largest 32-bit place cannot overflow.
    const int32_t p = Net::Fields::ParseInt(place, "place");
    LabelNumber->SetText(std::to_string(static_cast<int64_t>(p) + 1));
    SetName(name, level);
    const int64_t amount = Net::Fields::ParseLong(chips, "chips");
    LabelMoney->SetText("Chip : " + ConvertMoney(amount));
    LabelMoney->SetColor(MoneyColor(amount));
    const int64_t shown = static_cast<int64_t>(p) + 1;
    // Only 1 to 3 may index the medal backgrounds: place "0" gives 1 and RankBG[1], place "3"
    // gives 4 and RankBG[0]. A negative place gives 0 or less and also takes RankBG[0], which
    // keeps the index inside the array.
    if (BG) BG->SetSprite(shown >= 4 || shown < 1 ? RankBG[0] : RankBG[static_cast<size_t>(shown)]);
    // Comes last, so a place or chips value that throws starts no download for a half-filled row.
    LoadPicture();
}

void ItemRank::SetValueMoney(const std::string& place, const std::string& facebookId, const std::string& name,
                             const std::string& chips, const std::string& level) {
    FillRow(place, facebookId, name, chips, level);
}

// Here the chips come before the name, the reverse of SetValueMoney. All parameters are strings,
// so the compiler does not notice swapped arguments.
void ItemRank::SetValueLevel(const std::string& place, const std::string& facebookId,
                             const std::string& chips, const std::string& name, const std::string& level) {
    FillRow(place, facebookId, name, chips, level);
}

// The place is ignored because MakeLobbyEntry has already written the number on the medal.
void ItemRank::SetValueLobby(const std::string&, const std::string& facebookId, const std::string& name,
                             const std::string& chips, const std::string& level) {
    FacebookId = facebookId;
    SetName(name, level);
    const int64_t amount = Net::Fields::ParseLong(chips, "chips");
    LabelMoney->SetText(ConvertMoneyShot(amount));
    LabelMoney->SetColor(MoneyColor(amount));
    LoadPicture();
}

// The address is built from FacebookId, so that field must be set before the call. The load is
// tied to this row's node, the same key StopBeforeDestroy uses to stop it.
void ItemRank::LoadPicture() {
    Platform::Log::Write("Load Picture");
    PictureLoader::LoadPictureWWW(
        GetNode(), Picture, PictureLoader::PictureAddress(FacebookId, PictureLoader::PictureSize::Small),
        PictureLoader::LoadOptions{.WaitFirst = 0, .BogusTest = true});
}

void ItemRank::StopBeforeDestroy() {
    PictureLoader::StopPictureLoads(GetNode());
}

// Remap turns pointers into the template's nodes into pointers to the copied ones. A field added
// to the class must be added here too, or copies get its default.
std::unique_ptr<Engine::Component> ItemRank::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemRank>();
    c->LabelNumber = map.Remap(LabelNumber);
    c->LabelName = map.Remap(LabelName);
    c->LabelMoney = map.Remap(LabelMoney);
    c->Picture = map.Remap(Picture);
    c->PictureUnknown = PictureUnknown;
    c->BG = map.Remap(BG);
    c->RankBG = RankBG;
    c->FacebookId = FacebookId;
    c->NameLimit = NameLimit;
    return c;
}

Engine::Node* ItemRank::MakeTemplate(Engine::Node* parent) {
    // 880 x 80 on a slot of 86: the place on its medal or disc at the left,
    // the picture in its round frame, the name over the chips.
    auto* row = Ui::Panel(parent, "ItemRank", "rank/row0", {0, 0}, {880, 80});
    row->RaycastTarget = false;
    auto* number = Ui::Text(row, "LabelNumber", "", {-392, 2}, {56, 40}, 26, Color::Rgb(0x3a2414));
    number->SetBold(true);
    auto* picture = Ui::Panel(row, "Picture", "avatar/placeholder", {-300, 0}, {62, 62});
    picture->SetRadius(31);
    picture->RaycastTarget = false;
    Ui::Panel(row, "Frame", "seat/frame", {-300, 0}, {76, 76})->RaycastTarget = false;
    // The boxes are placed by their centres: a width of 480 around 10 starts the name at -230,
    // about level with the coin's left edge at -228. The chips start at -195, just right of the
    // coin.
    auto* name = Ui::Text(row, "LabelName", "", {10, 14}, {480, 32}, 24, Color::White(), Engine::Align::Left);
    name->SetBold(true);
    Ui::Panel(row, "Coin", "icon/coin", {-215, -17}, {26, 26})->RaycastTarget = false;
    auto* money =
        Ui::Text(row, "LabelMoney", "", {30, -17}, {450, 28}, 21, Color(1, 1, 0, 1), Engine::Align::Left);
    money->SetBold(true);

    auto* item = row->AddComponent<ItemRank>();
    item->LabelNumber = number;
    item->LabelName = name;
    item->LabelMoney = money;
    item->Picture = picture;
    item->BG = row;
    row->SetActive(false);
    return row;
}

// The number in the sprite name is one-based, so place 0 uses "badge/rank1". BG stays null, as
// this form has no place-dependent background.
ItemRank* ItemRank::MakeLobbyEntry(Engine::Node* parent, int place, Engine::Vec2 position) {
    const std::string n = std::to_string(place + 1);
    auto* row = Ui::Fill(parent, "ItemRankLobby" + n, Color(1, 1, 1, 0.06f), position, {276, 56}, 12);
    auto* medal = Ui::Panel(row, "BGRank", "badge/rank" + n, {-113, 0}, {44, 44});
    medal->RaycastTarget = false;
    auto* number = Ui::Text(medal, "LabelNumber", n, {0, -1}, {40, 40}, 17, Color::Rgb(0x3a2414));
    number->SetBold(true);
    auto* picture = Ui::Panel(row, "Picture", "avatar/placeholder", {-67, 0}, {42, 42});
    picture->SetRadius(21);
    picture->RaycastTarget = false;
    Ui::Panel(row, "Frame", "seat/frame", {-67, 0}, {52, 52})->RaycastTarget = false;
    auto* name =
        Ui::Text(row, "LabelName", "-", {47, 10}, {150, 24}, 16, Color::White(), Engine::Align::Left);
    name->SetBold(true);
    auto* money =
        Ui::Text(row, "LabelMoney", "", {47, -13}, {150, 22}, 16, Color(1, 1, 0, 1), Engine::Align::Left);
    money->SetBold(true);
    auto* item = row->AddComponent<ItemRank>();
    item->LabelNumber = number;
    item->LabelName = name;
    item->LabelMoney = money;
    item->Picture = picture;
    // The name box is 150 wide here against 480 in the ranking row, hence a shorter limit than the
    // default 22.
    item->NameLimit = 12;
    return item;
}
