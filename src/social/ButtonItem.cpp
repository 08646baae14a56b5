#include "social/ButtonItem.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "social/PanelPlayerInfo.h"
#include "table/DialogGame.h"

void ButtonItem::OnClick() {
    PickGift(ID);
}

void ButtonItem::PickGift(int32_t id) {
    auto* info = PanelPlayerInfo::reference;
    if (!info || !info->IsShowing) return;
    const auto* table = DialogGame::reference;
    if (table && TcpWeb::reference)
        TcpWeb::reference->SendGift(table->RoomID, table->RoomLevel, GameManager::reference->FacebookID,
                                    info->FacebookIDTarget, id);
    info->Hide();
}
