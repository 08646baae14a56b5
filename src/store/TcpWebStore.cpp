/*
 * Gives four store message handlers of the game-server link empty bodies, so calling them changes
 * nothing.
 */
#include "net/TcpWeb.h"

#include <string>

// Store notices and purchase confirmations.

void TcpWeb::HandleSMS(const std::string&) {}
void TcpWeb::HandleBuyAppStore(const std::string&) {}
void TcpWeb::HandleStoreOK(const std::string&) {}
void TcpWeb::HandleShopVisible(const std::string&) {}
