#include "core/GameLanguage.h"
#include "core/Ui.h"
#include "support/GameFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Thai letters (U+0E00..U+0E7F, E0 B8 80 .. E0 B9 BF in UTF-8), leaving out
// the baht sign U+0E3F, which prices carry in every language.
bool HasThai(const std::string& s) {
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]),
                   c = static_cast<unsigned char>(s[i + 2]);
        if (a == 0xE0 && (b == 0xB8 || b == 0xB9) && !(b == 0xB8 && c == 0xBF)) return true;
    }
    return false;
}

// Every label text and input placeholder under root, with its path.
void Texts(Engine::Node* n, std::vector<std::pair<std::string, std::string>>& out) {
    if (n->IsDestroyed()) return;
    if (n->Kind() == Engine::NodeKind::Label)
        out.emplace_back(n->Path(), static_cast<Engine::Label*>(n)->Text());
    if (n->Kind() == Engine::NodeKind::TextInput)
        out.emplace_back(n->Path(), static_cast<Engine::TextInput*>(n)->Placeholder);
    for (auto& c : n->Children())
        Texts(c.get(), out);
}

} // namespace

class LanguageSwitchTest : public GameFixture {};

// Every screen is built at start, shown or not: after a switch to English no
// caption anywhere is left in Thai, and back in Thai every keyed label reads
// the Thai table again.
TEST_F(LanguageSwitchTest, EveryBuiltCaptionFollowsBothWays) {
    ASSERT_EQ(GameLanguage::reference->Code(), "th");
    std::vector<std::pair<std::string, std::string>> before;
    Texts(mScene->Root(), before);
    int thaiBefore = 0;
    for (auto& [path, text] : before)
        thaiBefore += HasThai(text) ? 1 : 0;
    ASSERT_GT(thaiBefore, 100) << "the screens start in Thai";

    ASSERT_TRUE(GameLanguage::reference->Switch("en"));
    Frame();
    std::vector<std::pair<std::string, std::string>> after;
    Texts(mScene->Root(), after);
    for (auto& [path, text] : after) {
        if (path.ends_with("ButtonThai/Label")) continue; // the language's own name
        EXPECT_FALSE(HasThai(text)) << path << " still reads " << text;
    }

    ASSERT_TRUE(GameLanguage::reference->Switch("th"));
    std::vector<std::pair<std::string, std::string>> again;
    Texts(mScene->Root(), again);
    ASSERT_EQ(again.size(), before.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].first, before[i].first);
        EXPECT_EQ(again[i].second, before[i].second) << again[i].first;
    }
}

TEST_F(LanguageSwitchTest, AnUnknownOrUnreadableLanguageChangesNothing) {
    auto* stand = static_cast<Engine::Label*>(Find("DialogGame/ButtonStand/Label"));
    ASSERT_NE(stand, nullptr);
    const std::string thai = stand->Text();
    EXPECT_FALSE(GameLanguage::reference->Switch("xx"));
    EXPECT_FALSE(GameLanguage::reference->Switch("../th"));
    EXPECT_EQ(GameLanguage::reference->Code(), "th");
    EXPECT_EQ(stand->Text(), thai);
}

// A label given a fixed text later (a name, a number) keeps it through a
// switch; one given a caption later follows.
TEST_F(LanguageSwitchTest, FixedTextStaysAndALaterCaptionFollows) {
    auto* root = mScene->Root();
    auto* fixed = Ui::Text(root, "Fixed", Ui::Tr("TableStand"), {0, 0}, {10, 10});
    fixed->SetText("Somchai");
    auto* later = Ui::Text(root, "Later", "", {0, 0}, {10, 10});
    Ui::SetCaption(later, Ui::Tr("TableStand"));
    auto* composed = Ui::Text(root, "Composed", "", {0, 0}, {10, 10});
    Ui::Compose(composed, [] { return Ui::Tr("TableStand") + " #12"; });
    ASSERT_TRUE(GameLanguage::reference->Switch("en"));
    EXPECT_EQ(fixed->Text(), "Somchai");
    EXPECT_EQ(later->Text(), GameLanguage::reference->Text("TableStand"));
    EXPECT_EQ(later->CaptionKey(), "TableStand");
    EXPECT_EQ(composed->Text(), GameLanguage::reference->Text("TableStand") + " #12");
    EXPECT_NE(composed->Text().find("Stand"), std::string::npos);
}
