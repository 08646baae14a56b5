#include "net/TcpWeb.h"

#include <string>

// Table chat, emotions, gifts and the ticker.

void TcpWeb::HandleChat(const std::string&) {}
void TcpWeb::HandleEmotion(const std::string&) {}
void TcpWeb::HandleGift(const std::string&) {}
void TcpWeb::HandleTicker(const std::string&) {}
