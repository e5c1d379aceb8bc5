/*
 * Checks a history entry that holds a unit's contents at the start and end of a use, and the text
 * block it prints. The fixture supplies two different contents and a fake operation, the tests put
 * them into the entry's halves, and a helper catches the output in memory. The entry returns the
 * very pointers it was given, so the fixture's contents must outlive it. The contents run file is
 * shared state outside the fixture, and each test leaves it closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw::test {
namespace {

class ContentsHistoryEntryTest : public ::testing::Test {
 protected:
  ContentsHistoryEntryTest() {
    // Differs from the batch numbers 2 and 5 passed by the tests, which shows which of the two
    // numbers an entry took.
    operation.elementBatchNumber = 3;
    atStart = makeContents({{LIQUID1, kConstantCpLiquidID, 8.0}});
    atEnd = makeContents({{LIQUID1, kConstantCpLiquidID, 16.0}, {VAPOR, kNitrogenID, 0.5}});
  }
  // Needed because written() leaves the file open; it also runs when the file is already closed.
  ~ContentsHistoryEntryTest() override { closeRunFile(RunFile::CON); }

  // What the entry writes into the contents file, as UTF-8.
  std::string written(const ContentsHistoryEntry& entry) {
    // The batch line test calls this repeatedly without closing, so each opening has to start with
    // an empty buffer.
    Utf16TextStream* file = openRunFileInMemory(RunFile::CON);
    entry.writeToContentsFile();
    const std::string bytes = file->memoryBytes();
    // The byte order mark is there even if the entry writes nothing, so the result is then an
    // empty string.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    return utf16leToUtf8(bytes.substr(2));
  }

  ComponentLibrary components{true};
  // Must stay below the library and above the contents: the initializer registers the liquid
  // before the constructor body uses it.
  bool liquidAdded = (components.add(constantCpLiquidData()), true);
  ScopedDisplayUnits units{{{"Time", "h"}, {"Temperature", "C"}, {"Pressure", "bar"}, {"Mole", "kmole"},
                            {"Mass", "kg"}, {"Volume", "Cubic m"}}};
  FakeStep step{5, "Hydrogenation"};
  FakeUnitProcedure up{11, &step, "Reactor"};
  FakeOperation operation{21, "1.2. Charge", &up};
  Contents atStart;
  Contents atEnd;
};

TEST_F(ContentsHistoryEntryTest, StartAndEndKeepTheirOwnHalves) {
  ContentsHistoryEntry entry;
  entry.setStart(nullptr, nullptr, nullptr, nullptr, 2);
  EXPECT_EQ(entry.getStartTime(), 0.0);
  EXPECT_EQ(entry.getEndTime(), 0.0);
  EXPECT_EQ(entry.getInterleavedBatchNumber(), 0);

  atStart.setTime(60.0);
  atEnd.setTime(600.0);
  entry.setStart(&atStart, &operation, &up, &step, 2);
  EXPECT_EQ(entry.getInterleavedBatchNumber(), 3);
  // Changed between the calls to reveal whether setEnd reads the number again.
  operation.elementBatchNumber = 4;
  entry.setEnd(&atEnd, nullptr, &up, &step, 2);  // no operation: the number stays
  EXPECT_EQ(entry.getStartTime(), 60.0);
  EXPECT_EQ(entry.getContentsAtStart(), &atStart);
  EXPECT_EQ(entry.getEndTime(), 600.0);
  EXPECT_EQ(entry.getContentsAtEnd(), &atEnd);
  // A null operation still replaces the stored one; only the interleaved number survives.
  EXPECT_EQ(entry.getOperation(), nullptr);
  EXPECT_EQ(entry.getInterleavedBatchNumber(), 3);
  entry.setEnd(&atEnd, &operation, &up, &step, 2);
  EXPECT_EQ(entry.getInterleavedBatchNumber(), 4);
  EXPECT_EQ(entry.getStartTime(), 60.0);
}

TEST_F(ContentsHistoryEntryTest, TheBlockDescribesTheContentsAtEnd) {
  atEnd.setTime(5400.0);
  atEnd.setContentsID();
  ContentsHistoryEntry entry;
  entry.setStart(&atStart, &operation, &up, &step, 5);
  entry.setEnd(&atEnd, &operation, &up, &step, 5);

  // The composition's expected text comes from the contents' own printing, so this test checks its
  // place in the block, not its wording.
  Utf16TextStream composition;
  composition.openMemory();
  atEnd.printContentsComposition(composition);
  const std::string id = std::to_string(atEnd.getContentsID());
  auto f = [](double v) { return formatGeneral(v); };
  const double totalMass = atEnd.getMass();
  // 5400 s prints as 1.5 h. The total is 16 + 0.5 = 16.5 kmole, while the liquid and solid line
  // leaves out the nitrogen vapor and stays at 16. The batch shown is the operation's 3, not the 5
  // passed in.
  const std::string expected =
      "\tTime         1.5                h    Contents ID:" + std::string(4 - id.size(), ' ') + id + "\r\n" +
      "\t\t                Batch Number:   3\r\n"
      "\t\t                Step/Version:Hydrogenation (version: 1.0)\r\n"
      "\t\t              Unit Procedure:                     Reactor\r\n"
      "\t\t                   Operation:                 1.2. Charge\r\n"
      "\t\t Temperature:      25       C     Pressure:" +
      std::string(8 - f(atEnd.getPressure() / 1e5).size(), ' ') + f(atEnd.getPressure() / 1e5) + " bar\r\n\r\n" +
      utf16leToUtf8(composition.memoryBytes().substr(2)) +
      "\t\t                 Total Amount          16.5" + std::string(14 - f(totalMass).size(), ' ') + f(totalMass) +
      std::string(14 - f(atEnd.getVolume()).size(), ' ') + f(atEnd.getVolume()) + "\r\n" +
      "\t\t                                      kmole            kg       Cubic m\r\n" +
      "\t\t  Total Liquid + Solid Amount            16          1600             2\r\n" +
      "\t\t                                      kmole            kg       Cubic m\r\n";
  EXPECT_EQ(written(entry), expected);
}

TEST_F(ContentsHistoryEntryTest, TheBatchLineFollowsTheInterleavedNumber) {
  struct Case {
    int batch;
    int interleaved;
    const char* line;  // nullptr: no batch line
  };
  // A positive interleaved number wins, zero falls back to the batch number, and a negative one
  // suppresses the line even for batch 5.
  const Case cases[] = {{5, 3, "   3"}, {5, 0, "   5"}, {0, 0, nullptr}, {5, -1, nullptr}};
  for (const Case& c : cases) {
    ContentsHistoryEntry entry;
    entry.setEnd(&atEnd, nullptr, nullptr, nullptr, c.batch);
    entry.setInterleavedBatchNumber(c.interleaved);
    const std::string text = written(entry);
    const std::size_t at = text.find("Batch Number:");
    if (!c.line) {
      EXPECT_EQ(at, std::string::npos) << c.batch << "/" << c.interleaved;
      // The initial entry of a run: the time line, then the state line.
      EXPECT_NE(text.find("Contents ID:"), std::string::npos);
      EXPECT_EQ(text.find("Step/Version:"), std::string::npos);
      EXPECT_EQ(text.find("Operation:"), std::string::npos);
    } else {
      ASSERT_NE(at, std::string::npos);
      // "Batch Number:" is 13 characters long, and the number follows right-aligned in four
      // columns.
      EXPECT_EQ(text.substr(at + 13, 4), c.line);
    }
  }
}

TEST_F(ContentsHistoryEntryTest, NoContentsAtEndOrNoFileWritesNothing) {
  ContentsHistoryEntry entry;
  entry.setStart(&atStart, &operation, &up, &step, 1);
  // A complete start half alone prints nothing.
  EXPECT_EQ(written(entry), "");
  closeRunFile(RunFile::CON);
  entry.setEnd(&atEnd, &operation, &up, &step, 1);
  entry.writeToContentsFile();  // the file is closed: nothing to reach
}

}  // namespace
}  // namespace bw::test
