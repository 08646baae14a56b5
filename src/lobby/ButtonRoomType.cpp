#include "lobby/ButtonRoomType.h"
#include "engine/Scene.h"
#include "lobby/DialogRoom.h"
#include "lobby/ItemRoom.h"
#include "net/TcpWeb.h"
#include "lobby/LobbyRequests.h"

int32_t ButtonRoomType::ClassOfType(int32_t type) {
    switch (type) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
        return type;
    case 100:
        return 6; // the two-card tab opens on its first class
    case 101:
        return 3; // the three-card tab opens on its first class
    default:
        return -1;
    }
}

void ButtonRoomType::OnClick() {
    auto* room = DialogRoom::reference;
    auto& link = GameLink();
    if (!room) return;
    const float now = static_cast<float>(Engine::Now());
    if (now - room->TimeForSelectServer < 1.f) return;
    room->TimeForSelectServer = now;
    // Classes whose server the sign-in answer did not name stay closed.
    if (Type == 8 && link.URL_GAMESERVER8.empty()) return;
    if (Type == 11 && link.URL_GAMESERVER11.empty()) return;
    room->RemoveRows();
    const int32_t roomClass = ClassOfType(Type);
    if (roomClass >= 0) LobbyRequests(link).SendRoomList(roomClass);
}
