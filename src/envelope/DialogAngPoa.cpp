/*
 * Runs the lucky draw's screen in three stages: seven class buttons, then five envelopes, then the
 * result, and back to the classes. ChooseClass and PickCard move it forward on taps, NetAngPoa
 * passes in the server's replies through SetCounts, ShowResult or Unblock, and BackToClasses is
 * the common way back. Two named sequences on Panel hold the state between calls: DrawTimeout runs
 * while a draw waits for its reply, ShowResult while a prize is on show. Build has to run first,
 * since it makes the nodes the rest works on.
 */
#include "envelope/DialogAngPoa.h"
#include "envelope/EnvelopeButtons.h"
#include "core/GameSound.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "envelope/AngPoaReply.h"
#include "envelope/NetAngPoa.h"
#include "core/DialogFreeBonus.h"
#include "net/Fields.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>

DialogAngPoa* DialogAngPoa::reference = nullptr;

namespace {

using Engine::Color;

const Color kGold{1.f, 0.84f, 0.36f, 1.f};
const Color kCream{1.f, 0.95f, 0.82f, 1.f};
const Color kSpent{0.5f, 0.45f, 0.45f, 1.f};
// The burst behind an opening envelope, and half the width of the screen's frame.
constexpr float kBurstSize = 380;
constexpr float kScreenHalfWidth = 530;

void ButtonCue() {
    Sound().PlaySoundButton();
}

void SetShown(Engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}

// The chips-won notice; shown again even while it shows, with the new amount.
void ShowPrizeDialog(const std::string& amount) {
    auto* dialog = DialogFreeBonus::reference;
    if (!dialog) return;
    dialog->Show();
    if (dialog->LabelChip) dialog->LabelChip->SetText(amount);
}

} // namespace

void DialogAngPoa::Build() {
    // Filled before the envelopes are made below, which take [0] as their sprite.
    AngPoa2 = {"envelope/red", "envelope/open1", "envelope/open2", "envelope/open3", "envelope/open4"};
    Ui::Shade(Panel, 0.65f);
    BGAngpaoDefault = Ui::Panel(Panel, "BGAngpaoDefault", "envelope/bg", {0, 0}, {1060, 640});
    BGAngpao = Ui::Panel(Panel, "BGAngpao", "", {0, 0}, {1060, 640});
    BGAngpao->SetActive(false);

    auto* title = Ui::Text(Panel, "LabelTitle", Ui::Tr("AngPoa"), {0, 262}, {700, 64}, 42, kGold);
    title->SetBold(true);
    title->SetOutline(true);
    mHint = Ui::Text(Panel, "LabelHint", Ui::Tr("AngPoaPickClass"), {0, 200}, {800, 44}, 26, kCream);
    auto* close = Ui::Button(Panel, "ButtonCloseAngPoa", "icon/close", "", {490, 278}, {64, 64});
    close->AddComponent<ButtonCloseAngPoa>();

    // The seven classes: an amount on a gold-trimmed tag, the draws left below.
    auto* classes = Panel->Add<Engine::Node>("Classes");
    // Pointers to the named fields, in the order of AngPoaReply::Classes, so one loop can make and
    // store them all. A different order would put one class's count under another's button.
    std::array<Engine::Button**, 7> buttons = {&Button50,  &Button90,  &Button100, &Button150,
                                               &Button300, &Button500, &Button1000};
    std::array<Engine::Label**, 7> labels = {&LabelCount50,  &LabelCount90,  &LabelCount100, &LabelCount150,
                                             &LabelCount300, &LabelCount500, &LabelCount1000};
    for (size_t i = 0; i < AngPoaReply::Classes.size(); ++i) {
        const int32_t value = AngPoaReply::Classes[i];
        // Seven columns centred on 0, 144 apart: i = 0 gives -432, i = 3 gives 0, i = 6 gives 432.
        // Buttons 128 wide leave a gap of 16.
        const float x = -432.f + 144.f * static_cast<float>(i);
        auto* b = Ui::Button(classes, "Button" + std::to_string(value), "envelope/class",
                             std::to_string(value), {x, 10}, {128, 168}, {}, 34);
        b->AddComponent<ButtonAngPoaType>()->type = value;
        auto* tag = Ui::Panel(b, "CountTag", "envelope/counttag", {0, -104}, {104, 40});
        tag->RaycastTarget = false;
        // The count is written on its tag.
        auto* count = Ui::Text(tag, "LabelCount" + std::to_string(value), "0", {0, 0}, {96, 36}, 24, kCream);
        count->SetBold(true);
        *buttons[i] = b;
        *labels[i] = count;
    }

    // A sunburst shown behind an envelope as it opens.
    mBurst = Ui::Panel(Panel, "Burst", "winner/rays", {0, -20}, {kBurstSize, kBurstSize});
    mBurst->RaycastTarget = false;
    mBurst->SetActive(false);

    // The five face-down envelopes.
    std::array<Engine::Button**, 5> cards = {&ButtonAngPoa1, &ButtonAngPoa2, &ButtonAngPoa3, &ButtonAngPoa4,
                                             &ButtonAngPoa5};
    for (int i = 0; i < 5; ++i) {
        auto* c = Ui::Button(Panel, "ButtonAngPoa" + std::to_string(i + 1), AngPoa2[0], "",
                             {-400.f + 200.f * static_cast<float>(i), -20}, {168, 210});
        // Ids run from 1 to 5; ShowResult subtracts 1 again to find the envelope.
        c->AddComponent<ButtonAngPoaCard>()->id = i + 1;
        // Inside the envelope: a longer amount ("+1,000,000") shrinks to fit on one line.
        auto* prize = Ui::Text(c, "LabelPrize", "", {0, -64}, {156, 44}, 28, kGold);
        prize->SetBold(true);
        prize->SetOutline(true);
        prize->SetActive(false);
        c->SetActive(false);
        *cards[static_cast<size_t>(i)] = c;
    }

    // Swallows every press while a draw is under way.
    BlockClick = Ui::Fill(Panel, "BlockClick", Color(0, 0, 0, 0), {0, 0}, {1280, 720});
    BlockClick->RaycastTarget = true;
    BlockClick->SetActive(false);
}

