#include "lobby/LobbyHandlers.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/ItemRoom.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "seat/SeatRecord.h"
#include "net/ProfileRecord.h"
#include "net/TcpWeb.h"
#include "table/RoomLine.h"
#include "platform/Attribution.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "lobby/DialogProfile.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// The room list, joining a room, and taking and leaving seats.

namespace {

ItemPlayer& SeatView(int32_t seat) {
    if (seat < 0 || seat >= DialogGame::SeatCount)
        throw std::out_of_range("seat " + std::to_string(seat) + " is outside 0 to 8");
    auto* view = DialogGame::Built().Players[static_cast<size_t>(seat)];
    if (!view) throw std::runtime_error("seat view missing");
    return *view;
}

// The eight short seat fields starting at field `first` of a command.
ItemPlayer& StoreShortSeat(const Net::Fields& f, size_t first) {
    const int32_t number = f.Int(first);
    ItemPlayer& seat = SeatView(number);
    const std::string id = f.Str(first + 1), name = f.Str(first + 2);
    const int32_t level = f.Int(first + 3);
    const int64_t money = f.Long(first + 4), bet = f.Long(first + 5);
    const std::string state = f.Str(first + 6), subState = f.Str(first + 7);
    seat.ID = number;
    seat.FacebookID = id;
    seat.FacebookName = name;
    seat.Level = level;
    seat.Money = money;
    seat.Bet = bet;
    seat.State = state;
    seat.SubState = subState;
    return seat;
}

// The count of full seat records at `countField` and the records after it,
// all read (and their seats checked) before any seat changes.
std::vector<SeatRecord> ParseSeats(const Net::Fields& f, size_t countField) {
    const int32_t n = f.Int(countField);
    if (n < 0) throw std::out_of_range("negative seat count " + std::to_string(n));
    std::vector<SeatRecord> seats;
    for (int32_t i = 0; i < n; ++i) {
        seats.push_back(SeatRecord::Parse(f.View(countField + 1 + static_cast<size_t>(i))));
        SeatView(seats.back().Seat);
    }
    return seats;
}

// Applies the seat records of a join or re-entry; returns whether one of
// them is the local player's.
bool ApplySeats(const std::vector<SeatRecord>& records, bool resetPicture) {
    bool foundLocal = false;
    for (const SeatRecord& r : records) {
        ItemPlayer& seat = SeatView(r.Seat);
        r.ApplyTo(seat);
        if (resetPicture) seat.ResetPlayerPicture();
        seat.UpdatePlayerDetail();
        seat.ResetReload();
        seat.LoadPicture();
        seat.UpdatePlayerDeck();
        if (seat.IsLocalPlayer()) {
            TheGame().MyPlayerID = seat.ID;
            DialogGame::Built().OpenEmoTicButton();
            foundLocal = true;
        }
    }
    return foundLocal;
}

void TrackEvent(const std::string& name) {
    auto* attribution = Platform::Services::Get().Attribution.get();
    if (!attribution) return;
    const std::string token = Platform::Settings::reference().EventToken(name);
    if (!token.empty()) attribution->TrackEvent(token);
}

// One install-attribution event for the room class, one for its group.
void TrackRoomClass(int32_t roomClass) {
    if (roomClass >= 1 && roomClass <= 9) TrackEvent("RoomClass" + std::to_string(roomClass));
    if (roomClass >= 0 && roomClass <= 5)
        TrackEvent("RoomGroup3Card");
    else if (roomClass >= 6 && roomClass <= 9)
        TrackEvent("RoomGroup2Card");
}

// The table form of "USERALLINFO": the id (field 2), the profile (5 to 12),
// the room line (13 to 20) and the seats (count in 21), all read first.
struct TableState {
    std::string ID;
    ProfileRecord Profile;
    RoomLine Room;
    std::vector<SeatRecord> Seats;

