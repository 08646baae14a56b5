#pragma once
#include "core/Overlays.h"
#include "engine/Node.h"

#include <string>

// Every long-lived screen by its role. The links and the session's end ask
// which screens show through here instead of knowing the screens' classes.
enum class ScreenId {
    None,
    SignIn,   // DialogLogoGame
    TopBar,   // DialogTopBar
    RoomList, // DialogRoom
    Table,    // DialogGame
    PlayerInfo,
    Profile,
    Shop,
    Ranking,
    Document,
    AngPoa,
    Ads,
    FreeMoney,
    NeedLogin,
    FreeBonus,      // DialogFreeBonus
    FreeBonusReady, // DialogFreeBonusReady
    FreeBonusNo,    // DialogFreeBonusNo
    Winner,
    LinkID,
    LogOut,
    ServerShutdown,
    ExitGame,
    Waiting,
    Reconnecting, // DialogReconnecting
    Settings,     // DialogSettings
    Count
};

// What the sign-in screen says when a session ends on the server's word.
enum class SessionNotice { None, ServerOffline, ServerFull, UserActivating };

// The common shape of every screen, panel and dialog: one long-lived
// component whose node is its root panel (active means visible).
class Screen : public Engine::Component {
  public:
    Screen() { RunWhenInactive = true; }
    ~Screen() override;
    Engine::Node* Panel = nullptr;
    bool IsShowing = false;
    ScreenId Id = ScreenId::None;

    virtual void Show();
    virtual void ShowCompleted();
    virtual void Hide();
    virtual void HideCompleted();

    // Builds the screen's nodes under Panel; called once at creation.
    virtual void Build() {}
    // The session ended: a showing screen closes (the table also clears its seats).
    virtual void CloseForSessionEnd() {
        if (IsShowing) Hide();
    }
    // Only the sign-in screen has notices to show.
    virtual void ShowSessionNotice(SessionNotice) {}
    // What the lobby's navigation does to open the screen (Screens::OpenLobbyPanel):
    // it shows. The profile only brings its particulars up to date; its own entry shows it.
    virtual void OpenInLobby() { Show(); }
    // Only the profile has the red-envelope button: shown while the draw is open to the player.
    virtual void ShowLuckyDraw(bool) {}
    // Escape closes the screen while it is the topmost thing showing (see Overlays).
    virtual bool ClosesOnEscape() const { return false; }
    virtual void CloseOnEscape() { Hide(); }
};

// The registry of screens by role; filled by CreateScreen.
class Screens {
  public:
    static void Register(ScreenId id, Screen* screen);
    static void Unregister(Screen* screen);
    static Screen* Get(ScreenId id);
    // The screen counts as showing (IsShowing).
    static bool Showing(ScreenId id);
    // The screen's panel is active, whatever IsShowing says.
    static bool PanelActive(ScreenId id);
    static void Show(ScreenId id);
    static void HideIfShowing(ScreenId id);
    // The same for a screen held by pointer (null counts as not showing).
    static bool Showing(const Screen* screen) { return screen && screen->IsShowing; }
    static void HideIfShowing(Screen* screen) {
        if (screen && screen->IsShowing) screen->Hide();
    }

    // Navigation between the lobby's panels (the room list, the profile, the
    // shop, the rules document and the ranking), one at a time. Nothing moves
    // while a panel is opening or the session is ending.
    static bool NavigationBusy();
    // Opens `id` (OpenInLobby) after closing the others; nothing when it already shows.
    static void OpenLobbyPanel(ScreenId id);
    // Closes the lobby's panels but `keep`.
    static void CloseLobbyPanels(ScreenId keep = ScreenId::None);
};

// Lobby panels: showing plays the pop-up cue and marks the lobby busy for the
// length of the call; hiding removes generated rows and plays the cue again.
class LobbyPanel : public Screen {
  public:
    void Show() override;
    void ShowCompleted() override;
    void Hide() override;
    void HideCompleted() override;

    bool ClosesOnEscape() const override { return true; }

  protected:
    virtual void OnOpened() {}   // the panel's own opening work
    virtual void RemoveRows() {} // generated list rows, if any
    virtual void PlayShowCue();
};

// Plain dialogs: show activates, hide deactivates.
class PlainDialog : public Screen {
  public:
    bool ClosesOnEscape() const override { return true; }
};

// Makes the root node of a screen under `parent`, puts the component on it
// and registers it under its role.
template <class T>
T* CreateScreen(Engine::Node* parent, const std::string& name, ScreenId id = ScreenId::None) {
    auto* node = parent->Add<Engine::Node>(name);
    node->SetSize({1280, 720});
    node->SetActive(false);
    auto* s = node->AddComponent<T>();
    s->Panel = node;
    s->Id = id;
    Screens::Register(id, s);
    static_cast<Screen*>(s)->Build();
    if (static_cast<Screen*>(s)->ClosesOnEscape())
        Overlays::Add(node, [s] { static_cast<Screen*>(s)->CloseOnEscape(); });
    return s;
}