std::array<Engine::Button*, 7> DialogAngPoa::ClassButtons() const {
    return {Button50, Button90, Button100, Button150, Button300, Button500, Button1000};
}

std::array<Engine::Button*, 5> DialogAngPoa::Cards() const {
    return {ButtonAngPoa1, ButtonAngPoa2, ButtonAngPoa3, ButtonAngPoa4, ButtonAngPoa5};
}

std::array<Engine::Label*, 7> DialogAngPoa::CountLabels() const {
    return {LabelCount50,  LabelCount90,  LabelCount100, LabelCount150,
            LabelCount300, LabelCount500, LabelCount1000};
}

void DialogAngPoa::Show() {
    Panel->SetActive(true);
    BackToClasses();
    IsShowing = true;
}

void DialogAngPoa::Hide() {
    // A result or a wait still running belongs to this visit: it must not
    // reshuffle the screen of the next one.
    Engine::Sequences().Stop(Panel);
    BackToClasses();
    Panel->SetActive(false);
    IsShowing = false;
    // Disconnect clears IsConnect, without which the next Connect would return at once; Reset then
    // shows the profile button and lifts the zero-count bar on reconnecting.
    if (auto* link = NetAngPoa::reference) {
        link->Disconnect();
        link->Reset();
    }
    Sound().PlaySoundPopup();
}

// Undoes what ShowAngPoaCard, DisableClickCard and Reveal change. Counts, MoneyValue and CardId
// are left alone, so the class buttons come back with the last counts written.
void DialogAngPoa::BackToClasses() {
    for (auto* c : Cards()) {
        if (!c) continue;
        c->SetActive(false);
        c->SetSprite(AngPoa2[0]);
        c->SetScale(1.f);
        SetShown(c->Child("LabelPrize"), false);
    }
    SetShown(mBurst, false);
    EnableButtonMoney(true);
    SetShown(BlockClick, false);
    Ui::SetCaption(mHint, Ui::Tr("AngPoaPickClass"));
}

// The label text is also where the count is kept: ChooseClass parses it back to decide whether a
// class can be picked, so it must stay a plain whole number.
void DialogAngPoa::SetCounts(const std::array<int32_t, 7>& counts) {
    const auto labels = CountLabels();
    const auto buttons = ClassButtons();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i]) labels[i]->SetText(std::to_string(counts[i]));
        // A class with nothing left is drawn dimmed; its tap still plays the cue.
        if (buttons[i]) buttons[i]->SetColor(counts[i] > 0 ? Color::White() : kSpent);
    }
}

// Shows or hides the class buttons; their Interactable state is not touched.
void DialogAngPoa::EnableButtonMoney(bool on) {
    for (auto* b : ClassButtons())
        SetShown(b, on);
}

void DialogAngPoa::ShowAngPoaCard() {
    EnableButtonMoney(false);
    for (auto* c : Cards()) {
        if (!c) continue;
        c->SetSprite(AngPoa2[0]);
        c->SetActive(true);
    }
    Ui::SetCaption(mHint, Ui::Tr("AngPoaPickCard"));
}

void DialogAngPoa::DisableClickCard() {
    SetShown(BlockClick, true);
}

