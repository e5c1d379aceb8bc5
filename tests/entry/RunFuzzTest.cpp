// Seeded mutants of a small step database and its project database: every run ends (no
// crash, no hang) and never answers success after a read that reported an error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "entry/EngineEntry.h"
#include "foundation/SimStatus.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using test::RunStepFixture;

constexpr unsigned kSeed = 20240531;
constexpr int kMutants = 150;
// A run's bound inside the process: past this many reports to its status (progress, status
// texts, cancel checks) every report answers stop. A run of these mutants makes at most a few
// dozen; one that goes round without end passes it, however fast or slow the machine.
constexpr long kReportLimit = 10000;
// Only a hang that never reports should reach it, also on a machine loaded several times over.
constexpr unsigned kWholeTestLimitSeconds = 900;

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The status of one run, bounded as above.
class ReportBound : public test::RecordingStatus {
 public:
  int advance(double) override { return goOn(); }
  int setStatusText(const std::string&) override { return goOn(); }
  int checkCancel() override { return goOn() ? 0 : 1; }
  bool expired = false;

 private:
  int goOn() {
    expired = expired || ++reports_ > kReportLimit;
    return expired ? 0 : 1;
  }
  long reports_ = 0;
};

// A hang that never reports ends the whole test program.
class Watchdog {
 public:
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

// One mutant: a few flipped bytes, a truncation, or a page of zeros.
std::string mutate(std::string bytes, std::mt19937& random) {
  if (bytes.empty()) return bytes;
  std::uniform_int_distribution<std::size_t> offset(0, bytes.size() - 1);
  switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0:
    case 1: {
      const int flips = std::uniform_int_distribution<int>(1, 8)(random);
      for (int i = 0; i < flips; ++i)
        bytes[offset(random)] ^= static_cast<char>(1 << std::uniform_int_distribution<int>(0, 7)(random));
      break;
    }
    case 2:
      bytes.resize(offset(random));
      break;
    default: {
      constexpr std::size_t kPage = 4096;
      const std::size_t start = offset(random) / kPage * kPage;
      for (std::size_t i = start; i < start + kPage && i < bytes.size(); ++i) bytes[i] = 0;
      break;
    }
  }
  return bytes;
}

TEST(RunFuzzTest, MutatedDatabasesNeverGiveSuccessAfterAReadFailure) {
  Watchdog watchdog(kWholeTestLimitSeconds);
  RunStepFixture fixture;
  test::MessageCapture messages;
  const AnswerSource previous = setAnswerSource([](const std::string&) { return false; });
  const std::string projectPath = fixture.project.projectPath();
  const std::string stepPath = fixture.stepPath();
  const std::string project = readBytes(projectPath);
  const std::string step = readBytes(stepPath);

  std::mt19937 random(kSeed);
  int failedReads = 0;
  int succeeded = 0;
  for (int mutant = 0; mutant < kMutants; ++mutant) {
    SCOPED_TRACE("mutant " + std::to_string(mutant) + " of seed " + std::to_string(kSeed));
    CDBConnectionMngr::Destroy();
    for (const std::string& path : {projectPath, stepPath})
      for (const char* journal : {"-wal", "-shm", "-journal"}) fs::remove(path + journal);
    const int target = std::uniform_int_distribution<int>(0, 2)(random);
    writeBytes(projectPath, target != 1 ? mutate(project, random) : project);
    writeBytes(stepPath, target != 0 ? mutate(step, random) : step);
    fixture.connect();

    messages.clear();
    const unsigned long mark = dao::FailureLog::count();
    ReportBound bound;
    int answer = -1;
    {
      EngineEntry entry;
      answer = entry.simulateBatch(&bound, RunStepFixture::kStepId);
    }
    EXPECT_FALSE(bound.expired) << "the run reported without end";
    // A read reported its error in the log, or at least in a message to the user.
    bool failed = dao::FailureLog::count() != mark;
    for (const std::string& text : messages.messages())
      failed = failed || text.find("malformed") != std::string::npos ||
               text.find("not a database") != std::string::npos || text.rfind("Cannot ", 0) == 0;
    if (failed) {
      ++failedReads;
      EXPECT_NE(answer, 0) << ::testing::PrintToString(messages.messages());
    }
    if (answer == 0) ++succeeded;
  }
  setAnswerSource(previous);
  // The mutants reach both sides: runs that met damaged reads and runs that went through.
  EXPECT_GT(failedReads, kMutants / 10);
  EXPECT_GT(succeeded, 0);
}

}  // namespace
}  // namespace bw
