#pragma once
#include "engine/Node.h"
#include "engine/Texture.h"

namespace Engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite from the art atlas (by name), a raw picture, or a solid colour
// when neither is set. FillAmount 0..1 crops it as a filled picture.
class Picture : public Node {
  public:
    using Node::Node;
    NodeKind Kind() const override { return NodeKind::Picture; }

    const std::string& Sprite() const { return mSprite; }
    void SetSprite(std::string name);
    const ImagePtr& Texture() const { return mTexture; }
    void SetTexture(ImagePtr tex);
    float FillAmount() const { return mFill; }
    void SetFillAmount(float f);
    FillMethod Fill() const { return mFillMethod; }
    void SetFillMethod(FillMethod m);
    // Corner radius for solid-colour panels (0 = square).
    float Radius() const { return mRadius; }
    void SetRadius(float r);
    bool RaycastTarget = false; // blocks presses to nodes below it

  protected:
    NodePtr CloneSelf() const override;
    void CopyPictureTo(Picture& p) const;

  private:
    std::string mSprite;
    ImagePtr mTexture;
    float mFill = 1;
    FillMethod mFillMethod = FillMethod::None;
    float mRadius = 0;
};

enum class Align { Left, Center, Right };

// Text that follows the display language: a label (or an input's placeholder)
// given a source keeps it and makes its text from it again on Retext(), which
// a language switch calls on every node of the scene. SetText with a fixed
// text forgets the source (names and server text stay as they are).
using TextSource = std::function<std::string()>;

class Label : public Node {
  public:
    using Node::Node;
    NodeKind Kind() const override { return NodeKind::Label; }
    const std::string& Text() const { return mText; }
    // A fixed text; forgets any source.
    void SetText(std::string t);
    // The text from `source`, now and at every Retext. `key` names the caption
    // (for inspection; may be empty for composed texts).
    void SetTextSource(TextSource source, std::string key = {});
    bool HasTextSource() const { return static_cast<bool>(mSource); }
    const std::string& CaptionKey() const { return mCaptionKey; }
    void Retext();
    float FontSize() const { return mFontSize; }
    void SetFontSize(float s);
    Align Alignment() const { return mAlign; }
    void SetAlignment(Align a);
    bool Bold() const { return mBold; }
    void SetBold(bool b);
    bool Outline() const { return mOutline; }
    void SetOutline(bool o);

  protected:
    NodePtr CloneSelf() const override;

  private:
    void ApplyText(std::string t);
    std::string mText;
    TextSource mSource;
    std::string mCaptionKey;
    float mFontSize = 24;
    Align mAlign = Align::Center;
    bool mBold = false;
    bool mOutline = false;
};

// A picture that can be pressed. Exactly one click handler.
class Button : public Picture {
  public:
    using Picture::Picture;
    NodeKind Kind() const override { return NodeKind::Button; }
    std::function<void()> OnClick;
    // A button that cannot be pressed is drawn dimmed and ignores the pointer.
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    // A button that follows the pointer while held (a slider's track): OnDrag
    // gets the pointer's design position at the press and at every move,
    // OnDragEnd the last one at the release. Such a press never clicks.
    std::function<void(Vec2)> OnDrag;
    std::function<void(Vec2)> OnDragEnd;
    bool Draggable() const { return static_cast<bool>(OnDrag); }
    // Runs the handler if the button can be pressed; returns whether it ran.
    bool Click();

  protected:
    NodePtr CloneSelf() const override;

  private:
    bool mInteractable = true;
};

class Switch : public Picture {
  public:
    using Picture::Picture;
    NodeKind Kind() const override { return NodeKind::Switch; }
    bool IsOn() const { return mOn; }
    // Changes the state and calls OnChanged when it really changes.
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on);
    void Toggle() { SetOn(!mOn); }
    std::function<void(bool)> OnChanged;

  protected:
    NodePtr CloneSelf() const override;

  private:
    bool mOn = false;
};

// Single-line text entry with a caret. Typing goes in at the caret; an input
// method's unfinished composition is shown at the caret but is not part of
// the text until the method commits it.
class TextInput : public Picture {
  public:
    using Picture::Picture;
    NodeKind Kind() const override { return NodeKind::TextInput; }
    const std::string& Text() const { return mText; }
    // Replaces the text; the caret goes to its end.
    void SetText(std::string t);
    // Adds at the end; the caret goes to the end.
    void AppendText(const std::string& utf8);
    // What the keyboard typed: inserted at the caret, as much as MaxLength allows
    // (whole characters only). Ends a composition.
    void TypeText(const std::string& utf8);
    // Removes the character before the caret: one code point, together with the
    // joiners, variation selectors and skin tones that belong to it (never one byte).
    void Backspace();
    // Removes the character after the caret.
    void Delete();
    void Submit();
    // Selects the whole text: the next character typed, Backspace or Delete
    // replaces it (a field that opens holding a default); moving the caret or
    // setting the text lets it go.
    void SelectAll();
    bool AllSelected() const { return mAllSelected && !mText.empty(); }
    // Caret as a byte offset into Text(), always at a code-point boundary.
    size_t Caret() const { return mCaret; }
    void MoveCaret(int characters);
    void CaretHome();
    void CaretEnd();
    // The input method's text being composed and its cursor (bytes into it).
    const std::string& Composition() const { return mComposition; }
    size_t CompositionCaret() const { return mCompositionCaret; }
    void SetComposition(std::string text, size_t caret);
    // The grey hint shown while the text is empty.
    const std::string& Placeholder() const { return mPlaceholder; }
    void SetPlaceholder(std::string hint);
    // Makes the placeholder again at every Retext (see TextSource).
    TextSource PlaceholderSource;
    void Retext();
    size_t MaxLength = 0; // in code points; 0 = unlimited
    std::function<void(const std::string&)> OnChanged;
    std::function<void(const std::string&)> OnSubmit;
    // Holds the keyboard: the caret shows.
    bool Focused() const { return mFocused; }
    void SetFocused(bool on);

  protected:
    NodePtr CloneSelf() const override;

  private:
    void Changed();
    // Drops a whole-text selection before an edit; true when there was one.
    bool TakeSelection();
    std::string mText;
    size_t mCaret = 0;
    bool mAllSelected = false;
    std::string mComposition;
    size_t mCompositionCaret = 0;
    std::string mPlaceholder;
    bool mFocused = false;
};

// A clipped view over a content node that scrolls vertically.
class ScrollView : public Picture {
  public:
    explicit ScrollView(std::string name, bool withContent = true);
    NodeKind Kind() const override { return NodeKind::ScrollView; }
    Node* Content() const { return mContent; }
    float ScrollOffset() const { return mOffset; }
    void SetScrollOffset(float y);
    void ScrollBy(float dy) { SetScrollOffset(mOffset + dy); }
    void ScrollToTop() { SetScrollOffset(0); }
    // Height of the content that can be scrolled through.
    float ContentHeight = 0;

  protected:
    NodePtr CloneSelf() const override;
    void RemapClone(Node& copy, const CloneMap& map) const override;

  private:
    Node* mContent = nullptr;
    float mOffset = 0;
};

} // namespace Engine
