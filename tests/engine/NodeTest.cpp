/*
 * Builds small scene trees under the fixture's root and pins down how nodes behave: transforms and
 * paths, cloning, tags, deferred destruction, scrolling, text editing and change marks. Nodes are
 * created with Add, which returns a raw pointer while the tree keeps the node. Destruction is in
 * two steps: a destroyed node leaves tag lookups at once but stays among its parent's children
 * until Frame runs. Cloning is checked from several sides, because a copy must refer to its own
 * children and not to those of its source. Text rules are checked on Thai and emoji strings, where
 * bytes, code points and visible characters differ.
 */
#include "SceneFixture.h"

using namespace Engine;

class NodeTest : public SceneTest {};

TEST_F(NodeTest, ReparentingKeepsWorldPosition) {
    auto* a = Root()->Add<Node>("A");
    a->SetLocalPosition({100, 50});
    a->SetRotation(90);
    a->SetScale(2);
    auto* b = Root()->Add<Node>("B");
    b->SetLocalPosition({-200, 10});
    auto* card = b->Add<Picture>("Card");
    card->SetLocalPosition({30, 40});
    // Under b, which is neither turned nor scaled, the card stands at (-200+30, 10+40) = (-170,
    // 50) in the root's space. That is (-270, 0) from a, so under a, which doubles lengths, the
    // new local offset must be 135 long, with a local rotation of -90 and a local scale of 0.5 to
    // cancel a's own.
    const Vec2 before = card->WorldPosition();

    card->SetParent(a, true);
    EXPECT_EQ(card->Parent(), a);
    EXPECT_NEAR(card->WorldPosition().X, before.X, 1e-3);
    EXPECT_NEAR(card->WorldPosition().Y, before.Y, 1e-3);
    EXPECT_NEAR(card->WorldRotation(), 0, 1e-3);
    EXPECT_NEAR(card->WorldTransform().ScaleXY().X, 1, 1e-4);

    card->SetParent(b, false); // keeps local values instead
    // The local position is the one worked out under a, not the original (30, 40). Plain addition
    // is enough for the check because b has no rotation or scale.
    EXPECT_NEAR(card->WorldPosition().X, b->WorldPosition().X + card->LocalPosition().X, 1e-3);
}

TEST_F(NodeTest, PathLookupAndActiveInHierarchy) {
    auto* dlg = Root()->Add<Node>("DialogLogoGame");
    auto* btn = dlg->Add<Button>("ButtonLoginGuest");
    EXPECT_EQ(mScene->Find("DialogLogoGame/ButtonLoginGuest"), btn);
    EXPECT_EQ(mScene->Find("DialogLogoGame/Nope"), nullptr);
    auto* rows = Root()->Add<Node>("Grid");
    Node* second = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* r = rows->Add<Node>("ItemRoom");
        if (i == 1) second = r;
    }
    // Indices count from zero among the three rows of the same name, and a path without an index
    // means the first. An index past the end or one that is not a number finds nothing rather than
    // falling back to a row.
    EXPECT_EQ(mScene->Find("Grid/ItemRoom[1]"), second);
    EXPECT_EQ(mScene->Find("Grid/ItemRoom"), rows->Children()[0].get());
    EXPECT_EQ(mScene->Find("Grid/ItemRoom[3]"), nullptr);
    EXPECT_EQ(mScene->Find("Grid/ItemRoom[x]"), nullptr);
    EXPECT_EQ(btn->Path(), "DialogLogoGame/ButtonLoginGuest");
    dlg->SetActive(false);
    // Hiding the dialog leaves the button's own flag alone; only the answer that takes the
    // ancestors into account changes. Showing the dialog again therefore brings the button back
    // without touching it.
    EXPECT_TRUE(btn->ActiveSelf());
    EXPECT_FALSE(btn->ActiveInHierarchy());
    int clicks = 0;
    btn->OnClick = [&] { ++clicks; };
    EXPECT_FALSE(btn->Click()); // hidden buttons cannot be pressed
    dlg->SetActive(true);
    EXPECT_TRUE(btn->Click());
    // One call in total: the press on the hidden button returned false and also left the callback
    // unrun.
    EXPECT_EQ(clicks, 1);
}

