// The lobby's screens laid out at 1280x720, read from the scene dump's
// rectangles, in both languages: no caption runs outside the panel it is
// drawn on, no caption lies over another, and nothing passes the design area.
#include "core/DialogSettings.h"
#include "core/GameLanguage.h"
#include "engine/Inspect.h"
#include "envelope/DialogAngPoa.h"
#include "lobby/DialogProfile.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "store/DialogShop.h"
#include "webservice/WebFixture.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// An axis-aligned rectangle in the dump's coordinates, with X0 and Y0 the lower values. Path names
// the node in failure messages.
struct Box {
    std::string Path;
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Contains(const Box& b, float slack) const {
        return b.X0 >= X0 - slack && b.X1 <= X1 + slack && b.Y0 >= Y0 - slack && b.Y1 <= Y1 + slack;
    }
    bool Overlaps(const Box& b) const {
        // Each axis must share more than half a unit: spans 0..100 and 99.5..200 merely touch,
        // while 0..100 and 99..200 overlap.
        constexpr float kTouch = 0.5f; // edges that meet do not count
        return X0 < b.X1 - kTouch && b.X0 < X1 - kTouch && Y0 < b.Y1 - kTouch && b.Y0 < Y1 - kTouch;
    }
};

Box BoxOf(const nlohmann::json& n, const std::string& path) {
    // The dump gives a node's centre, so half the size goes to each side: a 1280x720 node at 0,0
    // spans -640..640 and -360..360.
    const float x = n["position"][0], y = n["position"][1];
    const float w = n["size"][0], h = n["size"][1];
    return {path, x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

bool Drawn(const nlohmann::json& n) {
    // Labels are left out on purpose: they are the captions being checked, not panels for others.
    // A node without a kind counts as not drawn.
    const std::string kind = n.value("kind", "");
    return kind == "picture" || kind == "button" || kind == "switch" || kind == "input" || kind == "scroll";
}

// What a screen shows: its captions with the panel each is drawn on (the
// nearest drawn ancestor that is not the whole-screen shade), and every
// drawn node.
struct Layout {
    // Both boxes are held as copies, because the ones Walk works with end with its call.
    std::vector<std::pair<Box, Box>> Captions; // caption, its panel
    std::vector<Box> Drawn;
};

// A list's rows are checked where the list shows them whole: the rest is
// scrolled out of its clip.
void Walk(const nlohmann::json& n, const std::string& path, const Box* panel, const Box* clip, Layout& out) {
    // Skips the whole subtree; a node without an "active" entry is treated as hidden.
    if (!n.value("active", false)) return;
    const std::string here = path + "/" + n.value("name", "");
    // A node without a size has no box to check, but its children are still visited with the panel
    // and clip passed down to it.
    const bool sized = n.contains("size") && n["size"][0] > 0 && n["size"][1] > 0;
    Box own;
    if (sized) own = BoxOf(n, here);
    // A row cut by the list's edge is dropped with everything in it: with a clip of 0..100, a row
    // at 90..150 is not checked.
    if (sized && clip && !clip->Contains(own, 0.5f)) return;
    const bool shade = n.value("name", "") == "Shade";
    const bool templates = n.value("name", "") == "Templates";
    if (templates) return;
    if (sized && Drawn(n) && !shade) out.Drawn.push_back(own);
    // A caption with no drawn panel above it is not recorded, so it takes no part in either
    // caption check.
    if (sized && n.value("kind", "") == "label" && !n.value("text", std::string()).empty() && panel)
        out.Captions.emplace_back(own, *panel);
    // The pointers refer to this call's own box, which outlives the recursive calls below. A shade
    // passes on the panel it was given.
    const Box* inner = sized && Drawn(n) && !shade ? &own : panel;
    // An inner list replaces the outer clip. Its own box has already passed the outer one, so the
    // narrower clip is enough.
    const Box* innerClip = sized && n.value("kind", "") == "scroll" ? &own : clip;
    for (const auto& c : n["children"])
        Walk(c, here, inner, innerClip, out);
}

} // namespace

class ScreenLayoutTest : public WebFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        WebFixture::SetUp();
        EnterLobby();
        // Compared as a string because two char pointers would compare addresses. Thai needs no
        // switch; if another language cannot be set, the assertion fails in SetUp and GoogleTest
        // skips the test body.
        if (std::string(GetParam()) != "th") {
            ASSERT_TRUE(GameLanguage::reference->Switch(GetParam()));
        }
        Frame();
    }

    void Check(const std::string& screen, Engine::Node* root) {
        ASSERT_NE(root, nullptr) << screen;
        // Gives the changes made just before the call a frame to settle before the positions are
        // dumped.
        Frame();
        Layout layout;
        Walk(Engine::Inspect::Dump(*root), "", nullptr, nullptr, layout);
        // With no captions the loops below would pass without checking anything. The assertion
        // leaves only this call, so the caller's remaining screens are still checked.
        ASSERT_FALSE(layout.Captions.empty()) << screen;
        const Box design{"design area", -640, -360, 640, 360};
        for (const auto& d : layout.Drawn)
            EXPECT_TRUE(design.Contains(d, 0.5f))
                << GetParam() << " " << screen << ": " << d.Path << " passes the design area (" << d.X0 << ","
                << d.Y0 << ".." << d.X1 << "," << d.Y1 << ")";
        for (const auto& [caption, panel] : layout.Captions)
            EXPECT_TRUE(panel.Contains(caption, 0.5f))
                << GetParam() << " " << screen << ": " << caption.Path << " runs outside " << panel.Path;
        // Compares each pair once, including captions that sit on different panels.
        for (size_t i = 0; i < layout.Captions.size(); ++i)
            for (size_t j = i + 1; j < layout.Captions.size(); ++j) {
                const Box& a = layout.Captions[i].first;
                const Box& b = layout.Captions[j].first;
                EXPECT_FALSE(a.Overlaps(b))
                    << GetParam() << " " << screen << ": " << a.Path << " over " << b.Path;
            }
    }
};

