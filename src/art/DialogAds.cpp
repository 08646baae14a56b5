#include "art/DialogAds.h"

DialogAds* DialogAds::reference = nullptr;

// The downloads themselves come with the artwork screens; until then the
// addresses are accepted and nothing changes on screen.
void DialogAds::Show(const std::string&) {}
void DialogAds::ShowBGLobby(const std::string&) {}
void DialogAds::ShowBGEXRoom(const std::string&) {}
void DialogAds::ShowBGAngPao(const std::string&) {}
void DialogAds::ShowBGGameroom(const std::string&) {}
void DialogAds::ShowBGBack(const std::string&) {}
void DialogAds::ShowBGProfile(const std::string&) {}
void DialogAds::ShowBGRank(const std::string&) {}
void DialogAds::ShowBGShop(const std::string&) {}
void DialogAds::ShowDealer(const std::string&) {}
