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
    // Eye pictures: open, half shut, shut. Only one is shown at a time.
    auto make = [dealer](const char* name, float openness) {
        auto* eyes = dealer->Add<Engine::Node>(name);
        eyes->SetLocalPosition({0, 42});
        for (float x : {-22.f, 22.f}) {
            auto* e = eyes->Add<Engine::Picture>("Eye");
            e->SetColor(Engine::Color::Rgb(0x3a2418));
            e->SetLocalPosition({x, 0});
            e->SetSize({16, std::max(2.f, 16 * openness)});
            e->SetRadius(8 * openness);
        }
        return eyes;
    };
    auto* g = dealer->AddComponent<BunnyGirl>();
    g->Eye1 = make("Eye1", 1.0f);
    g->Eye2 = make("Eye2", 0.45f);
    g->Eye3 = make("Eye3", 0.1f);
    g->ShowOnly(g->Eye1);
    return g;
}
