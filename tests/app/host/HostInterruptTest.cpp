// Ctrl-C, SIGTERM and SIGHUP on the program as a user starts it: one at any moment, while the
// program still loads included, ends it as cancelled, with 130, 143 or 129; a second ends it
// at once. Either way no temporary file of the run is left in any directory it writes.
//
// A run is held where a test wants it by its messages file: named by BW_MESSAGESFILE, a pipe
// that the run opens and reads, as it reads its operations' data, until the test writes it
// (the run's files are begun by then). A held run waits for as long as the test lets it, so
// nothing here races the machine's load.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/DemoHostRun.h"
#include "BuildPaths.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

extern char** environ;

namespace bw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Far above what the slowest machine takes: only a program that hangs meets it.
constexpr auto kHangGuard = 10min;

struct Ended {
  int code;  // the exit code, or minus the signal that ended it
  std::string err;
};

class Program {
 public:
  // Starts the program with the stop signals' default dispositions (SIGHUP ignored, as
  // `nohup` starts a program, when `hangupIgnored`) and none blocked, its output and errors
  // to a file; `messages`, when given, is its messages file.
  explicit Program(const std::vector<std::string>& arguments, const std::string& messages = "",
                   bool hangupIgnored = false) {
    // Everything the child needs is made before the fork: between fork and exec it only
    // calls what is safe there.
    const std::string path = std::string(BW_BINARY_DIR) + "/app/batchwright";
    std::vector<std::string> texts{path};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
      if (!std::string(*variable).starts_with("BW_MESSAGESFILE=")) environment.emplace_back(*variable);
    if (!messages.empty()) environment.push_back("BW_MESSAGESFILE=" + messages);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    sigset_t none;
    sigemptyset(&none);

    pid_ = fork();
    if (pid_ == 0) {
      for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
      if (hangupIgnored) ::signal(SIGHUP, SIG_IGN);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (log < 0 || dup2(log, STDOUT_FILENO) < 0 || dup2(log, STDERR_FILENO) < 0) _exit(127);
      execve(path.c_str(), argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }

  // Once the program's own code runs (it holds the signals back, or has its handlers):
  // before that, no program can take a signal.
  bool waitUntilStarted() const {
    for (const auto end = std::chrono::steady_clock::now() + kHangGuard; std::chrono::steady_clock::now() < end;) {
      std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
      for (std::string line; std::getline(status, line);) {
        const bool mask = line.rfind("SigBlk:", 0) == 0 || line.rfind("SigCgt:", 0) == 0;
        if (mask && (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGINT - 1))) != 0) return true;
      }
      if (hasEnded()) return false;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  void signal(int signal, std::chrono::milliseconds after = 0ms) const {
    std::this_thread::sleep_for(after);
    kill(pid_, signal);
  }
  // Whether the program has ended; it is left to `wait` to collect.
  bool hasEnded() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
  }
  // Its end; one that does not come within the guard is a hang, and the program is killed.
  Ended wait() {
    for (const auto end = std::chrono::steady_clock::now() + kHangGuard;
         !hasEnded() && std::chrono::steady_clock::now() < end;)
      std::this_thread::sleep_for(10ms);
    if (!hasEnded()) {
      ADD_FAILURE() << "the program hung";
      kill(pid_, SIGKILL);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), text.str()};
  }

 private:
  test::TempDir folder_;
  std::string log_ = folder_.path() + "/output.txt";
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// The messages file as a pipe: the program that opens it waits in its read until released.
class MessagesPipe {
 public:
  MessagesPipe() { EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0) << path_; }
  ~MessagesPipe() {
    if (writer_ >= 0) close(writer_);
  }
  MessagesPipe(const MessagesPipe&) = delete;
  MessagesPipe& operator=(const MessagesPipe&) = delete;

  const std::string& path() const { return path_; }

  // Waits until `program` opens the pipe, and keeps it waiting in its read; false when the
  // program ended first. (A pipe opens for writing only once a reader has it open.)
  bool holdReader(const Program& program) {
    for (const auto end = std::chrono::steady_clock::now() + kHangGuard; std::chrono::steady_clock::now() < end;) {
      writer_ = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer_ >= 0) return true;
      if (errno != ENXIO || program.hasEnded()) return false;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Gives the held program its messages: it goes on.
  void release() {
    std::ifstream source(std::string(BW_SOURCE_DIR) + "/db/messages.tsv", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    fcntl(writer_, F_SETFL, fcntl(writer_, F_GETFL) & ~O_NONBLOCK);
    // A program that ended meanwhile must fail the test, not end it.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t written = write(writer_, text.data() + done, text.size() - done);
      if (written <= 0) break;
      done += static_cast<std::size_t>(written);
    }
    sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(done, text.size()) << "the program stopped reading its messages";
    close(writer_);
    writer_ = -1;
  }

 private:
  test::TempDir folder_;
  std::string path_ = folder_.path() + "/messages.fifo";
  int writer_ = -1;
};

// What a run leaves under a temporary name, or of a database's journal, in the directories
// it writes: the project's and the database directory.
std::vector<std::string> leftovers(const test::DemoCopy& demo) {
  std::vector<std::string> found;
  for (const std::string& directory : {demo.projectDir(), demo.databaseDir()})
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      for (const char* suffix : {".bwtmp", "-journal", "-wal", "-shm"})
        if (name.ends_with(suffix)) found.push_back(directory + name);
    }
  return found;
}

