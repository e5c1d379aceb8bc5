/* The program the user starts, `batchwright`. The host beside it is large, and loading it
 * takes a moment (about a second in a sanitizer build) before its SIGINT handler can be in
 * place; a Ctrl-C then would end it by the default action. So this starter, which loads at
 * once, holds SIGINT back (a blocked signal waits, and the block and the waiting signal pass
 * through exec) and replaces itself with the host, whose first act is to install its
 * handler and let the signal in. */

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  (void)argc;
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, NULL);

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
  sigprocmask(SIG_UNBLOCK, &interrupt, NULL);
  fprintf(stderr, "batchwright: cannot start %s: %s\n", path, strerror(error));
  return 1;
}
