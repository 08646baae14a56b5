/*
 * Feeds SDL events, key codes and script lines into App::InputRouter and App::AutomationDriver
 * over a small tree of controls, and checks which control reacts. Points are in design units, with
 * the origin at the centre and y up. A press goes through the router to a control, whose callback
 * bumps a counter or stores text in the fixture. The driver tests reuse the same screen and put a
 * script in front of that path, moved on by a clock the test owns. Key presses land in
 * Engine::Input, which is reached through static calls and holds them until Scene::RunFrame, so a
 * frame must run between a press and a check that expects the key to be up.
 */
#include "app/draw/Viewport.h"
#include "app/drive/AutomationDriver.h"
#include "app/drive/InputRouter.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace {
using Engine::Vec2;

// A small screen: a panel with two overlapping buttons, a blocking picture,
// a text input and a scroll list.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The panel fills the screen but takes no press itself, so a point that misses the
        // controls gives null rather than the panel.
        auto* panel = mScene.Root()->Add<Engine::Picture>("Panel");
        panel->SetSize({1280, 720});
        mBack = panel->Add<Engine::Button>("Back");
        mBack->SetSize({200, 100});
        mBack->OnClick = [this] { ++mBackClicks; };
        // Front spans x 0 to 100 and Back spans -100 to 100, so they share the right half of Back.
        // The tests press x 50 for the overlap and x -80 for Back alone.
        mFront = panel->Add<Engine::Button>("Front");
        mFront->SetSize({100, 100});
        mFront->SetLocalPosition({50, 0});
        mFront->OnClick = [this] { ++mFrontClicks; };
        mFront->Add<Engine::Label>("Label")->SetSize({100, 100}); // labels let presses through

        auto* under = panel->Add<Engine::Button>("Under");
        under->SetSize({100, 100});
        under->SetLocalPosition({400, 0});
        // Added after Under with the same place and size, so it hides that button completely.
        auto* cover = panel->Add<Engine::Picture>("Cover");
        cover->SetSize({100, 100});
        cover->SetLocalPosition({400, 0});
        cover->RaycastTarget = true;
        // RaycastTarget keeps its default here, unlike on Cover; the difference between the two
        // pictures is what the hit tests rely on.
        auto* decoration = panel->Add<Engine::Picture>("Decoration");
        decoration->SetSize({100, 100});
        decoration->SetLocalPosition({-400, 0});

        mInput = panel->Add<Engine::TextInput>("Name");
        mInput->SetSize({300, 50});
        mInput->SetLocalPosition({0, 200});
        mInput->OnSubmit = [this](const std::string& t) { mSubmitted = t; };

        mList = panel->Add<Engine::ScrollView>("List");
        mList->SetSize({200, 100});
        mList->SetLocalPosition({0, -250});
        mList->ContentHeight = 400;
        // A child of the list's content, not of the list: its position is measured from the
        // content and moves with the scroll offset.
        mRow = mList->Content()->Add<Engine::Button>("Row");
        mRow->SetSize({200, 50});
        mRow->SetLocalPosition({0, -175}); // below the visible part
        // At offset 0 the content starts at the list's top edge, y -200. The row's centre is then
        // at -200 - 175 = -375, below the list, which ends at -300.
        mList->SetScrollOffset(0);
    }

    Engine::Scene mScene;
    // Built from the scene's root, so it must stay declared after mScene. The controls are added
    // later, in SetUp, and the router still finds them because it keeps to the same root.
    App::InputRouter mRouter{*mScene.Root()};
    Engine::Button* mBack = nullptr;
    Engine::Button* mFront = nullptr;
    Engine::TextInput* mInput = nullptr;
    Engine::ScrollView* mList = nullptr;
    Engine::Button* mRow = nullptr;
    int mBackClicks = 0, mFrontClicks = 0;
    std::string mSubmitted;
};

