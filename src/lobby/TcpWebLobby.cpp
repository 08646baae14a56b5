/*
 * Applies the game server's lobby and seat commands to the table, the seats, the session record
 * and the screens. A handler splits its message into numbered fields and, where the command has
 * several outcomes, branches on field 1. Seat data is stored first and the seat's view refreshed
 * afterwards. MyPlayerID ties the handlers together: it takes the local player's seat number when
 * that seat arrives and returns to -1 when the player leaves it.
 */
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/ItemRoom.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "seat/SeatRecord.h"
#include "net/TcpWeb.h"
#include "platform/Attribution.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "seat/DialogProfile.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// The room list, joining a room, and taking and leaving seats.

namespace {

// Throws instead of returning null, so callers use the reference unchecked and a command that
// needs the table stops here without one.
DialogGame& Table() {
    if (!DialogGame::reference) throw std::runtime_error("the card table is not built");
    return *DialogGame::reference;
}

ItemPlayer& SeatView(int32_t seat) {
    // The sign is tested before the cast below, since -1 as a size_t would become a huge index.
    if (seat < 0 || seat >= DialogGame::SeatCount)
        throw std::out_of_range("seat " + std::to_string(seat) + " is outside 0 to 8");
    auto* view = Table().Players[static_cast<size_t>(seat)];
    if (!view) throw std::runtime_error("seat view missing");
    return *view;
}

const std::string& RoomNameAt(int32_t index) {
    const auto& names = GameLanguage::reference->RoomName;
    // With five names, index 4 passes and index 5 throws.
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        throw std::out_of_range("room name index " + std::to_string(index) + " is outside the table");
    return names[static_cast<size_t>(index)];
}

// Compares account ids rather than seat numbers, so it works before MyPlayerID has been set.
bool IsLocal(const ItemPlayer& seat) {
    return seat.FacebookID == GameManager::reference->FacebookID;
}

// For any state other than these two, the callers create the bet-sum object.
bool NoHandUnderWay(const std::string& state) {
    return state == "WaitPlayer" || state == "RoomGameWarm";
}

// The full seat record, eleven "&" sub-fields. Every sub-field is read before
// the seat changes, so a bad record leaves the seat as it was.
ItemPlayer& StoreFullSeat(std::string_view record) {
    const SeatRecord r = SeatRecord::Parse(record);
    // A record that parses but names a seat out of range throws here, still before anything is
    // stored.
    ItemPlayer& seat = SeatView(r.Seat);
    r.ApplyTo(seat);
    return seat;
}

// The eight short seat fields starting at field `first` of a command.
ItemPlayer& StoreShortSeat(const Net::Fields& f, size_t first) {
    // Reads `first` to `first` + 7: HandleSit passes 4 and uses fields 4 to 11, HandleStand passes
    // 3 and uses 3 to 10. Everything goes into locals first, so an exception while reading leaves
    // the seat untouched.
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

// Applies the seat records of a join or re-entry; returns whether one of
// them is the local player's.
bool ApplySeats(const Net::Fields& f, size_t countField, bool resetPicture) {
    const int32_t n = f.Int(countField);
    bool foundLocal = false;
    for (int32_t i = 0; i < n; ++i) {
        // Records follow their count directly: with the count in field 10 and n = 3, they are
        // fields 11, 12 and 13. A count of zero or less skips the loop and returns false.
        ItemPlayer& seat = StoreFullSeat(f.View(countField + 1 + static_cast<size_t>(i)));
        if (resetPicture) seat.ResetPlayerPicture();
        seat.UpdatePlayerDetail();
        seat.ResetReload();
        seat.LoadPicture();
        seat.UpdatePlayerDeck();
        if (IsLocal(seat)) {
            // The seat number is remembered because HandleStand later recognises the local player
            // by it.
            GameManager::reference->MyPlayerID = seat.ID;
            Table().OpenEmoTicButton();
            foundLocal = true;
        }
    }
    return foundLocal;
}

void TrackEvent(const std::string& name) {
    auto* attribution = Platform::Services::Get().Attribution.get();
    if (!attribution) return;
    const std::string token = Platform::Settings::reference().EventToken(name);
    // An event with no token configured is dropped silently.
    if (!token.empty()) attribution->TrackEvent(token);
}

// One install-attribution event for the room class, one for its group.
void TrackRoomClass(int32_t roomClass) {
    // Class 7 sends "RoomClass7" and "RoomGroup2Card", class 0 sends only "RoomGroup3Card", and
    // class 10 sends nothing.
    if (roomClass >= 1 && roomClass <= 9) TrackEvent("RoomClass" + std::to_string(roomClass));
    if (roomClass >= 0 && roomClass <= 5)
        TrackEvent("RoomGroup3Card");
    else if (roomClass >= 6 && roomClass <= 9)
        TrackEvent("RoomGroup2Card");
}

// Fields 2 and 5 to 12 of "USERALLINFO" into the session record.
void StoreProfile(const Net::Fields& f) {
    auto& gm = *GameManager::reference;
    gm.ID = f.Str(2);
    gm.Level = f.Int(5);
    gm.Money = f.Long(6);
    gm.MoneyMax = f.Long(7);
    gm.Exp = f.Int(8);
    gm.ExpMax = f.Int(9);
    gm.GamesCount = f.Int(10);
    gm.GamesWin = f.Int(11);
    gm.GamesLose = f.Int(12);
    // Comes after the last assignment, so the profile screen is refreshed from the complete new
    // values.
    if (DialogProfile::reference) DialogProfile::reference->UpdateUserLobby();
}

// Fields 13 to 20 of "USERALLINFO": the room, its pot and the room line.
void StoreRoom(const Net::Fields& f) {
    auto& table = Table();
    table.RoomID = f.Int(13);
    table.RoomLevel = f.Int(14);
    table.RoomName = RoomNameAt(f.Int(15));
    table.MinBet = f.Long(16);
    table.PlayerCount = f.Int(17);
    table.UserCount = f.Int(18);
    table.BetSum = f.Long(19);
    // Field 20 is the room's state, and BetSum is already set when the object is created.
    if (!NoHandUnderWay(f.Str(20))) table.CreateBetSumObject();
    table.UpdateRoomDetail();
}

// A template because the screens are of different types; a null pointer is accepted and ignored.
template <class S> void HideIfShowing(S* screen) {
    if (screen && screen->IsShowing) screen->Hide();
}

} // namespace

void TcpWeb::HandleRoomList(const std::string& msg) {
    auto* list = DialogRoom::reference;
    if (!list) return;
    list->RemoveRows();
    Net::Fields f(msg);
    const int32_t n = f.Int(1);
    // Every record is read before any row is drawn: a bad one leaves the list empty.
    std::vector<Room> rooms;
    for (int32_t i = 0; i < n; ++i) {
        Room room = Room::Parse(f.View(2 + static_cast<size_t>(i)));
        // With the filter on, a room of 8 players is kept and one of 9 is left out.
        if (!list->ShowOnlyEmptyRoom || room.PlayerCount <= 8) rooms.push_back(std::move(room));
    }
    // A stable sort keeps the server's order among rooms that Ascent ranks equal.
    std::stable_sort(rooms.begin(), rooms.end(), Ascent{});
    list->Content->ScrollToTop();
    if (GameSound::reference) GameSound::reference->PlaySoundPopup();
    for (size_t i = 0; i < rooms.size(); ++i)
        list->AddRow(rooms[i], static_cast<int>(i));
    list->SetGridHeight(std::max(0, n));
}

void TcpWeb::HandleRoomJoin(const std::string& msg) {
    Net::Fields f(msg);
    (void)f.Int(1);
    // Fetched before any screen is hidden, so without a table the command throws while the lobby
    // is still on show.
    auto& table = Table();
    if (DialogTopBar::reference) DialogTopBar::reference->Hide();
    if (DialogRoom::reference) DialogRoom::reference->Hide();
    table.Show();
    table.ClearRoom();
    // A new room: nobody from the previous one stays in a seat.
    for (auto* seat : table.Players) {
        // ApplySeats below fills only the seats the message lists; the others keep this id.
        seat->FacebookID = "x";
        seat->UpdatePlayerDetail();
    }
    table.RoomID = f.Int(2);
    table.RoomLevel = f.Int(3);
    table.RoomName = RoomNameAt(f.Int(4));
    table.MinBet = f.Long(5);
    table.PlayerCount = f.Int(6);
    table.UserCount = f.Int(7);
    table.BetSum = f.Long(8);
    TrackRoomClass(table.RoomLevel);
    if (!NoHandUnderWay(f.Str(9))) table.CreateBetSumObject();
    table.UpdateRoomDetail();
    ApplySeats(f, 10, true);
}

void TcpWeb::HandleSit(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = Table();
    // Code 1 seats a player, the other listed codes show a notice, and an unlisted code changes
    // nothing.
    switch (f.Int(1)) {
    case 1: {
        table.PlayerCount = f.Int(2);
        const std::string state = f.Str(3);
        table.UpdateRoomDetail();
        ItemPlayer& seat = StoreShortSeat(f, 4);
        seat.UpdatePlayerDetail();
        seat.ResetReload();
        seat.LoadPicture();
        // Another player's seat is finished here; what follows concerns only the local player.
        if (!IsLocal(seat)) return;
        auto& gm = *GameManager::reference;
        gm.MyPlayerID = seat.ID;
        table.OpenEmoTicButton();
        // The table turns at once only while the room waits for players; in any other state the
        // flag records that the rotation is still due.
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

void TcpWeb::HandleStand(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = Table();
    const int32_t code = f.Int(1);
    if (code == 1) {
        table.PlayerCount = f.Int(2);
        table.UpdateRoomDetail();
        ItemPlayer& seat = StoreShortSeat(f, 3);
        seat.UpdatePlayerDetail();
        auto& gm = *GameManager::reference;
        // Compared by seat number because StoreShortSeat has just overwritten the seat's
        // FacebookID. While MyPlayerID is -1 no seat matches, as SeatView rejects negative
        // numbers.
        if (seat.ID == gm.MyPlayerID) {
            table.RotatePlayerBack();
            gm.MyPlayerID = -1;
            table.CloseEmoTicButton();
        }
    } else if (code == 2) {
        table.PanelWait->SetActive(true);
    }
}

void TcpWeb::HandleBackToLobby(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = Table();
    auto& gm = *GameManager::reference;
    switch (f.Int(1)) {
    case 1: {
        table.PlayerCount = f.Int(2);
        table.UserCount = f.Int(3);
        table.UpdateRoomDetail();
        // Fields 2 and 3 hold the two counts here, so the seat starts at 4, not at 3 as in
        // HandleStand.
        StoreShortSeat(f, 4).UpdatePlayerDetail();
        return;
    }
    case 2:
        table.PanelWait->SetActive(true);
        return;
    case 3:
        // Code 3 is the one that closes the table screen.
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
        // Code 5 gives up the local seat and raises this flag, but does not hide the table here.
        gm.RequestExitRoom = true;
        table.RotatePlayerBack();
        gm.MyPlayerID = -1;
        table.CloseEmoTicButton();
        return;
    default:
        return;
    }
}

void TcpWeb::HandlePlayerCount(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = Table();
    // PlayerCount is left alone; it arrives with the room and seat commands.
    table.UserCount = f.Int(1);
    table.UpdateRoomDetail();
}

// Recognised; it has no effect.
void TcpWeb::HandleInviteFriend(const std::string&) {}

void TcpWeb::HandleUserAllInfo(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t form = f.Int(1);
    if (form == 1) {
        // In the lobby.
        StoreProfile(f);
        if (DialogLogoGame::reference && DialogLogoGame::reference->IsShowing)
            DialogLogoGame::reference->Hide();
        return;
    }
    if (form != 2) return;
    // Fetched before the profile is stored, so without a table the session record stays unchanged.
    auto& table = Table();
    // A table already on show is refreshed in place: no screen is switched, and MyPlayerID stays
    // as it was if no record is the local player's.
    if (table.IsShowing) {
        StoreProfile(f);
        StoreRoom(f);
        ApplySeats(f, 21, false);
        return;
    }
    // Back into the room after a reconnect or a fresh sign-in.
    StoreProfile(f);
    if (DialogLogoGame::reference && DialogLogoGame::reference->IsShowing) DialogLogoGame::reference->Hide2();
    HideIfShowing(DialogTopBar::reference);
    HideIfShowing(DialogRoom::reference);
    HideIfShowing(DialogProfile::reference);
    if (!table.IsShowing) table.Show();
    StoreRoom(f);
    // MyPlayerID may still hold a seat from before the reconnect, so it is cleared when no record
    // belongs to the local player.
    if (!ApplySeats(f, 21, false)) {
        table.RotatePlayerBack();
        GameManager::reference->MyPlayerID = -1;
    }
}
