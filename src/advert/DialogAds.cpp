/*
 * Swaps built-in art for downloaded pictures, slot by slot. Build makes the pop-up; Attach then
 * adds hidden remote pictures beside art found in other screens and sorts both groups into mSlots.
 * After that the Show calls go through Load, which puts the built-in art back (or hides the
 * pop-up), starts a download and exchanges the groups once the answer decodes. A slot remembers
 * its pending request, so a newer address can replace an older download and the destructor can
 * cancel what is still running.
 */
#include "advert/DialogAds.h"
#include "advert/AdvertButtons.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Services.h"
#include "platform/Settings.h"

#include <memory>

DialogAds* DialogAds::reference = nullptr;

namespace {

bool Absent(const std::string& url) {
    return url.empty() || url == "0";
}

// A search from position 0 can match only at the very start, so a scheme further along in the text
// does not count. The comparison is case-sensitive.
bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A remote picture laid exactly over `over`, right after it among its
// siblings. It takes the presses `over` took, so hiding a built-in shade
// behind it lets nothing through to the screens below.
Engine::Picture* Overlay(Engine::Node* over, const std::string& name) {
    // Null goes in and null comes out, so Attach can chain lookups for art a screen lacks without
    // checking each one.
    if (!over || !over->Parent()) return nullptr;
    auto* p = over->Parent()->Add<Engine::Picture>(name);
    p->SetLocalPosition(over->LocalPosition());
    p->SetSize(over->Size());
    // Art at index 2 gets its picture at 3: above the art, still below the siblings that followed
    // it.
    p->SetSiblingIndex(over->SiblingIndex() + 1);
    if (auto* picture = dynamic_cast<Engine::Picture*>(over)) p->RaycastTarget = picture->RaycastTarget;
    p->SetActive(false);
    return p;
}

// A dialog box draws its own panel beneath what it holds. That panel moves
// into a child of its own, first among the box's children, so a remote
// picture can take its place without covering or hiding the box's content.
Engine::Node* BoxBackground(Engine::Node* box) {
    auto* picture = dynamic_cast<Engine::Picture*>(box);
    if (!picture) return nullptr;
    // A second call must reuse the child: by then the box's own colour is clear, and a new copy
    // would take over that transparency.
    if (auto* existing = box->Child("Background")) return existing;
    auto* back = box->Add<Engine::Picture>("Background");
    back->SetSprite(picture->Sprite());
    back->SetTexture(picture->Texture());
    back->SetColor(picture->GetColor());
    back->SetSize(box->Size());
    back->SetSiblingIndex(0);
    // Only the alpha goes to 0. The box node itself has to stay active because the dialog's
    // content hangs under it.
    Engine::Color clear = picture->GetColor();
    clear.A = 0;
    picture->SetColor(clear);
    return back;
}

} // namespace

// Pending callbacks capture this, so they are cancelled before the slots are destroyed. With no
// services installed there is nothing to ask.
DialogAds::~DialogAds() {
    if (Platform::Services::IsInstalled())
        for (auto& slot : mSlots)
            if (slot.Request != 0) Platform::Services::Get().Http->Cancel(slot.Request);
    // A dialog constructed later may already have taken the pointer over; then it is left alone.
    if (reference == this) reference = nullptr;
}

void DialogAds::Build() {
    Ui::Shade(Panel, 0.6f);
    Ui::Panel(Panel, "Frame", "panel/dark", {0, -10}, {900, 600});
    // The advert itself opens its page when tapped.
    auto* advert = Ui::Button(Panel, "ButtonAds2", "", "", {0, 10}, {860, 480});
    advert->AddComponent<ButtonAds2>();
    // The button itself is the picture that a download fills. Attach copies this pointer into the
    // Ads slot, so Build has to run first.
    Picture = advert;
    Ui::Button(Panel, "ButtonAds", "button/blue", Ui::Tr("AdsFanPage"), {-170, -260}, {300, 64})
        ->AddComponent<ButtonAds>();
    Ui::Button(Panel, "ButtonCarPromotion", "button/green", Ui::Tr("AdsPromotion"), {170, -260}, {300, 64})
        ->AddComponent<ButtonCarPromotion>();
    Ui::Button(Panel, "ButtonClose", "icon/close", "", {430, 270}, {64, 64}, [this] { OnClickClose(); });
}