TEST_F(InputTest, HitTestFindsTheTopmostControl) {
    struct Case {
        Vec2 At;
        const char* Expected; // path under Panel, "" for none
    } cases[] = {
        {{50, 0}, "Front"},  // the later sibling wins where they overlap
        {{-80, 0}, "Back"},  // only the back button there
        {{400, 0}, "Cover"}, // a raycast picture blocks the button below
        {{-400, 0}, ""},     // a plain picture takes no press
        {{0, -250}, "List"}, // the list itself
        {{0, -375}, ""},     // the clipped row outside the list
        {{0, 200}, "Name"},
    };
    for (const auto& c : cases) {
        // Null means no control takes the point. Paths leave out the root's name, which is why the
        // expected ones start at "Panel/".
        Engine::Node* hit = mRouter.HitTest(c.At);
        const std::string got = hit ? hit->Path() : "";
        const std::string want = *c.Expected ? "Panel/" + std::string(c.Expected) : "";
        EXPECT_EQ(got, want) << c.At.X << "," << c.At.Y;
    }
}

TEST_F(InputTest, ScrollingBringsAClippedRowUnderThePointer) {
    EXPECT_EQ(mRouter.HitTest({0, -275}), mList);
    // Scrolling by 100 lifts the row's centre from -375 to -275, so it covers -300 to -250 and the
    // same point now meets the row before the list.
    mList->ScrollBy(100);
    EXPECT_EQ(mRouter.HitTest({0, -275}), mRow);
}

TEST_F(InputTest, ActivatePressesTogglesAndFocuses) {
    EXPECT_TRUE(mRouter.Activate(*mFront));
    EXPECT_EQ(mFrontClicks, 1);
    // A control that is not interactable makes Activate return false, and its OnClick does not
    // run.
    mBack->SetInteractable(false);
    EXPECT_FALSE(mRouter.Activate(*mBack));
    EXPECT_EQ(mBackClicks, 0);

    EXPECT_TRUE(mRouter.Activate(*mInput));
    EXPECT_TRUE(mInput->Focused());
    mRouter.TypeText("สวัสดี");
    // The last vowel sign is a code point of its own, three bytes long in UTF-8. Removing a single
    // byte would leave broken text, and removing the whole visible cluster would take the
    // consonant too.
    mRouter.PressKeyName(SDLK_BACKSPACE);
    EXPECT_EQ(mInput->Text(), "สวัสด"); // one code point gone
    mRouter.PressKeyName(SDLK_RETURN);
    EXPECT_EQ(mSubmitted, "สวัสด");
    // pressing a button takes the focus away
    mRouter.Activate(*mFront);
    EXPECT_FALSE(mInput->Focused());
    mRouter.TypeText("x");
    EXPECT_EQ(mInput->Text(), "สวัสด");
}

TEST_F(InputTest, TheInputMethodComposesAtTheCaretAndCommits) {
    mRouter.Activate(*mInput);
    mRouter.TypeText("ab");
    // Moves the caret between a and b, so the composed text has to land in the middle rather than
    // at the end.
    mRouter.PressKeyName(SDLK_LEFT);
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "กา");
    // SDL counts this start in characters, while CompositionCaret is a byte offset: 1 character in
    // becomes 3 bytes, the UTF-8 length of the first Thai letter.
    e.edit.start = 1;
    EXPECT_TRUE(mRouter.Handle(e));
    EXPECT_EQ(mInput->Composition(), "กา");
    EXPECT_EQ(mInput->CompositionCaret(), std::string("ก").size());
    // Keys belong to the input method while it composes.
    mRouter.PressKeyName(SDLK_BACKSPACE);
    // Neither key may get through during composition: Backspace would have removed the a before
    // the caret, and Return would have submitted the field.
    mRouter.PressKeyName(SDLK_RETURN);
    EXPECT_EQ(mInput->Text(), "ab");
    EXPECT_EQ(mSubmitted, "");
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    std::snprintf(commit.text.text, sizeof commit.text.text, "%s", "กา");
    mRouter.Handle(commit);
    EXPECT_EQ(mInput->Text(), "aกาb");
    EXPECT_EQ(mInput->Composition(), "");
    // Home and Delete take the a, End and Backspace take the b. What is left shows that the
    // committed text went in between them and that the editing keys work again.
    mRouter.PressKeyName(SDLK_HOME);
    mRouter.PressKeyName(SDLK_DELETE);
    mRouter.PressKeyName(SDLK_END);
    mRouter.PressKeyName(SDLK_BACKSPACE);
    EXPECT_EQ(mInput->Text(), "กา");
}

