#pragma once
// Ctrl-C (SIGINT), and SIGTERM and SIGHUP (sent by `timeout`, service managers and CI
// runners, or when the terminal goes) while the host runs: each asks the host to stop. The
// first asks the running call to cancel (through `interruptRequested`, which the progress
// display turns into a cancel request) and stops the chain of calls, so the run ends as a
// cancel does, its temporaries removed; the host then exits with 128 plus that signal's
// number, as shells report a program ended by it (130, 143, 129). A repeat within 100 ms is
// the same request delivered twice (some tools send one to the program and one to its
// process group); a later one removes the run's temporary files, and the write-ahead logs of
// the databases it has open that hold nothing their files lack and that no other program
// has open, and ends the program at once, with the same code.
//
// A SIGHUP that the process ignores when the host starts (under `nohup`) stays ignored.
//
// The program installs the handlers first thing and keeps them to its end; the starter that
// the user runs holds the signals back until then (see Launcher.c), so one that comes while
// the program loads is taken as soon as the handlers are in place. In-process callers of
// the host get the handlers for each call.

#include <iosfwd>

namespace bw::host {

enum class InterruptAction { Cancel, Ignore, Exit };

// What a signal at `now` does when the first was taken at `first` (0: none yet); monotonic
// nanoseconds. Safe to call in a signal handler.
InterruptAction classifyInterrupt(long long first, long long now);

// The exit code of a program that signal `signal` ended: 128 plus its number, as shells
// report it.
int exitCodeOfSignal(int signal);

// Nested scopes share the outermost's handlers and what they have taken.
class InterruptScope {
 public:
  // `errIsTerminal`: the progress line may be open, so the exit message starts a new line.
  explicit InterruptScope(bool errIsTerminal);
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

  // Whether a signal to stop came since the outermost scope began.
  static bool interrupted();
  // The exit code of a call that a signal cancelled: that of the first signal taken (130,
  // Ctrl-C's, when none was).
  static int cancelledCode();
};

// A call's exit code, or, when a signal to stop came meanwhile that the call did not end by,
// the cancelled code after "cancelled" on `err`: a call that finished is not taken as done.
int cancelledIfInterrupted(int code, std::ostream& err);

// The signals held back by the starter reach the handlers now; call it once a scope is in
// place.
void acceptHeldInterrupt();
// From now on the signals to stop are held back, never delivered: for the program's last
// moments.
void holdInterrupts();

}  // namespace bw::host
