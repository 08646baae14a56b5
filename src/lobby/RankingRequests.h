#pragma once

class WebService;

// The rankings' requests to the web service: the top 30 by chips and by
// level. Made around the link for each request:
// RankingRequests(WebLink()).GetTopMoney().
class RankingRequests {
  public:
    explicit RankingRequests(WebService& link) : mLink(link) {}

    void GetTopMoney();
    void GetTopLevel();

  private:
    WebService& mLink;
};
