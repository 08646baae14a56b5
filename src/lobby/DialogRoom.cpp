/*
 * Lets the player pick a card game, a room class and a room, and sends the matching requests to
 * the game server. Build makes every tab, class column and list header up front, and
 * SetRoomClassMarker later switches between them according to one room class number. Opening,
 * refreshing and filtering all end in a room list request for a class; rows are then made with
 * AddRow, while SetGridHeight sizes the scroll area separately. The chosen room and class are kept
 * in TheGame(), with -1 standing for no choice.
 */
#include "lobby/DialogRoom.h"
#include "core/ButtonHideDialog.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "lobby/ButtonRoomType.h"
#include "lobby/ItemRoom.h"
#include "net/TcpWeb.h"
#include "lobby/LobbyRequests.h"
#include "platform/Log.h"
#include "core/GameSound.h"
#include "core/ScreenColors.h"

#include <array>

DialogRoom* DialogRoom::reference = nullptr;

using Engine::Color;

namespace {} // namespace

// The button has no click handler of its own: the press is dealt with by its ButtonRoomType
// component, which carries the type number. The marker is optional and starts hidden; when one is
// made, its node is handed back through markerOut for SetRoomClassMarker to switch.
Engine::Button* DialogRoom::ClassButton(Engine::Node* parent, const std::string& name,
                                        const Ui::Caption& caption, Engine::Vec2 pos, Engine::Vec2 size,
                                        int32_t type, const std::string& marker, Engine::Node** markerOut) {
    auto* b = Ui::Button(parent, name, "button/grey", "", pos, size);
    b->AddComponent<ButtonRoomType>()->Type = type;
    if (!marker.empty()) {
        // The selected look: a gold face over the grey one, under the caption.
        auto* m = Ui::Panel(b, marker, "button/gold", {0, 0}, size);
        m->RaycastTarget = false;
        m->SetActive(false);
        if (markerOut) *markerOut = m;
    }
    auto* l = Ui::Text(b, "Label", caption, {0, 2}, {size.X - 16, size.Y - 8}, 24);
    l->SetBold(true);
    l->SetOutline(true);
    return b;
}

// The three headers share one place and only one is meant to be visible. At y 193 and 44 high, a
// header covers 171 to 215, between the tabs' lower edge at 226 and the list's upper edge at 165.
// Its width and x match the list's, so columns and rows line up.
Engine::Node* DialogRoom::ListHeader(const std::string& name, const Ui::Caption& title, Color tint) {
    // Between the tabs above and the list below, touching neither.
    auto* header = Ui::Fill(PanelList, name, tint, {130, 193}, {880, 44}, 14);
    Ui::Text(header, "LabelTitle", title, {-330, 0}, {200, 44}, 22, ScreenColors::Cream, Engine::Align::Left)
        ->SetBold(true);
    // With captions 96 wide, People covers x from 217 to 313 and Speed from 317 to 413, which
    // leaves 4 units between them. Moving either column or widening the captions uses that gap up.
    struct Column {
        const char* Key;
        float X;
    };
    // Column centres match the row template (ItemRoom); the title sits over the name column.
    const std::array<Column, 4> columns{
        {{"RoomListStake", -45}, {"RoomListSeats", 120}, {"RoomListPeople", 265}, {"RoomListSpeed", 365}}};
    // Narrow enough that the People and Speed captions stay apart.
    for (const auto& c : columns)
        Ui::Text(header, std::string("Label") + c.Key, Ui::Tr(c.Key), {c.X, 0}, {96, 40}, 20,
                 Color(1, 1, 1, 0.85f));
    return header;
}

