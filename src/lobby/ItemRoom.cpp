/*
 * Turns room records into list rows and handles the two taps that select and join a room.
 * Room::Parse reads a record, SetRoom writes it to the labels, and OnClick later reads the id back
 * from its label. The selection lives in two places: the row's background colour marks the row,
 * and GameManager::RoomID holds the room to join. Joining waits a moment and then sends whatever
 * RoomID holds. GameLanguage must exist before a record is parsed or shown, since both use its
 * tables.
 */
#include "lobby/ItemRoom.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "net/Fields.h"
#include "net/TcpWeb.h"
#include "lobby/LobbyRequests.h"
#include "platform/Log.h"
#include "core/GameSound.h"
#include "table/DialogGame.h"

#include <stdexcept>

const Engine::Color ItemRoom::Idle{1, 1, 1, 1};
// IsSelected recognises a row by this exact red and green, so the other two tints must differ from
// it in one of them, and a change here needs a matching change there.
const Engine::Color ItemRoom::Selected{1, 0, 0, 1};
const Engine::Color ItemRoom::Pressed{240 / 255.f, 222 / 255.f, 188 / 255.f, 1};

// Example: "12$3$0$5000$4$7$20$" gives ID "12", Level "3", the first room name, Bet 5000, 4
// players, 7 users and a TimeCount of 20. ID stays text here and is parsed only when its row is
// tapped.
Room Room::Parse(std::string_view record) {
    Net::Fields f(record, '$');
    Room r;
    r.ID = f.Str(0);
    r.Level = f.Str(1);
    const int32_t nameIndex = f.Int(2);
    const auto& names = GameLanguage::reference->RoomName;
    if (nameIndex < 0 || static_cast<size_t>(nameIndex) >= names.size())
        throw std::out_of_range("room name index " + std::to_string(nameIndex) + " is outside the table");
    r.Name = names[static_cast<size_t>(nameIndex)];
    r.NameIndex = nameIndex;
    r.Bet = f.Long(3);
    r.PlayerCount = f.Int(4);
    r.UserCount = f.Int(5);
    r.TimeCount = f.Int(6);
    return r;
}

void ItemRoom::SetRoom(const Room& room) {
    LabelID->SetText(room.ID);
    // A parsed room has an index, and its name is looked up again whenever the label is composed.
    // A Room built by hand keeps the index -1 and shows its fixed Name.
    if (room.NameIndex >= 0)
        Ui::Compose(LabelName,
                    [i = room.NameIndex] { return GameLanguage::Word(&GameLanguage::RoomName, i); });
    else
        LabelName->SetText(room.Name);
    LabelBet->SetText(DialogGame::ConvertMoney(room.Bet));
    LabelPlayerCount->SetText(std::to_string(room.PlayerCount) + "/9");
    // The bar shows the share of nine seats taken: 3 players fill a third of it.
    SliderPlayerCount->SetFillAmount(static_cast<float>(room.PlayerCount) / 9.f);
    // A full table reads at a glance.
    SliderPlayerCount->SetColor(room.PlayerCount >= 9 ? Engine::Color::Rgb(0xd93a3a)
                                                      : Engine::Color::Rgb(0x2fae4e));
    LabelUserCount->SetText(std::to_string(room.UserCount));
    const auto& speed = GameLanguage::reference->RoomSpeed;
    // A TimeCount of 12 takes speed word 1 and 20 takes word 0. With another value, or a table too
    // short, the label keeps the text it had; the template sets "-".
    if (room.TimeCount == 12 && speed.size() > 1)
        Ui::Compose(LabelSpeed, [] { return GameLanguage::Word(&GameLanguage::RoomSpeed, 1); });
    else if (room.TimeCount == 20 && !speed.empty())
        Ui::Compose(LabelSpeed, [] { return GameLanguage::Word(&GameLanguage::RoomSpeed, 0); });
}

namespace {
// Shared by Paint and MakeTemplate, so a new row has the same text colours as one painted Idle.
const Engine::Color kInk = Engine::Color::Rgb(0x3a2414);
const Engine::Color kBetInk = Engine::Color::Rgb(0x8a4b00);
} // namespace

void ItemRoom::Paint(Engine::Color background) {
    Background->SetColor(background);
    // Dark ink on the light rows; on the red of the selected row the same
    // text in white and gold, so the stake stays readable.
    const bool dark = background.R * 0.3f + background.G * 0.59f + background.B * 0.11f < 0.5f;
    for (auto* l : {LabelName, LabelPlayerCount, LabelUserCount})
        if (l) l->SetColor(dark ? Engine::Color::White() : kInk);
    if (LabelBet) LabelBet->SetColor(dark ? Engine::Color::Rgb(0xffe08a) : kBetInk);
}

// No separate flag is kept. Idle fails on green and Pressed on red, so after the joining tap the
// row no longer counts as selected and the next tap selects it again.
bool ItemRoom::IsSelected() const {
    const auto c = Background->GetColor();
    return c.R == 1.f && c.G == 0.f;
}

