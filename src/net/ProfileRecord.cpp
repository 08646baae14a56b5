/*
 * Turns eight consecutive fields of a server message into a profile record and copies it into the
 * GameManager; Parse throws on a bad field, before there is a record for ApplyTo to store.
 */
#include "net/ProfileRecord.h"
#include "core/GameManager.h"
#include "net/Fields.h"

ProfileRecord ProfileRecord::Parse(const Net::Fields& f, size_t first) {
    ProfileRecord r;
    // With first = 4, Level is field 4 and GamesLose field 11.
    r.Level = f.Int(first + At::Level);
    r.Money = f.Long(first + At::Money);
    r.MoneyMax = f.Long(first + At::MoneyMax);
    r.Exp = f.Int(first + At::Exp);
    r.ExpMax = f.Int(first + At::ExpMax);
    r.GamesCount = f.Int(first + At::GamesCount);
    r.GamesWin = f.Int(first + At::GamesWin);
    r.GamesLose = f.Int(first + At::GamesLose);
    return r;
}

void ProfileRecord::ApplyTo(GameManager& gm) const {
    gm.Level = Level;
    gm.Money = Money;
    gm.MoneyMax = MoneyMax;
    gm.Exp = Exp;
    gm.ExpMax = ExpMax;
    gm.GamesCount = GamesCount;
    gm.GamesWin = GamesWin;
    gm.GamesLose = GamesLose;
}