TEST_F(InputTest, EscapeLetsTheFieldGoAndStillReachesTheGame) {
    mRouter.Activate(*mInput);
    mRouter.PressKeyName(SDLK_ESCAPE);
    EXPECT_FALSE(mInput->Focused());
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::Escape));
    // Ends the frame so that the Escape press does not stay down in Engine::Input for whichever
    // test runs next.
    mScene.RunFrame(0.016f);
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrame) {
    mRouter.PressKeyName(SDLK_ESCAPE);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::Escape));
    mScene.RunFrame(0.016f);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::Key::Escape));
}

// A held Escape repeats in the window system; only the first press counts, so
// it closes one dialog at a time. A held backspace keeps deleting.
TEST_F(InputTest, AHeldEscapeCountsOnce) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    // The repeat is sent before the fresh press: the other way round, the key would already be
    // down and the check could not tell whether the repeat was ignored.
    e.key.repeat = 1;
    mRouter.Handle(e);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::Key::Escape));
    e.key.repeat = 0;
    mRouter.Handle(e);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::Escape));
    mScene.RunFrame(0.016f);
}

TEST_F(InputTest, ThePointerMarksTheControlUnderIt) {
    mRouter.UpdateHover({50, 0});
    EXPECT_EQ(mRouter.Hovered(), mFront);
    mRouter.UpdateHover({-400, 0});
    EXPECT_EQ(mRouter.Hovered(), nullptr) << "a plain picture is no control";
    mRouter.UpdateHover({-80, 0});
    EXPECT_EQ(mRouter.Hovered(), mBack);
}

// A draggable button (a slider's track) gets the pointer from the press to the
// release, never clicks, and keeps it when the pointer leaves it.
TEST_F(InputTest, ADraggableButtonFollowsThePointerUntilReleased) {
    auto* track = mScene.Root()->Child("Panel")->Add<Engine::Button>("Track");
    track->SetSize({200, 40});
    track->SetLocalPosition({-400, 150});
    std::vector<Vec2> drags, ends;
    int clicks = 0;
    track->OnClick = [&] { ++clicks; };
    track->OnDrag = [&](Vec2 p) { drags.push_back(p); };
    track->OnDragEnd = [&](Vec2 p) { ends.push_back(p); };
    // Window (x, y) is design (x - 640, 360 - y) without a viewport.
    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type;
        // motion and button events lay them out differently.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        mRouter.Handle(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 190, 210); // design (-450, 150)
    mouse(SDL_MOUSEMOTION, 260, 212);
    mouse(SDL_MOUSEMOTION, 400, 300); // far outside the track: still held
    mouse(SDL_MOUSEBUTTONUP, 420, 300);
    // The press counts as the first drag, followed by the two moves. The release reports to
    // OnDragEnd instead and adds no fourth.
    ASSERT_EQ(drags.size(), 3u);
    EXPECT_FLOAT_EQ(drags[0].X, -450);
    EXPECT_FLOAT_EQ(drags[1].X, -380);
    EXPECT_FLOAT_EQ(drags[2].X, -240);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FLOAT_EQ(ends[0].X, -220);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(mRouter.Pressed(), nullptr);
    // Moving after the release does nothing more.
    mouse(SDL_MOUSEMOTION, 300, 210);
    EXPECT_EQ(drags.size(), 3u);
}

