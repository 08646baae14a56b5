#pragma once
#include "engine/Widgets.h"
#include "social/Massage.h"

#include <cstdint>
#include <string>
#include <vector>

// The table chat: the history of the visit to the table, newest first, the
// line being typed and its send button. The history lives until the table
// closes. Lines the player sends show only when the server relays them back.
class PanelGameChat : public Engine::Component {
  public:
    static PanelGameChat* Instance;
    PanelGameChat();
    ~PanelGameChat() override;

    static constexpr size_t NameUnits = 10;
    static constexpr size_t PieceUnits = 15;

    Engine::Node* Panel = nullptr;
    std::vector<Massage> MsgList; // oldest first
    std::vector<Massage> MsgAllList;
    // Row i shows the i-th newest entry; at least MaxMsg rows each.
    std::vector<Engine::Label*> NameLabel;
    std::vector<Engine::Label*> MsgLabel;
    Engine::Node* ContentMsg = nullptr;
    Engine::TextInput* inPutChat = nullptr;
    int32_t ChatChannel = 0;
    bool isShow = false;
    bool isEmoOn = false;
    bool isStickerOn = false;
    // The new-message marker on the chat button, shown while the panel is closed.
    Engine::Node* NotiChat = nullptr;
    int32_t newChat = 0;
    int32_t MaxMsg = 20;

    // Appends a line to the history: the name cut to 10 units, the line cut
    // into pieces of 15; the oldest entries go past MaxMsg.
    void AddChat(const std::string& name, const std::string& massage);
    void Show();
    void ShowMsg();
    void Hide();
    void HideComplete() { Hide(); }
    void OnClickHide();
    bool IsShowing() const;
    void ResetChat();
    // The panel's send button (and Enter in its input).
    void OnClickSend();

    // The filter and the request that both send buttons use.
    static void SendTyped(const std::string& typed);

  private:
    int mBackTaker = 0;
};
