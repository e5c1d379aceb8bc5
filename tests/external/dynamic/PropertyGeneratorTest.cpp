// The property generator driven over a recording driver, and the flowsheet simulator's
// installed check over the registry view with its warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "external/dynamic/PropertyGenerator.h"
#include "platform/siblings/PellisarApp.h"
#include "support/HostDoubles.h"
#include "support/RecordingPellisarApp.h"
#include "support/RegistryFake.h"

namespace bw {
namespace {

using Calls = std::vector<std::string>;

// The driver's steps run as start, run, generate, save, shut down. A failed start ends the
// sequence with no shutdown, because nothing was started; any later failure skips the remaining
// work but still shuts the driver down.
TEST(PropertyGeneratorTest, EachFailureStopsTheSequenceAndOnlyAFullRunSucceeds) {
  struct Case {
    int startup, run, generate;
    bool result;
    Calls calls;
  };
  const Case cases[] = {
      {0, 1, 1, false, {"StartupApp:Vnrd_7-3-12"}},
      {1, 0, 1, false, {"StartupApp:Vnrd_7-3-12", "RunPellisar", "ShutdownApp"}},
      {1, 1, 0, false, {"StartupApp:Vnrd_7-3-12", "RunPellisar", "GeneratePDF", "ShutdownApp"}},
      {1, 1, 1, true, {"StartupApp:Vnrd_7-3-12", "RunPellisar", "GeneratePDF", "SaveBkp", "ShutdownApp"}},
      // Any nonzero answer is success.
      {-1, 2, 7, true, {"StartupApp:Vnrd_7-3-12", "RunPellisar", "GeneratePDF", "SaveBkp", "ShutdownApp"}},
  };
  for (const Case& c : cases) {
    // A new journal for each case, so calls recorded by one case cannot appear in the next.
    test::PellisarJournal journal;
    journal.startup = c.startup;
    journal.run = c.run;
    journal.generate = c.generate;
    test::RecordingPellisarApp app(journal);
    EXPECT_EQ(runPropertyGenerator(app, "Vnrd_7-3-12"), c.result) << c.startup << c.run << c.generate;
    // Comparing the whole list checks the order and also catches an extra call, such as a save
    // after a failed generate.
    EXPECT_EQ(journal.calls, c.calls) << c.startup << c.run << c.generate;
  }
}

TEST(PropertyGeneratorTest, TheDriverOfThisBuildDoesNotStart) {
  const std::unique_ptr<CPellisarApp> app = makePellisarApp();
  EXPECT_FALSE(runPropertyGenerator(*app, "Vnrd_1-2-3"));
  // An installed maker serves until it is removed.
  test::PellisarJournal journal;
  {
    // The recording maker is in force only inside this block; leaving it restores the driver that
    // does not start, as the check after the block shows.
    test::ScopedPellisarApps recording(journal);
    EXPECT_TRUE(runPropertyGenerator(*makePellisarApp(), "Vnrd_1-2-3"));
  }
  EXPECT_FALSE(runPropertyGenerator(*makePellisarApp(), "Vnrd_1-2-3"));
  // Five calls are one complete sequence. The runs before and after the block therefore never
  // reached the recording driver.
  EXPECT_EQ(journal.calls.size(), 5u);
}

TEST(PropertyGeneratorTest, TheFlowsheetSimulatorCheckReadsItsKeysLevelByLevel) {
  struct Case {
    const char* key;
    int code;
  };
  // Code 0 needs the complete path down to mm. Code 2 means the product key exists without the
  // 38.0 key, as with 39.0 alone. A 38.0 key lacking mm gives 1, the same as no product key.
  // Letter case does not matter.
  const Case cases[] = {
      {"", 1},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark", 1},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\TARNWELL", 2},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\TARNWELL\\39.0\\mm", 2},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\TARNWELL\\38.0", 1},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quellmark\\TARNWELL\\38.0\\mm", 0},
      {"hkey_local_machine\\software\\quellmark\\tarnwell\\38.0\\mm", 0},
      // The user's keys do not count.
      {"HKEY_CURRENT_USER\\SOFTWARE\\Quellmark\\TARNWELL\\38.0\\mm", 1},
  };
  for (const Case& c : cases) {
    test::ScopedRegistry registry;
    // The empty text stands for a registry without keys, so nothing is added.
    if (*c.key) registry.addKey(c.key);
    EXPECT_EQ(checkTarnwellInstalled(), c.code) << c.key;
  }
}

TEST(PropertyGeneratorTest, TheWarningsReachTheSinkAsTheyStand) {
  test::MessageCapture sink;
  // Codes 0 and 3 have no warning of their own, yet each still sends an empty message, which gives
  // four entries for four calls. The blank at the end of the two real texts is part of what is
  // compared.
  for (int code : {1, 2, 0, 3}) showTarnwellNotInstalledWarning(code);
  EXPECT_EQ(sink.messages(), (std::vector<std::string>{"You are trying to use Tarnwell. Tarnwell is not installed. ",
                                                       "You are trying to use an incompatible Tarnwell version. ", "",
                                                       ""}));
}

}  // namespace
}  // namespace bw
