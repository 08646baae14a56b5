/*
 * Ties the words that two servers send to the member functions that handle them. The game server's
 * words sit in a constant table, which WireGameRoutes copies row by row into the TcpWeb link; the
 * envelope server's four words are added directly to the NetAngPoa link. Each route also carries
 * the tag under which a failure is reported and a policy for recording it. Game::Build calls each
 * function right after creating the link it fills, so the routes exist before the start-up begins.
 * Each word has a single row in its table.
 */
#include "compose/GameRoutes.h"
#include "envelope/NetAngPoa.h"
#include "net/TcpWeb.h"

namespace Game {

namespace {

// One row of the game link's table. A new server word needs a row here and a handler in TcpWeb;
// the wiring loop stays as it is.
struct Entry {
    // The word as the server sends it. It need not resemble the handler's name: "ROOMBETSTART"
    // runs HandleTurnStart and "GOOGLEPLAYBUY" runs HandleStoreOK, so look up the row before
    // searching for a handler by its word.
    const char* Word;
    // Names a member function but no object, which is why the table can be constant and shared;
    // the link that receives the route supplies the object.
    Net::RouteTable<TcpWeb>::Handler Fn;
    // Reported in place of the handler's real name, so one tag can stand for several rows.
    // "HandleRoomOpenOwn2Deck()" may come from ROOMOPENOWN2DECK, ROOM2DECKOPEN1, ROOM2DECKOPEN2 or
    // ROOMOPENOWN1DECK, and "HandleTurnAction()" from ROOMTURNACTION or ROOMTURN1DECK. Check all
    // rows that share a tag when tracing a logged failure.
    const char* Tag;
    // Kept per row because this table mixes both policies: a failure in SIT is recorded in
    // LogDebug, while one in ROOMGAMETYPEHIDE leaves the value of an earlier failure in place.
    Net::OnFailure Policy;
};

// A few handlers report under a sibling's tag (the two-card and one-card
// variants of a reveal or a turn report), and the game-type handlers only
// log: their failures leave the session's LogDebug alone.
const Entry kRoutes[] = {
    {"PING", &TcpWeb::HandlePing, "HandlePing()", Net::OnFailure::Record},
    {"PINGRECONNECT", &TcpWeb::HandlePingReconnect, "HandlePingReconnect()", Net::OnFailure::Record},
    {"LOGIN", &TcpWeb::HandleLogin, "HandleLogin()", Net::OnFailure::Record},
    {"RECONNECT", &TcpWeb::HandleReconnect, "HandleReconnect()", Net::OnFailure::Record},
    {"OLDVERSION", &TcpWeb::HandleOldVersion, "HandleOldVersion()", Net::OnFailure::Record},
    {"USERINFO", &TcpWeb::HandleUserInfo, "HandleUserInfo()", Net::OnFailure::Record},
    {"USERINFO2", &TcpWeb::HandleUserInfo2, "HandleUserInfo2()", Net::OnFailure::Record},
    {"USERALLINFO", &TcpWeb::HandleUserAllInfo, "HandleUserAllInfo()", Net::OnFailure::Record},
    {"DISCONNECT", &TcpWeb::HandleDisconnect, "HandleDisconnect()", Net::OnFailure::Record},
    {"USERFORCEDISCONNECT", &TcpWeb::HandleUserForceDisconnect, "HandleUserForceDisconnect()",
     Net::OnFailure::Record},
    {"USERACTIVATING", &TcpWeb::HandleUserActivating, "HandleUserActivating()", Net::OnFailure::Record},
    {"SERVERFULL", &TcpWeb::HandleServerFull, "HandleServerFull()", Net::OnFailure::Record},
    {"SERVERSHUTDOWN", &TcpWeb::HandleServerShutdown, "HandleServerShutdown()", Net::OnFailure::Record},
    {"SERVERCLOSE", &TcpWeb::HandleServerClose, "HandleServerClose()", Net::OnFailure::Record},
    {"SERVERCLOSE11", &TcpWeb::HandleServerClose11, "HandleServerClose11()", Net::OnFailure::Record},
    {"GAMEERROR", &TcpWeb::HandleGameError, "HandleGameError()", Net::OnFailure::Record},
    {"GMRESULT", &TcpWeb::HandleGMResult, "HandleGMResult()", Net::OnFailure::Record},
    {"GAMESERVER1", &TcpWeb::HandleGameServer1, "HandleGameServer1()", Net::OnFailure::Record},
    {"GAMESERVER2", &TcpWeb::HandleGameServer2, "HandleGameServer2()", Net::OnFailure::Record},
    {"GAMESERVER3", &TcpWeb::HandleGameServer3, "HandleGameServer3()", Net::OnFailure::Record},
    {"GAMESERVER4", &TcpWeb::HandleGameServer4, "HandleGameServer4()", Net::OnFailure::Record},
    {"GAMESERVER5", &TcpWeb::HandleGameServer5, "HandleGameServer5()", Net::OnFailure::Record},
    {"GAMESERVER6", &TcpWeb::HandleGameServer6, "HandleGameServer6()", Net::OnFailure::Record},
    {"GAMESERVER7", &TcpWeb::HandleGameServer7, "HandleGameServer7()", Net::OnFailure::Record},
    {"GAMESERVER8", &TcpWeb::HandleGameServer8, "HandleGameServer8()", Net::OnFailure::Record},
    {"GAMESERVER9", &TcpWeb::HandleGameServer9, "HandleGameServer9()", Net::OnFailure::Record},
    {"GAMESERVER10", &TcpWeb::HandleGameServer10, "HandleGameServer10()", Net::OnFailure::Record},
    {"GAMESERVER11", &TcpWeb::HandleGameServer11, "HandleGameServer11()", Net::OnFailure::Record},
    {"ROOMLIST", &TcpWeb::HandleRoomList, "HandleRoomList()", Net::OnFailure::Record},
    {"ROOMJOIN", &TcpWeb::HandleRoomJoin, "HandleRoomJoin()", Net::OnFailure::Record},
    {"SIT", &TcpWeb::HandleSit, "HandleSit()", Net::OnFailure::Record},
    {"STAND", &TcpWeb::HandleStand, "HandleStand()", Net::OnFailure::Record},
    {"BACKTOLOBBY", &TcpWeb::HandleBackToLobby, "HandleBackToLobby()", Net::OnFailure::Record},
    {"PLAYERCOUNT", &TcpWeb::HandlePlayerCount, "HandlePlayerCount()", Net::OnFailure::Record},
    {"INVITEFRIEND", &TcpWeb::HandleInviteFriend, "HandleInviteFriend()", Net::OnFailure::Record},
    {"ROOMSTART", &TcpWeb::HandleRoomStart, "HandleRoomStart()", Net::OnFailure::Record},
    {"ROOMGIVEDECK", &TcpWeb::HandleRoomGiveDeck, "HandleRoomGiveDeck()", Net::OnFailure::Record},
    {"ROOM2DECKGIVE1", &TcpWeb::HandleRoom2DeckGive1, "HandleRoom2DeckGive1()", Net::OnFailure::Record},
    {"ROOM2DECKGIVE2", &TcpWeb::HandleRoom2DeckGive2, "HandleRoom2DeckGive2()", Net::OnFailure::Record},
    {"ROOMBETSTART", &TcpWeb::HandleTurnStart, "HandleTurnStart()", Net::OnFailure::Record},
    {"ROOMTURNACTION", &TcpWeb::HandleTurnAction, "HandleTurnAction()", Net::OnFailure::Record},
    {"ROOMTURN1DECK", &TcpWeb::HandleTurn1Deck, "HandleTurnAction()", Net::OnFailure::Record},
    {"ROOMBETKEEPMONEY", &TcpWeb::HandleBetKeepMoney, "HandleBetKeepMoney()", Net::OnFailure::Record},
    {"ROOMREMAINONE", &TcpWeb::HandleRemainOne, "HandleRemainOne()", Net::OnFailure::Record},
    {"ROOMSHOWPLAYERDECK", &TcpWeb::HandleShowPlayerDeck, "HandleShowPlayerDeck()", Net::OnFailure::Record},
    {"ROOMGIVEMONEYTOWINNER", &TcpWeb::HandleGiveMoneyToWinner, "HandleGiveMoneyToWinner()",
     Net::OnFailure::Record},
    {"ROOMKEEPALLDECK", &TcpWeb::HandleKeepAllDeck, "HandleKeepAllDeck()", Net::OnFailure::Record},
    {"ROOMCLEARANDRESET", &TcpWeb::HandleClearAndReset, "HandleClearAndReset()", Net::OnFailure::Record},
    {"ROOMSPECIALPLAY", &TcpWeb::HandleSpecialPlay, "HandleSpecialPlay()", Net::OnFailure::Record},
    {"ROOMGAMETYPESELECTOR", &TcpWeb::HandleGameTypeSelector, "HandleGameTypeSelector()",
     Net::OnFailure::LogOnly},
    {"ROOMGAMETYPEWAITOR", &TcpWeb::HandleGameTypeWaitor, "HandleGameTypeWaitor()", Net::OnFailure::LogOnly},
    {"ROOMGAMETYPERESULT", &TcpWeb::HandleGameTypeResult, "HandleGameTypeResult()", Net::OnFailure::LogOnly},
    {"ROOMGAMETYPEHIDE", &TcpWeb::HandleGameTypeHide, "HandleGameTypeHide()", Net::OnFailure::LogOnly},
    {"ROOMOPENDECK", &TcpWeb::HandleRoomOpenDeck, "HandleRoomOpenDeck()", Net::OnFailure::Record},
    {"ROOMOPENDECKAGAIN", &TcpWeb::HandleRoomOpenDeckAgain, "HandleRoomOpenDeckAgain()",
     Net::OnFailure::Record},
    {"ROOMOPENOWN2DECK", &TcpWeb::HandleRoomOpenOwn2Deck, "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOM2DECKOPEN1", &TcpWeb::HandleRoom2DeckOpen1, "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOM2DECKOPEN2", &TcpWeb::HandleRoom2DeckOpen2, "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOMOPENOWNLASTDECK", &TcpWeb::HandleRoomOpenOwnLastDeck, "HandleRoomOpenOwnLastDeck()",
     Net::OnFailure::Record},
    {"ROOMOPENLASTDECK", &TcpWeb::HandleRoomOpenLastDeck, "HandleRoomOpenLastDeck()", Net::OnFailure::Record},
    {"ROOMOPENOWN1DECK", &TcpWeb::HandleRoomOwn1Deck, "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOMSHOW1DECK", &TcpWeb::HandleRoomShow1Deck, "HandleRoomShow1Deck()", Net::OnFailure::Record},
    {"ROOMSHOWALL1DECK", &TcpWeb::HandleRoomShowAll1Deck, "HandleRoomShow1Deck()", Net::OnFailure::Record},
    {"CHAT", &TcpWeb::HandleChat, "HandleChat()", Net::OnFailure::Record},
    {"EMOTION", &TcpWeb::HandleEmotion, "HandleEmotion()", Net::OnFailure::Record},
    {"GIFT", &TcpWeb::HandleGift, "HandleGift()", Net::OnFailure::Record},
    {"TICKER", &TcpWeb::HandleTicker, "HandleTicker()", Net::OnFailure::Record},
    {"SMS", &TcpWeb::HandleSMS, "HandleSMS()", Net::OnFailure::Record},
    {"BUYAPPSTORE", &TcpWeb::HandleBuyAppStore, "HandleBuyAppStore()", Net::OnFailure::Record},
    {"GOOGLEPLAYBUY", &TcpWeb::HandleStoreOK, "HandleStoreOK()", Net::OnFailure::Record},
    {"SHOPVISIBLE", &TcpWeb::HandleShopVisible, "HandleShopVisible()", Net::OnFailure::Record},
};

} // namespace

// Expects a link whose table has not been filled yet, as Build passes it; the function only adds
// routes and removes none.
void WireGameRoutes(TcpWeb& link) {
    // The row for "SIT", for example, becomes Add("SIT", &TcpWeb::HandleSit, "HandleSit()",
    // Record).
    for (const Entry& e : kRoutes)
        link.Routes.Add(e.Word, e.Fn, e.Tag, e.Policy);
}

// All four routes use LogOnly, so trouble on the envelope link cannot replace what the game
// session has left in LogDebug.
void WireEnvelopeRoutes(NetAngPoa& link) {
    using R = NetAngPoa;
    // The game and web links have their own "PING" routes with the same tag, so the tag
    // "HandlePing()" alone does not tell which link failed.
    link.Routes.Add("PING", &R::HandlePing, "HandlePing()", Net::OnFailure::LogOnly);
    // Apart from PING, the words of this link carry the prefix "ANGPOA-", which is part of the
    // word and must be kept in the route.
    link.Routes.Add("ANGPOA-CONNECTED", &R::HandleConnected, "HandleConnected()", Net::OnFailure::LogOnly);
    // The tag follows the function's name, here with "Received" where the game link's handlers
    // begin with "Handle".
    link.Routes.Add("ANGPOA-CHECKCOUNT", &R::ReceivedCheckCount, "ReceivedCheckCount()",
                    Net::OnFailure::LogOnly);
    // The word says GIVE but the handler says Get; a failure is logged under the handler's name,
    // so search the log for "ReceivedGetAngPoa()".
    link.Routes.Add("ANGPOA-GIVEANGPOA", &R::ReceivedGetAngPoa, "ReceivedGetAngPoa()",
                    Net::OnFailure::LogOnly);
}

} // namespace Game