TEST(HostInterruptTest, OneCtrlCAtAnyMomentEndsTheProgramCancelled) {
  // A chain that runs for well over the latest moment; a cancelled run changes no file, so
  // one copy serves every moment. However loaded the machine, each moment is one of the
  // program's, and each ends it cancelled.
  test::DemoCopy demo;
  const std::vector<std::string> chain =
      test::demoArguments(demo, {"simulate", "1", "then", "simulate", "3", "then", "process", "1", "then", "plan", "1"});
  // At once, while the host loads, as it reads, and while it simulates.
  for (const auto moment : {0ms, 300ms, 1000ms, 2500ms}) {
    SCOPED_TRACE(moment.count());
    Program program(chain);
    ASSERT_TRUE(program.waitUntilStarted());
    program.signal(SIGINT, moment);
    const Ended ended = program.wait();
    EXPECT_EQ(ended.code, host::kExitCancelled) << ended.err;
    EXPECT_NE(ended.err.find("batchwright: cancelled\n"), std::string::npos) << ended.err;
    EXPECT_EQ(leftovers(demo), std::vector<std::string>{});
  }
}

TEST(HostInterruptTest, ASecondCtrlCEndsTheProgramAtOnceAndLeavesNoTemporary) {
  // The run is held as it reads its operations' data, its files begun, where the first
  // Ctrl-C cannot stop it; a later one ends the program there. One within 100 ms of the
  // first is the same Ctrl-C, so they come until one ends it.
  test::DemoCopy demo;
  MessagesPipe messages;
  Program program(test::demoArguments(demo, {"simulate", "1"}), messages.path());
  ASSERT_TRUE(messages.holdReader(program)) << program.wait().err;
  EXPECT_NE(leftovers(demo), std::vector<std::string>{}) << "the run had not begun its files";
  const auto end = std::chrono::steady_clock::now() + kHangGuard;
  program.signal(SIGINT);
  while (!program.hasEnded() && std::chrono::steady_clock::now() < end) program.signal(SIGINT, 200ms);
  const Ended ended = program.wait();
  EXPECT_EQ(ended.code, host::kExitCancelled) << ended.err;
  EXPECT_NE(ended.err.find("batchwright: cancelled\n"), std::string::npos) << ended.err;
  EXPECT_EQ(leftovers(demo), std::vector<std::string>{});
}