// A component with one pointer into its own subtree and one to a counter outside it, so that a
// clone has to treat the two differently.
struct Marker : Component {
    Node* Label = nullptr;
    int Value = 0;
    int* Updates = nullptr;
    std::unique_ptr<Component> Clone(const CloneMap& map) const override {
        auto c = std::make_unique<Marker>();
        // Remap turns a pointer to a node of the source into the matching node of the copy. A
        // plain assignment would leave the copy driving the template's label.
        c->Label = map.Remap(Label);
        c->Value = Value;
        // Copied as it is, so the source and its clones add to the same counter, which must
        // outlive them.
        c->Updates = Updates;
        return c;
    }
    void Update() override {
        if (Updates) ++*Updates;
    }
};

TEST_F(NodeTest, TemplateCopiesAreIndependentAndRemapTheirOwnChildren) {
    auto* templ = Root()->Add<Picture>("ItemChip");
    templ->SetSprite("chip/1");
    templ->SetTag("Chip");
    auto* text = templ->Add<Label>("LabelValue");
    text->SetText("100");
    auto* m = templ->AddComponent<Marker>();
    m->Label = text;
    m->Value = 7;
    templ->SetActive(false);

    Node* copy = mScene->Instantiate(*templ, Root());
    copy->SetActive(true);
    auto* copyLabel = static_cast<Label*>(copy->Child("LabelValue"));
    ASSERT_NE(copyLabel, nullptr);
    ASSERT_NE(copyLabel, text);
    copyLabel->SetText("500");
    EXPECT_EQ(text->Text(), "100");
    auto* cm = copy->GetComponent<Marker>();
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm->Label, copyLabel);
    EXPECT_EQ(cm->Value, 7);
    EXPECT_EQ(static_cast<Picture*>(copy)->Sprite(), "chip/1");
    // Only the active copy is found by its tag.
    EXPECT_EQ(mScene->FindAllWithTag("Chip"), std::vector<Node*>{copy});
}

TEST_F(NodeTest, ComponentsUpdateOnlyWhileActive) {
    int updates = 0;
    auto* n = Root()->Add<Node>("N");
    n->AddComponent<Marker>()->Updates = &updates;
    Frame();
    n->SetActive(false);
    Frame();
    // The first frame adds one and the second, with the node switched off, adds none.
    EXPECT_EQ(updates, 1);
}

TEST_F(NodeTest, TagsRetagAndDestroy) {
    std::vector<Node*> chips;
    for (int i = 0; i < 5; ++i) {
        auto* c = Root()->Add<Node>("Chip" + std::to_string(i));
        c->SetTag("Chip");
        chips.push_back(c);
    }
    // Retagging moves the node from one tag to the other, so the counts become 4 and 1 and Chip0
    // is spared when the rest are destroyed.
    chips[0]->SetTag("ChipPot");
    EXPECT_EQ(mScene->CountWithTag("Chip"), 4u);
    EXPECT_EQ(mScene->CountWithTag("ChipPot"), 1u);
    mScene->DestroyAllWithTag("Chip");
    EXPECT_EQ(mScene->CountWithTag("Chip"), 0u); // gone from lookups at once
    EXPECT_EQ(Root()->Children().size(), 5u);    // detached at the safe point
    Frame();
    EXPECT_EQ(Root()->Children().size(), 1u);
    EXPECT_EQ(Root()->Child("Chip0")->Tag(), "ChipPot");
}

TEST_F(NodeTest, DestroyTwiceAndDuringIterationIsSafe) {
    auto* parent = Root()->Add<Node>("P");
    for (int i = 0; i < 3; ++i)
        parent->Add<Node>("C")->SetTag("T");
    // The second call on a node is valid because the first only schedules its removal; the
    // pointers hold until Frame. The parent is then destroyed while its children are already
    // waiting, so Frame meets nodes scheduled both by themselves and through their parent.
    for (Node* n : mScene->FindAllWithTag("T")) {
        n->Destroy();
        n->Destroy();
    }
    parent->Destroy();
    parent->Destroy();
    Frame();
    EXPECT_EQ(Root()->Child("P"), nullptr);
}

