#pragma once
// The command-line host: calls the engine as a desktop host would, one subcommand after
// another (joined by `then`) on one engine entry, so a later call finds what an earlier
// one kept. `main` only wraps runHost, so tests call the same logic in-process.

#include <csignal>
#include <iosfwd>
#include <string>
#include <vector>

namespace bw::host {

// Exit codes of the host.
inline constexpr int kExitOk = 0;          // the engine answered 0
// The engine answered 1; a step, operation, plan or process is not in the project; or the
// step database holds a batch size or time that cannot be one.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitNotWritten = 2;  // the results were not written
// The engine answered 0, but the run recorded errors (counted in the step's run history);
// a chain goes on after it.
inline constexpr int kExitErrors = 3;
inline constexpr int kExitUsage = 64;      // bad command line, unknown mode or malformed id
inline constexpr int kExitNoInput = 66;    // project or database directory missing
inline constexpr int kExitTempFail = 75;   // the project is in use by another process
// Cancelled: 128 plus the number of the signal that asked for it, as shells report a
// program that signal ended.
inline constexpr int kExitHungUp = 129;     // SIGHUP
inline constexpr int kExitCancelled = 130;  // Ctrl-C, SIGINT
inline constexpr int kExitTerminated = 143; // SIGTERM

// Set by the handler of the signals to stop while a host call runs; the progress display
// turns it into a cancel request.
extern volatile std::sig_atomic_t interruptRequested;

std::string versionText();

// Runs the host on the given arguments (without the program name). Results go to `out`;
// progress, the engine's messages, questions and errors to `err`, as one redrawn line when
// `errIsTerminal`.
int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal = false);

}  // namespace bw::host
