/*
 * Keeps one non-owning pointer per screen role in a fixed array and sends lookups, showing and
 * hiding through it; with an empty slot the calls do nothing or answer false. Opening a lobby
 * panel first closes the others in the list. The rest is the default show and hide behaviour: a
 * lobby panel's Show ends in ShowCompleted, and Hide does its work through HideCompleted.
 */
#include "core/Screen.h"
#include "core/GameManager.h"
#include "core/GameSound.h"

#include <array>

namespace {
std::array<Screen*, static_cast<size_t>(ScreenId::Count)> gScreens{};

size_t Slot(ScreenId id) {
    return static_cast<size_t>(id);
}
} // namespace

Screen::~Screen() {
    // The array would otherwise keep a pointer to a destroyed screen.
    Screens::Unregister(this);
}

void Screens::Register(ScreenId id, Screen* screen) {
    // Count would index one past the array's end. None is CreateScreen's default, so a screen made
    // without a role can't be looked up.
    if (id == ScreenId::None || id == ScreenId::Count) return;
    gScreens[Slot(id)] = screen;
}

void Screens::Unregister(Screen* screen) {
    // Searches by pointer, so a newer screen registered under the same role keeps its slot.
    for (auto& s : gScreens)
        if (s == screen) s = nullptr;
}

Screen* Screens::Get(ScreenId id) {
    if (id == ScreenId::None || id == ScreenId::Count) return nullptr;
    return gScreens[Slot(id)];
}

bool Screens::Showing(ScreenId id) {
    const Screen* s = Get(id);
    return s && s->IsShowing;
}

bool Screens::PanelActive(ScreenId id) {
    const Screen* s = Get(id);
    return s && s->Panel && s->Panel->ActiveSelf();
}

void Screens::Show(ScreenId id) {
    if (Screen* s = Get(id)) s->Show();
}

void Screens::HideIfShowing(ScreenId id) {
    if (Screen* s = Get(id); s && s->IsShowing) s->Hide();
}

namespace {
// In the order the lobby closes them.
constexpr std::array kLobbyPanels{ScreenId::Profile, ScreenId::RoomList, ScreenId::Shop, ScreenId::Document,
                                  ScreenId::Ranking};
} // namespace

bool Screens::NavigationBusy() {
    const auto* gm = GameManager::reference;
    // Without a game manager navigation counts as busy, so OpenLobbyPanel does nothing.
    return !gm || gm->IsDialogMoving || gm->IsSessionEnding();
}

void Screens::OpenLobbyPanel(ScreenId id) {
    if (NavigationBusy() || Showing(id)) return;
    CloseLobbyPanels(id);
    if (Screen* s = Get(id)) s->OpenInLobby();
}

void Screens::CloseLobbyPanels(ScreenId keep) {
    for (ScreenId id : kLobbyPanels)
        if (id != keep) HideIfShowing(id);
}

void Screen::Show() {
    if (Panel) Panel->SetActive(true);
    IsShowing = true;
}

void Screen::ShowCompleted() {
    IsShowing = true;
}

void Screen::Hide() {
    HideCompleted();
}

void Screen::HideCompleted() {
    if (Panel) Panel->SetActive(false);
    IsShowing = false;
}

void LobbyPanel::PlayShowCue() {
    Sound().PlaySoundPopup();
}

void LobbyPanel::Show() {
    if (Panel) Panel->SetActive(true);
    PlayShowCue();
    TheGame().IsDialogMoving = true;
    ShowCompleted();
}

void LobbyPanel::ShowCompleted() {
    IsShowing = true;
    // Cleared before OnOpened, so the panel's opening work may itself navigate.
    TheGame().IsDialogMoving = false;
    OnOpened();
}

void LobbyPanel::Hide() {
    HideCompleted();
    Sound().PlaySoundPopup();
}

void LobbyPanel::HideCompleted() {
    RemoveRows();
    if (Panel) Panel->SetActive(false);
    IsShowing = false;
}