TEST_F(InputTest, AFingerTakesASmallControlFromAFingertipAway) {
    // 20 design pixels tall at scale 1: a fingertip (44) reaches 12 beyond each edge.
    auto* tab = mScene.Root()->Child("Panel")->Add<Engine::Button>("Tab");
    tab->SetSize({60, 20});
    tab->SetLocalPosition({-400, -150});
    int clicks = 0;
    tab->OnClick = [&] { ++clicks; };
    const App::Viewport view = App::Viewport::Fit(1280, 720);
    mRouter.SetMapping(&view, 1, 1);
    struct Case {
        const char* Name;
        bool Finger;
        int BelowEdge; // design pixels under the tab's lower edge
        int Clicks;
    };
    for (const Case& c : {Case{"finger on the tab", true, -5, 1}, Case{"finger just below", true, 8, 1},
                          Case{"finger too far", true, 16, 0}, Case{"mouse just below", false, 8, 0}}) {
        clicks = 0;
        SDL_Event e{};
        e.button.button = SDL_BUTTON_LEFT;
        // SDL gives mouse events that it makes from touches this id, which is how the router can
        // tell a finger from a real mouse.
        e.button.which = c.Finger ? SDL_TOUCH_MOUSEID : 0;
        e.button.x = 240;                     // design x -400
        // Window y grows downwards, so a positive BelowEdge moves away from the tab and -5 lies
        // inside it. Design y -160 is window y 520; 8 below it is 528.
        e.button.y = 360 + 160 + c.BelowEdge; // the lower edge is at design y -160
        e.type = SDL_MOUSEBUTTONDOWN;
        mRouter.Handle(e);
        e.type = SDL_MOUSEBUTTONUP;
        mRouter.Handle(e);
        EXPECT_EQ(clicks, c.Clicks) << c.Name;
    }
    // The view is a local that the router outlives, so the mapping is taken back before the test
    // returns.
    mRouter.SetMapping(nullptr, 1, 1);
}

// The script driver on the same screen, with a manual clock.
class DriverTest : public InputTest {
  protected:
    App::AutomationDriver& Driver(const std::string& script) {
        // Each call replaces the previous driver, so a reference returned earlier must not be used
        // afterwards. The screenshot callback draws nothing: it notes the path and reports
        // success.
        mDriver = std::make_unique<App::AutomationDriver>(
            mScene, mRouter,
            [this](const std::string& path, std::string*) {
                mShots.push_back(path);
                return true;
            },
            mOut, mErr);
        mDriver->OpenText(script);
        return *mDriver;
    }
    // Steps the driver and the scene until it finishes or `seconds` pass.
    void Run(double seconds) {
        // The limit is a point on mNow, not a length of time, and mNow carries over between calls.
        // The driver steps before the frame runs, so a key it presses is still down while the
        // scene handles that frame.
        for (; mNow <= seconds && !mDriver->Finished(); mNow += 0.05) {
            mDriver->Step(mNow);
            mScene.RunFrame(0.05f);
        }
    }
    std::unique_ptr<App::AutomationDriver> mDriver;
    std::ostringstream mOut, mErr;
    std::vector<std::string> mShots;
    double mNow = 0;
};

TEST_F(DriverTest, RunsAScriptToTheEnd) {
    // Typing leaves the field focused, so the later enter submits it; a click on Front in between
    // would take the focus away. In the until line the last word is the time limit, which lets the
    // awaited text contain spaces.
    auto& d = Driver("# comment\n\n"
                     "click Panel/Front\n"
                     "type Panel/Name hello world\n"
                     "until Panel/Name text=hello world 1\n"
                     "key enter\n"
                     "wait 0.5\n"
                     "dump Panel/Name\n"
                     "screenshot out/a.png\n");
    Run(5);
    ASSERT_TRUE(d.Finished()) << mErr.str();
    EXPECT_EQ(d.ExitCode(), 0) << mErr.str();
    EXPECT_EQ(mFrontClicks, 1);
    EXPECT_EQ(mSubmitted, "hello world");
    // The wait is measured on the manual clock, so the test itself takes no half second.
    EXPECT_GE(mNow, 0.5);
    EXPECT_NE(mOut.str().find("\"text\":\"hello world\""), std::string::npos) << mOut.str();
    EXPECT_EQ(mShots, std::vector<std::string>{"out/a.png"});
    EXPECT_NE(mErr.str().find("script> click Panel/Front"), std::string::npos);
    EXPECT_EQ(mErr.str().find("script> # comment"), std::string::npos);
}

