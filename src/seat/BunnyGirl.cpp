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
    // Three whole-figure pictures, one shown at a time: eyes open, then the
    // blink's two shut frames.
    auto make = [dealer](const char* name, const char* sprite) {
        auto* eye = dealer->Add<Engine::Picture>(name);
        eye->SetSprite(sprite);
        eye->SetSize(dealer->Size());
        return eye;
    };
    if (auto* p = dynamic_cast<Engine::Picture*>(dealer)) p->SetSprite("");
    dealer->SetColor(Engine::Color::Clear());
    auto* g = dealer->AddComponent<BunnyGirl>();
    g->Eye1 = make("Eye1", "dealer/open");
    g->Eye2 = make("Eye2", "dealer/closed");
    g->Eye3 = make("Eye3", "dealer/closed");
    g->ShowOnly(g->Eye1);
    return g;
}
