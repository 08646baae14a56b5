#include "seat/ItemPlayer.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "engine/TextCut.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "platform/Log.h"
#include "core/GameSound.h"
#include "seat/PictureLoader.h"
#include "seat/SeatTable.h"

#include <cmath>
#include <limits>

using Engine::Color;

namespace {
// The turn ring moves in steps of 1/96 of its circle (3.75 degrees): finer
// steps would be redrawn many times a second without showing.
constexpr float kRingSteps = 96;

// Accepts null, so ClearAll also works on a view whose pointers are not filled in yet.
void Hide(Engine::Node* n) {
    if (n) n->SetActive(false);
}

// A name that fits the seat's plate on one line.
std::string ShortName(const std::string& name) {
    constexpr size_t kMax = 12;
    return Engine::TextCut::Shorten(name, kMax);
}

} // namespace

// The text decides first: without a 'B' in it the label stays white whatever the amount. With one,
// the upper bounds are exclusive, so exactly 50,000,000,000 is already pink and 500,000,000,000 is
// magenta.
Color ItemPlayer::MoneyColor(int64_t money, const std::string& text) {
    if (text.find('B') == std::string::npos) return Color(1, 1, 1, 1);
    if (money < 50'000'000'000LL) return Color(1, 1, 0, 1);
    if (money < 100'000'000'000LL) return Color(1, 0.6f, 0.6f, 1);
    if (money < 500'000'000'000LL) return Color(0, 1, 1, 1);
    return Color(1, 0, 1, 1);
}

bool ItemPlayer::IsLocalPlayer() const {
    return FacebookID == TheGame().FacebookID;
}

// Drops a loaded texture as well, so that the placeholder sprite is what remains on the seat.
void ItemPlayer::ShowPictureUnknown() {
    Picture->SetTexture(nullptr);
    Picture->SetSprite(PictureUnknown);
}

void ItemPlayer::UpdatePlayerDetail() {
    Net::Guard("UpdatePlayerDetail()", [&] {
        // Frame, Plate and LevelBG are found by the names Build gives them, so a rename has to be
        // made in both places.
        auto* frame = GetNode()->Child("Frame");
        if (FacebookID == "x") {
            // Loads are stopped before the placeholder goes in, so that a picture still on its way
            // for the player who left does not land on the empty seat.
            PictureLoader::StopPictureLoads(GetNode());
            ShowPictureUnknown();
            Picture->SetActive(false);
            LabelName->SetText("");
            LabelMoney->SetText("");
            LabelLevel->SetText("");
            if (frame) frame->SetActive(false);
            if (auto* plate = GetNode()->Child("Plate")) plate->SetActive(false);
            if (auto* level = GetNode()->Child("LevelBG")) level->SetActive(false);
            return;
        }
        if (frame) frame->SetActive(true);
        if (auto* plate = GetNode()->Child("Plate")) plate->SetActive(true);
        if (auto* level = GetNode()->Child("LevelBG")) level->SetActive(true);
        Picture->SetActive(true);
        LabelName->SetText(ShortName(FacebookName));
        // The formatted text is kept because MoneyColor looks for a 'B' in it.
        const std::string money = ConvertMoney(Money);
        LabelMoney->SetText(money);
        LabelLevel->SetText(std::to_string(Level));
        LabelMoney->SetColor(MoneyColor(Money, money));
        // The local player's seat carries the chips the server last reported:
        // the lobby shows them when the table closes.
        if (auto* gm = GameManager::reference; gm && FacebookID == gm->FacebookID) gm->Money = Money;
    });
}

// Writes the action over the player's name in LabelName; the name returns with the next
// UpdatePlayerDetail. A SubState outside the four known words leaves the label as it is.
void ItemPlayer::UpdatePlayerAction() {
    Net::Guard("UpdatePlayerAction()", [&] {
        const auto& words = GameLanguage::reference->ActionName;
        int index = -1;
        if (SubState == "Fold")
            index = 0;
        else if (SubState == "Check")
            index = 1;
        else if (SubState == "Call")
            index = 2;
        else if (SubState == "Raise")
            index = 3;
        // The at() call throws when the language table is too short, before the label is touched.
        // The composer captures the index and not the word, so each run looks the word up afresh.
        if (index >= 0) {
            (void)words.at(static_cast<size_t>(index));
            Ui::Compose(LabelName, [index] { return GameLanguage::Word(&GameLanguage::ActionName, index); });
        }
    });
}

void ItemPlayer::TimerStart() {
    Net::Guard("TimerStart()", [&] {
        TimerBg->SetActive(true);
        TimerFg->SetActive(true);
        TimerFg->SetFillAmount(1);
        TimerFg->SetColor(RingColor);
        IsShowTimer = true;
        if (TimedOut) {
            Engine::Sequences().Stop(TimedOut, "TimedOutHide");
            TimedOut->SetActive(false);
        }
        mTimer = static_cast<float>(Engine::Now());
        mValue = TimeRemain;
        mWarned = false;
        ShowSecondsLeft();
    });
}

void ItemPlayer::TimerStop() {
    Net::Guard("TimerStop()", [&] {
        // Cleared first: it stops the count in FixedUpdate and makes ShowSecondsLeft hide the
        // clock.
        IsShowTimer = false;
        TimerBg->SetActive(false);
        TimerFg->SetActive(false);
        ShowSecondsLeft();
    });
}

void ItemPlayer::ShowSecondsLeft() {
    if (!TimeLeft || !LabelTime) return;
    const auto* gm = GameManager::reference;
    const bool mine = gm && FacebookID == gm->FacebookID;
    TimeLeft->SetActive(IsShowTimer && mine && mValue > 0);
    if (!TimeLeft->ActiveSelf()) return;
    const int seconds = static_cast<int>(std::ceil(mValue));
    const std::string text = std::to_string(seconds);
    if (LabelTime->Text() != text) LabelTime->SetText(text);
    // The last six seconds in the warning colour.
    LabelTime->SetColor(seconds <= WarningSeconds ? RingWarningColor : RingColor);
}

void ItemPlayer::ShowTimedOut() {
    if (!TimedOut) return;
    // Beside the fold the server reports, the seat says the clock ran out.
    TimedOut->SetActive(true);
    Engine::Sequences().Restart(TimedOut, "TimedOutHide").Wait(TimedOutShown).Do([note = TimedOut] {
        note->SetActive(false);
    });
}

double ItemPlayer::NextDue() const {
    return IsShowTimer ? static_cast<double>(mTimer) + 0.05 : std::numeric_limits<double>::infinity();
}

void ItemPlayer::FixedUpdate() {
    if (!IsShowTimer) return;
    const float now = static_cast<float>(Engine::Now());
    const float elapsed = now - mTimer;
    if (!(elapsed > 0.05f)) return;
    // The ring counts down the time that really passed, so it empties when the
    // server's turn time is up whatever the tick rate.
    mTimer = now;
    const float before = mValue;
    mValue -= elapsed;
    const float left = TimeRemain > 0 ? std::max(0.f, mValue / TimeRemain) : 0.f;
    TimerFg->SetFillAmount(std::round(left * kRingSteps) / kRingSteps);
    // The own turn's last seconds: the ring turns red with the seconds' label.
    const bool lastSeconds = IsLocalPlayer() && mValue <= WarningSeconds;
    TimerFg->SetColor(lastSeconds ? RingWarningColor : RingColor);
    ShowSecondsLeft();
    if (mValue <= 0) {
        IsShowTimer = false;
        TimerBg->SetActive(false);
        TimerFg->SetActive(false);
        ShowSecondsLeft();
        ShowTimedOut();
        // Only the local player's own turn closes the local action bar.
        if (OnTurnTimeUp && IsLocalPlayer()) OnTurnTimeUp();
        return;
    }
    auto* gm = GameManager::reference;
    // The warning sounds once per turn, as the last six seconds begin.
    if (!mWarned && gm && FacebookID == gm->FacebookID && before > 6.f && mValue < 6.1f) {
        mWarned = true;
        Sound().PlaySoundTimeWarning();
    }
}

void ItemPlayer::ResetPlayerPicture() {
    ShowPictureUnknown();
}

void ItemPlayer::LoadPicture() {
    auto& gm = TheGame();
    if (gm.IsGameServerTest || gm.IsWebServerTest || FacebookID == "x") return;
    Platform::Log::Write("pictureLoad :" + Platform::Log::ServerText(FacebookID));
    if (GameManager::IsGuest(FacebookID)) {
        ShowPictureUnknown();
        return;
    }
    PictureLoader::LoadOptions options;
    options.WaitFirst = 0.25;
    options.BogusTest = false;
    PictureLoader::LoadPictureWWW(
        GetNode(), Picture, PictureLoader::PictureAddress(FacebookID, PictureLoader::PictureSize::Small),
        options);
    LoadRank();
}

void ItemPlayer::LoadRank() {
    BGRank->SetActive(false);
    NumberRankBG->SetActive(false);
    if (GameManager::IsGuest(FacebookID)) return;
    const auto* table = SeatTable::Current();
    if (!table) return;
    for (const auto& entry : table->TempRankPlayer) {
        if (entry.FbID != FacebookID) continue;
        const int32_t r = Net::Fields::ParseInt(entry.Rank, "rank");
        if (r + 1 > 3 || r < 0) {
            NumberRankBG->SetActive(true);
        } else {
            BGRank->SetSprite(BGRankSprite[static_cast<size_t>(r)]);
            BGRank->SetColor(BGRankTint[static_cast<size_t>(r)]);
            BGRank->SetActive(true);
            NumberRankBG->SetActive(true);
        }
        NumberRank->SetText(std::to_string(r + 1));
    }
}

void ItemPlayer::ClearAll() {
    Net::Guard("ClearAll()", [&] {
        IsShowTimer = false;
        Hide(TimerBg);
        Hide(TimerFg);
        Hide(TimeLeft);
        Hide(TimedOut);
        Hide(DeckBig1);
        Hide(DeckBig2);
        Hide(DeckBig3);
        Hide(DeckResultBg);
        Hide(LabelDeckResult);
    });
}

void ItemPlayer::OnClickPlayerInfo() {
    // Guests too see who sits there; the panel keeps the gifts for members.
    auto* gm = GameManager::reference;
    if (!gm || FacebookID == "x") return;
    if (OnPlayerPicked) OnPlayerPicked(*this);
}

ItemPlayer* ItemPlayer::Build(Engine::Node* seat, int32_t id) {
    seat->SetSize({150, 150});
    auto* view = seat->AddComponent<ItemPlayer>();
    view->ID = id;

    // Timer ring behind the frame.
    auto* timerBg = Ui::Panel(seat, "TimerBg", "seat/timer", {0, 0}, {128, 128});
    timerBg->SetColor(Color(0, 0, 0, 0.55f));
    timerBg->RaycastTarget = false;
    timerBg->SetActive(false);
    auto* timerFg = Ui::Panel(seat, "TimerFg", "seat/timer", {0, 0}, {128, 128});
    timerFg->SetColor(RingColor);
    timerFg->SetFillMethod(Engine::FillMethod::Radial360);
    timerFg->RaycastTarget = false;
    timerFg->SetActive(false);

    auto* frame = Ui::Panel(seat, "Frame", "seat/frame", {0, 0}, {110, 110});
    frame->RaycastTarget = false;
    auto* picture = seat->Add<Engine::Button>("Picture");
    picture->SetSprite(view->PictureUnknown);
    picture->SetSize({88, 88});
    picture->SetRadius(44);
    picture->OnClick = [view] { view->OnClickPlayerInfo(); };

    auto* plate = Ui::Fill(seat, "Plate", Color(0.05f, 0.03f, 0.02f, 0.82f), {0, -80}, {156, 52}, 12);
    auto* name = Ui::Text(seat, "LabelName", "", {0, -68}, {150, 24}, 18, Color::White());
    name->SetBold(true);
    auto* money = Ui::Text(seat, "LabelMoney", "", {0, -91}, {150, 24}, 19, Color::White());
    money->SetBold(true);
    plate->SetActive(false);

    auto* levelBg = Ui::Fill(seat, "LevelBG", Color::Rgb(0x2f7de1), {44, 44}, {34, 34}, 17);
    auto* level = Ui::Text(levelBg, "LabelLevel", "", {0, 1}, {34, 30}, 16, Color::White());
    level->SetBold(true);
    levelBg->SetActive(false);

    auto* medal = Ui::Panel(seat, "BGRank", "badge/rank", {-44, 44}, {44, 44});
    medal->RaycastTarget = false;
    medal->SetActive(false);
    auto* rankBg = Ui::Fill(seat, "NumberRankBG", Color::Rgb(0x7a1f1f), {-44, 24}, {34, 22}, 8);
    auto* rank = Ui::Text(rankBg, "NumberRank", "", {0, 0}, {34, 22}, 15, Color::Rgb(0xffe9a8));
    rank->SetBold(true);
    rankBg->SetActive(false);

    // Cards of a hand, all in one group that stands beside the picture (the
    // side depends on the seat's place, SetPlace): small face-down places, the
    // large face-up cards and the result caption.
    auto* hand = seat->Add<Engine::Node>("Hand");
    hand->SetSize({0, 0});
    const float cardX[3] = {-26, 0, 26};
    Engine::Node* small[3] = {};
    Engine::Picture* big[3] = {};
    for (int i = 0; i < 3; ++i) {
        small[i] = hand->Add<Engine::Node>("DeckSmall" + std::to_string(i + 1));
        small[i]->SetLocalPosition({cardX[i] * 0.7f, 0});
        small[i]->SetSize({30, 42});
        big[i] = Ui::Panel(hand, "DeckBig" + std::to_string(i + 1), "card/back", {cardX[i], 0}, {64, 90});
        big[i]->RaycastTarget = false;
        big[i]->SetActive(false);
    }
    const Engine::Vec2 deckPositions[5] = {{-26, 0}, {0, 0}, {26, 0}, {-16, 0}, {16, 0}};
    for (int i = 0; i < 5; ++i) {
        auto* p = hand->Add<Engine::Node>("DeckPosition" + std::to_string(i));
        p->SetLocalPosition(deckPositions[i]);
        p->SetSize({0, 0});
        view->DeckPosition[static_cast<size_t>(i)] = p;
    }
    auto* resultBg =
        Ui::Fill(hand, "DeckResultBg", Color(0.1f, 0.05f, 0.02f, 0.85f), {0, -61}, {140, 30}, 10);
    resultBg->SetActive(false);
    // Under the cards, not over them.
    auto* result = Ui::Text(hand, "LabelDeckResult", "", {0, -61}, {140, 28}, 18, Color::Rgb(0xffe9a8));
    result->SetActive(false);

    // Seconds left of the local player's turn, over the lower edge of the picture.
    auto* clock = Ui::Fill(seat, "TimeLeft", Color(0.05f, 0.03f, 0.02f, 0.85f), {0, -36}, {46, 26}, 13);
    auto* seconds = Ui::Text(clock, "LabelTime", "", {0, 1}, {44, 24}, 18, Color::Rgb(0x7dff6a));
    seconds->SetBold(true);
    clock->SetActive(false);
    // "Time's up" over the picture for a moment when the turn's clock ran out.
    auto* timedOut = Ui::Fill(seat, "TimedOut", Color::Rgb(0xb3261e, 0.92f), {0, 14}, {116, 32}, 12);
    Ui::Text(timedOut, "Label", Ui::Tr("TurnTimedOut"), {0, 1}, {108, 28}, 18, Color::White())->SetBold(true);
    timedOut->SetActive(false);

    auto* sit = Ui::Button(seat, "ButtonSit", "seat/empty", "", {0, 0}, {110, 110});
    // The green plate under the seat takes the press as the seat does.
    auto* sitPlate = sit->Add<Engine::Button>("Plate");
    sitPlate->SetColor(Color::Rgb(0x2fae4e, 0.92f));
    sitPlate->SetLocalPosition({0, -78});
    sitPlate->SetSize({110, 34});
    sitPlate->SetRadius(17);
    sitPlate->OnClick = [sit] { sit->Click(); };
    Ui::Text(sitPlate, "Label", Ui::Tr("TableSit"), {0, 1}, {100, 30}, 20, Color::White())->SetBold(true);
    sit->SetActive(false);
    // Under the one card, in the hand's group.
    auto* show1 = Ui::Button(
        hand, "ButtonShow1Card", "button/gold", Ui::Tr("TableShowCard"), {0, -70}, {84, 40},
        [view] { view->OnClickButtonOpenDeck(); }, 18);
    show1->SetActive(false);

    view->LabelName = name;
    view->LabelMoney = money;
    view->LabelLevel = level;
    view->DeckSmall1 = small[0];
    view->DeckSmall2 = small[1];
    view->DeckSmall3 = small[2];
    view->DeckBig1 = big[0];
    view->DeckBig2 = big[1];
    view->DeckBig3 = big[2];
    view->DeckResultBg = resultBg;
    view->LabelDeckResult = result;
    view->TimerBg = timerBg;
    view->TimerFg = timerFg;
    view->Picture = picture;
    view->ButtonSit = sit;
    view->ButtonShow1Card = show1;
    view->BGRank = medal;
    view->NumberRankBG = rankBg;
    view->NumberRank = rank;
    view->Hand = hand;
    view->TimeLeft = clock;
    view->LabelTime = seconds;
    view->TimedOut = timedOut;
    picture->SetActive(false);
    frame->SetActive(false);
    view->SetPlace(id);
    return view;
}

Engine::Vec2 ItemPlayer::HandOffset(int place) {
    // Towards the felt's free side of each place: right of the seats on the
    // left half and of the bottom seat, left of those on the right half; the
    // two lower corners hold theirs above the picture, clear of the action
    // bar and of their neighbours.
    static constexpr Engine::Vec2 kOffsets[9] = {{114, 8}, {114, 8},   {114, 27}, {0, 104}, {125, 37},
                                                 {0, 104}, {-114, 27}, {-114, 8}, {-114, 8}};
    if (place < 0 || place >= 9) return kOffsets[BottomPlace];
    return kOffsets[place];
}

float ItemPlayer::HandScale(int place) {
    // The bottom place (the local player's, when seated) shows its cards whole.
    return place == BottomPlace ? 1.f : 0.8f;
}

// The cards, their places and the caption are children of Hand, so their local positions and any
// running flights are not disturbed by the move.
void ItemPlayer::SetPlace(int place) {
    if (!Hand) return;
    Hand->SetLocalPosition(HandOffset(place));
    Hand->SetScale(HandScale(place));
}