TEST_F(DriverTest, UntilWaitsForAChangeMadeLater) {
    // The sequence advances with RunFrame, 0.05 a frame, so the button goes inactive after about
    // 20 frames, well within the 3 seconds the script allows.
    mScene.Sequences().Start(mScene.Root()).Wait(1.0).Do([this] { mFront->SetActive(false); });
    auto& d = Driver("until Panel/Front inactive 3\nquit\n");
    Run(5);
    ASSERT_TRUE(d.Finished());
    EXPECT_EQ(d.ExitCode(), 0) << mErr.str();
    EXPECT_GE(mNow, 1.0);
}

TEST_F(DriverTest, FailuresStopWithStatusTwo) {
    // Why is a piece of the message expected on the error stream. A path that does not exist must
    // be named as unknown even under until, not reported as a timeout.
    struct Case {
        const char* Script;
        const char* Why;
    } cases[] = {
        {"click Panel/Missing\nquit\n", "unknown path Panel/Missing"},
        {"until Panel/Front inactive 0.2\n", "timed out"},
        {"until Panel/Missing active 0.2\n", "unknown path"},
        {"key f12\n", "unknown key"},
        {"type Panel/Front hi\n", "not a text input"},
        {"wait soon\n", "seconds"},
        {"fly Panel\n", "unknown command"},
    };
    for (const auto& c : cases) {
        // The stream and the clock belong to the fixture and outlast each driver; clearing them
        // ties the message found to this script and starts its time limits from zero.
        mErr.str("");
        mNow = 0;
        auto& d = Driver(c.Script);
        Run(3);
        ASSERT_TRUE(d.Finished()) << c.Script;
        EXPECT_EQ(d.ExitCode(), 2) << c.Script;
        EXPECT_NE(mErr.str().find("script: "), std::string::npos) << c.Script;
        EXPECT_NE(mErr.str().find(c.Why), std::string::npos) << c.Script << mErr.str();
    }
}

TEST_F(DriverTest, KeyTakesEveryKeyTheGameReads) {
    using Engine::Key;
    const std::pair<const char*, Key> keys[] = {
        {"escape", Key::Escape}, {"enter", Key::Enter}, {"backspace", Key::Backspace},
        {"space", Key::Space},   {"f1", Key::F1},       {"f2", Key::F2},
        {"f3", Key::F3},         {"c", Key::C},         {"0", Key::Digit0},
        {"5", Key::Digit5},      {"9", Key::Digit9},
    };
    for (auto [name, key] : keys) {
        auto& d = Driver(std::string("key ") + name + "\n");
        // Stepped by hand instead of through Run, whose RunFrame would clear the key before it
        // could be checked. The second Step below lets the script move past its last line.
        d.Step(mNow);
        EXPECT_TRUE(Engine::Input::GetKeyDown(key)) << name << mErr.str();
        mScene.RunFrame(0.05f);
        d.Step(mNow);
        EXPECT_EQ(d.ExitCode(), 0) << name;
    }
    // F11 belongs to the window: the driver's press reaches the same switch as the keyboard's.
    int switches = 0;
    mRouter.OnToggleFullScreen = [&switches] { ++switches; };
    auto& d = Driver("key f11\n");
    Run(1);
    EXPECT_EQ(d.ExitCode(), 0) << mErr.str();
    EXPECT_EQ(switches, 1);
}

TEST_F(DriverTest, ClickingAnInactiveButtonFails) {
    // A script must not be able to press what a player could not, so the click ends the run with
    // status 2 and OnClick stays unused.
    mFront->SetActive(false);
    auto& d = Driver("click Panel/Front\n");
    Run(1);
    EXPECT_EQ(d.ExitCode(), 2);
    EXPECT_NE(mErr.str().find("not active"), std::string::npos);
    EXPECT_EQ(mFrontClicks, 0);
}

