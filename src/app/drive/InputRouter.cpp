#include "app/drive/InputRouter.h"
#include "app/draw/Renderer.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Utf8.h"
#include "engine/Widgets.h"

#include <cmath>
#include <optional>

namespace App {
using Engine::Node;
using Engine::NodeKind;
using Engine::Vec2;

namespace {
constexpr float kDragStart = 8;  // design pixels before a press becomes a drag
constexpr float kWheelStep = 48; // design pixels per wheel notch
constexpr float kFingertip = 44; // CSS (window) pixels a tap should be able to hit

// True when `n` lies in the subtree of `top` (a tap on a blocking picture
// reaches only the controls beside it, never those it hides).
bool Within(const Node& n, const Node* top) {
    for (const Node* at = &n; at; at = at->Parent())
        if (at == top) return true;
    return false;
}

// A control a press acts on (not a blocking picture, not a list's backdrop).
bool IsControl(const Node* n) {
    return n && n->Kind() != NodeKind::Picture && n->Kind() != NodeKind::ScrollView;
}

bool TakesPress(const Node& n) {
    switch (n.Kind()) {
    case NodeKind::Button:
    case NodeKind::Switch:
    case NodeKind::TextInput:
    case NodeKind::ScrollView:
        return true;
    case NodeKind::Picture:
        return static_cast<const Engine::Picture&>(n).RaycastTarget;
    default:
        return false;
    }
}

// The keys of play at the table: function keys, digits (either row), space and letters.
std::optional<Engine::Key> PlayKey(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) return Engine::DigitKey(static_cast<int>(key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Engine::DigitKey(static_cast<int>(key - SDLK_KP_1) + 1);
    switch (key) {
    case SDLK_KP_0:
        return Engine::Key::Digit0;
    case SDLK_F1:
        return Engine::Key::F1;
    case SDLK_F2:
        return Engine::Key::F2;
    case SDLK_F3:
        return Engine::Key::F3;
    case SDLK_SPACE:
        return Engine::Key::Space;
    case SDLK_c:
        return Engine::Key::C;
    default:
        return std::nullopt;
    }
}

// The digit row and the C key by where they are on the keyboard, so that a Thai
// (or any other) layout still plays with the keys printed 1, 2, 3 and C.
SDL_Keycode ByPlace(const SDL_Keysym& k) {
    if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9)
        return SDLK_1 + static_cast<SDL_Keycode>(k.scancode - SDL_SCANCODE_1);
    if (k.scancode == SDL_SCANCODE_0) return SDLK_0;
    if (k.scancode == SDL_SCANCODE_C) return SDLK_c;
    return k.sym;
}

bool Inside(const Node& n, const Engine::Transform2& t, Vec2 p) {
    const Vec2 local = t.Inverse().Apply(p);
    const Vec2 h = n.Size() * 0.5f;
    return std::fabs(local.X) <= h.X && std::fabs(local.Y) <= h.Y;
}

Engine::Transform2 WorldOf(const Node& n) {
    return n.WorldTransform();
}
} // namespace

InputRouter::InputRouter(Engine::Node& root) : mRoot(root) {
    Engine::Input::SetReach([this](const Node& n) {
        const Engine::Transform2 t = n.WorldTransform();
        return HitTest(t.Apply({0, 0})) == &n;
    });
    Engine::Input::SetFocuser([this](Engine::TextInput* input) { Focus(input); });
}

InputRouter::~InputRouter() {
    Engine::Input::SetFocuser({});
    Engine::Input::SetReach({});
}

void InputRouter::SetMapping(const Viewport* view, float pixelsPerWindowX, float pixelsPerWindowY) {
    mView = view;
    mPxX = pixelsPerWindowX;
    mPxY = pixelsPerWindowY;
}

Vec2 InputRouter::ToDesign(int x, int y) const {
    if (!mView) return {x - Viewport::kDesignWidth / 2, Viewport::kDesignHeight / 2 - y};
    return mView->ToDesign(x * mPxX, y * mPxY);
}

Node* InputRouter::HitNode(Node& n, const Engine::Transform2& parent, Vec2 p) const {
    if (!n.ActiveSelf() || n.IsDestroyed()) return nullptr;
    const Engine::Transform2 t = parent * n.LocalTransform();
    const bool inside = Inside(n, t, p);
    // Children of a scroll view are clipped to it.
    if (n.Kind() != NodeKind::ScrollView || inside) {
        auto& kids = n.Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (Node* hit = HitNode(**it, t, p)) return hit;
    }
    if (inside && TakesPress(n) && &n != &mRoot) return &n;
    return nullptr;
}

Node* InputRouter::HitTest(Vec2 design) const {
    return HitNode(mRoot, Engine::Transform2{}, design);
}

Node* InputRouter::TouchTarget(Vec2 p) const {
    Node* hit = HitTest(p);
    if (IsControl(hit) || !mView || mView->Scale <= 0) return hit;
    // A fingertip's size in design units.
    const float tip = kFingertip * mPxY / mView->Scale;
    // Rings around the tap, nearest first: the first control found whose own
    // size leaves it short of a fingertip by at least that distance.
    static const Vec2 kDirs[] = {{1, 0},
                                 {-1, 0},
                                 {0, 1},
                                 {0, -1},
                                 {0.7071f, 0.7071f},
                                 {-0.7071f, 0.7071f},
                                 {0.7071f, -0.7071f},
                                 {-0.7071f, -0.7071f}};
    for (int ring = 1; ring <= 4; ++ring) {
        const float d = tip * 0.5f * static_cast<float>(ring) / 4;
        for (const Vec2& dir : kDirs) {
            Node* n = HitTest({p.X + dir.X * d, p.Y + dir.Y * d});
            if (!IsControl(n) || (hit && !Within(*n, hit->Parent()))) continue;
            const Vec2 size = n->Size();
            const float along = std::fabs(dir.X) > std::fabs(dir.Y) ? size.X : size.Y;
            if ((tip - along) * 0.5f >= d * 0.99f) return n;
        }
    }
    return hit;
}

Engine::ScrollView* InputRouter::ScrollUnder(Vec2 p) const {
    // The innermost scroll view on the way to whatever is under the pointer.
    for (Node* n = HitTest(p); n; n = n->Parent())
        if (n->Kind() == NodeKind::ScrollView && Inside(*n, WorldOf(*n), p))
            return static_cast<Engine::ScrollView*>(n);
    return nullptr;
}

Engine::TextInput* InputRouter::Focused() const {
    auto n = mFocus.lock();
    if (!n || n->IsDestroyed() || !n->ActiveInHierarchy()) return nullptr;
    return static_cast<Engine::TextInput*>(n.get());
}

void InputRouter::Focus(Engine::TextInput* input) {
    Engine::TextInput* old = Focused();
    if (auto n = mFocus.lock()) static_cast<Engine::TextInput*>(n.get())->SetFocused(false);
    mFocus.reset();
    if (input) {
        input->SetFocused(true);
        mFocus = input->Weak();
        if (!old) SDL_StartTextInput();
        // The input method's candidate window opens under the field.
        if (mView) {
            const Engine::Vec2 c = input->WorldPosition(), h = input->Size() * 0.5f;
            const Engine::Vec2 tl = mView->ToScreen({c.X - h.X, c.Y + h.Y});
            const Engine::Vec2 br = mView->ToScreen({c.X + h.X, c.Y - h.Y});
            SDL_Rect r{static_cast<int>(tl.X / mPxX), static_cast<int>(tl.Y / mPxY),
                       static_cast<int>((br.X - tl.X) / mPxX), static_cast<int>((br.Y - tl.Y) / mPxY)};
            SDL_SetTextInputRect(&r);
        }
    } else if (old) {
        old->SetComposition({}, 0);
        SDL_StopTextInput();
    }
    Node::Touch();
}

bool InputRouter::Activate(Node& n) {
    if (!n.ActiveInHierarchy() || n.IsDestroyed()) return false;
    switch (n.Kind()) {
    case NodeKind::Button:
        if (Focused()) Focus(nullptr);
        return static_cast<Engine::Button&>(n).Click();
    case NodeKind::Switch:
        if (Focused()) Focus(nullptr);
        static_cast<Engine::Switch&>(n).Toggle();
        return true;
    case NodeKind::TextInput:
        Focus(static_cast<Engine::TextInput*>(&n));
        return true;
    default:
        return false;
    }
}

void InputRouter::TypeText(const char* utf8) {
    if (Engine::TextInput* in = Focused()) in->TypeText(utf8);
}

void InputRouter::Compose(const char* utf8, int cursor) {
    Engine::TextInput* in = Focused();
    if (!in) return;
    // The cursor comes in characters; the input keeps bytes.
    const std::string text = utf8 ? utf8 : "";
    size_t at = 0;
    for (int i = 0; i < cursor && at < text.size(); ++i)
        Engine::Utf8::Next(text, at);
    in->SetComposition(text, at);
}

void InputRouter::PressKeyName(SDL_Keycode key) {
    if (key == SDLK_F11) {
        // The window's own key: whatever has the focus, even mid-composition.
        if (OnToggleFullScreen) OnToggleFullScreen();
        return;
    }
    Engine::TextInput* in = Focused();
    // While the input method composes, its keys edit the composition, not the field.
    if (in && !in->Composition().empty() && key != SDLK_ESCAPE) return;
    switch (key) {
    case SDLK_ESCAPE:
        // The field lets go of the keyboard; the key goes on to the game (an open
        // panel closes before the Back key does anything).
        if (in) Focus(nullptr);
        Engine::Input::PressKey(Engine::Key::Escape);
        break;
    case SDLK_HOME:
        if (in) in->CaretHome();
        break;
    case SDLK_END:
        if (in) in->CaretEnd();
        break;
    case SDLK_DELETE:
        if (in) in->Delete();
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        Engine::Input::PressKey(Engine::Key::Enter);
        if (in) in->Submit();
        break;
    case SDLK_BACKSPACE:
        Engine::Input::PressKey(Engine::Key::Backspace);
        if (in) in->Backspace();
        break;
    case SDLK_TAB:
        Engine::Input::PressKey(Engine::Key::Tab);
        break;
    case SDLK_LEFT:
        Engine::Input::PressKey(Engine::Key::Left);
        if (in) in->MoveCaret(-1);
        break;
    case SDLK_RIGHT:
        Engine::Input::PressKey(Engine::Key::Right);
        if (in) in->MoveCaret(1);
        break;
    case SDLK_UP:
        Engine::Input::PressKey(Engine::Key::Up);
        break;
    case SDLK_DOWN:
        Engine::Input::PressKey(Engine::Key::Down);
        break;
    default:
        // Play keys: characters typed into a field are text, not moves.
        if (auto k = PlayKey(key); k && !in) Engine::Input::PressKey(*k);
        break;
    }
}

void InputRouter::UpdateHover(Vec2 design) {
    Node* hit = HitTest(design);
    const bool control = hit && (hit->Kind() == NodeKind::Button || hit->Kind() == NodeKind::Switch ||
                                 hit->Kind() == NodeKind::TextInput);
    if (control && hit->Kind() == NodeKind::Button && !static_cast<Engine::Button*>(hit)->Interactable())
        hit = nullptr;
    Node* now = control ? hit : nullptr;
    if (mHovered.lock().get() == now) return;
    mHovered = now ? now->Weak() : std::weak_ptr<Node>();
    Node::Touch();
    // A hand over whatever can be pressed.
    static SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (SDL_Cursor* c = now ? hand : arrow) SDL_SetCursor(c);
}

bool InputRouter::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        const Vec2 p = ToDesign(e.button.x, e.button.y);
        mDownAt = p;
        mLastDragY = p.Y;
        mDragged = false;
        Node* hit = e.button.which == SDL_TOUCH_MOUSEID ? TouchTarget(p) : HitTest(p);
        mPressed.reset();
        mHeld.reset();
        if (hit && hit->Kind() == NodeKind::Button && static_cast<Engine::Button*>(hit)->Draggable()) {
            // A slider follows the pointer from the press on; it never scrolls its list.
            auto* b = static_cast<Engine::Button*>(hit);
            if (b->Interactable()) {
                mHeld = b->Weak();
                mPressed = b->Weak();
                b->OnDrag(p);
            }
            if (Focused()) Focus(nullptr);
            mDragging.reset();
            Node::Touch();
            return true;
        }
        if (hit && hit->Kind() != NodeKind::ScrollView && hit->Kind() != NodeKind::Picture)
            mPressed = hit->Weak();
        Engine::ScrollView* sv = ScrollUnder(p);
        mDragging = sv ? sv->Weak() : std::weak_ptr<Node>();
        if (!hit || hit->Kind() != NodeKind::TextInput) {
            if (Focused()) Focus(nullptr);
        }
        Node::Touch();
        return true;
    }
    case SDL_MOUSEMOTION: {
        const Vec2 p = ToDesign(e.motion.x, e.motion.y);
        if (auto held = mHeld.lock()) {
            auto* b = static_cast<Engine::Button*>(held.get());
            if (!b->IsDestroyed() && b->ActiveInHierarchy() && (e.motion.state & SDL_BUTTON_LMASK) &&
                b->OnDrag)
                b->OnDrag(p);
            return true;
        }
        if (!mDragged) UpdateHover(p);
        auto sv = mDragging.lock();
        if (!sv || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
        if (!mDragged && std::fabs(p.Y - mDownAt.Y) < kDragStart) return false;
        if (!mDragged) {
            mDragged = true;
            mPressed.reset(); // a drag is not a press
            Node::Touch();
        }
        if (!sv->IsDestroyed()) static_cast<Engine::ScrollView*>(sv.get())->ScrollBy(p.Y - mLastDragY);
        mLastDragY = p.Y;
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        const Vec2 p = ToDesign(e.button.x, e.button.y);
        if (auto held = mHeld.lock()) {
            mHeld.reset();
            mPressed.reset();
            auto* b = static_cast<Engine::Button*>(held.get());
            if (!b->IsDestroyed() && b->ActiveInHierarchy() && b->OnDragEnd) b->OnDragEnd(p);
            Node::Touch();
            return true;
        }
        auto pressed = mPressed.lock();
        mPressed.reset();
        mDragging.reset();
        // The press counts when released over the same control.
        const Node* under = e.button.which == SDL_TOUCH_MOUSEID ? TouchTarget(p) : HitTest(p);
        if (pressed && !mDragged && under == pressed.get()) Activate(*pressed);
        Node::Touch();
        return true;
    }
    case SDL_MOUSEWHEEL: {
        int mx = 0, my = 0;
        if (MousePosition) {
            const SDL_Point p = MousePosition();
            mx = p.x;
            my = p.y;
        } else {
            SDL_GetMouseState(&mx, &my);
        }
        if (Engine::ScrollView* sv = ScrollUnder(ToDesign(mx, my))) {
            float dy = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            sv->ScrollBy(-dy * kWheelStep);
            return true;
        }
        return false;
    }
    case SDL_TEXTINPUT:
        TypeText(e.text.text);
        return true;
    case SDL_TEXTEDITING:
        Compose(e.edit.text, e.edit.start);
        return true;
    case SDL_TEXTEDITING_EXT:
        Compose(e.editExt.text, e.editExt.start);
        SDL_free(e.editExt.text);
        return true;
    case SDL_KEYDOWN:
        // A held play key (or Enter) acts once: a held Raise must not send again
        // and again. The digit row and C go by their place on the keyboard.
        if (PlayKey(ByPlace(e.key.keysym)) || e.key.keysym.sym == SDLK_RETURN ||
            e.key.keysym.sym == SDLK_KP_ENTER) {
            if (!e.key.repeat) PressKeyName(ByPlace(e.key.keysym));
            return true;
        }
        // A held Escape must not run through the dialogs it is closing one
        // after another; a held backspace keeps deleting.
        if (e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F11)) return true;
        PressKeyName(e.key.keysym.sym);
        return true;
    default:
        return false;
    }
}

} // namespace App
