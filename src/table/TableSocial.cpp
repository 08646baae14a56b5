/*
 * Builds the table's social controls once and stores them in the table's fields, where other code
 * finds them. Build places the bubble anchors, makes sure a hidden Templates node exists, and then
 * fills in the templates, the palettes and the chat. Templates and palette picks walk the same
 * SocialKinds lists, so their order ties a pick to its template. The components attached here do
 * the work on a click; this code only creates them and connects them to their panels and labels.
 */
#include "table/TableSocial.h"
#include "core/Ui.h"
#include "social/SocialButtons.h"
#include "social/ButtonItem.h"
#include "social/ItemChat.h"
#include "social/ItemEmotion.h"
#include "social/ItemGift.h"
#include "social/ItemTicker.h"
#include "social/PanelEmotion.h"
#include "social/PanelGameChat.h"
#include "social/PanelTicker.h"
#include "social/SocialKinds.h"
#include "table/DialogGame.h"
#include "core/ScreenColors.h"

using Engine::Color;
using Engine::Vec2;

namespace {

// The number of label pairs made for the history; BuildChat's row spacing of 19 is chosen to fit
// 20 of them into the 400 high ContentMsg.
constexpr size_t kHistoryRows = 20;
constexpr size_t kTypedLimit = 60; // characters of one typed line

// Shared by the quick line and the history panel, so both have the same look and length limit. A
// radius of half the height gives fully round ends.
Engine::TextInput* ChatInput(Engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    auto* in = parent->Add<Engine::TextInput>(name);
    in->SetLocalPosition(pos);
    in->SetSize(size);
    in->SetColor(Color(1, 1, 1, 0.94f));
    in->SetRadius(size.Y / 2);
    Ui::SetPlaceholder(in, Ui::Tr("ChatHint"));
    in->MaxLength = kTypedLimit;
    return in;
}

// A palette: a dark box with a title, a close button and two rows of four picks.
Engine::Picture* Palette(DialogGame& table, const std::string& name, const Ui::Caption& title) {
    auto* box = Ui::Panel(table.Panel, name, "panel/dark", {455, -150}, {350, 222});
    Ui::Text(box, "LabelTitle", title, {-30, 86}, {260, 32}, 20, ScreenColors::Cream)->SetBold(true);
    // Starts hidden; the caller still adds its close button and picks to the hidden box.
    box->SetActive(false);
    return box;
}

// Four columns 80 apart and rows 84 apart, from the box's centre: index 5 is column 1 of row 1, at
// (-40, -58). Index 8 would land at y = -142, below the box's edge at -111, so a palette holds
// eight picks at most.
Vec2 PickPlace(size_t i) {
    return {-120.f + 80.f * static_cast<float>(i % 4), 26.f - 84.f * static_cast<float>(i / 4)};
}

} // namespace

namespace {

// A bubble's place beside each display position, from the seat's centre, and
// the way it grows from there. The top corners and the sides speak outward
// or upward, clear of their own cards; the lower sides above their cards,
// toward the felt; the bottom three above the band where the local player's
// action bar and the lower seats' cards stand, so no bubble covers a button.
struct BubblePlace {
    // Added to the seat's local position to get the bubble's anchor.
    Vec2 Offset;
    // A direction by sign on each axis: {-1, 0} grows to the left, {0, 1} straight up, {1, 1} to
    // the upper right.
    Vec2 Grow;
};
// Indexed by display position, not by seat number. Places 0 and 8, 1 and 7, 2 and 6, and 3 and 5
// mirror each other with X negated, so a change to one side usually needs the same change on the
// other.
constexpr BubblePlace kBubblePlaces[DialogGame::SeatCount] = {
    {{-64, 20}, {-1, 0}}, {{-4, 68}, {0, 1}},   {{68, 64}, {1, 1}}, {{15, 147}, {0, 1}}, {{0, 164}, {0, 1}},
    {{-15, 147}, {0, 1}}, {{-68, 64}, {-1, 1}}, {{4, 68}, {0, 1}},  {{64, 20}, {1, 0}},
};

// Wraps any place into 0..8, negative ones too: -1 reads entry 8 and 9 reads entry 0.
const BubblePlace& BubbleAt(int place) {
    return kBubblePlaces[static_cast<size_t>(((place % 9) + 9) % 9)];
}

} // namespace

Vec2 TableSocial::BubbleOffset(int place) {
    return BubbleAt(place).Offset;
}

Vec2 TableSocial::BubbleGrow(int place) {
    return BubbleAt(place).Grow;
}

