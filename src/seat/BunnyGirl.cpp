#include "seat/BunnyGirl.h"
#include "engine/Scene.h"

void BunnyGirl::OnAttached() {
    State = 0;
    Time1 = static_cast<float>(Engine::Now());
}

void BunnyGirl::ShowOnly(Engine::Node* eye) {
    for (Engine::Node* e : {Eye1, Eye2, Eye3})
        if (e) e->SetActive(e == eye);
}

double BunnyGirl::NextDue() const {
    if (State == 0) return static_cast<double>(Time1) + 3.0;
    if (State >= 1 && State <= 5) return static_cast<double>(Time1) + 0.1;
    return Engine::Now();
}

void BunnyGirl::Update() {
    const float now = static_cast<float>(Engine::Now());
    const float waited = now - Time1;
    switch (State) {
    case 0:
        if (waited > 3.0f) {
            State = 1;
            Time1 = now;
        }
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        if (waited > 0.1f) {
            // From State 1 on, the pictures shown are 1, 2, 3, 2, 1. The first step shows picture
            // 1 again, so the eyes shut one step after it, and the last leaves picture 1 up for
            // the pause.
            static constexpr int kShown[] = {0, 1, 2, 3, 2, 1}; // by State
            Engine::Node* eyes[] = {nullptr, Eye1, Eye2, Eye3};
            ShowOnly(eyes[kShown[State]]);
            State = State == 5 ? 0 : State + 1;
            Time1 = now;
        }
        break;
    default:
        State = 0;
        break;
    }
}

BunnyGirl* BunnyGirl::Attach(Engine::Node* dealer) {
    // The dealer shows its figure with the eyes open; the blink's two shut
    // frames are a band of the face laid over the eyes (the art's
    // "dealer/closed": 88 x 38 of the 260 x 300 figure, from 86, 102), so a
    // blink redraws the eyes alone. The open frame is the figure itself.
    constexpr float kFigureW = 260, kFigureH = 300;
    constexpr float kBandX = 86, kBandY = 102, kBandW = 88, kBandH = 38;
    const Engine::Vec2 size = dealer->Size();
    const float kx = size.X / kFigureW, ky = size.Y / kFigureH;
    auto shut = [&](const char* name) {
        auto* eye = dealer->Add<Engine::Picture>(name);
        eye->SetSprite("dealer/closed");
        eye->SetSize({kBandW * kx, kBandH * ky});
        eye->SetLocalPosition(
            {(kBandX + kBandW / 2 - kFigureW / 2) * kx, (kFigureH / 2 - kBandY - kBandH / 2) * ky});
        return eye;
    };
    auto* g = dealer->AddComponent<BunnyGirl>();
    g->Eye1 = dealer->Add<Engine::Node>("Eye1");
    g->Eye2 = shut("Eye2");
    g->Eye3 = shut("Eye3");
    g->ShowOnly(g->Eye1);
    return g;
}
