#pragma once

namespace cli {

// How ewaldlab-cli meets signals:
// - SIGINT and SIGTERM ask the run to stop: long work sees StopSignal() at its next
//   check and the run ends writing nothing. They interrupt a blocking open or write
//   instead of restarting it, so an output nobody reads cannot hold the run.
// - SIGPIPE and SIGXFSZ are ignored: a write to a closed pipe or past the file-size
//   limit fails (EPIPE, EFBIG) and is reported, and the staged files are removed.
void HandleProcessSignals();
// SIGINT or SIGTERM once one has come, 0 before.
int StopSignal();

} // namespace cli
