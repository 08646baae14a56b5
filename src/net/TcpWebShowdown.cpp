/*
 * Defines the showdown, settlement and table reset handlers as empty functions: a message is
 * accepted and dropped unread.
 */
#include "net/TcpWeb.h"

#include <string>

// Showdown, settlement and the table reset.

void TcpWeb::HandleShowPlayerDeck(const std::string&) {}
void TcpWeb::HandleGiveMoneyToWinner(const std::string&) {}
void TcpWeb::HandleKeepAllDeck(const std::string&) {}
void TcpWeb::HandleClearAndReset(const std::string&) {}
void TcpWeb::HandleSpecialPlay(const std::string&) {}
