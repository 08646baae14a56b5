/*
 * Gives the commands of a hand handlers with empty bodies, from the room start and the dealing
 * through turns and showdown to the card reveals. Each one takes the message by const reference,
 * ignores it and returns, so nothing is parsed, stored or sent here. The handlers share no state
 * and need no order of calls.
 */
#include "net/TcpWeb.h"

#include <string>

// The commands of a hand: dealing, betting turns, showdown, game type and card reveals.

void TcpWeb::HandleRoomStart(const std::string&) {}
void TcpWeb::HandleRoomGiveDeck(const std::string&) {}
void TcpWeb::HandleRoom2DeckGive1(const std::string&) {}
void TcpWeb::HandleRoom2DeckGive2(const std::string&) {}

// The parameter has no name because the body does not read it, which also avoids an
// unused-parameter warning.
void TcpWeb::HandleTurnStart(const std::string&) {}
void TcpWeb::HandleTurnAction(const std::string&) {}
void TcpWeb::HandleTurn1Deck(const std::string&) {}
void TcpWeb::HandleBetKeepMoney(const std::string&) {}
void TcpWeb::HandleRemainOne(const std::string&) {}

void TcpWeb::HandleShowPlayerDeck(const std::string&) {}
void TcpWeb::HandleGiveMoneyToWinner(const std::string&) {}
void TcpWeb::HandleKeepAllDeck(const std::string&) {}
void TcpWeb::HandleClearAndReset(const std::string&) {}
void TcpWeb::HandleSpecialPlay(const std::string&) {}

void TcpWeb::HandleGameTypeSelector(const std::string&) {}
void TcpWeb::HandleGameTypeWaitor(const std::string&) {}
void TcpWeb::HandleGameTypeResult(const std::string&) {}
void TcpWeb::HandleGameTypeHide(const std::string&) {}

void TcpWeb::HandleRoomOpenDeck(const std::string&) {}
void TcpWeb::HandleRoomOpenDeckAgain(const std::string&) {}
void TcpWeb::HandleRoomOpenOwn2Deck(const std::string&) {}
void TcpWeb::HandleRoom2DeckOpen1(const std::string&) {}
void TcpWeb::HandleRoom2DeckOpen2(const std::string&) {}
void TcpWeb::HandleRoomOpenOwnLastDeck(const std::string&) {}
void TcpWeb::HandleRoomOpenLastDeck(const std::string&) {}
void TcpWeb::HandleRoomOwn1Deck(const std::string&) {}
void TcpWeb::HandleRoomShow1Deck(const std::string&) {}
void TcpWeb::HandleRoomShowAll1Deck(const std::string&) {}
