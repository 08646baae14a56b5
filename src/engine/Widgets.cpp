/*
 * Keeps the state of pictures, labels, buttons, switches, text inputs and scroll views, and marks
 * a node when a change must be drawn. Most setters return early on an equal value, so setting the
 * same thing again is cheap. Edits of an input's text end in TextInput::Changed, which marks the
 * node and tells OnChanged, while caret moves only mark it. CloneSelf copies a widget's own
 * fields; a scroll view's link to its content is set afterwards by RemapClone.
 */
#include "engine/Widgets.h"
#include "engine/Input.h"
#include "engine/TextCut.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace Engine {

void Picture::SetSprite(std::string name) {
    if (name == mSprite) return;
    mSprite = std::move(name);
    MarkChanged();
}

// Compares pointers, not pixels: another Image with the same content still counts as a change.
void Picture::SetTexture(ImagePtr tex) {
    if (tex == mTexture) return;
    mTexture = std::move(tex);
    MarkChanged();
}

void Picture::SetFillAmount(float f) {
    // Clamped before the comparison, so 1.5 on a full picture is no change.
    f = std::clamp(f, 0.f, 1.f);
    if (f == mFill) return;
    mFill = f;
    // The drawing reads the amount itself (a pie's next step redraws only its
    // slice): the stamp stays, the scene redraws.
    Touch();
}

void Picture::SetFillMethod(FillMethod m) {
    if (m == mFillMethod) return;
    mFillMethod = m;
    MarkChanged();
}

void Picture::SetRadius(float r) {
    if (r == mRadius) return;
    mRadius = r;
    MarkChanged();
}

// Shared by the CloneSelf of every widget here that builds on Picture, so a new Picture field has
// to be copied here or their clones lose it.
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

void Label::ApplyText(std::string t) {
    if (t == mText) return;
    mText = std::move(t);
    MarkChanged();
}

void Label::SetText(std::string t) {
    // The source is dropped first; otherwise the next Retext would overwrite the fixed text.
    mSource = nullptr;
    mCaptionKey.clear();
    ApplyText(std::move(t));
}

// Shows the source's text at once. With an empty source the present text stays, as Retext then
// does nothing.
void Label::SetTextSource(TextSource source, std::string key) {
    mSource = std::move(source);
    mCaptionKey = std::move(key);
    Retext();
}

void Label::Retext() {
    if (mSource) ApplyText(mSource());
}

void Label::SetFontSize(float s) {
    if (s == mFontSize) return;
    mFontSize = s;
    MarkChanged();
}

void Label::SetAlignment(Align a) {
    if (a == mAlign) return;
    mAlign = a;
    MarkChanged();
}

void Label::SetBold(bool b) {
    if (b == mBold) return;
    mBold = b;
    MarkChanged();
}

void Label::SetOutline(bool o) {
    if (o == mOutline) return;
    mOutline = o;
    MarkChanged();
}

NodePtr Label::CloneSelf() const {
    auto l = std::make_shared<Label>(Name());
    CopyBaseTo(*l);
    l->mText = mText;
    l->mSource = mSource;
    l->mCaptionKey = mCaptionKey;
    l->mFontSize = mFontSize;
    l->mAlign = mAlign;
    l->mBold = mBold;
    l->mOutline = mOutline;
    return l;
}

void Button::SetInteractable(bool on) {
    if (on == mInteractable) return;
    mInteractable = on;
    MarkChangedIfShown();
}

// Returns true only when a handler ran; a button without OnClick reports false like a disabled or
// hidden one.
bool Button::Click() {
    if (!mInteractable || !ActiveInHierarchy() || IsDestroyed() || !OnClick) return false;
    auto handler = OnClick; // the handler may replace itself
    handler();
    MarkChanged();
    return true;
}

// The handlers are copied with whatever they captured, so a pointer captured for the original
// still points there in the clone.
NodePtr Button::CloneSelf() const {
    auto b = std::make_shared<Button>(Name());
    CopyPictureTo(*b);
    b->OnClick = OnClick;
    b->mInteractable = mInteractable;
    b->OnDrag = OnDrag;
    b->OnDragEnd = OnDragEnd;
    return b;
}

void Switch::SetOn(bool on) {
    if (on == mOn) return;
    // Stored before the handler runs, so a handler that reads the switch sees the new state, and
    // one that sets the same state again returns at once instead of recursing.
    mOn = on;
    MarkChanged();
    if (OnChanged) {
        auto handler = OnChanged;
        handler(mOn);
    }
}

void Switch::SetOnWithoutNotify(bool on) {
    mOn = on;
    MarkChanged();
}

