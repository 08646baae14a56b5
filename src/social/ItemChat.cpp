/*
 * Lays out a chat bubble and removes it when its time is up. MakeTemplate builds the nodes and
 * Clone ties a copy to its own. SetText sizes the body from an estimated text width, and both
 * PointAt and StandClear work from that size, so the text must be set first. StandClear moves the
 * whole bubble, which makes an earlier PointAt result out of date.
 */
#include "social/ItemChat.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "engine/TextCut.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFont = 17;
constexpr float kMaxWidth = 230;
constexpr float kMinWidth = 70;
constexpr float kPad = 14;
constexpr float kLine = 25;
constexpr int kMaxLines = 4;

// A rough width of the text at the bubble's font: marks draw on their
// letter, wide pictures take a square.
float Estimate(const std::string& text) {
    // Adds a share of the font size for each character by its range: "ab c" gives 3 * 10.54 +
    // 5.78, about 37.4.
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Engine::Utf8::Next(text, i);
        if (Engine::TextCut::JoinsPrevious(c)) continue;
        if (c >= 0x2E80)
            w += kFont * 1.1f;
        else if (c >= 0x0E00 && c <= 0x0E7F)
            w += kFont * 0.66f;
        else if (c == ' ')
            w += kFont * 0.34f;
        else
            w += kFont * 0.62f;
    }
    return w;
}

} // namespace

void ItemChat::OnAttached() {
    // The bubble's life is counted from the moment it is attached.
    if (Engine::Scene::reference) mTimer = static_cast<float>(Engine::Now());
}

void ItemChat::Update() {
    if (!Parent || Parent->IsDestroyed()) return;
    if (static_cast<float>(Engine::Now()) - mTimer > Life) Parent->Destroy();
}

void ItemChat::SetText(const std::string& text) {
    if (Label) Label->SetText(text);
    if (!Body || !Label) return;
    const float inner = kMaxWidth - 2 * kPad;
    const float width = Estimate(text);
    // Wrapping breaks at spaces, so a wrapped line rarely fills the width.
    const int lines = std::clamp(static_cast<int>(std::ceil(width / (inner * 0.86f))), 1, kMaxLines);
    // The usable line is (230 - 28) * 0.86, about 173.7. Ten Latin letters measure 105.4, so they
    // take one line and a body about 146 wide; twenty measure 210.8, so they take two lines and
    // the full 230.
    const float w = lines > 1 ? kMaxWidth : std::clamp(width * 1.12f + 2 * kPad, kMinWidth, kMaxWidth);
    const float h = lines * kLine + 18;
    // The body grows away from its place, so a longer line never reaches
    // back over the seat it belongs to.
    const Engine::Vec2 centre{mGrow.X * w / 2, mGrow.Y * h / 2};
    // With mGrow (0, 1) and a height of 68 the centre is 34 up, which keeps the lower edge at the
    // root's origin.
    Body->SetSize({w, h});
    Body->SetLocalPosition(centre);
    Label->SetSize({w - 2 * kPad + 6, h - 8});
    Label->SetLocalPosition(centre);
    // The shadow has no field of its own and is found by name; it keeps the offset it has in the
    // template.
    if (auto* shadow = Parent ? Parent->Child("Shadow") : nullptr) {
        shadow->SetSize({w, h});
        shadow->SetLocalPosition({centre.X + 2, centre.Y - 4});
    }
}

void ItemChat::PointAt(Engine::Vec2 world) {
    if (!Tail || !Body || !Parent) return;
    const Engine::Vec2 centre = Body->LocalPosition();
    const Engine::Vec2 at = Body->WorldPosition();
    const float dx = world.X - at.X, dy = world.Y - at.Y;
    const Engine::Vec2 size = Body->Size();
    // The tail sits on the side of the bubble that faces the seat.
    if (std::fabs(dy) * 1.6f > std::fabs(dx)) {
        // The tail leans 0.3 of the way towards the target but stays 22 inside the corners. At the
        // least width of 70 that still leaves -13 to 13, so the clamp range is valid.
        Tail->SetLocalPosition({centre.X + std::clamp(dx * 0.3f, -size.X / 2 + 22, size.X / 2 - 22),
                                centre.Y + (dy < 0 ? -size.Y / 2 + 2 : size.Y / 2 - 2)});
    } else {
        Tail->SetLocalPosition({centre.X + (dx < 0 ? -size.X / 2 + 2 : size.X / 2 - 2),
                                centre.Y + std::clamp(dy * 0.3f, -6.f, 6.f)});
    }
}

