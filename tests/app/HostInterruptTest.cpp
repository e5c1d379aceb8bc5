// Ctrl-C on the program as a user starts it: one SIGINT at any moment, while the program
// still loads included, ends it with 130 and "cancelled"; a second ends it at once. Either
// way no temporary file of the run is left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

struct Ended {
  int code;  // the exit code, or minus the signal that ended it
  std::string err;
};

class Program {
 public:
  // Starts the program with SIGINT's default disposition, its output and errors to a file.
  explicit Program(const std::vector<std::string>& arguments) {
    const std::string path = std::string(BW_BINARY_DIR) + "/app/batchwright";
    pid_ = fork();
    if (pid_ == 0) {
      signal(SIGINT, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (log < 0 || dup2(log, STDOUT_FILENO) < 0 || dup2(log, STDERR_FILENO) < 0) _exit(127);
      std::vector<char*> argv{const_cast<char*>(path.c_str())};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(127);
    }
  }

  // Once the program's own code runs (it holds SIGINT back, or has its handler): before
  // that, no program can take a signal.
  bool waitUntilStarted() const {
    for (int wait = 0; wait < 2000; ++wait) {
      std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
      for (std::string line; std::getline(status, line);) {
        const bool mask = line.rfind("SigBlk:", 0) == 0 || line.rfind("SigCgt:", 0) == 0;
        if (mask && (std::stoull(line.substr(7), nullptr, 16) & (1ull << (SIGINT - 1))) != 0) return true;
      }
      usleep(1000);
    }
    return false;
  }
  void interrupt(double afterSeconds) const {
    usleep(static_cast<useconds_t>(afterSeconds * 1e6));
    kill(pid_, SIGINT);
  }
  Ended wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), text.str()};
  }

 private:
  test::TempDir folder_;
  std::string log_ = folder_.path() + "/output.txt";
  pid_t pid_ = -1;
};

int temporariesIn(const std::string& directory) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    count += entry.path().filename().string().find(".bwtmp") != std::string::npos ? 1 : 0;
  return count;
}

std::vector<std::string> demoCall(const test::DemoCopy& demo, const std::vector<std::string>& calls) {
  std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(), "--yes"};
  args.insert(args.end(), calls.begin(), calls.end());
  return args;
}

TEST(HostInterruptTest, OneCtrlCAtAnyMomentEndsTheProgramCancelled) {
  // A chain that runs for well over the latest moment; a cancelled run changes no file, so
  // one copy serves every moment.
  test::DemoCopy demo;
  const std::vector<std::string> chain =
      demoCall(demo, {"simulate", "1", "then", "simulate", "3", "then", "process", "1", "then", "plan", "1"});
  // At once, while the host loads, as it reads, and while it simulates.
  for (const double moment : {0.0, 0.3, 1.0, 2.5}) {
    SCOPED_TRACE(moment);
    Program program(chain);
    ASSERT_TRUE(program.waitUntilStarted());
    program.interrupt(moment);
    const Ended ended = program.wait();
    EXPECT_EQ(ended.code, host::kExitCancelled) << ended.err;
    EXPECT_NE(ended.err.find("batchwright: cancelled\n"), std::string::npos) << ended.err;
    EXPECT_EQ(temporariesIn(demo.projectDir()), 0);
  }
}

TEST(HostInterruptTest, ASecondCtrlCEndsTheProgramAtOnceAndLeavesNoTemporary) {
  // The run is held at its first read of the equipment database, its files begun, where
  // the first Ctrl-C cannot stop it; the second ends the program there.
  test::DemoCopy demo;
  sqlite3* equipment = nullptr;
  ASSERT_EQ(sqlite3_open((demo.databaseDir() + "equipment.db").c_str(), &equipment), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(equipment, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  Program program(demoCall(demo, {"simulate", "1"}));
  ASSERT_TRUE(program.waitUntilStarted());
  for (int wait = 0; wait < 3000 && temporariesIn(demo.projectDir()) == 0; ++wait) usleep(10000);
  EXPECT_GT(temporariesIn(demo.projectDir()), 0) << "the run had not begun its files";
  program.interrupt(0);
  program.interrupt(0.3);
  const Ended ended = program.wait();
  sqlite3_exec(equipment, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(equipment);
  EXPECT_EQ(ended.code, host::kExitCancelled) << ended.err;
  EXPECT_NE(ended.err.find("batchwright: cancelled\n"), std::string::npos) << ended.err;
  EXPECT_EQ(temporariesIn(demo.projectDir()), 0);
}

}  // namespace
}  // namespace bw
