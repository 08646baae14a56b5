// The game-server link's routes as the composition root wires them: the
// variants of a command report their failures under their sibling's tag and
// by its policy.
#include "net/NetFixture.h"

class RouteTableTest : public NetFixture {};

TEST_F(RouteTableTest, VariantHandlersReportUnderTheirSiblingsTag) {
    struct Case {
        const char* Msg;
        const char* LogDebug; // "" when the failure is only logged
        const char* LogLine;
    };
    const Case cases[] = {
        {"ROOM2DECKOPEN1#x#", "HandleRoomOpenOwn2Deck()", "HandleRoomOpenOwn2Deck() "},
        {"ROOM2DECKOPEN2#x#", "HandleRoomOpenOwn2Deck()", "HandleRoomOpenOwn2Deck() "},
        {"ROOMOPENOWN1DECK#x#", "HandleRoomOpenOwn2Deck()", "HandleRoomOpenOwn2Deck() "},
        {"ROOMTURN1DECK#x#", "HandleTurnAction()", "HandleTurnAction() "},
        {"ROOMSHOWALL1DECK#x#", "HandleRoomShow1Deck()", "HandleRoomShow1Deck() "},
        {"ROOMGAMETYPESELECTOR#x#", "", "HandleGameTypeSelector() "},
        {"ROOMGAMETYPERESULT#x#", "", "HandleGameTypeResult() "},
        {"ROOMJOIN#x#", "HandleRoomJoin()", "HandleRoomJoin() "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Msg);
        Gm().LogDebug.clear();
        mLog.clear();
        Receive(c.Msg);
        Frame();
        EXPECT_EQ(Gm().LogDebug, c.LogDebug);
        EXPECT_TRUE(LoggedStartingWith(c.LogLine));
    }
}
