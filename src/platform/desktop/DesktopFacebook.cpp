#include "platform/desktop/DesktopFacebook.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/Wake.h"

namespace Platform {

namespace {

constexpr const char* kDialogName = "FacebookLoginDialog";

Engine::Label* AddText(Engine::Node* parent, const std::string& name, const std::string& text,
                       Engine::Vec2 pos, Engine::Vec2 size, float fontSize, Engine::Color color) {
    auto* l = parent->Add<Engine::Label>(name);
    l->SetText(text);
    l->SetLocalPosition(pos);
    l->SetSize(size);
    l->SetFontSize(fontSize);
    l->SetColor(color);
    return l;
}

Engine::Button* AddButton(Engine::Node* parent, const std::string& name, const std::string& caption,
                          Engine::Color color, Engine::Vec2 pos, Engine::Vec2 size,
                          std::function<void()> onClick) {
    auto* b = parent->Add<Engine::Button>(name);
    b->SetColor(color);
    b->SetRadius(10);
    b->SetLocalPosition(pos);
    b->SetSize(size);
    b->OnClick = std::move(onClick);
    AddText(b, "Label", caption, {0, 0}, {size.X - 16, size.Y - 8}, 24, Engine::Color::White())
        ->SetBold(true);
    return b;
}

Engine::Node* FindDialog() {
    if (!Engine::Scene::reference) return nullptr;
    return Engine::Scene::Get().Root()->Find(kDialogName);
}

} // namespace

DesktopFacebook::DesktopFacebook(IHttp& http, std::string graphRoot,
                                 std::map<std::string, std::string> account)
    : mHttp(http), mGraphRoot(std::move(graphRoot)), mAccount(std::move(account)) {}

DesktopFacebook::~DesktopFacebook() {
    for (uint64_t id : mRequests)
        mHttp.Cancel(id);
}

std::string DesktopFacebook::Account(const std::string& key, const std::string& def) const {
    auto it = mAccount.find(key);
    return it == mAccount.end() || it->second.empty() ? def : it->second;
}

void DesktopFacebook::Init(std::function<void()> done) {
    mInitialized = true;
    if (done) Queue(std::move(done));
}

void DesktopFacebook::LogIn(const std::vector<std::string>&,
                            std::function<void(const FacebookLoginResult&)> done) {
    if (mPendingLogIn) {
        // One dialog at a time: a second request is turned down.
        FacebookLoginResult busy;
        busy.Error = "a sign-in is already under way";
        if (done) Queue([done, busy] { done(busy); });
        return;
    }
    if (!Engine::Scene::reference) {
        FacebookLoginResult none;
        none.Error = "no window to show the sign-in in";
        if (done) Queue([done, none] { done(none); });
        return;
    }
    mPendingLogIn = std::move(done);
    auto* root = Engine::Scene::Get().Root();
    auto* dialog = root->Add<Engine::Node>(kDialogName);
    dialog->SetSize({1280, 720});
    auto* shade = dialog->Add<Engine::Picture>("Shade");
    shade->SetColor(Engine::Color(0, 0, 0, 0.7f));
    shade->SetSize({1280, 720});
    shade->RaycastTarget = true;
    auto* box = dialog->Add<Engine::Picture>("Box");
    box->SetColor(Engine::Color::Rgb(0xf5f6f7));
    box->SetRadius(14);
    box->SetSize({560, 340});
    box->RaycastTarget = true;
    auto* header = box->Add<Engine::Picture>("Header");
    header->SetColor(Engine::Color::Rgb(0x1877f2));
    header->SetRadius(14);
    header->SetLocalPosition({0, 138});
    header->SetSize({560, 64});
    AddText(header, "LabelTitle", "facebook", {0, 0}, {500, 56}, 34, Engine::Color::White())->SetBold(true);
    const std::string name = Account("Name", "Facebook Player");
    std::string proceed = Text("FacebookContinue", "Continue as {name}");
    if (const size_t at = proceed.find("{name}"); at != std::string::npos) proceed.replace(at, 6, name);
    AddText(box, "LabelAsk", Text("FacebookAsk", "harlowpine would like your public profile."), {0, 55},
            {520, 40}, 20, Engine::Color::Rgb(0x1c1e21));
    AddButton(box, "ButtonContinue", proceed, Engine::Color::Rgb(0x1877f2), {0, -20}, {460, 72},
              [this] { CloseDialog(true); });
    AddButton(box, "ButtonCancel", Text("FacebookCancel", "Cancel"), Engine::Color::Rgb(0x8a8d91), {0, -110},
              {460, 60}, [this] { CloseDialog(false); });
    if (mVisibility) mVisibility(false);
}

std::string DesktopFacebook::Text(const std::string& key, const std::string& english) const {
    if (!mTexts) return english;
    std::string t = mTexts(key);
    return t.empty() || t == key ? english : t;
}

void DesktopFacebook::CancelLogIn() {
    if (mPendingLogIn) CloseDialog(false);
}

void DesktopFacebook::CloseDialog(bool accepted) {
    if (auto* dialog = FindDialog()) dialog->Destroy();
    if (mVisibility) mVisibility(true);
    auto done = std::move(mPendingLogIn);
    mPendingLogIn = nullptr;
    FacebookLoginResult result;
    if (accepted) {
        mLoggedIn = true;
        result.Ok = true;
        result.UserId = Account("UserId", "");
        result.AccessToken = Account("AccessToken", "");
    } else {
        result.Cancelled = true;
    }
    Log::Write(accepted ? "facebook: signed in" : "facebook: sign-in cancelled");
    if (done) done(result);
}

void DesktopFacebook::GraphGet(const std::string& path,
                               std::function<void(const FacebookGraphResult&)> done) {
    if (!mLoggedIn) {
        FacebookGraphResult r;
        r.Error = "not signed in";
        if (done) Queue([done, r] { done(r); });
        return;
    }
    std::string url = mGraphRoot + (path.empty() || path[0] != '/' ? "/" : "") + path;
    const std::string token = Account("AccessToken", "");
    if (!token.empty())
        url += (url.find('?') == std::string::npos ? "?" : "&") + std::string("access_token=") +
               PercentEncoding::Encode(token);
    const uint64_t id = mHttp.Get(url, [done](const HttpResponse& response) {
        FacebookGraphResult r;
        if (response.Ok()) {
            r.Ok = true;
            r.Body = response.Body;
        } else {
            r.Error = response.Error.empty() ? "HTTP " + std::to_string(response.Status) : response.Error;
        }
        if (done) done(r);
    });
    mRequests.push_back(id);
}

void DesktopFacebook::Queue(std::function<void()> answer) {
    mQueued.push_back(std::move(answer));
    Wake();
}

void DesktopFacebook::Deliver() {
    while (!mQueued.empty()) {
        auto next = std::move(mQueued.front());
        mQueued.pop_front();
        next();
    }
}

} // namespace Platform
