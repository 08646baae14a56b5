/*
 * Runs the ranking list as a cycle of select, request and refill. A tab press clears the rows,
 * records the tab in SelectedTab and sends the request; whoever handles the reply has to call
 * BeginList first and add rows with AddRow only if it returned true. Rows are clones of a hidden
 * template and are found again by their tag. The bonus-code entry is wired apart from this,
 * through button components that share one panel and one input field.
 */
#include "lobby/DialogRanking.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "lobby/LobbyButtons.h"
#include "lobby/ItemRank.h"
#include "platform/Log.h"
#include "webservice/WebService.h"
#include "lobby/RankingRequests.h"
#include "core/ScreenColors.h"

DialogRanking* DialogRanking::reference = nullptr;

using Engine::Color;

namespace {

// A tab: the grey face, the gold highlight over it (hidden unless selected) and the caption.
Engine::Button* TabButton(Engine::Node* parent, const std::string& name, const Ui::Caption& caption,
                          Engine::Vec2 pos, const std::string& highlight, Engine::Node** highlightOut) {
    const Engine::Vec2 size{260, 64};
    auto* b = Ui::Button(parent, name, "button/grey", "", pos, size);
    // Added before the label, so the caption is drawn over the gold face. It ignores presses so
    // that they reach the button below.
    auto* h = Ui::Panel(b, highlight, "button/gold", {0, 0}, size);
    h->RaycastTarget = false;
    h->SetActive(false);
    *highlightOut = h;
    auto* l = Ui::Text(b, "Label", caption, {0, 2}, {size.X - 16, size.Y - 8}, 25);
    l->SetBold(true);
    l->SetOutline(true);
    return b;
}

} // namespace