void DialogAds::Attach(Engine::Node* root) {
    auto at = [root](const char* path) { return root->Find(path); };
    BGLobbyDefault = at("DialogTopBar/Background");
    BGLobby = Overlay(BGLobbyDefault, "BGLobby");
    BGBack1Default = at("DialogLogoGame/Background");
    BGBack1 = Overlay(BGBack1Default, "BGBack1");
    BGBack2Default = at("DialogRoom/Background");
    BGBack2 = Overlay(BGBack2Default, "BGBack2");
    // The room list's own background lies over the shared back panel and has
    // no built-in counterpart.
    BGExRoom = Overlay(BGBack2 ? static_cast<Engine::Node*>(BGBack2) : BGBack2Default, "BGExRoom");
    BGBack3Default = at("DialogGame/Background");
    BGBack3 = Overlay(BGBack3Default, "BGBack3");
    // The ranking and the profile lie over a shade of the lobby: the back
    // panel takes the shade's place behind their boxes.
    BGBackRankDefault = at("DialogRanking/Shade");
    BGBack4 = Overlay(BGBackRankDefault, "BGBack4");
    BGBack5 = Overlay(at("DialogProfile/Shade"), "BGBack5");
    BGGameroomDefault = at("DialogGame/Table");
    BGGameroom = Overlay(BGGameroomDefault, "BGGameroom");
    DealerDefault = at("DialogGame/Dealer");
    Dealer = Overlay(DealerDefault, "Dealer");
    BGAngpaoDefault = at("DialogAngPoa/BGAngpaoDefault");
    // This screen brings its own remote picture, so none is laid over. A missing node, or one of
    // another type, gives null and is left out of the slot below.
    BGAngpao = dynamic_cast<Engine::Picture*>(at("DialogAngPoa/BGAngpao"));
    // The panel art moves to child index 0 first, so the remote picture lands at index 1, still
    // beneath the content of the box.
    BGProfileDefault = BoxBackground(at("DialogProfile/Box"));
    BGProfile = Overlay(BGProfileDefault, "BGProfile");
    BGRankDefault = BoxBackground(at("DialogRanking/Box"));
    BGRank = Overlay(BGRankDefault, "BGRank");
    // The shop's box is its background; it has no box drawn apart from it.
    BGShopDefault = BoxBackground(at("DialogShop/Box"));
    BGShop = Overlay(BGShopDefault, "BGShop");
    BGShopBoxDefault = nullptr;

    // Nulls are dropped here, which lets Load and Fallback use the stored pointers unchecked.
    // Entries are appended, so running Attach twice would list art twice.
    auto slot = [this](SlotId id, const char* name, const std::vector<Engine::Picture*>& remote,
                       const std::vector<Engine::Node*>& defaults) {
        Slot& s = mSlots[id];
        s.Name = name;
        for (auto* r : remote)
            if (r) s.Remote.push_back(r);
        for (auto* d : defaults)
            if (d) s.Defaults.push_back(d);
    };
    slot(Ads, "GetText", {Picture}, {});
    slot(Lobby, "LoadBGLobby", {BGLobby}, {BGLobbyDefault});
    slot(ExRoom, "LoadBGEXRoom", {BGExRoom}, {});
    slot(Angpao, "LoadBGAngPao", {BGAngpao}, {BGAngpaoDefault});
    slot(Gameroom, "LoadBGGameroom", {BGGameroom}, {BGGameroomDefault});
    // One address serves five panels; they all show the same decoded image.
    slot(Back, "LoadBGBack", {BGBack1, BGBack2, BGBack3, BGBack4, BGBack5},
         {BGBack1Default, BGBack2Default, BGBack3Default, BGBackRankDefault});
    slot(Profile, "LoadBGProfile", {BGProfile}, {BGProfileDefault});
    slot(Rank, "LoadBGRank", {BGRank}, {BGRankDefault});
    slot(Shop, "LoadBGShop", {BGShop}, {BGShopDefault, BGShopBoxDefault});
    slot(DealerSlot, "LoadDealer", {Dealer}, {DealerDefault});
}

