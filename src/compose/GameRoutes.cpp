/*
 * Connects each command word sent by the game servers, and by the red-envelope server, to the code
 * that handles it. The game words sit in one constant table whose rows pair a word with a handler,
 * a failure tag and a failure policy, and wiring passes those rows to the link's own route table.
 * The envelope link has just four words, so they are added by direct calls. Nothing here reads a
 * message: once wired, the link does the dispatching. The wiring therefore has to come before the
 * first message is dispatched, because a word that arrives earlier has no row to match.
 */
#include "compose/GameRoutes.h"
#include "envelope/NetAngPoa.h"
#include "net/TcpWeb.h"
#include "lobby/LobbyHandlers.h"
#include "lobby/ServerHandlers.h"
#include "lobby/SessionHandlers.h"
#include "net/PingHandlers.h"
#include "store/StoreHandlers.h"
#include "table/DealHandlers.h"
#include "table/RevealHandlers.h"
#include "table/ShowdownHandlers.h"
#include "table/SocialRelayHandlers.h"
#include "table/TurnHandlers.h"

namespace Game {

namespace {

// One row of the table below, holding everything Routes.Add is given. Rows are filled by position,
// so the field order here must match the order in every row. Word and Tag have the same type, so
// swapping the two strings in a row would still compile and would register the handler under its
// tag text. The words in the table are all different, so no row competes with another; keep that
// true when adding one.
struct Entry {
    // The key of the route. Several words begin with a shorter one, such as PING and
    // PINGRECONNECT, GAMESERVER1 and GAMESERVER10, or SERVERCLOSE and SERVERCLOSE11, so a word
    // picks out its row only when it is compared whole. It need not resemble the method's name:
    // ROOMBETSTART runs HandleTurnStart and GOOGLEPLAYBUY runs HandleStoreOK.
    const char* Word;
    // The type comes from TcpWeb's route table, so the rows are made for this kind of link. The
    // handlers are methods of separate classes grouped by subject, and Net::Via adapts each one to
    // this type. A row names the handler class twice, as Via's argument and in the method pointer,
    // and both must change together when a handler moves to another class.
    Net::RouteTable<TcpWeb>::Handler Fn;
    // Plain text that nothing checks against Fn, so renaming a method leaves the old name in the
    // failure reports until this string is changed too. A tag alone does not identify the word:
    // HandleRoomOpenOwn2Deck() can mean ROOMOPENOWN2DECK, ROOM2DECKOPEN1, ROOM2DECKOPEN2 or
    // ROOMOPENOWN1DECK, and HandleRoomShow1Deck() can mean ROOMSHOW1DECK or ROOMSHOWALL1DECK.
    const char* Tag;
    // Record in every row except the four ROOMGAMETYPE ones, which use LogOnly. As the last field
    // it could be left out of a row and still compile with a zero value, so each row has to spell
    // out its choice.
    Net::OnFailure Policy;
};

// A few handlers report under a sibling's tag (the two-card and one-card
// variants of a reveal or a turn report), and the game-type handlers only
// log: their failures leave the session's LogDebug alone.
const Entry kRoutes[] = {
    {"PING", Net::Via<PingHandlers, TcpWeb>(&PingHandlers::HandlePing), "HandlePing()",
     Net::OnFailure::Record},
    {"PINGRECONNECT", Net::Via<PingHandlers, TcpWeb>(&PingHandlers::HandlePingReconnect),
     "HandlePingReconnect()", Net::OnFailure::Record},
    {"LOGIN", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleLogin), "HandleLogin()",
     Net::OnFailure::Record},
    {"RECONNECT", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleReconnect), "HandleReconnect()",
     Net::OnFailure::Record},
    {"OLDVERSION", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleOldVersion),
     "HandleOldVersion()", Net::OnFailure::Record},
    {"USERINFO", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleUserInfo), "HandleUserInfo()",
     Net::OnFailure::Record},
    {"USERINFO2", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleUserInfo2), "HandleUserInfo2()",
     Net::OnFailure::Record},
    {"USERALLINFO", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleUserAllInfo), "HandleUserAllInfo()",
     Net::OnFailure::Record},
    {"DISCONNECT", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleDisconnect),
     "HandleDisconnect()", Net::OnFailure::Record},
    {"USERFORCEDISCONNECT", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleUserForceDisconnect),
     "HandleUserForceDisconnect()", Net::OnFailure::Record},
    {"USERACTIVATING", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleUserActivating),
     "HandleUserActivating()", Net::OnFailure::Record},
    {"SERVERFULL", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleServerFull),
     "HandleServerFull()", Net::OnFailure::Record},
    {"SERVERSHUTDOWN", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleServerShutdown),
     "HandleServerShutdown()", Net::OnFailure::Record},
    {"SERVERCLOSE", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleServerClose),
     "HandleServerClose()", Net::OnFailure::Record},
    {"SERVERCLOSE11", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleServerClose11),
     "HandleServerClose11()", Net::OnFailure::Record},
    {"GAMEERROR", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleGameError), "HandleGameError()",
     Net::OnFailure::Record},
    {"GMRESULT", Net::Via<SessionHandlers, TcpWeb>(&SessionHandlers::HandleGMResult), "HandleGMResult()",
     Net::OnFailure::Record},
    {"GAMESERVER1", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer1),
     "HandleGameServer1()", Net::OnFailure::Record},
    {"GAMESERVER2", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer2),
     "HandleGameServer2()", Net::OnFailure::Record},
    {"GAMESERVER3", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer3),
     "HandleGameServer3()", Net::OnFailure::Record},
    {"GAMESERVER4", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer4),
     "HandleGameServer4()", Net::OnFailure::Record},
    {"GAMESERVER5", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer5),
     "HandleGameServer5()", Net::OnFailure::Record},
    {"GAMESERVER6", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer6),
     "HandleGameServer6()", Net::OnFailure::Record},
    {"GAMESERVER7", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer7),
     "HandleGameServer7()", Net::OnFailure::Record},
    {"GAMESERVER8", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer8),
     "HandleGameServer8()", Net::OnFailure::Record},
    {"GAMESERVER9", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer9),
     "HandleGameServer9()", Net::OnFailure::Record},
    {"GAMESERVER10", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer10),
     "HandleGameServer10()", Net::OnFailure::Record},
    {"GAMESERVER11", Net::Via<ServerHandlers, TcpWeb>(&ServerHandlers::HandleGameServer11),
     "HandleGameServer11()", Net::OnFailure::Record},
    {"ROOMLIST", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleRoomList), "HandleRoomList()",
     Net::OnFailure::Record},
    {"ROOMJOIN", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleRoomJoin), "HandleRoomJoin()",
     Net::OnFailure::Record},
    {"SIT", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleSit), "HandleSit()",
     Net::OnFailure::Record},
    {"STAND", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleStand), "HandleStand()",
     Net::OnFailure::Record},
    {"BACKTOLOBBY", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleBackToLobby), "HandleBackToLobby()",
     Net::OnFailure::Record},
    {"PLAYERCOUNT", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandlePlayerCount), "HandlePlayerCount()",
     Net::OnFailure::Record},
    {"INVITEFRIEND", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleInviteFriend),
     "HandleInviteFriend()", Net::OnFailure::Record},
    {"ROOMSTART", Net::Via<DealHandlers, TcpWeb>(&DealHandlers::HandleRoomStart), "HandleRoomStart()",
     Net::OnFailure::Record},
    {"ROOMGIVEDECK", Net::Via<DealHandlers, TcpWeb>(&DealHandlers::HandleRoomGiveDeck),
     "HandleRoomGiveDeck()", Net::OnFailure::Record},
    {"ROOM2DECKGIVE1", Net::Via<DealHandlers, TcpWeb>(&DealHandlers::HandleRoom2DeckGive1),
     "HandleRoom2DeckGive1()", Net::OnFailure::Record},
    {"ROOM2DECKGIVE2", Net::Via<DealHandlers, TcpWeb>(&DealHandlers::HandleRoom2DeckGive2),
     "HandleRoom2DeckGive2()", Net::OnFailure::Record},
    {"ROOMBETSTART", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleTurnStart), "HandleTurnStart()",
     Net::OnFailure::Record},
    {"ROOMTURNACTION", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleTurnAction), "HandleTurnAction()",
     Net::OnFailure::Record},
    {"ROOMTURN1DECK", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleTurn1Deck), "HandleTurnAction()",
     Net::OnFailure::Record},
    {"ROOMBETKEEPMONEY", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleBetKeepMoney),
     "HandleBetKeepMoney()", Net::OnFailure::Record},
    {"ROOMREMAINONE", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleRemainOne), "HandleRemainOne()",
     Net::OnFailure::Record},
    {"ROOMSHOWPLAYERDECK", Net::Via<ShowdownHandlers, TcpWeb>(&ShowdownHandlers::HandleShowPlayerDeck),
     "HandleShowPlayerDeck()", Net::OnFailure::Record},
    {"ROOMGIVEMONEYTOWINNER", Net::Via<ShowdownHandlers, TcpWeb>(&ShowdownHandlers::HandleGiveMoneyToWinner),
     "HandleGiveMoneyToWinner()", Net::OnFailure::Record},
    {"ROOMKEEPALLDECK", Net::Via<ShowdownHandlers, TcpWeb>(&ShowdownHandlers::HandleKeepAllDeck),
     "HandleKeepAllDeck()", Net::OnFailure::Record},
    {"ROOMCLEARANDRESET", Net::Via<ShowdownHandlers, TcpWeb>(&ShowdownHandlers::HandleClearAndReset),
     "HandleClearAndReset()", Net::OnFailure::Record},
    {"ROOMSPECIALPLAY", Net::Via<ShowdownHandlers, TcpWeb>(&ShowdownHandlers::HandleSpecialPlay),
     "HandleSpecialPlay()", Net::OnFailure::Record},
    {"ROOMGAMETYPESELECTOR", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleGameTypeSelector),
     "HandleGameTypeSelector()", Net::OnFailure::LogOnly},
    {"ROOMGAMETYPEWAITOR", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleGameTypeWaitor),
     "HandleGameTypeWaitor()", Net::OnFailure::LogOnly},
    {"ROOMGAMETYPERESULT", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleGameTypeResult),
     "HandleGameTypeResult()", Net::OnFailure::LogOnly},
    {"ROOMGAMETYPEHIDE", Net::Via<TurnHandlers, TcpWeb>(&TurnHandlers::HandleGameTypeHide),
     "HandleGameTypeHide()", Net::OnFailure::LogOnly},
    {"ROOMOPENDECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomOpenDeck),
     "HandleRoomOpenDeck()", Net::OnFailure::Record},
    {"ROOMOPENDECKAGAIN", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomOpenDeckAgain),
     "HandleRoomOpenDeckAgain()", Net::OnFailure::Record},
    {"ROOMOPENOWN2DECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomOpenOwn2Deck),
     "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOM2DECKOPEN1", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoom2DeckOpen1),
     "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOM2DECKOPEN2", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoom2DeckOpen2),
     "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOMOPENOWNLASTDECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomOpenOwnLastDeck),
     "HandleRoomOpenOwnLastDeck()", Net::OnFailure::Record},
    {"ROOMOPENLASTDECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomOpenLastDeck),
     "HandleRoomOpenLastDeck()", Net::OnFailure::Record},
    {"ROOMOPENOWN1DECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomOwn1Deck),
     "HandleRoomOpenOwn2Deck()", Net::OnFailure::Record},
    {"ROOMSHOW1DECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomShow1Deck),
     "HandleRoomShow1Deck()", Net::OnFailure::Record},
    {"ROOMSHOWALL1DECK", Net::Via<RevealHandlers, TcpWeb>(&RevealHandlers::HandleRoomShowAll1Deck),
     "HandleRoomShow1Deck()", Net::OnFailure::Record},
    {"CHAT", Net::Via<SocialRelayHandlers, TcpWeb>(&SocialRelayHandlers::HandleChat), "HandleChat()",
     Net::OnFailure::Record},
    {"EMOTION", Net::Via<SocialRelayHandlers, TcpWeb>(&SocialRelayHandlers::HandleEmotion), "HandleEmotion()",
     Net::OnFailure::Record},
    {"GIFT", Net::Via<SocialRelayHandlers, TcpWeb>(&SocialRelayHandlers::HandleGift), "HandleGift()",
     Net::OnFailure::Record},
    {"TICKER", Net::Via<SocialRelayHandlers, TcpWeb>(&SocialRelayHandlers::HandleTicker), "HandleTicker()",
     Net::OnFailure::Record},
    {"SMS", Net::Via<StoreHandlers, TcpWeb>(&StoreHandlers::HandleSMS), "HandleSMS()",
     Net::OnFailure::Record},
    {"BUYAPPSTORE", Net::Via<StoreHandlers, TcpWeb>(&StoreHandlers::HandleBuyAppStore), "HandleBuyAppStore()",
     Net::OnFailure::Record},
    {"GOOGLEPLAYBUY", Net::Via<StoreHandlers, TcpWeb>(&StoreHandlers::HandleStoreOK), "HandleStoreOK()",
     Net::OnFailure::Record},
    {"SHOPVISIBLE", Net::Via<LobbyHandlers, TcpWeb>(&LobbyHandlers::HandleShopVisible), "HandleShopVisible()",
     Net::OnFailure::Record},
};

} // namespace