void DialogRoom::Build() {
    auto* back = Ui::Panel(Panel, "Background", "table/background", {0, -45}, {1280, 630});
    back->SetColor(Color(0.55f, 0.55f, 0.6f, 1));
    PanelList = Ui::Panel(Panel, "PanelList", "panel/dark", {0, -48}, {1240, 600});

    // Tabs: the three-card rooms, the two-card rooms, the one-card game.
    ClassButton(PanelList, "ButtonTab3Card", Ui::Tr("RoomTab3Card"), {-495, 256}, {220, 60}, 101, "Tab1",
                &Tab1);
    ClassButton(PanelList, "ButtonTab2Card", Ui::Tr("RoomTab2Card"), {-265, 256}, {220, 60}, 100, "Tab2",
                &Tab2);
    // Type 11 is also a room class that SetRoomClassMarker accepts. The 101 and 100 on the other
    // two tabs are not: passed there, they would change nothing.
    ClassButton(PanelList, "ButtonTab1Card", Ui::Tr("RoomTab1Card"), {-35, 256}, {220, 60}, 11, "Tab3",
                &Tab3);

    // The free-seat filter and the refresh control.
    auto* empty = Ui::Button(PanelList, "ButtonEmptyRoom", "button/grey", "", {330, 256}, {280, 60},
                             [this] { OnClickEmptyRoom(); });
    // A check box: framed, with a faint tick while off and the green one while on.
    auto* frame = Ui::Fill(empty, "Frame", Color::Rgb(0x4a3a2a), {-105, 0}, {38, 38}, 8);
    frame->RaycastTarget = false;
    Ui::Fill(frame, "Box", Color::Rgb(0xfff6df), {0, 0}, {30, 30}, 5)->RaycastTarget = false;
    Ui::Text(frame, "Off", "✓", {0, 1}, {30, 30}, 26, Color(0.3f, 0.25f, 0.2f, 0.18f))->SetBold(true);
    // The node's name is the state of the check box, "TickNo" for off and "TickYes" for on.
    // ShowTick and OnClickEmptyRoom both compare it, so it cannot be renamed freely.
    Tick = empty->Add<Engine::Node>("TickNo");
    Tick->SetLocalPosition({-105, 0});
    Tick->SetSize({36, 36});
    Ui::Text(Tick, "Mark", "✓", {0, 2}, {36, 36}, 30, Color::Rgb(0x1f8a3a))->SetBold(true);
    Ui::Text(empty, "Label", Ui::Tr("RoomListOnlyFree"), {25, 2}, {210, 50}, 21)->SetBold(true);
    // Hides the green mark to match the starting name; it needs both Tick and its "Mark" child to
    // exist.
    ShowTick();
    Ui::Button(
        PanelList, "ButtonRefresh", "button/blue", Ui::Tr("RoomListRefresh"), {535, 256}, {120, 60},
        [this] { OnClickRefresh(); }, 22);

    // Class buttons of each tab.
    SetRoom3 = PanelList->Add<Engine::Node>("SetRoom3");
    // The class columns of all three tabs share this strip on the left, so no more than one of
    // them should be active at a time.
    SetRoom3->SetLocalPosition({-495, 0});
    const Engine::Vec2 classSize{220, 70};
    // Buttons go down in steps of 82, which leaves 12 units between faces 70 high. From top to
    // bottom the classes run 3, 0, 1, 4, 5 and not in number order; the pairing of class and
    // marker here has to agree with the switch in SetRoomClassMarker.
    ClassButton(SetRoom3, "ButtonRoomType3", Ui::Tr("RoomClass3"), {0, 180}, classSize, 3, "ButtonRoom3Card1",
                &ButtonRoom3Card1);
    ClassButton(SetRoom3, "ButtonRoomType0", Ui::Tr("RoomClass0"), {0, 98}, classSize, 0, "ButtonRoom3Card2",
                &ButtonRoom3Card2);
    ClassButton(SetRoom3, "ButtonRoomType1", Ui::Tr("RoomClass1"), {0, 16}, classSize, 1, "ButtonRoom3Card3",
                &ButtonRoom3Card3);
    ClassButton(SetRoom3, "ButtonRoomType4", Ui::Tr("RoomClass4"), {0, -66}, classSize, 4, "ButtonRoom3Card4",
                &ButtonRoom3Card4);
    ClassButton(SetRoom3, "ButtonRoomType5", Ui::Tr("RoomClass5"), {0, -148}, classSize, 5,
                "ButtonRoom3Card5", &ButtonRoom3Card5);
    SetRoom2 = PanelList->Add<Engine::Node>("SetRoom2");
    SetRoom2->SetLocalPosition({-495, 0});
    ClassButton(SetRoom2, "ButtonRoomType6", Ui::Tr("RoomClass6"), {0, 180}, classSize, 6, "ButtonRoom2Card1",
                &ButtonRoom2Card1);
    ClassButton(SetRoom2, "ButtonRoomType7", Ui::Tr("RoomClass7"), {0, 98}, classSize, 7, "ButtonRoom2Card2",
                &ButtonRoom2Card2);
    ClassButton(SetRoom2, "ButtonRoomType8", Ui::Tr("RoomClass8"), {0, 16}, classSize, 8, "ButtonRoom2Card3",
                &ButtonRoom2Card3);
    ClassButton(SetRoom2, "ButtonRoomType9", Ui::Tr("RoomClass9"), {0, -66}, classSize, 9,
                "ButtonRoom2CardSpecial", &ButtonRoom2CardSpecial);
    // Only the three-card column and its header start visible. No tab or class is highlighted
    // until SetRoomClassMarker is called with a class it knows.
    SetRoom2->SetActive(false);
    // The one-card game has one class: a note in place of the class buttons.
    SetRoom1 = Ui::Fill(PanelList, "SetRoom1", Color(0, 0, 0, 0.25f), {-495, 16}, {230, 300}, 14);
    auto* one = Ui::Panel(SetRoom1, "Card", "card/back", {0, 92}, {64, 90});
    one->RaycastTarget = false;
    Ui::Text(SetRoom1, "LabelTitle", Ui::Tr("RoomTab1Card"), {0, 20}, {210, 36}, 24, ScreenColors::Cream)
        ->SetBold(true);
    Ui::Text(SetRoom1, "LabelNote", Ui::Tr("RoomOneCardNote"), {0, -70}, {210, 130}, 18,
             Color(1, 1, 1, 0.85f));
    SetRoom1->SetActive(false);
    Ui::Text(PanelList, "LabelHint", Ui::Tr("RoomListHint"), {-495, -250}, {230, 60}, 18,
             Color(1, 1, 1, 0.7f));

    HeaderSelected3Card = ListHeader("HeaderSelected3Card", Ui::Tr("RoomTab3Card"), Color::Rgb(0x7a1f1f));
    HeaderSelected2Card = ListHeader("HeaderSelected2Card", Ui::Tr("RoomTab2Card"), Color::Rgb(0x1f4f7a));
    HeaderSelected2Card->SetActive(false);
    HeaderSelected1Card = ListHeader("HeaderSelected1Card", Ui::Tr("RoomTab1Card"), Color::Rgb(0x8a5a12));
    HeaderSelected1Card->SetActive(false);

    Content = PanelList->Add<Engine::ScrollView>("Content");
    Content->SetLocalPosition({130, -40});
    Content->SetSize({880, 410});
    Content->SetColor(Color(0, 0, 0, 0.25f));
    Content->SetRadius(12);
    GridRoom = Content->Content();
    GridRoom->SetName("GridRoom");
    Content->ScrollToTop();
    // Has to come after Content and GridRoom are set, since SetGridHeight uses both unchecked.
    SetGridHeight(0);

    Ui::Button(
        PanelList, "ButtonPlayRoom", "button/green", Ui::Tr("RoomListPlay"), {130, -273}, {260, 50},
        [this] { OnClickPlayRoom(); }, 24);

    // Builds a hidden full-screen notice and returns its root. The shade and box are children of
    // that root, so the OK button's ButtonHideDialog needs only this one node to put the whole
    // notice away.
    const auto notice = [this](const std::string& name, const char* title, const char* text,
                               const std::string& button) {
        auto* panel = Panel->Add<Engine::Node>(name);
        panel->SetSize({1280, 720});
        Ui::Shade(panel, 0.6f);
        auto* box = Ui::DialogBox(panel, Ui::Tr(title), {660, 340});
        Ui::Text(box, "LabelText", Ui::Tr(text), {0, 10}, {600, 120}, 26);
        auto* ok = Ui::Button(box, button, "button/green", Ui::Tr("OK"), {0, -112}, {260, 78});
        ok->AddComponent<ButtonHideDialog>()->panel = panel;
        panel->SetActive(false);
        return panel;
    };
    PanelTableClosed = notice("PanelTableClosed", "TableClosedTitle", "TableClosed", "ButtonTableClosed");
    PanelRoomUnreachable =
        notice("PanelRoomUnreachable", "RoomUnreachableTitle", "RoomUnreachable", "ButtonRoomUnreachable");

    // The row template lives outside the list, hidden.
    auto* templates = Panel->Add<Engine::Node>("Templates");
    templates->SetActive(false);
    // Rows are cloned from this template, and AddRow has to tag and activate each copy itself.
    ItemRoomPrefab = ItemRoom::MakeTemplate(templates);
}

