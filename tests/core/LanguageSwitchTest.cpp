#include "core/GameLanguage.h"
#include "core/Ui.h"
#include "support/GameFixture.h"
#include "support/ScreenTexts.h"

#include <functional>
#include <string>
#include <vector>

using TestSupport::HasThai;

namespace {
// The rules document's paragraphs are made again, so their count follows the language.
void Texts(Engine::Node* n, std::vector<std::pair<std::string, std::string>>& out) {
    TestSupport::ScreenTexts(n, out);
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
