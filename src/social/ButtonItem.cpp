/*
 * Builds the row of gift buttons and turns a click on one into a gift request to the player shown
 * on the information panel.
 */
#include "social/ButtonItem.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "social/SocialRequests.h"
#include "social/PanelPlayerInfo.h"
#include "core/Ui.h"
#include "seat/SeatTable.h"
#include "social/SocialKinds.h"

void ButtonItem::OnClick() {
    PickGift(ID);
}

void ButtonItem::PickGift(int32_t id) {
    auto* info = PanelPlayerInfo::reference;
    if (!info || !info->IsShowing) return;
    const auto* table = SeatTable::Current();
    if (table)
        SocialRequests(GameLink())
            .SendGift(table->RoomID, table->RoomLevel, TheGame().FacebookID, info->FacebookIDTarget, id);
    // Hidden last, after the request has read its target from the panel.
    info->Hide();
}

void ButtonItem::BuildRow(Engine::Node* parent) {
    auto* row = parent->Add<Engine::Node>("GiftRow");
    row->SetLocalPosition({0, -134});
    row->SetSize({600, 70});
    const auto& gifts = SocialKinds::Gifts();
    for (size_t i = 0; i < gifts.size(); ++i) {
        // Centres stand 95 apart from -237.5, so a sixth gift lands at 237.5 and six fill the row
        // evenly about its middle.
        const Engine::Vec2 at{-237.5f + 95.f * static_cast<float>(i), 0};
        Ui::Fill(row, "Slot", Engine::Color(1, 1, 1, 0.08f), at, {66, 66}, 33);
        auto* pick =
            Ui::Button(row, "ButtonItem", SocialKinds::GiftFrame(gifts[i].Name, 0), "", at, {62, 62});
        // Gift numbers start at 1, while the list index starts at 0.
        pick->AddComponent<ButtonItem>()->ID = static_cast<int32_t>(i + 1);
    }
}