    static TableState Parse(const Net::Fields& f) {
        TableState t;
        t.ID = f.Str(2);
        t.Profile = ProfileRecord::Parse(f, 5);
        t.Room = RoomLine::Parse(f, 13);
        t.Seats = ParseSeats(f, 21);
        return t;
    }
};

void StoreProfile(const std::string& id, const ProfileRecord& profile) {
    auto& gm = TheGame();
    gm.ID = id;
    profile.ApplyTo(gm);
    if (DialogProfile::reference) DialogProfile::reference->UpdateUserLobby();
}

void CloseTableToRoomList(DialogGame& table) {
    Platform::Log::Write("HandleUserAllInfo() : the server holds no seat here, back to the room list");
    auto& gm = TheGame();
    table.ClearItemDeckSmall();
    if (gm.MyPlayerID != -1) {
        table.RotatePlayerBack();
        gm.MyPlayerID = -1;
        table.CloseEmoTicButton();
    }
    table.ClearRoom();
    table.Hide(true);
    if (DialogRoom::reference) DialogRoom::reference->ShowTableClosed();
}

} // namespace

void LobbyHandlers::HandleRoomList(const std::string& msg) {
    auto* list = DialogRoom::reference;
    if (!list) return;
    list->RemoveRows();
    Net::Fields f(msg);
    const int32_t n = f.Int(1);
    // Every record is read before any row is drawn: a bad one leaves the list empty.
    std::vector<Room> rooms;
    for (int32_t i = 0; i < n; ++i) {
        Room room = Room::Parse(f.View(2 + static_cast<size_t>(i)));
        if (!list->ShowOnlyEmptyRoom || room.PlayerCount <= 8) rooms.push_back(std::move(room));
    }
    std::stable_sort(rooms.begin(), rooms.end(), Ascent{});
    list->Content->ScrollToTop();
    Sound().PlaySoundPopup();
    for (size_t i = 0; i < rooms.size(); ++i)
        list->AddRow(rooms[i], static_cast<int>(i));
    // Sized for the rows drawn: with the free-seat filter on, fewer than sent.
    list->SetGridHeight(static_cast<int>(rooms.size()));
}

void LobbyHandlers::HandleRoomJoin(const std::string& msg) {
    // Everything is read before the table changes: a bad field leaves the
    // lobby as it was.
    Net::Fields f(msg);
    (void)f.Int(1);
    const RoomLine room = RoomLine::Parse(f, 2);
    const std::vector<SeatRecord> seats = ParseSeats(f, 10);
    auto& table = DialogGame::Built();
    if (DialogTopBar::reference) DialogTopBar::reference->Hide();
    if (DialogRoom::reference) DialogRoom::reference->Hide();
    table.Show();
    table.ClearRoom();
    // A new room: nobody from the previous one stays in a seat.
    for (auto* seat : table.Players) {
        seat->FacebookID = "x";
        seat->UpdatePlayerDetail();
    }
    TrackRoomClass(room.RoomLevel);
    room.ApplyTo(table);
    ApplySeats(seats, true);
}

void LobbyHandlers::HandleSit(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    switch (f.Int(1)) {
    case 1: {
        table.PlayerCount = f.Int(2);
        const std::string state = f.Str(3);
        table.UpdateRoomDetail();
        ItemPlayer& seat = StoreShortSeat(f, 4);
        seat.UpdatePlayerDetail();
        seat.ResetReload();
        seat.LoadPicture();
        if (!seat.IsLocalPlayer()) return;
        auto& gm = TheGame();
        gm.MyPlayerID = seat.ID;
        table.OpenEmoTicButton();
        if (state == "WaitPlayer") {
            table.RotatePlayer();
            gm.WaitForRotate = false;
        } else {
            gm.WaitForRotate = true;
        }
        return;
    }
    case 3:
        table.ShowNotice(table.PanelMoneyError);
        return;
    case 4:
        table.ShowNotice(table.PanelMoneyOver);
        return;
    case 5:
        table.ShowNotice(table.PanelLevelOver);
        return;
    case 6:
        table.ShowNotice(table.PanelIpFull);
        return;
    case 99:
        table.ShowNotice(table.PanelPlayerFull);
        return;
    default:
        return;
    }
}

