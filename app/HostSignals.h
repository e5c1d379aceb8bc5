#pragma once
// Ctrl-C while the host runs. The first SIGINT asks the running call to cancel (through
// `interruptRequested`, which the progress display turns into a cancel request) and stops
// the chain of calls; a repeat within 100 ms is the same interrupt delivered twice (some
// tools send one to the program and one to its process group); a later one ends the
// program at once with 130. The handler stays in place until the scope ends, after the
// host's report is printed.

namespace bw::host {

enum class InterruptAction { Cancel, Ignore, Exit };

// What a SIGINT at `now` does when the first was taken at `first` (0: none yet); monotonic
// nanoseconds. Safe to call in a signal handler.
InterruptAction classifyInterrupt(long long first, long long now);

class InterruptScope {
 public:
  // `errIsTerminal`: the progress line may be open, so the exit message starts a new line.
  explicit InterruptScope(bool errIsTerminal);
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

  // Whether a SIGINT came since the scope began.
  static bool interrupted();
};

}  // namespace bw::host