TEST_F(InputTest, PlayKeysReachTheGameOnlyWhileNoFieldHasTheFocus) {
    using Engine::Key;
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_F1, Key::F1},       {SDLK_F2, Key::F2},       {SDLK_F3, Key::F3},
        {SDLK_1, Key::Digit1},    {SDLK_0, Key::Digit0},    {SDLK_KP_7, Key::Digit7},
        {SDLK_KP_0, Key::Digit0}, {SDLK_SPACE, Key::Space}, {SDLK_c, Key::C},
    };
    for (bool typing : {false, true}) {
        // The focus is taken once and holds for the whole second pass, in which the same keys must
        // not reach the game.
        if (typing) mRouter.Activate(*mInput);
        for (auto [code, key] : keys) {
            mRouter.PressKeyName(code);
            EXPECT_EQ(Engine::Input::GetKeyDown(key), !typing)
                << SDL_GetKeyName(code) << " typing " << typing;
            // Clears the key before the next one. Without it the keypad 0 would pass on the state
            // left by the 0 of the digit row, as both set Digit0.
            mScene.RunFrame(0.016f);
        }
    }
    EXPECT_EQ(mInput->Text(), "") << "keys alone type nothing: text comes from the input method";
}

TEST_F(InputTest, TheDigitRowAndCPlayByTheirPlaceOnAThaiLayout) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // The scancode names the physical key and the sym what the layout prints there. The sym
    // matches no digit here, so the press can be recognised by its place alone.
    e.key.keysym.scancode = SDL_SCANCODE_1;
    e.key.keysym.sym = 0x0e45; // what the Thai layout prints on that key
    mRouter.Handle(e);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::Digit1));
    e.key.keysym.scancode = SDL_SCANCODE_C;
    e.key.keysym.sym = 0x0e41;
    mRouter.Handle(e);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::C));
    mScene.RunFrame(0.016f);
}

// A held Raise (or Enter in the raise pad) must not send again and again.
TEST_F(InputTest, AHeldPlayKeyActsOnce) {
    struct Held {
        SDL_Scancode Place;
        SDL_Keycode Code;
        Engine::Key Key;
    };
    // Both place and code are filled in, as in a real key event, so the test holds whichever of
    // the two the router looks up for a key.
    const Held keys[] = {{SDL_SCANCODE_F3, SDLK_F3, Engine::Key::F3},
                         {SDL_SCANCODE_3, SDLK_3, Engine::Key::Digit3},
                         {SDL_SCANCODE_RETURN, SDLK_RETURN, Engine::Key::Enter}};
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    for (const auto& k : keys) {
        e.key.keysym.scancode = k.Place;
        e.key.keysym.sym = k.Code;
        e.key.repeat = 1;
        mRouter.Handle(e);
        EXPECT_FALSE(Engine::Input::GetKeyDown(k.Key)) << SDL_GetKeyName(k.Code);
        e.key.repeat = 0;
        mRouter.Handle(e);
        EXPECT_TRUE(Engine::Input::GetKeyDown(k.Key)) << SDL_GetKeyName(k.Code);
        mScene.RunFrame(0.016f);
    }
}

TEST_F(InputTest, OnlyAControlAPressCouldReachCountsAsReachable) {
    EXPECT_TRUE(Engine::Input::Reachable(*mFront));
    EXPECT_FALSE(Engine::Input::Reachable(*mScene.Root()->Find("Panel/Under"))) << "covered by a picture";
    EXPECT_FALSE(Engine::Input::Reachable(*mRow)) << "clipped by its list";
    // Offset 150 brings the row's centre to -225, so it covers -250 to -200 and lies wholly inside
    // the list.
    mList->SetScrollOffset(150);
    EXPECT_TRUE(Engine::Input::Reachable(*mRow));
}

} // namespace
