/*
 * Defines the betting turn and game type handlers as empty functions: a message passed to one of
 * them is ignored and changes nothing in the object.
 */
#include "net/TcpWeb.h"

#include <string>

// Betting turns and the game-type choice.

void TcpWeb::HandleTurnStart(const std::string&) {}
void TcpWeb::HandleTurnAction(const std::string&) {}
void TcpWeb::HandleTurn1Deck(const std::string&) {}
void TcpWeb::HandleBetKeepMoney(const std::string&) {}
void TcpWeb::HandleRemainOne(const std::string&) {}
void TcpWeb::HandleGameTypeSelector(const std::string&) {}
void TcpWeb::HandleGameTypeWaitor(const std::string&) {}
void TcpWeb::HandleGameTypeResult(const std::string&) {}
void TcpWeb::HandleGameTypeHide(const std::string&) {}
