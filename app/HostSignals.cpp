#include "HostSignals.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <ostream>

#include "Host.h"
#include "platform/dao/WalFiles.h"
#include "platform/dao/WriteGuard.h"
#include "platform/host/TemporaryFiles.h"

namespace bw::host {

namespace {

constexpr long long kSameInterrupt = 100'000'000;  // ns
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

static_assert(std::atomic<long long>::is_always_lock_free, "the handler reads the time of the first signal");
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the first signal");
std::atomic<long long> firstInterrupt{0};
std::atomic<int> firstSignal{0};
volatile std::sig_atomic_t errIsTerminal = 0;
struct sigaction previousActions[kStopSignalCount] {};
int scopeDepth = 0;

long long monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void onStopSignal(int signal) {
  const long long now = monotonicNow();
  switch (classifyInterrupt(firstInterrupt.load(), now)) {
    case InterruptAction::Ignore:
      return;
    case InterruptAction::Cancel:
      // The signal first, so that whoever sees the time sees which signal it was.
      firstSignal.store(signal);
      firstInterrupt.store(now);
      interruptRequested = 1;
      return;
    case InterruptAction::Exit: {
      // What the call changed goes back first: the program ends with its files as they were.
      dao::WriteGuard::putBackNow();
      removeTemporaryFilesNow();
      dao::removeSettledWalFilesNow();
      static constexpr char kText[] = "\nbatchwright: cancelled\n";
      const char* text = errIsTerminal ? kText : kText + 1;
      const ssize_t written = write(STDERR_FILENO, text, sizeof kText - 1 - (text - kText));
      (void)written;  // nothing more can be done about a failed write here
      _exit(InterruptScope::cancelledCode());
    }
  }
}

void maskStopSignals(int how) {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kStopSignals) sigaddset(&signals, signal);
  sigprocmask(how, &signals, nullptr);
}

}  // namespace

InterruptAction classifyInterrupt(long long first, long long now) {
  if (first == 0) return InterruptAction::Cancel;
  return now - first < kSameInterrupt ? InterruptAction::Ignore : InterruptAction::Exit;
}

int exitCodeOfSignal(int signal) { return 128 + signal; }

InterruptScope::InterruptScope(bool terminal) {
  if (scopeDepth++ > 0) return;
  firstSignal.store(0);
  firstInterrupt.store(0);
  interruptRequested = 0;
  errIsTerminal = terminal ? 1 : 0;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  // One handler at a time: a second signal waits until the first one's handler is done.
  sigemptyset(&action.sa_mask);
  for (const int signal : kStopSignals) sigaddset(&action.sa_mask, signal);
  // Writes to the terminal go on after the handler instead of failing half-way.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kStopSignalCount; ++i) {
    sigaction(kStopSignals[i], nullptr, &previousActions[i]);
    // A hangup ignored when the host starts (as `nohup` starts it) stays ignored: whoever
    // started it asked the run to outlive the terminal.
    if (kStopSignals[i] == SIGHUP && previousActions[i].sa_handler == SIG_IGN) continue;
    sigaction(kStopSignals[i], &action, nullptr);
  }
}

InterruptScope::~InterruptScope() {
  if (--scopeDepth > 0) return;
  for (int i = 0; i < kStopSignalCount; ++i) sigaction(kStopSignals[i], &previousActions[i], nullptr);
  interruptRequested = 0;
}

bool InterruptScope::interrupted() { return firstInterrupt.load() != 0; }

int InterruptScope::cancelledCode() {
  const int signal = firstSignal.load();
  return signal != 0 ? exitCodeOfSignal(signal) : kExitCancelled;
}

int cancelledIfInterrupted(int code, std::ostream& err) {
  if (!InterruptScope::interrupted() || code == InterruptScope::cancelledCode()) return code;
  err << "batchwright: cancelled\n";
  return InterruptScope::cancelledCode();
}

void acceptHeldInterrupt() { maskStopSignals(SIG_UNBLOCK); }

void holdInterrupts() { maskStopSignals(SIG_BLOCK); }

}  // namespace bw::host
