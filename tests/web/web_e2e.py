#!/usr/bin/env python3
"""The web client (build/web) in headless Chromium against the development
server on free ports, played as a player would, with taps on the canvas where
the game draws its controls.

  desktop  1280x720 at pixel ratio 1, with a mouse: the still sign-in screen (no
           frame drawn, no animation frame asked for), guest sign-in, the lobby and
           the settings panel (switched to English), a seat at a dealt table, a
           hand answered with taps, a chat line with Thai text typed into the
           page's text field, a reload that keeps English; the sign-in screen and
           the settings panel compared with the desktop build's screenshots at
           the same size
  mobile   Chromium's mobile emulation (844x390, pixel ratio 2, touch): a hand
           played with finger taps
  hidden   the page hidden (another tab in front) for longer than the client's
           silence limit while seated; shown again, the player is still seated
           and the link was never made again

Screenshot tolerance: over the whole 1280x720 image, the mean absolute
difference per channel (0..255) at most MEAN_LIMIT, and the share of pixels
where some channel differs by more than 48 at most SHARE_LIMIT.

Exit status: 0 passed, 1 failed (the reason on stderr), 77 skipped: the web
build is absent (a failure instead with HP_WEB_REQUIRED=1, as .ci/run sets).
"""
import argparse
import datetime
import json
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import webpage  # noqa: E402
from webpage import Browser, Deadline, DevServer, Failure, Page  # noqa: E402

SKIP = 77
MEAN_LIMIT = 6.0
SHARE_LIMIT = 0.03
# Room 305 of class 3: stake 500, two bots, the last row the list shows without scrolling.
ROOM_CLASS, ROOM, ROW, SEED = 3, 305, 5, 5
ROW_PATH = "DialogRoom/PanelList/Content/GridRoom/ItemRoom[%d]" % ROW
BAR = "DialogGame/ActionBar/"
THAI_LINE = "สวัสดีครับ น้ำใจ"


def log(text):
    print(text, file=sys.stderr, flush=True)


def server_options(web_dir, extra=()):
    return ["--deal", "--seed", str(SEED), "--think", "0.1", "--hand-pause", "1", "--quiet-bots",
            "--web-client", web_dir] + list(extra)


def to_table(page):
    """From the lobby to seat 1 of room 305, every step a tap."""
    page.tap("DialogTopBar/Bar/ButtonRoom")
    page.command("until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15")
    page.command("wait 1.2")
    page.tap("DialogRoom/PanelList/SetRoom3/ButtonRoomType3")
    page.command("wait 1.2")
    page.command("until %s/BadgeID/LabelID text=%d 15" % (ROW_PATH, ROOM))
    page.tap(ROW_PATH)
    page.tap(ROW_PATH)
    page.command("until DialogGame active 15")
    page.tap("DialogGame/Seats/ItemPlayer1/ButtonSit", 10)
    page.command("until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10")


def active(bar, name):
    for child in bar.get("children", []):
        if child.get("name") == name:
            return child.get("active", False)
    return False


def play_hand(page, server, deadline, bound=60):
    """Answers every turn of one hand with a tap on Check or Call (and "show" when it is the last
    one in); returns the number of turns answered once the server has paid."""
    paid = re.compile(r"\[table %d\] pays ROOMGIVEMONEYTOWINNER#" % ROOM)
    start = len(server.log())
    answered = 0
    end = time.monotonic() + deadline.cap(bound)
    while time.monotonic() < end:
        if paid.search(server.log(), start):
            if answered == 0:
                raise Failure("the hand was paid without a turn for the player:\n" + server.log()[-3000:])
            return answered
        bar = page.dump("DialogGame/ActionBar")
        if bar.get("active"):
            press = None
            if active(bar, "ButtonOpen") and active(bar, "ButtonClose"):
                press = "ButtonOpen"
            elif active(bar, "ButtonCheck"):
                press = "ButtonCheck"
            elif active(bar, "ButtonCall"):
                press = "ButtonCall"
            if press:
                page.tap(BAR + press, 5)
                page.command("until %s%s inactive 5" % (BAR, press))
                answered += 1
                continue
        time.sleep(0.25)
    raise Failure("no payout within %d s:\n%s" % (bound, server.log()[-3000:]))


def check_turns_sent(server):
    want = "<- ROOMTURNACTION#%d#%d#1#" % (ROOM, ROOM_CLASS)
    if want not in server.log():
        raise Failure("the server never got the player's turn (%s)" % want)