// The table's Panel and its nine PlayersPosition nodes must exist before this runs, since the
// anchors are computed from them. Call it once per table: the template lists are appended to, so a
// second run would double them.
void TableSocial::Build(DialogGame& table) {
    // The bubble places by display position.
    auto* places = table.Panel->Add<Engine::Node>("ChatPlaces");
    places->SetSize({0, 0});
    for (int p = 0; p < DialogGame::SeatCount; ++p) {
        auto* anchor = places->Add<Engine::Node>("ChatPosition" + std::to_string(p));
        const Vec2 seat = table.PlayersPosition[static_cast<size_t>(p)]->LocalPosition();
        const Vec2 off = BubbleOffset(p);
        // The seat's position is copied, not followed: a seat moved later leaves its anchor
        // behind. A seat at (0, -200) in place 4 gets its anchor at (0, -36).
        anchor->SetLocalPosition({seat.X + off.X, seat.Y + off.Y});
        anchor->SetSize({0, 0});
        table.ChatPosition[static_cast<size_t>(p)] = anchor;
    }
    Engine::Node* templates = table.Panel->Child("Templates");
    // An existing Templates node is shared. A new one is made inactive, which keeps the templates
    // under it from showing on the table.
    if (!templates) {
        templates = table.Panel->Add<Engine::Node>("Templates");
        templates->SetActive(false);
    }
    BuildTemplates(table, templates);
    BuildPalettes(table);
    BuildChat(table);
}

void TableSocial::BuildTemplates(DialogGame& table, Engine::Node* templates) {
    table.ItemChatPrefab = ItemChat::MakeTemplate(templates);
    // Templates are appended in list order, so the emotion at index i of SocialKinds is also at
    // index i of ItemEmoPrefab.
    for (const auto& e : SocialKinds::Emotions()) {
        std::vector<std::string> frames;
        for (int f = 0; f < e.Frames; ++f)
            frames.push_back(SocialKinds::EmotionFrame(e.Name, f));
        table.ItemEmoPrefab.push_back(ItemEmotion::MakeTemplate(templates, std::move(frames)));
    }
    for (const auto& s : SocialKinds::Stickers())
        table.ItemTickerPrefab.push_back(
            ItemTicker::MakeTemplate(templates, SocialKinds::StickerSprite(s.Name)));
    // Gift ids start at 1, so the gift with id 1 is at index 0 of GiftPrefab. Reordering the gift
    // list changes the ids.
    int32_t id = 1;
    for (const auto& g : SocialKinds::Gifts()) {
        std::vector<std::string> frames;
        for (int f = 0; f < g.Frames; ++f)
            frames.push_back(SocialKinds::GiftFrame(g.Name, f));
        table.GiftPrefab.push_back(ItemGift::MakeTemplate(templates, id++, std::move(frames), g.Sound));
    }
}

void TableSocial::BuildPalettes(DialogGame& table) {
    table.EmoButton = Ui::Button(table.Panel, "EmoButton", "icon/emotion", "", {608, -318}, {62, 62});
    table.EmoButton->AddComponent<ButtonEmotion>();
    table.TickerButton = Ui::Button(table.Panel, "TickerButton", "icon/sticker", "", {536, -318}, {62, 62});
    table.TickerButton->AddComponent<ButtonTicker2>();
    // Both buttons start hidden, so something else has to show them before a palette can be opened
    // from the table.
    table.EmoButton->SetActive(false);
    table.TickerButton->SetActive(false);

    auto* emotions = Palette(table, "PanelEmotion", Ui::Tr("EmotionTitle"));
    auto* emotionPanel = emotions->AddComponent<PanelEmotion>();
    emotionPanel->Panel = emotions;
    Ui::Button(emotions, "ButtonHide", "icon/close", "", {148, 86}, {40, 40})->AddComponent<ButtonHide>();
    const auto& kinds = SocialKinds::Emotions();
    for (size_t i = 0; i < kinds.size(); ++i) {
        Ui::Fill(emotions, "Slot", Color(1, 1, 1, 0.07f), PickPlace(i), {74, 74}, 16);
        // Frame 0 of the animation serves as the still picture on the button.
        auto* pick = Ui::Button(emotions, "ButtonIconEmotion", SocialKinds::EmotionFrame(kinds[i].Name, 0),
                                "", PickPlace(i), {70, 70});
        // The ID counts from 1 while the template list counts from 0: the pick with ID 3 belongs
        // to ItemEmoPrefab[2].
        pick->AddComponent<ButtonIconEmotion>()->ID = static_cast<int32_t>(i + 1);
    }
    table.PanelEmotion = emotions;

    auto* stickers = Palette(table, "PanelTicker", Ui::Tr("StickerTitle"));
    auto* stickerPanel = stickers->AddComponent<PanelTicker>();
    stickerPanel->Panel = stickers;
    Ui::Button(stickers, "ButtonHideDgTicker", "icon/close", "", {148, 86}, {40, 40})
        ->AddComponent<ButtonHideDgTicker>();
    const auto& sticks = SocialKinds::Stickers();
    for (size_t i = 0; i < sticks.size(); ++i) {
        Ui::Fill(stickers, "Slot", Color(1, 1, 1, 0.07f), PickPlace(i), {74, 74}, 16);
        auto* pick = Ui::Button(stickers, "ButtonTicker", SocialKinds::StickerSprite(sticks[i].Name), "",
                                PickPlace(i), {72, 72});
        // Counts from 1 like the emotion picks, so ID 1 belongs to ItemTickerPrefab[0].
        pick->AddComponent<ButtonTicker>()->ID = static_cast<int32_t>(i + 1);
    }
    table.PanelTicker = stickers;
}