NodePtr Switch::CloneSelf() const {
    auto s = std::make_shared<Switch>(Name());
    CopyPictureTo(*s);
    s->mOn = mOn;
    s->OnChanged = OnChanged;
    return s;
}

// Callers update both mText and mCaret before this, so a handler that reads the input finds the
// caret within the text.
void TextInput::Changed() {
    MarkChanged();
    if (OnChanged) OnChanged(mText);
}

// An installed focuser gets every request, null included; without one, null is ignored.
void Input::Focus(TextInput* input) {
    if (Focuser())
        Focuser()(input);
    else if (input)
        input->SetFocused(true);
}

// Ends the selection and tells whether there was text in it to replace. For an empty text it
// returns false, so callers don't report a change that didn't happen. Caret moves and SetText call
// it only to drop the selection.
bool TextInput::TakeSelection() {
    if (!mAllSelected) return false;
    mAllSelected = false;
    MarkChanged();
    return !mText.empty();
}

void TextInput::SelectAll() {
    if (mAllSelected) return;
    mAllSelected = true;
    // Once the selection is dropped, a caret move starts from the end of the text.
    mCaret = mText.size();
    MarkChanged();
}

void TextInput::SetText(std::string t) {
    TakeSelection();
    // Whole letters only, as many code points as the input holds.
    if (MaxLength > 0) t.resize(TextCut::PrefixWithin(t, MaxLength));
    // Taken before t is moved from. The caret goes to the end even when the text is the same, but
    // OnChanged is then not called.
    mCaret = t.size();
    if (t == mText) return;
    mText = std::move(t);
    Changed();
}

void TextInput::AppendText(const std::string& utf8) {
    SetText(mText + utf8);
}

void TextInput::TypeText(const std::string& utf8) {
    // Typed text takes the place of the composition. An empty string therefore just ends the
    // composition and leaves a selection alone.
    if (!mComposition.empty()) {
        mComposition.clear();
        mCompositionCaret = 0;
        MarkChanged();
    }
    if (!utf8.empty() && TakeSelection()) {
        // The selected default goes: what is typed takes its place.
        mText.clear();
        mCaret = 0;
        // Typing over a selection can notify twice, first with the empty text and then with the
        // new one. The room below is measured after this call, so it counts whatever text the
        // handler left.
        Changed();
    }
    std::string add = utf8;
    if (MaxLength > 0) {
        const size_t have = Utf8::Length(mText);
        // MaxLength counts code points, not bytes, and 0 means no limit. With a limit of 5 and 4
        // held, "ab" is cut to "a". A text already at or over the limit gives 0 rather than an
        // unsigned wraparound.
        const size_t room = have >= MaxLength ? 0 : MaxLength - have;
        // Whole characters only: a mark that no longer fits goes with its letter.
        add.resize(TextCut::PrefixWithin(add, room));
    }
    if (add.empty()) return;
    mText.insert(mCaret, add);
    // The caret is a byte offset, so one Thai letter moves it by three.
    mCaret += add.size();
    Changed();
}

void TextInput::Backspace() {
    if (TakeSelection()) {
        mText.clear();
        mCaret = 0;
        Changed();
        return;
    }
    if (mCaret == 0) return;
    size_t from = mCaret;
    // One code point, as a Thai keyboard takes back a tone mark alone; but an
    // emoji's selector, skin tone or joined part goes with what it sits on.
    for (;;) {
        from = Utf8::Prev(mText, from);
        if (from == 0) break;
        size_t i = from;
        const char32_t c = Utf8::Next(mText, i);
        size_t k = Utf8::Prev(mText, from);
        const char32_t before = Utf8::Next(mText, k);
        // For a picture, U+200D and a second picture, the first pass goes on because a joiner
        // stands before the second picture, the next because the joiner is itself a tail. The
        // third stops at the first picture, unless another joiner precedes it, and all three are
        // erased together.
        const bool tail = c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF);
        if (!tail && before != 0x200D) break;
    }
    mText.erase(from, mCaret - from);
    mCaret = from;
    Changed();
}

void TextInput::Delete() {
    if (TakeSelection()) {
        mText.clear();
        mCaret = 0;
        Changed();
        return;
    }
    if (mCaret >= mText.size()) return;
    size_t to = mCaret;
    // Takes one code point after the caret; the caret stays, since the bytes before it don't
    // change.
    Utf8::Next(mText, to);
    mText.erase(mCaret, to - mCaret);
    Changed();
}