TEST_F(NodeTest, ScrollViewClampsAndScrollsToTop) {
    auto* view = Root()->Add<ScrollView>("Scroll");
    view->SetSize({400, 300});
    view->ContentHeight = 1000;
    view->ScrollBy(250);
    EXPECT_FLOAT_EQ(view->ScrollOffset(), 250);
    view->ScrollBy(10000);
    // The furthest offset is content height less view height: 1000 - 300 = 700. The request for
    // 10250 stops there.
    EXPECT_FLOAT_EQ(view->ScrollOffset(), 700);
    view->ScrollToTop();
    EXPECT_FLOAT_EQ(view->ScrollOffset(), 0);
    auto copy = view->Clone();
    auto* cv = static_cast<ScrollView*>(copy.get());
    ASSERT_NE(cv->Content(), nullptr);
    EXPECT_NE(cv->Content(), view->Content());
    // The content node is a child the view has without the test adding one. A clone that made its
    // own and also copied the source's would have two.
    EXPECT_EQ(cv->Children().size(), 1u);
}

TEST_F(NodeTest, TextInputEditsAtItsCaretByWholeCharacters) {
    struct Case {
        const char* Name;
        std::string Start; // caret at the end
        int Move;          // characters to move the caret first
        const char* Type;  // typed at the caret ("" for nothing)
        int Backspaces;
        std::string Text;
        // A byte offset into the UTF-8 text, not a character count: a Thai letter or mark takes 3
        // bytes, so "ที" puts the caret at 6.
        size_t Caret;
    };
    // Backspace and caret movement use different units for Thai. Backspace takes one code point,
    // so "ที่" loses only its tone mark, going from 9 bytes to 6. The caret steps over a letter
    // with its marks: from the end of "กที่ข", two steps back pass "ข" and "ที่" and stop at byte
    // 3, and typing "x" moves it to 4. An emoji sequence goes as a whole.
    const Case cases[] = {
        {"type at the end", "ab", 0, "c", 0, "abc", 3},
        {"type in the middle", "ac", -1, "b", 0, "abc", 2},
        {"backspace a Thai tone mark alone", "ที่", 0, "", 1, "ที", 6},
        {"backspace a Thai letter", "กข", 0, "", 1, "ก", 3},
        {"backspace an emoji, not half of it", "a😀", 0, "", 1, "a", 1},
        {"backspace an emoji with its selector", "a❤️", 0, "", 1, "a", 1},
        {"backspace a skin tone with its hand", "a👍🏽", 0, "", 1, "a", 1},
        {"backspace a joined family at once", "a👨‍👩‍👧", 0, "", 1, "a", 1},
        {"the caret steps over marks", "กที่ข", -2, "x", 0, "กxที่ข", 4},
        {"backspace at the start does nothing", "ab", -5, "", 1, "ab", 0},
    };
    for (const auto& c : cases) {
        auto* in = Root()->Add<TextInput>("Input");
        in->SetText(c.Start);
        in->MoveCaret(c.Move);
        if (*c.Type) in->TypeText(c.Type);
        for (int i = 0; i < c.Backspaces; ++i)
            in->Backspace();
        EXPECT_EQ(in->Text(), c.Text) << c.Name;
        EXPECT_EQ(in->Caret(), c.Caret) << c.Name;
        // Removal waits for a frame, so earlier inputs of the same name are still in the tree
        // during later cases. That does no harm, as each case works through the pointer from Add
        // and not by name.
        in->Destroy();
    }
}

TEST_F(NodeTest, TextInputTakesOnlyWholeCharactersThatFit) {
    auto* in = Root()->Add<TextInput>("InputChat");
    in->MaxLength = 4;
    in->TypeText("abc");
    in->TypeText("ที่"); // three code points do not fit in one: the letter waits with its marks
    EXPECT_EQ(in->Text(), "abc");
    in->TypeText("กข");
    // The limit counts code points, not bytes: this text is 4 code points but 6 bytes. The part
    // that fits is taken and "ข" is dropped.
    EXPECT_EQ(in->Text(), "abcก");
    // A composition shows at the caret but is not text until it is typed.
    in->SetText("ab");
    in->SetComposition("คำ", 3);
    EXPECT_EQ(in->Text(), "ab");
    EXPECT_EQ(in->Composition(), "คำ");
    in->TypeText("ค");
    EXPECT_EQ(in->Composition(), "");
    // Typing ends the composition and inserts only the typed text at the caret; nothing of "คำ" is
    // left behind.
    EXPECT_EQ(in->Text(), "abค");
}