# Counts the page's requests for animation frames.
COUNT_FRAMES = ("(function () { const ask = window.requestAnimationFrame.bind(window); window.hpFramesAsked = 0;"
                " window.requestAnimationFrame = function (f) { window.hpFramesAsked++; return ask(f); }; })();")


def stats(page):
    return json.loads(page.command("stats").strip().splitlines()[-1])


def check_still(page, browser, seconds=2):
    """A page where nothing moves draws nothing, puts nothing on the canvas and asks for no
    animation frames (the game's clock runs on timers then)."""
    before = stats(page)
    asked = browser.driver.execute_script("return window.hpFramesAsked")
    time.sleep(seconds)
    asked = browser.driver.execute_script("return window.hpFramesAsked") - asked
    after = stats(page)
    log("still page: %d frame(s) drawn, %d animation frame(s) asked for in %g s" %
        (after["frames"] - before["frames"], asked, seconds))
    if after["frames"] != before["frames"]:
        raise Failure("the still sign-in screen drew %d frame(s) in %g s" %
                      (after["frames"] - before["frames"], seconds))
    if asked > 2:
        raise Failure("the still sign-in screen asked for %d animation frames in %g s" % (asked, seconds))


def save(out, name, png):
    if out:
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, name), "wb") as f:
            f.write(png)


def compare(name, web_png, native_png, out):
    mean, share = webpage.compare(web_png, native_png)
    log("screenshot %s: mean difference %.2f per channel (limit %.1f), %.2f%% of pixels differ by more "
        "than 48 (limit %.1f%%)" % (name, mean, MEAN_LIMIT, share * 100, SHARE_LIMIT * 100))
    if mean > MEAN_LIMIT or share > SHARE_LIMIT:
        raise Failure("the web client's %s differs from the desktop build's (see %s)" % (name, out or "--out"))


NATIVE_SCRIPT = """until DialogLogoGame active 15
wait 1
screenshot native-signin.png
click DialogLogoGame/GoogleButton/ButtonLoginGuest
until DialogTopBar active 15
click DialogTopBar/Bar/ButtonSettings
until DialogSettings active 5
wait 1
screenshot native-settings-th.png
click DialogSettings/Box/ButtonEnglish
until DialogTopBar/Bar/ButtonRoom/Label text=Rooms 5
wait 1
screenshot native-settings-en.png
quit
"""


