#pragma once
#include "engine/Widgets.h"

#include <functional>
#include <string>

// Small builders for screen layouts. Positions are centres in the parent's
// space (y up), sizes in design pixels.
//
// Texts and the language. The player can switch the language at any time
// (GameLanguage::Switch), and every text on screen must follow at once:
//  - Tr(key) gives a Caption that remembers its key. The builders below take
//    a Caption, so `Ui::Text(p, "Label", Ui::Tr("OK"), ...)` makes a label that
//    re-texts itself; a plain string (a name, a number, server text) stays.
//    A helper that hands a caption on takes a Ui::Caption too: turned into a
//    std::string on the way, it loses its key.
//  - A label whose text is set later goes through SetCaption(label, Tr(key)),
//    never label->SetText(Tr(key)) (that keeps the words of the moment).
//  - A text composed from language parts (a room name and its stake, a caption
//    and a hand word) goes through Compose(label, [=] { ... }) or a builder given
//    Caption::Composed([=] { ... }): the lambda runs now and again at every
//    switch, so it must capture values, not nodes.
//  - Anything else built from the language (documents, generated rows) comes
//    from a component that implements LanguageListener; the switch calls it.
// A test switches every built screen and the table mid-hand to English and
// looks for any Thai left, so a caption that misses all of this shows up there.
namespace Ui {

// A text for a builder: a caption by key (following the language) or a fixed text.
class Caption {
  public:
    Caption(std::string text) : mText(std::move(text)) {}
    Caption(const char* text) : mText(text ? text : "") {}
    static Caption Keyed(std::string key, std::string text) {
        Caption c(std::move(text));
        c.mKey = std::move(key);
        return c;
    }
    // A text composed from the language, made again at every switch.
    static Caption Composed(Engine::TextSource source) {
        Caption c(source ? source() : std::string());
        c.mSource = std::move(source);
        return c;
    }
    const Engine::TextSource& Source() const { return mSource; }
    const std::string& Key() const { return mKey; }
    bool HasKey() const { return !mKey.empty(); }
    const std::string& Str() const { return mText; }
    operator const std::string&() const { return mText; }
    bool empty() const { return mText.empty(); }
    friend bool operator==(const Caption& a, const std::string& b) { return a.mText == b; }
    friend std::string operator+(const Caption& a, const std::string& b) { return a.mText + b; }
    friend std::string operator+(const Caption& a, const char* b) { return a.mText + b; }
    friend std::string operator+(const std::string& a, const Caption& b) { return a + b.mText; }
    friend std::string operator+(const char* a, const Caption& b) { return a + b.mText; }

  private:
    std::string mKey;
    std::string mText;
    Engine::TextSource mSource;
};

Engine::Picture* Panel(Engine::Node* parent, const std::string& name, const std::string& sprite,
                       Engine::Vec2 pos, Engine::Vec2 size);
Engine::Picture* Fill(Engine::Node* parent, const std::string& name, Engine::Color color, Engine::Vec2 pos,
                      Engine::Vec2 size, float radius = 0);
Engine::Label* Text(Engine::Node* parent, const std::string& name, const Caption& text, Engine::Vec2 pos,
                    Engine::Vec2 size, float fontSize = 24, Engine::Color color = Engine::Color::White(),
                    Engine::Align align = Engine::Align::Center);
// A button with a caption label named "Label".
Engine::Button* Button(Engine::Node* parent, const std::string& name, const std::string& sprite,
                       const Caption& caption, Engine::Vec2 pos, Engine::Vec2 size,
                       std::function<void()> onClick = {}, float fontSize = 26);
// A dark full-screen shade that swallows presses, for modal dialogs.
Engine::Picture* Shade(Engine::Node* parent, float alpha = 0.6f);
// A framed dialog box with a title bar.
Engine::Picture* DialogBox(Engine::Node* parent, const Caption& title, Engine::Vec2 size);

// Shows or hides a node that may be missing.
void SetShown(Engine::Node* node, bool on);

// Display text by key from the current language table.
Caption Tr(const std::string& key);
// A label's text from now on: a keyed caption follows the language, a plain one stays.
void SetCaption(Engine::Label* label, const Caption& text);
// A text composed from the language, made again at every switch.
void Compose(Engine::Label* label, Engine::TextSource source);
// An input's placeholder, following the language when keyed.
void SetPlaceholder(Engine::TextInput* input, const Caption& text);
// Makes every label and placeholder under `root` again from its source.
void Retext(Engine::Node* root);

} // namespace Ui