void DialogRanking::Build() {
    Ui::Shade(Panel, 0.5f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Ranking"), {1000, 600});
    box->SetLocalPosition({0, -40});
    Ui::Panel(box->Child("Header"), "Trophy", "icon/rank", {-150, 0}, {46, 46})->RaycastTarget = false;
    Ui::Button(box, "ButtonClose", "icon/close", "", {470, 272}, {56, 56}, [this] { Hide(); });

    Engine::Node* tab1 = nullptr;
    Engine::Node* tab2 = nullptr;
    auto* money = TabButton(box, "ButtonTopMoney", Ui::Tr("RankTabMoney"), {-140, 210}, "Tab1", &tab1);
    auto* level = TabButton(box, "ButtonTopLevel", Ui::Tr("RankTabLevel"), {140, 210}, "Tab2", &tab2);
    Tab1 = tab1;
    Tab2 = tab2;
    // Each button gets both highlights, because selecting one tab also has to switch the other's
    // highlight off.
    for (auto [button, type] : {std::pair{money, ChipsTab}, std::pair{level, LevelTab}}) {
        auto* t = button->AddComponent<ButtonTopRank>();
        t->Type = type;
        t->Tab1 = Tab1;
        t->Tab2 = Tab2;
    }
    // TabButton leaves both highlights off; this one matches the starting value of SelectedTab.
    Tab2->SetActive(true);

    Content = box->Add<Engine::ScrollView>("Content");
    Content->SetLocalPosition({0, -35});
    Content->SetSize({910, 380});
    Content->SetColor(Color(0, 0, 0, 0.3f));
    Content->SetRadius(14);
    GridRoom = Content->Content();
    GridRoom->SetName("GridRoom");
    GridRoom->SetSize({910, 0});
    Content->ScrollToTop();

    BuildCodeEntry(box);

    // The inactive parent keeps the template out of sight, and being outside the list it is never
    // counted or removed as a row.
    auto* templates = Panel->Add<Engine::Node>("Templates");
    templates->SetActive(false);
    PrefabRank = ItemRank::MakeTemplate(templates);
}

void DialogRanking::BuildCodeEntry(Engine::Node* box) {
    Ui::Text(box, "LabelCodeHint", Ui::Tr("RankBonusHint"), {-150, -260}, {520, 36}, 20,
             Color(1, 1, 1, 0.75f), Engine::Align::Right);
    // The click handler is left empty because the ButtonBonus component added below reacts to the
    // press.
    auto* open =
        Ui::Button(box, "ButtonBonus", "button/gold", Ui::Tr("BonusTitle"), {240, -260}, {240, 56}, {}, 22);
    Ui::Panel(open, "Gift", "icon/gift", {-92, 0}, {42, 42})->RaycastTarget = false;

    // A child of Panel and not of the box, at full screen size, so its shade also covers the
    // ranking dialog behind it.
    PanelCode = Panel->Add<Engine::Node>("PanelCode");
    PanelCode->SetSize({1280, 720});
    Ui::Shade(PanelCode, 0.55f);
    auto* entry = Ui::DialogBox(PanelCode, Ui::Tr("BonusTitle"), {600, 320});
    Ui::Text(entry, "LabelText", Ui::Tr("BonusText"), {0, 60}, {540, 36}, 22);
    auto* input = entry->Add<Engine::TextInput>("InputCode");
    input->SetSize({420, 60});
    input->SetColor(Color(1, 1, 1, 0.95f));
    input->SetRadius(10);
    input->MaxLength = 32;
    input->SetText("0");
    auto* enter = Ui::Button(entry, "ButtonEnterCode", "button/green", Ui::Tr("OK"), {-120, -100}, {200, 70});
    auto* cancel =
        Ui::Button(entry, "ButtonCancelCode", "button/red", Ui::Tr("Cancel"), {120, -100}, {200, 70});
    PanelCode->SetActive(false);

    auto* b = open->AddComponent<ButtonBonus>();
    b->Panel = PanelCode;
    b->InputCode = input;
    auto* e = enter->AddComponent<ButtonEnterCode>();
    e->Panel = PanelCode;
    e->InputCode = input;
    // Submitting from the text field takes the same path as pressing OK.
    input->OnSubmit = [e](const std::string&) { e->OnClick(); };
    cancel->AddComponent<ButtonCancelCode>()->Panel = PanelCode;
}

// Unlike the tab handlers, this does not clear the list itself; rows still there go when the reply
// passes BeginList.
void DialogRanking::OnOpened() {
    Platform::Log::Write("Room class2 = " + std::to_string(TheGame().RoomClass));
    SelectTab(LevelTab, Tab1, Tab2);
    RankingRequests(WebLink()).GetTopLevel();
}

void DialogRanking::SelectTab(int32_t tab, Engine::Node* tab1, Engine::Node* tab2) {
    SelectedTab = tab;
    if (tab1) tab1->SetActive(tab == ChipsTab);
    if (tab2) tab2->SetActive(tab == LevelTab);
}

// The tab is selected before the request goes out, because BeginList compares the reply's tab with
// SelectedTab.
void DialogRanking::OnclickLevel() {
    RemoveRows();
    SelectTab(LevelTab, Tab1, Tab2);
    RankingRequests(WebLink()).GetTopLevel();
}

void DialogRanking::OnclickMoney() {
    RemoveRows();
    SelectTab(ChipsTab, Tab1, Tab2);
    RankingRequests(WebLink()).GetTopMoney();
}

void DialogRanking::RemoveRows() {
    if (!GridRoom) return;
    // Rows made while the screen was hidden are inactive in the hierarchy,
    // which a lookup by tag skips: walk the list itself.
    for (const auto& row : GridRoom->Children()) {
        // A destroyed row can still be among the children for a while, so it is skipped here to
        // avoid stopping and destroying it twice.
        if (row->Tag() != ItemRank::Tag || row->IsDestroyed()) continue;
        if (auto* item = row->GetComponent<ItemRank>()) item->StopBeforeDestroy();
        row->Destroy();
    }
}

bool DialogRanking::BeginList(int32_t tab) {
    if (tab != SelectedTab) return false;
    // Needed even though a tab press has already cleared the list: two replies for the same tab
    // would otherwise put their rows on top of each other.
    RemoveRows();
    Sound().PlaySoundPopup();
    if (Content) Content->ScrollToTop();
    return true;
}

ItemRank* DialogRanking::AddRow(int i) {
    auto* row = Engine::TheScene().Instantiate(*PrefabRank, GridRoom);
    row->SetTag(ItemRank::Tag);
    // Row 0 sits at y -45 and row 29 at -(45 + 86 * 29) = -2539.
    row->SetLocalPosition({0, -(RowTop + RowStep * static_cast<float>(i))});
    row->SetActive(true);
    // The height is always that of a full list, 86 * 30 = 2580, however many rows arrive. The
    // offset is written back after ContentHeight is set, so that it is applied against the new
    // height.
    const float height = RowStep * RowCount;
    GridRoom->SetSize({GridRoom->Size().X, height});
    Content->ContentHeight = height;
    Content->SetScrollOffset(Content->ScrollOffset());
    return row->GetComponent<ItemRank>();
}

// Gives 0 straight after RemoveRows, even while the destroyed nodes are still among the children.
int DialogRanking::RowsShown() const {
    int n = 0;
    if (GridRoom)
        for (const auto& row : GridRoom->Children())
            if (row->Tag() == ItemRank::Tag && !row->IsDestroyed()) ++n;
    return n;
}