def case_desktop(args, folder, deadline):
    server = DevServer(args.devserver, server_options(args.web_dir), folder, deadline)
    browser = None
    try:
        # The desktop build's pictures first, at the same size, from its own guest account.
        webpage.run_native(args.client, server, NATIVE_SCRIPT, folder, deadline)
        native = {}
        for name in ("signin", "settings-th", "settings-en"):
            with open(os.path.join(folder, "native-%s.png" % name), "rb") as f:
                native[name] = f.read()
            save(args.out, "native-%s.png" % name, native[name])

        browser = Browser(folder, deadline)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_FRAMES})
        page = Page(browser)
        # From "localhost", so every picture and status page the game fetches from the
        # stand-in ("127.0.0.1") is a cross-origin read.
        page.load(server.page_url(host="localhost"))
        page.command("until DialogLogoGame active 15")
        page.command("wait 1")
        shot = page.screenshot()
        save(args.out, "web-signin.png", shot)
        compare("sign-in", shot, native["signin"], args.out)
        check_still(page, browser)

        page.tap("DialogLogoGame/GoogleButton/ButtonLoginGuest")
        page.command("until DialogTopBar active 15")
        page.command("wait 1.5")
        save(args.out, "web-lobby.png", page.screenshot())
        page.tap("DialogTopBar/Bar/ButtonSettings")
        page.command("until DialogSettings active 5")
        page.command("wait 1")
        shot = page.screenshot()
        save(args.out, "web-settings-th.png", shot)
        compare("settings panel (Thai)", shot, native["settings-th"], args.out)
        page.tap("DialogSettings/Box/ButtonEnglish")
        page.command("until DialogTopBar/Bar/ButtonRoom/Label text=Rooms 5")
        page.command("wait 1")
        shot = page.screenshot()
        save(args.out, "web-settings-en.png", shot)
        compare("settings panel (English)", shot, native["settings-en"], args.out)
        page.tap("DialogSettings/Box/ButtonClose")
        page.command("until DialogSettings inactive 5")

        to_table(page)
        page.command("wait 1")
        save(args.out, "web-table.png", page.screenshot())
        turns = play_hand(page, server, deadline)
        check_turns_sent(server)
        log("hand paid after %d turn(s) answered with taps" % turns)
        save(args.out, "web-hand.png", page.screenshot())

        # The chat line: a tap on the field gives the page's text field the focus (the
        # on-screen keyboard's), what is typed there reaches the game, Enter sends.
        page.tap("DialogGame/InputChat")
        focused = browser.driver.execute_script("return document.activeElement && document.activeElement.id")
        if focused != "harlowpine-text":
            raise Failure("a tap on the chat field did not focus the page's text field (focus: %r)" % focused)
        page.type_text(THAI_LINE)
        page.command("until DialogGame/InputChat text=%s 5" % THAI_LINE)
        page.key("Enter", "Enter", 13)
        want = "<- CHAT#%d#%d#1#%s#" % (ROOM, ROOM_CLASS, THAI_LINE)
        end = time.monotonic() + deadline.cap(10)
        while want not in server.log():
            if time.monotonic() > end:
                raise Failure("the server never got the chat line %r:\n%s" % (want, server.log()[-2000:]))
            time.sleep(0.1)
        page.command("until DialogGame/Seats/ItemPlayer1/ItemChat/Label text=%s 10" % THAI_LINE)
        save(args.out, "web-chat.png", page.screenshot())

        # A reload starts the game again: the sign-in screen in the language chosen in the
        # panel, and the same guest (its device id kept) goes back to its seat.
        page.reload()
        page.command("until DialogLogoGame active 15")
        try:
            page.command("until DialogLogoGame/Card/LabelTitle text=Sign in to play 5")
        except Failure:
            raise Failure("after a reload the sign-in screen is no longer in English")
        save(args.out, "web-reloaded.png", page.screenshot())
        page.tap("DialogLogoGame/GoogleButton/ButtonLoginGuest")
        page.command("until DialogGame active 15")
        page.command("until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10")
        save(args.out, "web-back-at-table.png", page.screenshot())
    finally:
        if browser:
            browser.quit()
        server.stop()


def case_mobile(args, folder, deadline):
    server = DevServer(args.devserver, server_options(args.web_dir), folder, deadline)
    browser = None
    try:
        browser = Browser(folder, deadline, mobile=True, width=844, height=390)
        page = Page(browser)
        page.load(server.page_url())
        ratio = browser.driver.execute_script("return [window.devicePixelRatio, 'ontouchstart' in window,"
                                              " innerWidth, innerHeight]")
        if ratio[0] != 2 or not ratio[1] or ratio[2:] != [844, 390]:
            raise Failure("not a phone's screen: ratio, touch, width, height = %r" % ratio)
        page.command("until DialogLogoGame active 15")
        page.command("wait 0.5")
        save(args.out, "mobile-signin.png", page.screenshot())
        page.tap("DialogLogoGame/GoogleButton/ButtonLoginGuest")
        page.command("until DialogTopBar active 15")
        to_table(page)
        turns = play_hand(page, server, deadline)
        check_turns_sent(server)
        log("mobile: hand paid after %d turn(s) answered with finger taps" % turns)
        save(args.out, "mobile-hand.png", page.screenshot())
    finally:
        if browser:
            browser.quit()
        server.stop()


SILENCE = 4
HIDDEN_FOR = 10