TEST_P(ScreenLayoutTest, LobbyScreensKeepTheirCaptionsInsideAndApart) {
    Check("lobby", Bar().Panel);

    DialogProfile::reference->Show();
    Check("profile", DialogProfile::reference->Panel);
    DialogProfile::reference->Hide();

    DialogRanking::reference->Show();
    // Thirty rows in the service's format fill the list beyond its visible part, so rows are
    // checked with real captions and the scrolled-out ones are skipped.
    std::string rows = "WEBSERVICE-TOPLEVEL";
    for (int i = 0; i < 30; ++i)
        rows += "#" + std::to_string(i) + "&" + std::to_string(20000 + i) + "&" + std::to_string(40 - i) +
                "&" + std::to_string(9'000'000 - i * 1000) + "&Player" + std::to_string(i);
    WebReceive(rows + "#");
    Check("ranking", DialogRanking::reference->Panel);
    DialogRanking::reference->Hide();

    DialogShop::reference->Show();
    Check("shop", DialogShop::reference->Panel);
    DialogShop::reference->Hide();

    DialogRoom::reference->Show();
    Check("room list", DialogRoom::reference->Panel);
    DialogRoom::reference->Hide();

    DialogSettings::reference->Show();
    Check("settings", DialogSettings::reference->Panel);
    DialogSettings::reference->Hide();

    DialogAngPoa::reference->Show();
    // Mixes counts above zero with zeros so that both kinds are laid out.
    DialogAngPoa::reference->SetCounts({3, 2, 1, 0, 0, 0, 0});
    Check("red envelope", DialogAngPoa::reference->Panel);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutTest, ::testing::Values("th", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Becomes the test name's suffix. Anything but "th" is named English,
                             // so a third language needs its own branch, as GoogleTest requires
                             // unique names.
                             return std::string(info.param) == "th" ? std::string("Thai")
                                                                    : std::string("English");
                         });
