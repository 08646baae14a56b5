/*
 * Defines the card reveal handlers of TcpWeb with empty bodies: each one takes the message text,
 * leaves it unread and returns, so no state changes and the order of the calls has no effect.
 */
#include "net/TcpWeb.h"

#include <string>

// Card reveal commands.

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
