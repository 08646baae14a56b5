/*
 * Checks how a route table finds a handler by its word and what it does when the handler throws:
 * the exception stays inside Dispatch and is logged under the route's tag, and the Record policy
 * also stores that tag in LogDebug.
 */
#include "net/NetFixture.h"
#include "net/RouteTable.h"

#include <stdexcept>

namespace {

struct Probe {
    int Calls = 0;
    void Fine(const std::string&) { ++Calls; }
    void Fails(const std::string&) {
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
    // A marker value: it must survive the good call and the LogOnly failure.
    Gm().LogDebug = "before";
    EXPECT_TRUE(routes.Dispatch(p, "OK", "OK#"));
    EXPECT_EQ(Gm().LogDebug, "before");
    EXPECT_TRUE(routes.Dispatch(p, "LOG", "LOG#"));
    EXPECT_EQ(Gm().LogDebug, "before");
    EXPECT_TRUE(Logged("HandleLog() field 3 is missing"));
    // The result is true although the handler threw: it tells that a route was found.
    EXPECT_TRUE(routes.Dispatch(p, "REC", "REC#"));
    EXPECT_EQ(Gm().LogDebug, "HandleRec()");
    EXPECT_TRUE(Logged("HandleRec() field 3 is missing"));
    EXPECT_FALSE(routes.Dispatch(p, "NONE", "NONE#"));
    EXPECT_FALSE(routes.Dispatch(p, "", "#"));
    EXPECT_EQ(p.Calls, 3);
}
