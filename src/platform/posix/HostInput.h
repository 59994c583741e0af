// A wake-up for the idle wait: the threads that receive serial data say so, and an idle pass
// waiting for its few milliseconds returns at once instead of sleeping through a burst.
#pragma once

namespace platform {

// Called by a port's receiving thread after new characters went into its buffer.
void SignalHostInput();
// Waits up to `timeout_ms` for a signal given since the last wait returned; true when one came.
bool WaitHostInput(int timeout_ms);

}  // namespace platform
