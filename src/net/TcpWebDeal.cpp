/*
 * Defines the link's round-start and dealing handlers, which ignore their message and change
 * nothing.
 */
#include "net/TcpWeb.h"

#include <string>

// Round start and dealing.

void TcpWeb::HandleRoomStart(const std::string&) {}
void TcpWeb::HandleRoomGiveDeck(const std::string&) {}
void TcpWeb::HandleRoom2DeckGive1(const std::string&) {}
void TcpWeb::HandleRoom2DeckGive2(const std::string&) {}