void TextInput::MoveCaret(int characters) {
    TakeSelection();
    // By whole characters: the caret never stops between a letter and its marks.
    const auto joinsAt = [&](size_t at) {
        // Utf8::Next moves the offset it is given, so a copy is decoded. At the end of the text
        // the lambda answers false, which also stops the forward loop below.
        size_t i = at;
        return at < mText.size() && TextCut::JoinsPrevious(Utf8::Next(mText, i));
    };
    size_t at = mCaret;
    for (; characters < 0 && at > 0; ++characters) {
        // From the end of e and U+0301 this lands on the mark at byte 1, and the loop below goes
        // on to the letter at 0.
        at = Utf8::Prev(mText, at);
        while (at > 0 && joinsAt(at))
            at = Utf8::Prev(mText, at);
    }
    for (; characters > 0 && at < mText.size(); --characters) {
        Utf8::Next(mText, at);
        while (joinsAt(at))
            Utf8::Next(mText, at);
    }
    if (at == mCaret) return;
    mCaret = at;
    MarkChanged();
}

void TextInput::CaretHome() {
    TakeSelection();
    if (mCaret == 0) return;
    mCaret = 0;
    MarkChanged();
}

void TextInput::CaretEnd() {
    TakeSelection();
    if (mCaret == mText.size()) return;
    mCaret = mText.size();
    MarkChanged();
}

void TextInput::SetComposition(std::string text, size_t caret) {
    // An empty composition replaces nothing, so cancelling one keeps the selection. The composed
    // text stays out of mText until TypeText inserts the result.
    if (!text.empty() && TakeSelection()) {
        // A composition that starts over the selected default replaces it.
        mText.clear();
        mCaret = 0;
        Changed();
    }
    // Limited to the new text's size, which must be read before the text is moved away.
    mCompositionCaret = std::min(caret, text.size());
    if (text == mComposition) return;
    mComposition = std::move(text);
    MarkChanged();
}

void TextInput::Submit() {
    if (OnSubmit) {
        auto handler = OnSubmit;
        handler(mText);
    }
}

void TextInput::Retext() {
    if (!PlaceholderSource) return;
    std::string now = PlaceholderSource();
    SetPlaceholder(std::move(now));
}

void TextInput::SetPlaceholder(std::string hint) {
    if (hint == mPlaceholder) return;
    mPlaceholder = std::move(hint);
    // Shown only while the text is empty; the edit that empties it redraws anyway.
    if (mText.empty()) MarkChangedIfShown();
}

void TextInput::SetFocused(bool on) {
    if (on == mFocused) return;
    mFocused = on;
    MarkChangedIfShown();
}

// The caret is copied along with the text it indexes. Focus, selection and composition are not, so
// a clone starts without them.
NodePtr TextInput::CloneSelf() const {
    auto t = std::make_shared<TextInput>(Name());
    CopyPictureTo(*t);
    t->mText = mText;
    t->mCaret = mCaret;
    t->mPlaceholder = mPlaceholder;
    t->PlaceholderSource = PlaceholderSource;
    t->MaxLength = MaxLength;
    t->OnChanged = OnChanged;
    t->OnSubmit = OnSubmit;
    return t;
}

ScrollView::ScrollView(std::string name, bool withContent) : Picture(std::move(name)) {
    RaycastTarget = true;
    // CloneSelf passes false, as the copy's content is found by RemapClone and a second "Content"
    // child would be in the way.
    if (withContent) mContent = Add<Node>("Content");
}

void ScrollView::SetScrollOffset(float y) {
    // Content 500 high in a view of 200 scrolls from 0 to 300; content that fits gives 0, so the
    // view stays at the top.
    const float maxOffset = std::max(0.f, ContentHeight - Size().Y);
    y = std::clamp(y, 0.f, maxOffset);
    // Content hangs from the top edge of the view; rows go down from there.
    if (mContent) mContent->SetLocalPosition({mContent->LocalPosition().X, Size().Y / 2 + y});
    // Tested only after the content is placed: when the view's height has changed, the same offset
    // still needs a new position.
    if (y == mOffset) return;
    mOffset = y;
    MarkChanged();
}

NodePtr ScrollView::CloneSelf() const {
    auto s = std::make_shared<ScrollView>(Name(), false);
    CopyPictureTo(*s);
    s->mOffset = mOffset;
    s->ContentHeight = ContentHeight;
    return s;
}

void ScrollView::RemapClone(Node& copy, const CloneMap& map) const {
    // The map turns the original's content node into its copy; without this the clone would have
    // no content to scroll. The cast relies on copy having come from ScrollView's CloneSelf.
    static_cast<ScrollView&>(copy).mContent = map.Find(mContent);
}

} // namespace Engine