// Brings back the built-in look. A remote picture keeps its old texture but is hidden until the
// next successful download.
void DialogAds::Fallback(Slot& slot) {
    for (auto* r : slot.Remote)
        if (r != Picture) r->SetActive(false);
    for (auto* d : slot.Defaults)
        d->SetActive(true);
}

void DialogAds::Load(SlotId id, const std::string& url) {
    // Returning before the slot is touched keeps both a picture already shown and a download still
    // running.
    if (Absent(url)) return;
    Slot& slot = mSlots[id];
    auto& http = *Platform::Services::Get().Http;
    // Without this, a slow answer for the old address could arrive after the new one and replace
    // its picture.
    if (slot.Request != 0) http.Cancel(slot.Request);
    slot.Request = 0;
    // The pop-up has no built-in art to return to, so the whole panel stays hidden until its
    // picture is ready.
    if (id == Ads)
        Panel->SetActive(false);
    else
        Fallback(slot);
    slot.Request = http.Get(url, [this, id](const Platform::HttpResponse& r) {
        Slot& s = mSlots[id];
        // Cleared on success and failure alike, so that neither a later Load nor the destructor
        // cancels a request that has already finished.
        s.Request = 0;
        if (!r.Error.empty()) {
            Platform::Log::Write(s.Name + " : " + r.Error);
            return;
        }
        if (!r.Ok()) {
            Platform::Log::Write(s.Name + " : HTTP " + std::to_string(r.Status) + ", the built-in art stays");
            return;
        }
        std::string why;
        auto image = Platform::DecodePicture(r.Body, &why);
        if (!image) {
            Platform::Log::Write(s.Name + " : not a picture (" + why + "), the built-in art stays");
            return;
        }
        // Shared ownership lets several remote pictures hold one image without copying its pixels.
        const Engine::ImagePtr texture = std::make_shared<const Engine::Image>(std::move(*image));
        for (auto* remote : s.Remote) {
            remote->SetTexture(texture);
            remote->SetActive(true);
        }
        // Reached only with a decoded picture in place, so a failed download cannot leave a slot
        // without art.
        for (auto* d : s.Defaults)
            d->SetActive(false);
        if (id == Ads) {
            Panel->SetActive(true);
            IsShowing = true;
        }
    });
}

void DialogAds::Show(const std::string& url) {
    Load(Ads, url);
}
void DialogAds::ShowBGLobby(const std::string& url) {
    Load(Lobby, url);
}
void DialogAds::ShowBGEXRoom(const std::string& url) {
    Load(ExRoom, url);
}
void DialogAds::ShowBGAngPao(const std::string& url) {
    Load(Angpao, url);
}
void DialogAds::ShowBGGameroom(const std::string& url) {
    Load(Gameroom, url);
}
void DialogAds::ShowBGBack(const std::string& url) {
    Load(Back, url);
}
void DialogAds::ShowBGProfile(const std::string& url) {
    Load(Profile, url);
}
void DialogAds::ShowBGRank(const std::string& url) {
    Load(Rank, url);
}
void DialogAds::ShowBGShop(const std::string& url) {
    Load(Shop, url);
}
void DialogAds::ShowDealer(const std::string& url) {
    Load(DealerSlot, url);
}

// Only hides the pop-up: its texture and any pending download stay, and a download that succeeds
// later opens it again.
void DialogAds::OnClickClose() {
    Panel->SetActive(false);
    IsShowing = false;
}

// The placeholder "0" and an empty address both fail the check, so they end in the log and never
// reach the device.
void DialogAds::OpenPage(const std::string& what, const std::string& url) {
    if (!IsWebAddress(url)) {
        Platform::Log::Write(what + " : no page to open (\"" + Platform::Log::ServerText(url) + "\")");
        return;
    }
    Platform::Services::Get().Device->OpenUrl(url);
}