namespace {

struct BodyBox {
    float X0, Y0, X1, Y1;
    // The comparison is strict, so boxes exactly gap apart do not overlap and a move by the
    // computed distance is enough.
    bool Overlaps(const BodyBox& o, float gap) const {
        return X0 < o.X1 + gap && o.X0 < X1 + gap && Y0 < o.Y1 + gap && o.Y0 < Y1 + gap;
    }
};

BodyBox BoxOf(const Engine::Node& body) {
    const Engine::Vec2 p = body.WorldPosition();
    const Engine::Vec2 h = body.Size() * 0.5f;
    return {p.X - h.X, p.Y - h.Y, p.X + h.X, p.Y + h.Y};
}

} // namespace

// Moves the bubble up or down past the first overlapping one, then checks again from its new
// place, since the move may have brought it against another. It gives up after eight moves or when
// neither direction fits between bottom and top, so an overlap can remain.
void ItemChat::StandClear(const std::vector<Engine::Node*>& others, float top, float bottom) {
    if (!Body || !Parent) return;
    constexpr float kGap = 4;
    constexpr int kSteps = 8;
    for (int step = 0; step < kSteps; ++step) {
        const BodyBox mine = BoxOf(*Body);
        bool overlapped = false;
        BodyBox theirs{};
        for (Engine::Node* other : others) {
            if (!other || other == Parent || other->IsDestroyed()) continue;
            const Engine::Node* body = other->Child("Body");
            if (!body) continue;
            theirs = BoxOf(*body);
            if ((overlapped = mine.Overlaps(theirs, kGap))) break;
        }
        if (!overlapped) return;
        // Signed distances that leave the gap: with mine at 0 to 43 and theirs at 20 to 63, up is
        // 67 and down is -27.
        const float up = theirs.Y1 + kGap - mine.Y0, down = theirs.Y0 - kGap - mine.Y1;
        const bool fitsUp = mine.Y1 + up <= top, fitsDown = mine.Y0 + down >= bottom;
        // A bubble that grows vertically keeps moving that way; otherwise the one whose middle is
        // higher goes up, and equal middles go up too.
        const bool wantsUp = mGrow.Y != 0 ? mGrow.Y > 0 : mine.Y0 + mine.Y1 >= theirs.Y0 + theirs.Y1;
        float dy = 0;
        if (wantsUp)
            dy = fitsUp ? up : (fitsDown ? down : 0);
        else
            dy = fitsDown ? down : (fitsUp ? up : 0);
        if (dy == 0) return;
        const Engine::Vec2 at = Parent->WorldPosition();
        Parent->SetWorldPosition({at.X, at.Y + dy});
    }
}

std::unique_ptr<Engine::Component> ItemChat::Clone(const Engine::CloneMap& map) const {
    auto c = std::make_unique<ItemChat>();
    // The pointers are remapped to the copied nodes; kept as they are, the copy would resize and
    // destroy the template's bubble.
    c->Parent = map.Remap(Parent);
    c->Label = map.Remap(Label);
    c->Body = map.Remap(Body);
    c->Tail = map.Remap(Tail);
    c->mTimer = mTimer;
    c->mGrow = mGrow;
    return c;
}

Engine::Node* ItemChat::MakeTemplate(Engine::Node* parent) {
    auto* root = parent->Add<Engine::Node>("ItemChat");
    // The root is only an anchor without size. SetText and StandClear look up "Shadow" and "Body"
    // by name, so those names must stay.
    root->SetSize({0, 0});
    root->SetTag("ItemChat");
    const Engine::Color paper = Engine::Color::Rgb(0xfffdf6);
    auto* shadow = Ui::Fill(root, "Shadow", Engine::Color(0, 0, 0, 0.3f), {2, -4}, {120, 44}, 14);
    (void)shadow;
    // A turned square half under the body makes the pointer of the bubble.
    auto* tail = Ui::Fill(root, "Tail", paper, {0, -20}, {18, 18}, 3);
    tail->SetRotation(45);
    auto* body = Ui::Fill(root, "Body", paper, {0, 0}, {120, 44}, 14);
    auto* label = Ui::Text(root, "Label", "", {0, 0}, {100, 36}, kFont, Engine::Color::Rgb(0x2a2118));
    auto* chat = root->AddComponent<ItemChat>();
    chat->Parent = root;
    chat->Label = label;
    chat->Body = body;
    chat->Tail = tail;
    return root;
}
