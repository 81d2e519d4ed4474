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
/// read(2) of up to `size` bytes from `fd` that a termination signal always ends, whenever it
/// arrives: before the call, or while it waits for input (a check of the flag followed by a plain
/// read would wait for ever if the signal came between the two). Returns the bytes read, 0 at the
/// end of the input, or -1 with errno set (EINTR once a termination signal has arrived).
long readUnlessTerminated(int fd, char* buffer, unsigned long size);

} // namespace engine