// Does nothing if the notice has not been built yet.
void DialogRoom::ShowTableClosed() {
    if (PanelTableClosed) PanelTableClosed->SetActive(true);
}

void DialogRoom::ShowRoomUnreachable() {
    if (PanelRoomUnreachable) PanelRoomUnreachable->SetActive(true);
}

void DialogRoom::PlayShowCue() {
    Sound().PlaySoundButton();
}

void DialogRoom::Show() {
    TimeForSelectServer = static_cast<float>(Engine::Now());
    // A table that closed during a deal may leave its small cards behind.
    Engine::Sequences().Start(Panel, "HideDeckSmall").Wait(3).Do([] {
        // The lookup covers the whole scene, so active cards are found whatever node they hang
        // under.
        Engine::TheScene().DestroyAllWithTag("ItemDeckSmall");
    });
    LobbyPanel::Show();
}

void DialogRoom::OnOpened() {
    auto& gm = TheGame();
    Platform::Log::Write("Room class2 = " + std::to_string(gm.RoomClass));
    // With no class chosen yet, the player's level picks the list: level 9 asks for class 0 and
    // level 10 for class 1. RoomClass itself stays -1 here.
    if (gm.RoomClass == -1) {
        LobbyRequests(GameLink()).SendRoomList(gm.Level > 9 ? 1 : 0);
        return;
    }
    Platform::Log::Write("Send request room list : " + std::to_string(gm.RoomClass));
    LobbyRequests(GameLink()).SendRoomList(gm.RoomClass);
}

