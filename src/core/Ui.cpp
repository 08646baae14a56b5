/*
 * Builds common widgets under a parent node and ties their texts to the current language. The
 * larger builders are made from the smaller ones: a button or dialog title gets its label from
 * Text, which hands the caption to SetCaption. There a composed or keyed caption becomes a text
 * source on the label, while a plain one is stored as fixed text. Retext later walks a node tree
 * and has labels and inputs make their texts again.
 */
#include "core/Ui.h"
#include "core/GameLanguage.h"

namespace Ui {

using namespace Engine;

Picture* Panel(Node* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
    auto* p = parent->Add<Picture>(name);
    p->SetSprite(sprite);
    p->SetLocalPosition(pos);
    p->SetSize(size);
    p->RaycastTarget = true;
    return p;
}

Picture* Fill(Node* parent, const std::string& name, Color color, Vec2 pos, Vec2 size, float radius) {
    auto* p = parent->Add<Picture>(name);
    p->SetColor(color);
    p->SetLocalPosition(pos);
    p->SetSize(size);
    p->SetRadius(radius);
    return p;
}

Label* Text(Node* parent, const std::string& name, const Caption& text, Vec2 pos, Vec2 size, float fontSize,
            Color color, Align align) {
    auto* l = parent->Add<Label>(name);
    SetCaption(l, text);
    l->SetLocalPosition(pos);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    l->SetColor(color);
    l->SetAlignment(align);
    return l;
}

Engine::Button* Button(Node* parent, const std::string& name, const std::string& sprite,
                       const Caption& caption, Vec2 pos, Vec2 size, std::function<void()> onClick,
                       float fontSize) {
    auto* b = parent->Add<Engine::Button>(name);
    b->SetSprite(sprite);
    b->SetLocalPosition(pos);
    b->SetSize(size);
    b->OnClick = std::move(onClick);
    // An empty caption makes no "Label" child, so code looking for one must allow for its absence.
    if (!caption.empty()) {
        auto* l = Text(b, "Label", caption, {0, 2}, {size.X - 16, size.Y - 8}, fontSize);
        l->SetBold(true);
        l->SetOutline(true);
    }
    return b;
}

Picture* Shade(Node* parent, float alpha) {
    auto* s = Fill(parent, "Shade", Color(0, 0, 0, alpha), {0, 0}, {1280, 720});
    // Fill leaves RaycastTarget alone, unlike Panel, so the shade has to set it to take presses.
    s->RaycastTarget = true;
    return s;
}

Picture* DialogBox(Node* parent, const Caption& title, Vec2 size) {
    auto* box = Panel(parent, "Box", "panel/dark", {0, 0}, size);
    // For a 600 by 400 box the header is 576 by 56, centred at y 168, so its top edge at 196 sits
    // 4 below the box's.
    auto* header = Panel(box, "Header", "panel/header", {0, size.Y / 2 - 32}, {size.X - 24, 56});
    auto* t = Text(header, "LabelTitle", title, {0, 0}, {size.X - 60, 50}, 28, Color::White());
    t->SetBold(true);
    t->SetOutline(true);
    return box;
}

void SetShown(Node* node, bool on) {
    if (node) node->SetActive(on);
}

Caption Tr(const std::string& key) {
    // With no language table the key itself is the text.
    return Caption::Keyed(key, GameLanguage::reference ? GameLanguage::reference->Text(key) : key);
}

void SetCaption(Label* label, const Caption& text) {
    if (!label) return;
    // The source is tested first, so a composed caption stays live even though it has no key.
    if (text.Source()) {
        label->SetTextSource(text.Source(), text.Key());
    } else if (text.HasKey()) {
        // Captures the key by value, as the caption may be gone when the label runs this again; Tr
        // then reads the table current at that time.
        label->SetTextSource([key = text.Key()] { return Tr(key).Str(); }, text.Key());
    } else {
        label->SetText(text.Str());
    }
}

void Compose(Label* label, TextSource source) {
    if (label) label->SetTextSource(std::move(source));
}

void SetPlaceholder(TextInput* input, const Caption& text) {
    if (!input) return;
    if (text.HasKey()) {
        input->PlaceholderSource = [key = text.Key()] { return Tr(key).Str(); };
    } else {
        // Drops the source left by an earlier keyed caption, so the fixed text isn't tied to the
        // old key.
        input->PlaceholderSource = nullptr;
    }
    input->SetPlaceholder(text.Str());
}

void Retext(Node* root) {
    if (!root) return;
    if (root->Kind() == NodeKind::Label) static_cast<Label*>(root)->Retext();
    if (root->Kind() == NodeKind::TextInput) static_cast<TextInput*>(root)->Retext();
    // Goes down through every child without checking whether it is active, so hidden panels are
    // re-texted too.
    for (auto& child : root->Children())
        Retext(child.get());
}

} // namespace Ui
