/*
 * Turns a split server message into a reply value. Both parsers read the status first and stop
 * unless it is 1, so otherwise the other members keep their defaults.
 */
#include "envelope/AngPoaReply.h"
#include "net/Fields.h"

namespace {

void ReadCounts(const Net::Fields& f, AngPoaReply& r) {
    r.PlayerID = f.Str(2);
    // The seven counts take fields 3 to 9, so a draw's own fields start at 10.
    for (size_t i = 0; i < r.Counts.size(); ++i)
        r.Counts[i] = f.Int(3 + i);
}

} // namespace

AngPoaReply AngPoaReply::ParseCount(const Net::Fields& f) {
    AngPoaReply r;
    r.Status = f.Int(1);
    if (r.Status == 1) ReadCounts(f, r);
    return r;
}

AngPoaReply AngPoaReply::ParseDraw(const Net::Fields& f) {
    AngPoaReply r;
    r.Status = f.Int(1);
    if (r.Status != 1) return r;
    ReadCounts(f, r);
    r.PrizeKind = f.Int(10);
    r.Amount = f.Long(11);
    // More than twelve fields: [12] is the revenue (text that is not a number counts as none).
    if (f.Count() > 12) {
        // The catch covers this field alone; a bad one above throws out of ParseDraw.
        try {
            r.Revenue = Net::Fields::ParseLong(f.View(12), "revenue");
        } catch (const std::exception&) {
            r.Revenue = 0;
        }
    }
    return r;
}

int AngPoaReply::ClassIndex(int32_t moneyValue) {
    for (size_t i = 0; i < Classes.size(); ++i)
        if (Classes[i] == moneyValue) return static_cast<int>(i);
    return -1;
}