void LobbyHandlers::HandleStand(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    const int32_t code = f.Int(1);
    if (code == 1) {
        table.PlayerCount = f.Int(2);
        table.UpdateRoomDetail();
        ItemPlayer& seat = StoreShortSeat(f, 3);
        seat.UpdatePlayerDetail();
        auto& gm = TheGame();
        if (seat.ID == gm.MyPlayerID) {
            table.RotatePlayerBack();
            gm.MyPlayerID = -1;
            table.CloseEmoTicButton();
        }
    } else if (code == 2) {
        table.PanelWait->SetActive(true);
    }
}

void LobbyHandlers::HandleBackToLobby(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    auto& gm = TheGame();
    switch (f.Int(1)) {
    case 1: {
        table.PlayerCount = f.Int(2);
        table.UserCount = f.Int(3);
        table.UpdateRoomDetail();
        StoreShortSeat(f, 4).UpdatePlayerDetail();
        return;
    }
    case 2:
        table.PanelWait->SetActive(true);
        return;
    case 3:
        table.ClearRoom();
        table.Hide(true);
        return;
    case 4:
        table.PlayerCount = f.Int(2);
        table.UserCount = f.Int(3);
        table.UpdateRoomDetail();
        return;
    case 5:
        table.ClearItemDeckSmall();
        gm.RequestExitRoom = true;
        table.RotatePlayerBack();
        gm.MyPlayerID = -1;
        table.CloseEmoTicButton();
        return;
    default:
        return;
    }
}

void LobbyHandlers::HandlePlayerCount(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    table.UserCount = f.Int(1);
    table.UpdateRoomDetail();
}

// Recognised; it has no effect.
void LobbyHandlers::HandleInviteFriend(const std::string&) {}

void LobbyHandlers::HandleUserAllInfo(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t form = f.Int(1);
    if (form == 1) {
        // In the lobby.
        const std::string id = f.Str(2);
        StoreProfile(id, ProfileRecord::Parse(f, 5));
        if (DialogLogoGame::reference && DialogLogoGame::reference->IsShowing)
            DialogLogoGame::reference->Hide();
        // A server that restarted, or dropped the room, no longer holds the
        // player at this table: nothing more will come for it.
        if (auto* table = DialogGame::reference; table && table->IsShowing) CloseTableToRoomList(*table);
        return;
    }
    if (form != 2) return;
    const TableState state = TableState::Parse(f);
    auto& table = DialogGame::Built();
    if (table.IsShowing) {
        StoreProfile(state.ID, state.Profile);
        state.Room.ApplyTo(table);
        ApplySeats(state.Seats, false);
        return;
    }
    // Back into the room after a reconnect or a fresh sign-in.
    StoreProfile(state.ID, state.Profile);
    if (DialogLogoGame::reference && DialogLogoGame::reference->IsShowing) DialogLogoGame::reference->Hide2();
    Screens::HideIfShowing(DialogTopBar::reference);
    Screens::HideIfShowing(DialogRoom::reference);
    Screens::HideIfShowing(DialogProfile::reference);
    if (!table.IsShowing) table.Show();
    state.Room.ApplyTo(table);
    if (!ApplySeats(state.Seats, false)) {
        table.RotatePlayerBack();
        TheGame().MyPlayerID = -1;
    }
}

// The game server says whether the shop is open to the player: its entry in the top bar.
void LobbyHandlers::HandleShopVisible(const std::string& msg) {
    Net::Fields f(msg);
    if (f.Int(1) == 1 && DialogTopBar::reference) DialogTopBar::reference->ShowShopIcon();
}
