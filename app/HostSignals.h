#pragma once
// Ctrl-C while the host runs. The first SIGINT asks the running call to cancel (through
// `interruptRequested`, which the progress display turns into a cancel request) and stops
// the chain of calls; a repeat within 100 ms is the same interrupt delivered twice (some
// tools send one to the program and one to its process group); a later one removes the
// run's temporary files and ends the program at once with 130.
//
// The program installs the handler first thing and keeps it to its end; the starter that
// the user runs holds a SIGINT back until then (see Launcher.c), so one that comes while
// the program loads is taken as soon as the handler is in place. In-process callers of the
// host get the handler for each call.

namespace bw::host {

enum class InterruptAction { Cancel, Ignore, Exit };

// What a SIGINT at `now` does when the first was taken at `first` (0: none yet); monotonic
// nanoseconds. Safe to call in a signal handler.
InterruptAction classifyInterrupt(long long first, long long now);

// Nested scopes share the outermost's handler and what it has taken.
class InterruptScope {
 public:
  // `errIsTerminal`: the progress line may be open, so the exit message starts a new line.
  explicit InterruptScope(bool errIsTerminal);
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

  // Whether a SIGINT came since the outermost scope began.
  static bool interrupted();
};

// SIGINT held back by the starter reaches the handler now; call it once a scope is in place.
void acceptHeldInterrupt();
// From now on SIGINT is held back, never delivered: for the program's last moments.
void holdInterrupts();

}  // namespace bw::host