void TableSocial::BuildChat(DialogGame& table) {
    // The quick line along the bottom: the history button, a line to type and its send button.
    auto* open = Ui::Button(table.Panel, "ButtonChatOpen", "icon/chat", "", {-608, -318}, {58, 58},
                            [&table] { table.OnClickChatButton(); });
    // A white disc 22 wide behind a red one 16 wide leaves a white ring of 3 around the dot. The
    // red disc is a child, so hiding this node hides both.
    auto* dot = Ui::Fill(open, "NotiChat", Color::White(), {20, 20}, {22, 22}, 11);
    Ui::Fill(dot, "Dot", Color::Rgb(0xe5383b), {0, 0}, {16, 16}, 8);
    dot->SetActive(false);
    auto* quick = ChatInput(table.Panel, "InputChat", {-470, -318}, {190, 44});
    auto* send = Ui::Button(table.Panel, "ButtonChat", "icon/send", "", {-352, -318}, {46, 46});
    auto* sendLine = send->AddComponent<ButtonChat>();
    // The send component needs to know its input before the first click or submit.
    sendLine->Label = quick;
    // Submitting the line runs the same OnClick as the send component. The pointer is captured by
    // value because sendLine is a local of this method.
    quick->OnSubmit = [sendLine](const std::string&) { sendLine->OnClick(); };

    // The history panel.
    auto* panel = Ui::Panel(table.Panel, "PanelChat", "panel/dark", {-405, 30}, {440, 530});
    auto* chat = panel->AddComponent<PanelGameChat>();
    chat->Panel = panel;
    // The dot sits on the open button, outside the panel, so it can be shown while the history is
    // closed.
    chat->NotiChat = dot;
    auto* header = Ui::Panel(panel, "Header", "panel/header", {0, 232}, {416, 52});
    Ui::Text(header, "LabelTitle", Ui::Tr("ChatTitle"), {0, 0}, {300, 44}, 24, Color::White())->SetBold(true);
    Ui::Button(panel, "ButtonHideChat", "icon/close", "", {186, 232}, {42, 42},
               [chat] { chat->OnClickHide(); });
    auto* rows = panel->Add<Engine::Node>("ContentMsg");
    rows->SetSize({400, 400});
    chat->ContentMsg = rows;
    for (size_t i = 0; i < kHistoryRows; ++i) {
        // Row 0 is at y = 188 and row 19 at -173, each 19 lower than the one before, the same as
        // the label height, so rows touch without overlapping.
        const float y = 188.f - 19.f * static_cast<float>(i);
        if (i % 2 == 0) Ui::Fill(rows, "Stripe", Color(1, 1, 1, 0.035f), {0, y}, {404, 19}, 4);
        // Names are aligned right and end at x = -41; messages are aligned left and start at x =
        // -36. That leaves a gap of 5 between them whatever the length of the name.
        auto* name = Ui::Text(rows, "NameLabel" + std::to_string(i), "", {-116, y}, {150, 19}, 15,
                              ScreenColors::Gold, Engine::Align::Right);
        name->SetBold(true);
        auto* line = Ui::Text(rows, "MsgLabel" + std::to_string(i), "", {82, y}, {236, 19}, 15,
                              Color::White(), Engine::Align::Left);
        // Both labels of a row stay hidden until there is a message for it.
        name->SetActive(false);
        line->SetActive(false);
        // The two lists grow together, so the same index in NameLabel and MsgLabel means the same
        // row.
        chat->NameLabel.push_back(name);
        chat->MsgLabel.push_back(line);
    }
    chat->inPutChat = ChatInput(panel, "inPutChat", {-52, -226}, {316, 46});
    // Submitting and the green button below both go through OnClickSend, so a change there covers
    // both ways of sending.
    chat->inPutChat->OnSubmit = [chat](const std::string&) { chat->OnClickSend(); };
    Ui::Button(
        panel, "ButtonSend", "button/green", Ui::Tr("ChatSend"), {156, -226}, {96, 48},
        [chat] { chat->OnClickSend(); }, 20);
    // Hidden last; the panel waits for the chat button.
    panel->SetActive(false);
    table.PanelChat = panel;
}
