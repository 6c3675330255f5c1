// The signals a game process takes in hand at start: SIGTERM, SIGINT and SIGHUP ask it to end as
// a closed window does (the loop stops, every disable hook runs, the last save is flushed), and a
// second one ends it at once; SIGXFSZ is ignored, so a save past the file size limit fails with
// EFBIG as any disk fault does instead of killing the game.
#pragma once

namespace rollworks {

void InstallProcessSignals();
// The stop signal that arrived, or 0.
int StopSignalReceived();
const char* SignalName(int signal);
// Forgets a stop signal (tests).
void ClearStopSignal();

}  // namespace rollworks
