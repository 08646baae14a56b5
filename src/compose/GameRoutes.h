#pragma once

class NetAngPoa;
class TcpWeb;

namespace Game {

// Fills the game-server link's route table: every word the game servers send,
// its handler, the tag its failures are reported under and whether a failure
// is recorded in GameManager::LogDebug or only logged.
void WireGameRoutes(TcpWeb& link);

// The red-envelope server's replies; their failures are only logged.
void WireEnvelopeRoutes(NetAngPoa& link);

} // namespace Game
