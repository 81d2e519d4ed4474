#pragma once

#include <vector>

namespace engine {

/// SIGTERM, SIGINT and the other signals that would end the process at once (terminationSignals)
/// end a run cleanly instead of killing it mid-frame: the handler only notes the signal, the
/// runner's loops stop at the next frame (a blocking read of the script returns), and the program
/// closes its store and exits with 128 + the signal's number.
void installTerminationHandlers();
/// The signals that take that path.
std::vector<int> terminationSignals();
/// The signal that asked the run to end, or 0.
int terminationSignal();

} // namespace engine
