// The shell's side of recordings: the SDL input a recording keeps comes back
// as the same event, and the recording and replay options parse as documented.
#include "app/shell/CommandLine.h"
#include "app/drive/SessionTap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
using App::CommandLine;
using App::SessionTap;

// Each event is turned into a record by Encode and back into an event by Decode, and the switch
// then compares the fields picked out for its type. Fields outside those checks, such as
// timestamps and window ids, may differ without failing the test.
TEST(SessionTap, TheKeptInputEventsComeBackAsTheyWere) {
    // The vector value-initialises its events, so fields not set below are zero, not leftover
    // memory.
    std::vector<SDL_Event> events(7);
    events[0].type = SDL_MOUSEBUTTONDOWN;
    // The braces fill SDL_MouseButtonEvent in declared order: type, timestamp, window, mouse id,
    // button, state, clicks, padding, x, y. This is therefore a double click (2) at 640,360.
    events[0].button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 2, 0, 640, 360};
    events[1].type = SDL_MOUSEBUTTONUP;
    // An x of -3 lies left of the window, as when a drag is released outside it, so the sign of a
    // coordinate has to survive the record.
    events[1].button = {SDL_MOUSEBUTTONUP, 0, 0, 0, SDL_BUTTON_LEFT, SDL_RELEASED, 1, 0, -3, 719};
    events[2].motion.type = SDL_MOUSEMOTION;
    events[2].motion.x = 12;
    events[2].motion.y = 700;
    events[2].motion.state = SDL_BUTTON_LMASK;
    events[3].wheel.type = SDL_MOUSEWHEEL;
    // The whole step (-2) and the precise one (-1.75) differ on purpose: a Decode that filled one
    // from the other would fail.
    events[3].wheel.y = -2;
    events[3].wheel.preciseY = -1.75f;
    events[3].wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    events[4].text.type = SDL_TEXTINPUT;
    // Six Thai code points take three bytes each in UTF-8, 18 plus the terminator, which fits
    // SDL's 32-byte array. strcpy does not check this, so a longer sample needs counting first.
    std::strcpy(events[4].text.text, "สวัสดี");
    events[5].edit.type = SDL_TEXTEDITING;
    std::strcpy(events[5].edit.text, "กำ");
    events[5].edit.start = 1;
    events[6].key.type = SDL_KEYDOWN;
    events[6].key.keysym.sym = SDLK_BACKSPACE;
    events[6].key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    events[6].key.keysym.mod = KMOD_LSHIFT;
    events[6].key.repeat = 1;

    for (const SDL_Event& e : events) {
        const auto r = SessionTap::Encode(e);
        ASSERT_TRUE(r) << e.type;
        // Starts at -1 so that the wheel case can tell whether Decode wrote a pointer position; a
        // wheel record has to supply one.
        SDL_Point mouse{-1, -1};
        auto back = SessionTap::Decode(*r, &mouse);
        ASSERT_TRUE(back) << r->Name;
        // Switches on the original type, not the decoded one, because an SDL_TEXTEDITING event
        // returns under another type.
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            EXPECT_EQ(back->type, e.type);
            EXPECT_EQ(back->button.x, e.button.x);
            EXPECT_EQ(back->button.y, e.button.y);
            EXPECT_EQ(back->button.button, e.button.button);
            EXPECT_EQ(back->button.clicks, e.button.clicks);
            break;
        case SDL_MOUSEMOTION:
            EXPECT_EQ(back->motion.x, 12);
            EXPECT_EQ(back->motion.y, 700);
            EXPECT_EQ(back->motion.state, SDL_BUTTON_LMASK);
            break;
        case SDL_MOUSEWHEEL:
            EXPECT_EQ(back->wheel.y, -2);
            EXPECT_EQ(back->wheel.preciseY, -1.75f);
            EXPECT_EQ(back->wheel.direction, static_cast<Uint32>(SDL_MOUSEWHEEL_FLIPPED));
            EXPECT_NE(mouse.x, -1); // where the pointer was, for the router
            break;
        case SDL_TEXTINPUT:
            EXPECT_STREQ(back->text.text, "สวัสดี");
            break;
        case SDL_TEXTEDITING:
            // Replayed in the long form, whose text the router frees.
            ASSERT_EQ(back->type, static_cast<Uint32>(SDL_TEXTEDITING_EXT));
            EXPECT_STREQ(back->editExt.text, "กำ");
            EXPECT_EQ(back->editExt.start, 1);
            // No router runs here, so the test is the one to free the long form's heap string. The
            // checks just above are EXPECTs, which carry on after a failure and still reach this
            // line.
            SDL_free(back->editExt.text);
            break;
        case SDL_KEYDOWN:
            EXPECT_EQ(back->key.keysym.sym, SDLK_BACKSPACE);
            EXPECT_EQ(back->key.keysym.scancode, SDL_SCANCODE_BACKSPACE);
            EXPECT_EQ(back->key.keysym.mod, KMOD_LSHIFT);
            EXPECT_EQ(back->key.repeat, 1);
            break;
        // Not reached by the seven events above. An event type added there without its own case
        // would only be checked for encoding and decoding at all.
        default:
            break;
        }
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(SessionTap::Encode(quit)); // the end of the loop is recorded on its own
}

TEST(SessionTap, RecordingAndReplayOptions) {
    struct Case {
        std::vector<const char*> Args;
        // Whether Parse should return a value; where it should not, the exit status must be
        // non-zero as well.
        bool Ok;
    };
    // The refused lines each break one rule: recording and replaying together, a replay option
    // without a replay, an unknown speed word, a shot without "number:" in front, a number with
    // trailing letters (12x), and a limit of zero.
    const Case cases[] = {
        {{"--record", "s.hprec"}, true},
        {{"--record", "s.hprec", "--record-limit", "8"}, true},
        {{"--replay", "s.hprec", "--replay-speed", "max", "--replay-strict", "--replay-shot", "120:a.png",
          "--replay-shot", "7:b/c.png", "--replay-shots", "out"},
         true},
        {{"--record", "a.hprec", "--replay", "b.hprec"}, false},
        {{"--replay-strict"}, false}, // nothing to replay
        {{"--replay", "s.hprec", "--replay-speed", "fast"}, false},
        {{"--replay", "s.hprec", "--replay-shot", "a.png"}, false},
        {{"--replay", "s.hprec", "--replay-shot", "12x:a.png"}, false},
        {{"--record", "s.hprec", "--record-limit", "0"}, false},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"harlowpine"};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        int status = -1;
        // Keeps what Parse prints for bad options out of the test log. Google Test allows one
        // capture per stream at a time, so both must be collected before the next round starts.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const auto cl = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), &status);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(cl.has_value(), c.Ok) << c.Args[0] << " " << c.Args.size();
        if (!c.Ok) {
            EXPECT_NE(status, 0);
        }
    }
    const char* argv[] = {"harlowpine", "--replay",      "s.hprec",  "--replay-speed",
                          "max",        "--replay-shot", "120:a.png"};
    int status = -1;
    // The 7 is the number of entries in argv, program name included, and has to change along with
    // the array.
    const auto cl = CommandLine::Parse(7, argv, &status);
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->ReplayMax);
    EXPECT_FALSE(cl->ReplayStrict);
    EXPECT_EQ(cl->ReplayShots, std::vector<std::string>{"120:a.png"});
    // No --record-limit was given, so this pins the default.
    EXPECT_EQ(cl->RecordLimitMb, 256);
}

} // namespace
