#include "engine/Widgets.h"

#include <algorithm>

namespace Engine {

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Picture::SetSprite(std::string name) {
    if (name == mSprite) return;
    mSprite = std::move(name);
    Touch();
}

void Picture::SetTexture(ImagePtr tex) {
    mTexture = std::move(tex);
    Touch();
}

void Picture::SetFillAmount(float f) {
    f = std::clamp(f, 0.f, 1.f);
    if (f == mFill) return;
    mFill = f;
    Touch();
}

void Picture::SetFillMethod(FillMethod m) {
    mFillMethod = m;
    Touch();
}

void Picture::SetRadius(float r) {
    mRadius = r;
    Touch();
}

void Picture::CopyPictureTo(Picture& p) const {
    CopyBaseTo(p);
    p.mSprite = mSprite;
    p.mTexture = mTexture;
    p.mFill = mFill;
    p.mFillMethod = mFillMethod;
    p.mRadius = mRadius;
    p.RaycastTarget = RaycastTarget;
}

NodePtr Picture::CloneSelf() const {
    auto p = std::make_shared<Picture>(Name());
    CopyPictureTo(*p);
    return p;
}

void Label::SetText(std::string t) {
    if (t == mText) return;
    mText = std::move(t);
    Touch();
}

void Label::SetFontSize(float s) {
    mFontSize = s;
    Touch();
}

void Label::SetAlignment(Align a) {
    mAlign = a;
    Touch();
}

void Label::SetBold(bool b) {
    mBold = b;
    Touch();
}

void Label::SetOutline(bool o) {
    mOutline = o;
    Touch();
}

NodePtr Label::CloneSelf() const {
    auto l = std::make_shared<Label>(Name());
    CopyBaseTo(*l);
    l->mText = mText;
    l->mFontSize = mFontSize;
    l->mAlign = mAlign;
    l->mBold = mBold;
    l->mOutline = mOutline;
    return l;
}

bool Button::Click() {
    if (!Interactable || !ActiveInHierarchy() || IsDestroyed() || !OnClick) return false;
    auto handler = OnClick; // the handler may replace itself
    handler();
    Touch();
    return true;
}

NodePtr Button::CloneSelf() const {
    auto b = std::make_shared<Button>(Name());
    CopyPictureTo(*b);
    b->OnClick = OnClick;
    b->Interactable = Interactable;
    return b;
}

void Switch::SetOn(bool on) {
    if (on == mOn) return;
    mOn = on;
    Touch();
    if (OnChanged) {
        auto handler = OnChanged;
        handler(mOn);
    }
}

void Switch::SetOnWithoutNotify(bool on) {
    mOn = on;
    Touch();
}

NodePtr Switch::CloneSelf() const {
    auto s = std::make_shared<Switch>(Name());
    CopyPictureTo(*s);
    s->mOn = mOn;
    s->OnChanged = OnChanged;
    return s;
}

void TextInput::SetText(std::string t) {
    if (MaxLength > 0) {
        // Cut at a code-point boundary.
        size_t count = 0, i = 0;
        for (; i < t.size(); ++i) {
            if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
                if (count == MaxLength) break;
                ++count;
            }
        }
        t.resize(i);
    }
    if (t == mText) return;
    mText = std::move(t);
    Touch();
    if (OnChanged) OnChanged(mText);
}

void TextInput::AppendText(const std::string& utf8) {
    SetText(mText + utf8);
}

void TextInput::Backspace() {
    if (mText.empty()) return;
    size_t i = mText.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(mText[i]) & 0xC0) == 0x80)
        --i;
    SetText(mText.substr(0, i));
}

void TextInput::Submit() {
    if (OnSubmit) {
        auto handler = OnSubmit;
        handler(mText);
    }
}

NodePtr TextInput::CloneSelf() const {
    auto t = std::make_shared<TextInput>(Name());
    CopyPictureTo(*t);
    t->mText = mText;
    t->Placeholder = Placeholder;
    t->MaxLength = MaxLength;
    t->OnChanged = OnChanged;
    t->OnSubmit = OnSubmit;
    return t;
}

ScrollView::ScrollView(std::string name, bool withContent) : Picture(std::move(name)) {
    RaycastTarget = true;
    if (withContent) mContent = Add<Node>("Content");
}

void ScrollView::SetScrollOffset(float y) {
    const float maxOffset = std::max(0.f, ContentHeight - Size().Y);
    y = std::clamp(y, 0.f, maxOffset);
    // Content hangs from the top edge of the view; rows go down from there.
    if (mContent) mContent->SetLocalPosition({mContent->LocalPosition().X, Size().Y / 2 + y});
    if (y == mOffset) return;
    mOffset = y;
    Touch();
}

NodePtr ScrollView::CloneSelf() const {
    auto s = std::make_shared<ScrollView>(Name(), false);
    CopyPictureTo(*s);
    s->mOffset = mOffset;
    s->ContentHeight = ContentHeight;
    return s;
}

void ScrollView::RemapClone(Node& copy, const CloneMap& map) const {
    static_cast<ScrollView&>(copy).mContent = map.Find(mContent);
}

} // namespace Engine
