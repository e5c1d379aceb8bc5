#include "HostSignals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "Host.h"
#include "platform/host/TemporaryFiles.h"

namespace bw::host {

namespace {

constexpr long long kSameInterrupt = 100'000'000;  // ns

static_assert(std::atomic<long long>::is_always_lock_free, "the handler reads the time of the first SIGINT");
std::atomic<long long> firstInterrupt{0};
volatile std::sig_atomic_t errIsTerminal = 0;
struct sigaction previousAction {};
int scopeDepth = 0;

long long monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void onInterrupt(int) {
  const long long now = monotonicNow();
  switch (classifyInterrupt(firstInterrupt.load(), now)) {
    case InterruptAction::Ignore:
      return;
    case InterruptAction::Cancel:
      firstInterrupt.store(now);
      interruptRequested = 1;
      return;
    case InterruptAction::Exit: {
      removeTemporaryFilesNow();
      static constexpr char kText[] = "\nbatchwright: cancelled\n";
      const char* text = errIsTerminal ? kText : kText + 1;
      const ssize_t written = write(STDERR_FILENO, text, sizeof kText - 1 - (text - kText));
      (void)written;  // nothing more can be done about a failed write here
      _exit(kExitCancelled);
    }
  }
}

}  // namespace

InterruptAction classifyInterrupt(long long first, long long now) {
  if (first == 0) return InterruptAction::Cancel;
  return now - first < kSameInterrupt ? InterruptAction::Ignore : InterruptAction::Exit;
}

InterruptScope::InterruptScope(bool terminal) {
  if (scopeDepth++ > 0) return;
  firstInterrupt.store(0);
  interruptRequested = 0;
  errIsTerminal = terminal ? 1 : 0;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  // Writes to the terminal go on after the handler instead of failing half-way.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previousAction);
}

InterruptScope::~InterruptScope() {
  if (--scopeDepth > 0) return;
  sigaction(SIGINT, &previousAction, nullptr);
  interruptRequested = 0;
}

bool InterruptScope::interrupted() { return firstInterrupt.load() != 0; }

namespace {

void maskInterrupt(int how) {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(how, &interrupt, nullptr);
}

}  // namespace

void acceptHeldInterrupt() { maskInterrupt(SIG_UNBLOCK); }

void holdInterrupts() { maskInterrupt(SIG_BLOCK); }

}  // namespace bw::host
