#include "lobby/ButtonUpdateVersion.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "platform/Services.h"

void ButtonUpdateVersion::OnClick() {
    if (Panel) Panel->SetActive(false);
    if (DialogWaiting::reference) DialogWaiting::reference->Hide();
    if (auto* link = TcpWeb::reference; link && link->IsConnect) link->CloseLink();
    if (GameFacebook::reference) GameFacebook::reference->Disconnect();
    const bool inter = GameManager::reference && GameManager::reference->IsInter;
    auto& device = *Platform::Services::Get().Device;
    device.OpenUrl(inter ? "market://details?id=com.brindle.harlowpinewide"
                         : "market://details?id=com.brindle.harlowpine");
    device.Quit();
}
