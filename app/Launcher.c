/* The program the user starts, `batchwright`. The host beside it is large, and loading it
 * takes a moment (about a second in a sanitizer build) before its handlers of SIGINT, SIGTERM
 * and SIGHUP can be in place; one of those signals then would end it by the default action.
 * So this starter, which loads at once, holds them back (a blocked signal waits, and the
 * block and the waiting signal pass through exec) and replaces itself with the host, whose
 * first act is to install its handlers and let the signals in. */

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static void maskStopSignals(int how) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  sigprocmask(how, &signals, NULL);
}

/* The first code of the program that runs: the C library calls the pre-initialization
 * functions before any constructor and before main, so the signals are held from the
 * starter's first instruction of its own. */
static void holdStopSignals(int argc, char** argv, char** environment) {
  (void)argc;
  (void)argv;
  (void)environment;
  maskStopSignals(SIG_BLOCK);
}
__attribute__((section(".preinit_array"), used)) static void (*const kHoldFirst)(int, char**, char**) =
    holdStopSignals;

int main(int argc, char** argv) {
  (void)argc;
  /* The host lies in this program's own directory. */
  static const char kHost[] = BW_HOST_PROGRAM;
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || (size_t)length >= sizeof path) length = (ssize_t)snprintf(path, sizeof path, "%s", argv[0]);
  size_t directory = (size_t)length;
  while (directory > 0 && path[directory - 1] != '/') --directory;
  if (directory + sizeof kHost > sizeof path) {
    fprintf(stderr, "batchwright: cannot start %s: the path is too long\n", kHost);
    return 1;
  }
  memcpy(path + directory, kHost, sizeof kHost);
  execv(path, argv);

  const int error = errno;
  maskStopSignals(SIG_UNBLOCK);
  fprintf(stderr, "batchwright: cannot start %s: %s\n", path, strerror(error));
  return 1;
}