// A plan ran on the copy before, so that the project database is in WAL mode, and the step
// database is too, as a run of the step leaves it: the held run has their logs open, the one
// it writes and the one it reads. A second Ctrl-C ends it at once, and it leaves no log, as
// its logs hold nothing their files lack; the files keep what the earlier plan wrote.
TEST(HostInterruptTest, ASecondCtrlCIntoAPlanLeavesNoLogBesideItsDatabases) {
  test::DemoCopy demo;
  ASSERT_EQ(test::runDemoCommand(demo, {"plan", "1"}).code, host::kExitOk);
  const std::vector<std::string> written{demo.projectPath(), demo.stepPath(1)};
  sqlite3* step = nullptr;
  ASSERT_EQ(sqlite3_open(demo.stepPath(1).c_str(), &step), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(step, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(step);
  for (const std::string& file : written) ASSERT_EQ(test::queryText(file, "PRAGMA journal_mode"), "wal") << file;
  const std::string batches = "SELECT group_concat(BatchNumber) FROM ProductionPlanDetail WHERE PlanID = 1";
  const std::string numbered = test::queryText(demo.projectPath(), batches);
  MessagesPipe messages;
  Program program(test::demoArguments(demo, {"plan", "1"}), messages.path());
  ASSERT_TRUE(messages.holdReader(program)) << program.wait().err;
  for (const std::string& file : written) EXPECT_TRUE(fs::exists(file + "-wal")) << file << " has no log open";
  const auto end = std::chrono::steady_clock::now() + kHangGuard;
  program.signal(SIGINT);
  while (!program.hasEnded() && std::chrono::steady_clock::now() < end) program.signal(SIGINT, 200ms);
  const Ended ended = program.wait();
  EXPECT_EQ(ended.code, host::kExitCancelled) << ended.err;
  EXPECT_EQ(leftovers(demo), std::vector<std::string>{});
  for (const std::string& file : written) EXPECT_EQ(test::queryText(file, "PRAGMA integrity_check"), "ok") << file;
  EXPECT_EQ(test::queryText(demo.projectPath(), batches), numbered);
}

// The starter holds SIGTERM and SIGHUP back as it holds Ctrl-C, until the host's handlers
// take them: sent at once, while the host still loads, each ends it cancelled.
TEST(HostInterruptTest, SigtermOrSighupWhileTheProgramLoadsEndsItCancelled) {
  test::DemoCopy demo;
  for (const auto& [signal, code] : {std::pair{SIGTERM, host::kExitTerminated}, std::pair{SIGHUP, host::kExitHungUp}}) {
    SCOPED_TRACE(signal);
    Program program(test::demoArguments(demo, {"simulate", "1"}));
    ASSERT_TRUE(program.waitUntilStarted());
    program.signal(signal);
    const Ended ended = program.wait();
    EXPECT_EQ(ended.code, code) << ended.err;
    EXPECT_NE(ended.err.find("batchwright: cancelled\n"), std::string::npos) << ended.err;
    EXPECT_EQ(leftovers(demo), std::vector<std::string>{});
  }
}

// SIGTERM, as `timeout`, service managers and CI runners send it, and SIGHUP, when the
// terminal goes: the run held mid-way takes the signal, and once it goes on it ends at its
// next progress report as a cancel does, its temporaries removed and a process's temporary
// plan with them, and the program exits as shells report that signal.
TEST(HostInterruptTest, SigtermAndSighupEndARunAsACancelDoes) {
  struct Case {
    int signal;
    std::vector<std::string> call;
    int code;
  };
  const Case cases[] = {
      {SIGTERM, {"plan", "1"}, host::kExitTerminated},
      {SIGHUP, {"process", "1"}, host::kExitHungUp},
      {SIGTERM, {"process", "1"}, host::kExitTerminated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call[0] + " " + std::to_string(c.signal));
    test::DemoCopy demo;
    const std::string plans = "SELECT COUNT(*) FROM ProductionPlan";
    const long demoPlans = test::queryLong(demo.projectPath(), plans);
    MessagesPipe messages;
    Program program(test::demoArguments(demo, c.call), messages.path());
    ASSERT_TRUE(messages.holdReader(program)) << program.wait().err;
    EXPECT_NE(leftovers(demo), std::vector<std::string>{}) << "the run had not begun its files";
    if (c.call[0] == "process") {
      EXPECT_EQ(test::queryLong(demo.projectPath(), "SELECT COUNT(*) FROM ProcessRunPlan"), 1) << "no plan to run";
    }
    program.signal(c.signal);
    messages.release();
    const Ended ended = program.wait();
    EXPECT_EQ(ended.code, c.code) << ended.err;
    EXPECT_NE(ended.err.find("batchwright: cancelled\n"), std::string::npos) << ended.err;
    EXPECT_EQ(leftovers(demo), std::vector<std::string>{});
    EXPECT_EQ(test::queryLong(demo.projectPath(), "SELECT COUNT(*) FROM ProcessRunPlan"), 0);
    EXPECT_EQ(test::queryLong(demo.projectPath(), plans), demoPlans);
    const std::string base = c.call[0] == "plan" ? "VNPLAN_1" : "VNPROC_1";
    EXPECT_FALSE(fs::exists(demo.projectDir() + base + ".MDB"));
    EXPECT_FALSE(fs::exists(demo.projectDir() + base + ".SEQ"));
  }
}

// Under `nohup` a hangup is ignored before the program starts: it stays ignored, while the
// program loads and while it runs, and the run finishes as it would without it.
TEST(HostInterruptTest, AHangupIgnoredWhenTheProgramStartsStaysIgnored) {
  test::DemoCopy demo;
  MessagesPipe messages;
  Program program(test::demoArguments(demo, {"plan", "1"}), messages.path(), true);
  ASSERT_TRUE(program.waitUntilStarted());
  program.signal(SIGHUP);
  ASSERT_TRUE(messages.holdReader(program)) << program.wait().err;
  program.signal(SIGHUP);
  messages.release();
  const Ended ended = program.wait();
  EXPECT_EQ(ended.code, host::kExitOk) << ended.err;
  EXPECT_EQ(ended.err.find("cancelled"), std::string::npos) << ended.err;
  EXPECT_TRUE(fs::exists(demo.projectDir() + "VNPLAN_1.MDB"));
  EXPECT_EQ(leftovers(demo), std::vector<std::string>{});
}

}  // namespace
}  // namespace bw