def case_hidden(args, folder, deadline):
    server = DevServer(args.devserver, server_options(args.web_dir, ["--ping-interval", "1"]), folder, deadline)
    browser = None
    try:
        browser = Browser(folder, deadline)
        page = Page(browser)
        page.load(server.page_url(extra={"silence-limit": str(SILENCE)}))
        page.command("until DialogLogoGame active 15")
        page.tap("DialogLogoGame/GoogleButton/ButtonLoginGuest")
        page.command("until DialogTopBar active 15")
        to_table(page)
        page.command("until DialogGame/ButtonStand active 10")
        driver = browser.driver
        # Note each visibility change with its time and the animation frames counted so far.
        driver.execute_script(
            "window.hpSeen = []; window.hpFrames = 0;"
            "document.addEventListener('visibilitychange', () =>"
            "  hpSeen.push([document.visibilityState, performance.now() / 1000, hpFrames]));"
            "(function tick() { hpFrames++; requestAnimationFrame(tick); })();")
        connects = server.log().count("connected")
        game_tab = driver.current_window_handle
        # Another tab in front hides the game's, as a phone's home button or a switch of tabs would.
        hidden_at = datetime.datetime.now()
        driver.switch_to.new_window("tab")
        time.sleep(HIDDEN_FOR)
        driver.close()
        shown_at = datetime.datetime.now()
        driver.switch_to.window(game_tab)
        browser.cdp("Page.bringToFront")
        page.command("wait 1")
        seen = driver.execute_script("return hpSeen")
        log("hidden: visibility changes (state, seconds, frames so far) %s" % seen)
        if len(seen) < 2 or seen[0][0] != "hidden" or seen[-1][0] != "visible":
            raise Failure("the page was not hidden and shown again: %s" % seen)
        hidden_for = seen[-1][1] - seen[0][1]
        frames = seen[-1][2] - seen[0][2]
        if hidden_for < SILENCE + 2:
            raise Failure("the page was hidden for %.1f s only" % hidden_for)
        if frames > hidden_for * 2:
            raise Failure("the hidden page still got %d animation frames in %.1f s" % (frames, hidden_for))
        # The link kept answering while hidden: no gap in what the game server heard from it
        # as long as the silence limit.
        heard = [hidden_at]
        for m in re.finditer(r"^\[(\S+ \S+)\] \[devserver\] \[info\] \[game%d\] <- " % ROOM_CLASS,
                             server.log(), re.M):
            at = datetime.datetime.strptime(m.group(1), "%Y-%m-%d %H:%M:%S.%f")
            if hidden_at < at < shown_at:
                heard.append(at)
        heard.append(shown_at)
        gap = max((b - a).total_seconds() for a, b in zip(heard, heard[1:]))
        log("hidden: %d words from the page while hidden, the longest silence %.1f s" % (len(heard) - 2, gap))
        if gap >= SILENCE:
            raise Failure("the hidden page went quiet for %.1f s (the silence limit is %d s)" % (gap, SILENCE))
        gm = page.state()["GameManager"]
        if gm.get("MyPlayerID") != 1 or gm.get("RoomClass") != ROOM_CLASS:
            raise Failure("after %d s hidden (silence limit %d s) the player is not seated: %r" %
                          (HIDDEN_FOR, SILENCE, gm))
        page.command("until DialogGame/ButtonStand active 5")
        page.command("until DialogLogoGame inactive 1")
        again = server.log().count("connected") - connects
        if again:
            raise Failure("the link was made again %d time(s) while hidden" % again)
        save(args.out, "hidden-back.png", page.screenshot())
    finally:
        if browser:
            browser.quit()
        server.stop()


CASES = {"desktop": case_desktop, "mobile": case_mobile, "hidden": case_hidden}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--case", choices=sorted(CASES), required=True)
    parser.add_argument("--devserver", required=True)
    parser.add_argument("--client", required=True, help="the desktop build's client, for its screenshots")
    parser.add_argument("--web-dir", required=True, help="the web build's folder (build/web)")
    parser.add_argument("--out", help="keep the screenshots here")
    parser.add_argument("--bound", type=float, default=110, help="seconds for the whole case")
    args = parser.parse_args()
    if not all(os.path.exists(os.path.join(args.web_dir, "harlowpine" + ext))
               for ext in (".html", ".js", ".wasm", ".data")):
        if os.environ.get("HP_WEB_REQUIRED") == "1":
            log("FAILED: no web build in %s, and HP_WEB_REQUIRED=1" % args.web_dir)
            return 1
        print("skipped: no web build in %s (cmake --preset web && cmake --build --preset web)" % args.web_dir)
        return SKIP
    deadline = Deadline(args.bound)
    with tempfile.TemporaryDirectory(prefix="hp-web-e2e-") as folder:
        try:
            CASES[args.case](args, folder, deadline)
        except Failure as e:
            log("FAILED (%s): %s" % (args.case, e))
            if os.path.exists(os.path.join(folder, "devserver.log")):
                log("devserver log (end):\n" + open(os.path.join(folder, "devserver.log"),
                                                    errors="replace").read()[-2000:])
            return 1
        finally:
            if args.out:
                for name in ("devserver.log", "chromedriver.log"):
                    if os.path.exists(os.path.join(folder, name)):
                        os.makedirs(args.out, exist_ok=True)
                        shutil.copy(os.path.join(folder, name), os.path.join(args.out, args.case + "-" + name))
    log("passed (%s)" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
