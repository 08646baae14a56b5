#pragma once

class TcpWeb;

// The account's requests to the game server: the profile's particulars and the
// linking of a game account to the signed-in identity. Made around the link for
// each request: SessionRequests(GameLink()).SendUserInfo2().
class SessionRequests {
  public:
    explicit SessionRequests(TcpWeb& link) : mLink(link) {}

    void SendUserInfo2();
    // Its failures still report as "HandleLinKID()", the name the operators' logs know it by.
    void SendLinkID();

  private:
    TcpWeb& mLink;
};