TEST_F(NodeTest, TextInputKeepsCodePointsWhole) {
    auto* in = Root()->Add<TextInput>("InputChat");
    in->MaxLength = 3;
    in->AppendText("กขคง");
    EXPECT_EQ(in->Text(), "กขค");
    in->Backspace();
    EXPECT_EQ(in->Text(), "กข");
    // A text set whole is cut between letters too: no mark is left behind.
    in->SetText("กขที่");
    // Cutting at exactly 3 code points would keep "ท" stripped of its two marks. The whole group
    // is dropped instead, leaving 2, below the limit.
    EXPECT_EQ(in->Text(), "กข");
}

// A label's text source goes with its copies (rows cloned from a template), a
// fixed text drops it, and Retext makes the text again from the source.
TEST_F(NodeTest, TextSourcesAreClonedAndRetextedAndAFixedTextDropsThem) {
    // Captured by reference, so the sources read the current word each time they run.
    std::string word = "one";
    auto* row = Root()->Add<Node>("Row");
    auto* label = row->Add<Label>("Label");
    label->SetTextSource([&word] { return word; }, "Word");
    auto* input = row->Add<TextInput>("Input");
    input->PlaceholderSource = [&word] { return "type " + word; };
    NodePtr copy = row->Clone();
    auto* copied = static_cast<Label*>(copy->Child("Label"));
    EXPECT_EQ(copied->Text(), "one");
    EXPECT_EQ(copied->CaptionKey(), "Word");

    word = "two";
    for (Label* l : {label, copied})
        l->Retext();
    input->Retext();
    EXPECT_EQ(label->Text(), "two");
    EXPECT_EQ(copied->Text(), "two");
    EXPECT_EQ(input->Placeholder(), "type two");

    copied->SetText("Somchai");
    EXPECT_FALSE(copied->HasTextSource());
    EXPECT_EQ(copied->CaptionKey(), "");
    word = "three";
    // With its source gone the copy has nothing to make text from, so "three" does not replace the
    // fixed name.
    copied->Retext();
    EXPECT_EQ(copied->Text(), "Somchai");
}

// Drawn state changes only through setters, and a setter given what the node
// already shows leaves it as drawn: the shell draws a frame only for a change.
TEST_F(NodeTest, DrawnStateSettersMarkTheNodeOnlyWhenWhatItShowsChanges) {
    auto* button = Root()->Add<Button>("Button");
    auto* input = Root()->Add<TextInput>("Input");
    auto* typed = Root()->Add<TextInput>("Typed");
    typed->SetText("Somchai");
    struct Case {
        const char* What;
        Node* Target;
        std::function<void()> Set;
        bool Marks;
    };
    // The order matters: these run on shared nodes, and a case that expects no mark relies on the
    // state the one before it left.
    const std::vector<Case> cases = {
        {"a button made inert", button, [&] { button->SetInteractable(false); }, true},
        {"an inert button made inert again", button, [&] { button->SetInteractable(false); }, false},
        {"a button made live", button, [&] { button->SetInteractable(true); }, true},
        {"an input given the keyboard", input, [&] { input->SetFocused(true); }, true},
        {"a focused input focused again", input, [&] { input->SetFocused(true); }, false},
        {"an input losing the keyboard", input, [&] { input->SetFocused(false); }, true},
        {"an empty input's hint", input, [&] { input->SetPlaceholder("name"); }, true},
        {"the same hint again", input, [&] { input->SetPlaceholder("name"); }, false},
        {"a hint hidden under typed text", typed, [&] { typed->SetPlaceholder("id"); }, false},
    };
    for (const Case& c : cases) {
        // Read just before the setter so that marks from earlier cases do not count. The stamp
        // belongs to the node and the revision is shared by all nodes; both must move together or
        // not at all.
        const uint64_t stamp = c.Target->Stamp(), revision = Node::Revision();
        c.Set();
        EXPECT_EQ(c.Target->Stamp() != stamp, c.Marks) << c.What;
        EXPECT_EQ(Node::Revision() != revision, c.Marks) << c.What;
    }
    // The hidden hint is kept and shows once the text is gone.
    EXPECT_EQ(typed->Placeholder(), "id");
    const uint64_t stamp = typed->Stamp();
    typed->SetText("");
    EXPECT_NE(typed->Stamp(), stamp);
}