// Adds the rows in table order and keeps no state of its own. It does not remember whether a link
// has been wired, so a second call on the same link would add each word again. A new command needs
// only a new row and, for a new handler class, its include; this function stays as it is.
void WireGameRoutes(TcpWeb& link) {
    // For the ROOMTURN1DECK row this passes HandleTurn1Deck with the tag HandleTurnAction() and
    // Record, so its failure reads like one from ROOMTURNACTION. The strings are literals that
    // live as long as the program, so the pointers handed over stay valid however long the route
    // table holds them.
    for (const Entry& e : kRoutes)
        link.Routes.Add(e.Word, e.Fn, e.Tag, e.Policy);
}

// Needs no Net::Via, because the handlers are methods of NetAngPoa itself and their pointers go
// straight to its route table. Another reply would take a method on that class and one more Add
// here, with LogOnly written out again, since the policy is given on each call.
void WireEnvelopeRoutes(NetAngPoa& link) {
    using R = NetAngPoa;
    // The game-server table has a PING too, but the two do not clash: each link has its own
    // Routes, so this one reaches NetAngPoa's method and the other reaches PingHandlers.
    link.Routes.Add("PING", &R::HandlePing, "HandlePing()", Net::OnFailure::LogOnly);
    // From here on the words carry a prefix and a hyphen. Both are part of the key and nothing
    // here strips or adds them, so a word must be given in full.
    link.Routes.Add("ANGPOA-CONNECTED", &R::HandleConnected, "HandleConnected()", Net::OnFailure::LogOnly);
    // The tag follows the method's name and not the word, so a logged ReceivedCheckCount() points
    // back to ANGPOA-CHECKCOUNT.
    link.Routes.Add("ANGPOA-CHECKCOUNT", &R::ReceivedCheckCount, "ReceivedCheckCount()",
                    Net::OnFailure::LogOnly);
    // The word says GIVE while the method says Get, so a failure in handling ANGPOA-GIVEANGPOA is
    // logged as ReceivedGetAngPoa().
    link.Routes.Add("ANGPOA-GIVEANGPOA", &R::ReceivedGetAngPoa, "ReceivedGetAngPoa()",
                    Net::OnFailure::LogOnly);
}

} // namespace Game