// The loop calls Destroy while walking the children, so it relies on a destroyed row staying in
// that list for the moment and not being taken out at once.
void DialogRoom::RemoveRows() {
    // Also the rows made while the list was hidden, which the tag lookup skips.
    if (GridRoom)
        for (auto& row : GridRoom->Children())
            if (row->Tag() == ItemRoom::Tag) row->Destroy();
    // This second pass also reaches active rows that hang anywhere else in the scene.
    Engine::TheScene().DestroyAllWithTag(ItemRoom::Tag);
}

// Needs Build to have run, as the nodes are used unchecked. Class 7, for example, picks
// ButtonRoom2Card2 as marker; it is neither up to 5 nor 11, so the two-card tab, column and header
// go on and those of the other two games go off.
void DialogRoom::SetRoomClassMarker(int32_t roomClass) {
    Engine::Node* marker = nullptr;
    switch (roomClass) {
    case 3:
        marker = ButtonRoom3Card1;
        break;
    case 0:
        marker = ButtonRoom3Card2;
        break;
    case 1:
        marker = ButtonRoom3Card3;
        break;
    case 4:
        marker = ButtonRoom3Card4;
        break;
    case 5:
        marker = ButtonRoom3Card5;
        break;
    case 6:
        marker = ButtonRoom2Card1;
        break;
    case 7:
        marker = ButtonRoom2Card2;
        break;
    case 8:
        marker = ButtonRoom2Card3;
        break;
    case 9:
        marker = ButtonRoom2CardSpecial;
        break;
    // The one-card game has no class buttons, so the marker stays null and the loop below turns
    // all nine highlights off.
    case 11:
        break;
    default:
        // An unknown class, such as -1 or 2, leaves the current tab and highlights as they are.
        return;
    }
    // Enough as a test only because the switch has already turned away numbers such as -1 and 2,
    // which would otherwise pass as three-card classes.
    const bool threeCard = roomClass <= 5;
    const bool oneCard = roomClass == 11;
    const bool twoCard = !threeCard && !oneCard;
    for (auto* m : {ButtonRoom3Card1, ButtonRoom3Card2, ButtonRoom3Card3, ButtonRoom3Card4, ButtonRoom3Card5,
                    ButtonRoom2Card1, ButtonRoom2Card2, ButtonRoom2Card3, ButtonRoom2CardSpecial})
        m->SetActive(m == marker);
    Tab1->SetActive(threeCard);
    Tab2->SetActive(twoCard);
    Tab3->SetActive(oneCard);
    SetRoom3->SetActive(threeCard);
    HeaderSelected3Card->SetActive(threeCard);
    SetRoom2->SetActive(twoCard);
    HeaderSelected2Card->SetActive(twoCard);
    SetRoom1->SetActive(oneCard);
    HeaderSelected1Card->SetActive(oneCard);
}

