#pragma once

class WebService;

namespace Game {

// Fills the web-service link's route table: every reply the web service
// sends, its handler and the tag its failures are reported under.
void WireWebRoutes(WebService& link);

} // namespace Game
