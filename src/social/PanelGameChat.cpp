/*
 * Keeps the table chat's history and draws it into fixed rows of labels. Incoming lines enter
 * through AddChat, which redraws the rows while the panel is open and otherwise lights the marker;
 * ShowMsg puts the marker out again. Typed lines take a separate path through SendTyped to the
 * game server and are not added to the history here.
 */
#include "social/PanelGameChat.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "net/TcpWeb.h"
#include "social/SocialRequests.h"
#include "social/ChatText.h"
#include "seat/SeatTable.h"

#include <algorithm>

PanelGameChat* PanelGameChat::Instance = nullptr;

PanelGameChat::PanelGameChat() {
    Instance = this;
    RunWhenInactive = true;
    // The Back key closes an open chat before it reaches anything else.
    if (auto* gm = GameManager::reference)
        mBackTaker = gm->AddBackTaker([this] {
            if (!isShow) return false;
            Hide();
            return true;
        });
}

PanelGameChat::~PanelGameChat() {
    if (auto* gm = GameManager::reference; gm && mBackTaker) gm->RemoveBackTaker(mBackTaker);
    // A later panel may have taken over Instance, and then it must stay.
    if (Instance == this) Instance = nullptr;
}

void PanelGameChat::AddChat(const std::string& name, const std::string& massage) {
    const std::string shortName = ChatText::Head(name, NameUnits);
    for (auto& piece : ChatText::Pieces(massage, PieceUnits))
        MsgList.push_back(Massage{shortName, std::move(piece)});
    // A negative MaxMsg counts as 0, since a plain cast to size_t would turn it into a huge limit.
    const size_t limit = MaxMsg > 0 ? static_cast<size_t>(MaxMsg) : 0;
    // With a limit of 20 and 22 entries, the first two go. One long line can push out several
    // older entries.
    if (MsgList.size() > limit) MsgList.erase(MsgList.begin(), MsgList.end() - static_cast<long>(limit));
    // Counts lines, not pieces, and stops at 20.
    newChat = std::min(newChat + 1, 20);
    if (isShow)
        ShowMsg();
    else if (NotiChat)
        NotiChat->SetActive(true);
}

void PanelGameChat::Show() {
    if (isShow) return;
    Panel->SetActive(true);
    for (auto* l : NameLabel)
        l->SetActive(false);
    for (auto* l : MsgLabel)
        l->SetActive(false);
    ShowMsg();
    isShow = true;
}

void PanelGameChat::ShowMsg() {
    for (auto* l : NameLabel)
        l->SetActive(false);
    for (auto* l : MsgLabel)
        l->SetActive(false);
    const size_t rows = std::min(NameLabel.size(), MsgLabel.size());
    for (size_t i = 0; i < rows && i < MsgList.size(); ++i) {
        // Counts back from the end: of 5 entries, row 0 takes index 4 and row 4 index 0, so the
        // last piece of a long line stands on top.
        const Massage& entry = MsgList[MsgList.size() - 1 - i];
        NameLabel[i]->SetActive(!entry.Name.empty());
        NameLabel[i]->SetText(entry.Name);
        MsgLabel[i]->SetActive(true);
        MsgLabel[i]->SetText(entry.msg);
    }
    newChat = 0;
    if (NotiChat) NotiChat->SetActive(false);
}

void PanelGameChat::Hide() {
    Panel->SetActive(false);
    isShow = false;
}

void PanelGameChat::OnClickHide() {
    Hide();
    Sound().PlaySoundPopup();
}

bool PanelGameChat::IsShowing() const {
    return Panel && Panel->ActiveSelf();
}

void PanelGameChat::ResetChat() {
    MsgList = {};
    MsgAllList = {};
}

void PanelGameChat::SendTyped(const std::string& typed) {
    const std::string text = ChatText::Filter(typed);
    const auto* table = SeatTable::Current();
    const auto* gm = GameManager::reference;
    if (table && gm)
        SocialRequests(GameLink()).SendChat(table->RoomID, table->RoomLevel, gm->MyPlayerID, text);
}

void PanelGameChat::OnClickSend() {
    // The text must be read before the input is cleared.
    if (inPutChat) SendTyped(inPutChat->Text());
    if (inPutChat) inPutChat->SetText("");
    Sound().PlaySoundButton();
}