// Places the row by index but does not grow the list, so SetGridHeight has to be called with the
// number of rows. Without the tag, RemoveRows would not find the row again.
ItemRoom* DialogRoom::AddRow(const Room& room, int index) {
    auto* row = Engine::TheScene().Instantiate(*ItemRoomPrefab, GridRoom);
    row->SetTag(ItemRoom::Tag);
    row->SetLocalPosition({0, -(RowTop + RowStep * static_cast<float>(index))});
    row->SetActive(true);
    auto* item = row->GetComponent<ItemRoom>();
    item->SetRoom(room);
    return item;
}

// One row gives twice RowTop, and each further row adds one RowStep; an empty list gets height 0.
// The offset is written back last, so that it is applied against the new height.
void DialogRoom::SetGridHeight(int count) {
    // Down to the last row's lower edge, with the same margin as above the first.
    const float h = count > 0 ? RowTop + RowStep * static_cast<float>(count - 1) + RowTop : 0;
    GridRoom->SetSize({Content->Size().X, h});
    Content->ContentHeight = h;
    Content->SetScrollOffset(Content->ScrollOffset());
}

void DialogRoom::OnClickRefresh() {
    auto& gm = TheGame();
    // Drops the chosen room, so the play button does nothing until a room is picked again.
    gm.RoomID = -1;
    LobbyRequests(GameLink()).SendRoomList(gm.RoomClass);
}

void DialogRoom::ShowTick() {
    if (auto* mark = Tick->Child("Mark")) mark->SetActive(Tick->Name() == "TickYes");
}

// The flag is set before the list is asked for, so it already holds when the answer comes. The
// request carries only the room class, not the flag. Unlike a refresh, this keeps the chosen room.
void DialogRoom::OnClickEmptyRoom() {
    if (Tick->Name() == "TickNo") {
        Tick->SetName("TickYes");
        ShowOnlyEmptyRoom = true;
    } else {
        Tick->SetName("TickNo");
        ShowOnlyEmptyRoom = false;
    }
    ShowTick();
    LobbyRequests(GameLink()).SendRoomList(TheGame().RoomClass);
}

void DialogRoom::OnClickPlayRoom() {
    // No room is chosen, so there is nothing to join.
    if (TheGame().RoomID == -1) return;
    Engine::Sequences().Start(Panel, "ButtonPlayRoom").Wait(0.25).Do([] {
        // Room and class are read when the quarter second is over and not at the press, so the
        // request carries the choice that stands at that moment.
        auto& gm = TheGame();
        LobbyRequests(GameLink()).SendRoomJoint(gm.RoomID, gm.RoomClass);
    });
}
