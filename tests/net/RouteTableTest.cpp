/*
 * Checks how a command word finds its handler and how a failing handler is reported. The first
 * test fills a table of its own with probe handlers; the second sends real commands through the
 * link, each with a field its handler fails on, and reads the tag from LogDebug and the log.
 */
#include "net/NetFixture.h"
#include "net/RouteTable.h"

#include <stdexcept>

namespace {

struct Probe {
    int Calls = 0;
    void Fine(const std::string&) { ++Calls; }
    void Fails(const std::string&) {
        // Counted before the throw, so failed calls show in Calls too.
        ++Calls;
        throw std::runtime_error("field 3 is missing");
    }
};

} // namespace

class RouteTableTest : public NetFixture {};

TEST_F(RouteTableTest, EachRouteReportsUnderItsTagByItsPolicy) {
    Net::RouteTable<Probe> routes;
    routes.Add("OK", &Probe::Fine, "HandleOk()");
    routes.Add("REC", &Probe::Fails, "HandleRec()", Net::OnFailure::Record);
    routes.Add("LOG", &Probe::Fails, "HandleLog()", Net::OnFailure::LogOnly);
    Probe p;
    Gm().LogDebug = "before";
    EXPECT_TRUE(routes.Dispatch(p, "OK", "OK#"));
    EXPECT_EQ(Gm().LogDebug, "before");
    // A handler that throws still gives true, which means that a route was found. LOG runs before
    // REC so that LogDebug can still read "before" here.
    EXPECT_TRUE(routes.Dispatch(p, "LOG", "LOG#"));
    EXPECT_EQ(Gm().LogDebug, "before");
    EXPECT_TRUE(Logged("HandleLog() field 3 is missing"));
    EXPECT_TRUE(routes.Dispatch(p, "REC", "REC#"));
    EXPECT_EQ(Gm().LogDebug, "HandleRec()");
    EXPECT_TRUE(Logged("HandleRec() field 3 is missing"));
    EXPECT_FALSE(routes.Dispatch(p, "NONE", "NONE#"));
    EXPECT_FALSE(routes.Dispatch(p, "", "#"));
    // OK, LOG and REC ran once each; the two unknown words reached no handler.
    EXPECT_EQ(p.Calls, 3);
}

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
        // Several cases share a tag, so a leftover from the case before would hide a missing
        // report.
        Gm().LogDebug.clear();
        mLog.clear();
        Receive(c.Msg);
        Frame();
        EXPECT_EQ(Gm().LogDebug, c.LogDebug);
        EXPECT_TRUE(LoggedStartingWith(c.LogLine));
    }
}