void ItemRoom::OnClick() {
    auto& gm = TheGame();
    if (!IsSelected()) {
        // Clears the whole list first, this row included, so that at most one row is red once it
        // is painted.
        if (auto* scene = GetNode()->OwnerScene())
            for (auto* row : scene->FindAllWithTag(Tag))
                if (auto* item = row->GetComponent<ItemRoom>()) item->Paint(Idle);
        Paint(Selected);
        try {
            gm.RoomID = Net::Fields::ParseInt(LabelID->Text(), "room id");
        } catch (const std::exception& e) {
            // The row stays marked; the selection keeps its old value.
            Platform::Log::Write(std::string("ItemRoom.OnClick() ") + Platform::Log::ServerText(e.what()));
            return;
        }
        gm.LogRoom = "Room id = " + std::to_string(gm.RoomID);
        Sound().PlaySoundPopup();
        return;
    }
    // -1 means there is no room to join, so the tap changes nothing.
    if (gm.RoomID == -1) return;
    ButtonPlayRoomEvent();
    Paint(Pressed);
    Sound().PlaySoundButton();
}

void ItemRoom::ButtonPlayRoomEvent() {
    Platform::Log::Write("ButtonPlayRoomEvent() :" + std::to_string(TheGame().RoomID));
    // The lambda captures nothing and reads RoomID when the quarter second is over, so the value
    // at that moment is sent. RoomID is then set to 0, and only after the request has used it.
    Engine::Sequences().Start(GetNode(), "ButtonPlayRoomEvent").Wait(0.25).Do([] {
        auto& gm = TheGame();
        LobbyRequests(GameLink()).SendRoomJoint(gm.RoomID, gm.RoomClass);
        gm.RoomID = 0;
    });
}

// The handler captures this component, so each row needs its own; Clone copies no handler. On a
// node that is not a button nothing is wired.
void ItemRoom::OnAttached() {
    if (auto* b = dynamic_cast<Engine::Button*>(GetNode())) b->OnClick = [this] { OnClick(); };
}

// SetRoom uses its labels without null checks, so a pointer left out here would crash the first
// time a copied row is filled.
std::unique_ptr<Engine::Component> ItemRoom::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemRoom>();
    c->Background = map.Remap(Background);
    c->LabelID = map.Remap(LabelID);
    c->LabelName = map.Remap(LabelName);
    c->LabelBet = map.Remap(LabelBet);
    c->LabelPlayerCount = map.Remap(LabelPlayerCount);
    c->SliderPlayerCount = map.Remap(SliderPlayerCount);
    c->LabelUserCount = map.Remap(LabelUserCount);
    c->LabelSpeed = map.Remap(LabelSpeed);
    return c;
}

// Column centres of a row, shared with the list header.
namespace ItemRoomColumns {
// With its 70-wide badge the ID column spans -420 to -350, and the 96-wide speed plate ends at
// 413; both stay within the row's half width of 430.
constexpr float ID = -385, Name = -250, Bet = -45, Seats = 120, Users = 265, Speed = 365;
}

Engine::Node* ItemRoom::MakeTemplate(Engine::Node* parent) {
    using Engine::Color;
    namespace C = ItemRoomColumns;
    const Color ink = kInk;
    auto* row = parent->Add<Engine::Button>("ItemRoom");
    row->SetSprite("panel/light");
    row->SetSize({860, 58});

    auto* idBadge = Ui::Fill(row, "BadgeID", Color::Rgb(0x7a1f1f), {C::ID, 0}, {70, 40}, 12);
    auto* labelId = Ui::Text(idBadge, "LabelID", "0", {0, 0}, {66, 36}, 22, Color::Rgb(0xffe9a8));
    labelId->SetBold(true);
    auto* labelName =
        Ui::Text(row, "LabelName", "", {C::Name + 10, 0}, {190, 40}, 22, ink, Engine::Align::Left);
    labelName->SetBold(true);
    Ui::Panel(row, "IconCoin", "icon/coin", {C::Bet - 75, 0}, {34, 34})->RaycastTarget = false;
    auto* labelBet = Ui::Text(row, "LabelBet", "0", {C::Bet + 15, 0}, {150, 40}, 24, kBetInk);
    labelBet->SetBold(true);

    Ui::Fill(row, "SliderBack", Color::Rgb(0x3a2414, 0.25f), {C::Seats, -12}, {120, 12}, 6);
    auto* slider = Ui::Fill(row, "SliderPlayerCount", Color::Rgb(0x2fae4e), {C::Seats, -12}, {120, 12}, 6);
    slider->SetFillMethod(Engine::FillMethod::Horizontal);
    slider->SetFillAmount(0);
    auto* labelSeats = Ui::Text(row, "LabelPlayerCount", "0/9", {C::Seats, 10}, {120, 28}, 20, ink);
    labelSeats->SetBold(true);
    auto* labelUsers = Ui::Text(row, "LabelUserCount", "0", {C::Users, 0}, {90, 40}, 24, ink);
    labelUsers->SetBold(true);
    auto* speedPlate = Ui::Fill(row, "SpeedPlate", Color::Rgb(0x2f7de1), {C::Speed, 0}, {96, 36}, 18);
    auto* labelSpeed = Ui::Text(speedPlate, "LabelSpeed", "-", {0, 0}, {92, 32}, 20, Color::White());
    labelSpeed->SetBold(true);

    auto* item = row->AddComponent<ItemRoom>();
    // The button itself is the background, so Paint tints it and IsSelected reads the colour back
    // from it.
    item->Background = row;
    item->LabelID = labelId;
    item->LabelName = labelName;
    item->LabelBet = labelBet;
    item->LabelPlayerCount = labelSeats;
    item->SliderPlayerCount = slider;
    item->LabelUserCount = labelUsers;
    item->LabelSpeed = labelSpeed;
    row->SetActive(false);
    return row;
}