void DialogAngPoa::ChooseClass(int32_t type) {
    ButtonCue();
    const int index = AngPoaReply::ClassIndex(type);
    if (index >= 0) {
        // Labels start at "0", so none of the seven classes can be chosen before the first counts
        // arrive; a missing label or unreadable text also counts as 0. A type outside the seven
        // has index -1 and skips this check.
        const auto* label = CountLabels()[static_cast<size_t>(index)];
        int32_t left = 0;
        try {
            left = label ? Net::Fields::ParseInt(label->Text(), "draws left") : 0;
        } catch (const std::exception&) {
            left = 0;
        }
        if (left <= 0) return;
    }
    // SendGetAngPoa reads this when an envelope is picked, so it is set before the envelopes
    // appear.
    MoneyValue = type;
    ShowAngPoaCard();
}

void DialogAngPoa::PickCard(int32_t id) {
    ButtonCue();
    CardId = id;
    DisableClickCard();
    // Started before the request goes out, so that a reply or a lost link finds it running. It
    // also gives the screen back when the request could not be sent, which SendStringTCP does not
    // report to its caller.
    Engine::Sequences().Start(Panel, "DrawTimeout").Wait(kDrawTimeout).Do([this] {
        Unblock("AngPoaServer::no draw reply after " + std::to_string(static_cast<int>(kDrawTimeout)) + " s");
    });
    if (NetAngPoa::reference) NetAngPoa::reference->SendGetAngPoa();
}

void DialogAngPoa::Unblock(const std::string& why) {
    Platform::Log::Write(why);
    Engine::Sequences().Stop(Panel, "DrawTimeout");
    // A prize already on show is left to finish: a stray refusal or another player's reply must
    // not take the envelope away early, and ShowResult ends in BackToClasses itself.
    if (Engine::Sequences().IsRunning(Panel, "ShowResult")) return;
    BackToClasses();
}

void DialogAngPoa::OnLinkLost() {
    // DrawTimeout running is the sign that a draw is waiting; otherwise the screen stays as it is.
    if (IsShowing && Engine::Sequences().IsRunning(Panel, "DrawTimeout"))
        Unblock("AngPoaServer::link lost while a draw waited for its reply");
}

void DialogAngPoa::Reveal(Engine::Button* card, int32_t prizeKind) {
    // A kind outside 0 to 4 keeps the closed envelope's picture, but the flip, the burst and the
    // amount still follow.
    if (prizeKind >= 0 && static_cast<size_t>(prizeKind) < AngPoa2.size())
        card->SetSprite(AngPoa2[prizeKind]);
    // The second half of a flip: the opened envelope turns in from its edge
    // with a burst of light behind it.
    card->SetScale(Engine::Vec2{0.05f, 1.f});
    Engine::Tweens().Scale(card, Engine::Vec2{1.f, 1.f}, 0.3f).SetEase(Engine::Ease::OutBack);
    if (mBurst) {
        // Behind the card, but kept within the screen's frame at the two ends.
        const float reach = kScreenHalfWidth - kBurstSize / 2;
        const Engine::Vec2 at = card->LocalPosition();
        mBurst->SetLocalPosition({std::clamp(at.X, -reach, reach), at.Y});
        mBurst->SetScale(0.3f);
        mBurst->SetActive(true);
        Engine::Tweens().Scale(mBurst, 1.f, 0.5f).SetEase(Engine::Ease::OutCubic);
        Engine::Tweens().Rotate(mBurst, 90.f, 3.f).SetEase(Engine::Ease::Linear);
    }
    Sound().PlaySoundWinner();
}

// The envelope opens 0.1 s after the call, the notice comes at about 3.1 s and the classes return
// at about 7.1 s; the press blocker stays up until then. The timeout is stopped first, or it could
// still log a missing reply.
void DialogAngPoa::ShowResult(int32_t prizeKind, int64_t amount) {
    Engine::Sequences().Stop(Panel, "DrawTimeout");
    Engine::Sequences()
        .Start(Panel, "ShowResult")
        .Wait(0.1)
        .Do([this, prizeKind, amount] {
            const auto cards = Cards();
            // Leaves this step only: the notice and the return to the classes still follow, so the
            // amount is shown even without an envelope to open.
            if (CardId < 1 || CardId > 5) return;
            auto* card = cards[static_cast<size_t>(CardId - 1)];
            if (!card) return;
            Reveal(card, prizeKind);
            if (auto* prize = dynamic_cast<Engine::Label*>(card->Child("LabelPrize"))) {
                prize->SetText("+" + ConvertMoney(amount));
                prize->SetActive(true);
            }
        })
        .Wait(3)
        .Do([amount] { ShowPrizeDialog(ConvertMoney(amount)); })
        .Wait(4)
        .Do([this] { BackToClasses(); });
}
