// The primary feed every continuous operation builds for a batch, its shared parameter read
// and its simulate through the frame, on a real step database.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "foundation/Stream.h"
#include "support/ContinuousFeedFixture.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/InvalidDataLine.h"
#include "support/PassThroughContinuous.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

using test::PassThroughOperation;

constexpr long kOp = 71;
// Counted as a whole text among the messages shown, so it has to equal the engine's wording letter
// for letter, the operation's label included.
const std::string kSeveralFeeds = "There is more than primary feed stream to the continuous operation 1.2. Pass.";

class ContOperationFeedTest : public ::testing::Test {
 protected:
  ContOperationFeedTest() { fixture.addOperation(kOp, 41, "Pass"); }

  // Each call adds a new feed group to the same operation. Tests that call it in a loop therefore
  // empty the group and field tables first, or the groups of earlier cases would still be there to
  // be read.
  std::unique_ptr<PassThroughOperation> make(long source, long process, double rate = 0,
                                             const std::string& unit = "") {
    const long group = fixture.addContinuousGroup(kOp, PassThroughOperation::kGroupType, source, process, rate, unit);
    fixture.addId(group, 100069, test::kProductVesselId);
    // The pass-through reads its destination in its feed record, as no operation of its type does.
    fixture.runSql(fixture.stepPath(7),
                   "INSERT OR IGNORE INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken) "
                   "VALUES (41, " + std::to_string(PassThroughOperation::kGroupType) + ", 100069, 'Meaning', '0: none')");
    return fixture.make<PassThroughOperation>(kOp, "Pass", 41);
  }
  const Stream* stepStream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // A stream of the batch leaving `from` over [start, end] s at 0.01 kmol/s, filed in the step.
  Stream* offer(IEquipmentUnit* from, IEquipmentUnit* to, double start, double end, int batch = 1) {
    // `offered` owns the stream and the step's list only points to it, so emptying that list
    // leaves the stream usable. Holding it by unique_ptr keeps its address fixed when the vector
    // grows.
    offered.push_back(std::make_unique<Stream>(
        test::makeFlow({test::kTestLiquidID, start, end, 0.01, from, to, nullptr, batch})));
    fixture.step.streams.add(offered.back().get());
    return offered.back().get();
  }

  test::ContinuousFeedFixture fixture;
  test::MessageCapture shown;
  std::vector<std::unique_ptr<Stream>> offered;
};

TEST_F(ContOperationFeedTest, ABatchSourceFeedsItsContentsAtTheRateOrTheDefaultThroughTheResidenceTime) {
  struct Case {
    const char* name;
    long unit;
    double rate;
    const char* rateUnit;
    double feedSeconds, tau;
  };
  const double volume = 1.0;  // m3 of the liquid in R-101
  const Contents held = test::testLiquidOfVolume(volume);
  const double defaultSeconds = held.getMoles() / test::kDefaultFeedRate;
  // The 1 m3 in R-101 at 0.001 m3/s feeds for 1000 s. The residence time is the held volume over
  // the flow: 100 s for 0.1 m3 and 500 s for 0.5 m3 in the unit with a surge volume. At the
  // default rate the feed time comes from the moles, and tau is a tenth of it.
  for (const Case& c : {Case{"no surge volume", test::kContinuousFilterId, 0.001, "Cubic m/s", 1000, 100},
                        Case{"surge volume", test::kSurgeFilterId, 0.001, "Cubic m/s", 1000, 500},
                        Case{"no rate: default 197", test::kContinuousFilterId, kNotGiven, "",
                             defaultSeconds, 0.1 / (volume / defaultSeconds)}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.streams.removeAll();
    fixture.vessel(test::kFeedVesselId, held);
    fixture.vessel(test::kProductVesselId);
    auto op = make(test::kFeedVesselId, c.unit, c.rate, c.rateUnit);
    ASSERT_TRUE(op->isDataValid());
    EXPECT_EQ(op->simulate(1), 0);

    const std::string tag = c.unit == test::kSurgeFilterId ? "CF-732" : "CF-701";
    const Stream* in = stepStream("Input stream from R-101 to " + tag + ".");
    ASSERT_NE(in, nullptr);
    const double t = op->getStartTime();
    EXPECT_DOUBLE_EQ(in->getStartTime(), t);
    EXPECT_NEAR(in->getEndTime(), t + c.feedSeconds, 1e-9 * c.feedSeconds);
    EXPECT_EQ(in->getToOperation(), op.get());
    const Stream* out = stepStream("Product From " + tag + " To R-102");
    ASSERT_NE(out, nullptr);
    // The product starts one residence time after the feed and ends as much later, so the first
    // case takes 1000 + 100 = 1100 s in all.
    EXPECT_NEAR(out->getStartTime(), t + c.tau, 1e-9 * t + 1e-9 * c.tau);
    EXPECT_NEAR(out->getTotalMoles(), held.getMoles(), 1e-9 * held.getMoles());
    EXPECT_NEAR(op->getEndTime(), t + c.feedSeconds + c.tau, 1e-9 * (t + c.feedSeconds));
    EXPECT_EQ(op->getFeedRate(), c.rate) << "the stored rate stays as given";
  }
}

// The answer counts the batch's streams that go into the unit; those without a destination count
// only if there are none of the first kind. Of the two that do, the one from 400 to 900 s is
// taken, both the last filed and the latest to start. The operation's start moves from 5 to 400 s,
// and only the chosen stream is tied to the operation.
TEST_F(ContOperationFeedTest, AContinuousSourceOffersTheBatchsStreamIntoTheUnitElseOneWithoutDestination) {
  auto op = make(test::kSurgeFilterId, test::kContinuousFilterId);
  IEquipmentUnit* source = op->getCurrentUnit();
  IEquipmentUnit* unit = op->getProcessingUnit();
  ASSERT_NE(source, nullptr);

  Stream* loose = offer(source, nullptr, 10, 20);
  Stream* first = offer(source, unit, 100, 300);
  Stream* later = offer(source, unit, 400, 900);
  offer(source, unit, 50, 60, 2);  // another batch
  op->setStartTime(5);
  Stream feed;
  EXPECT_EQ(op->buildPrimaryFeedStream(feed, 1), 2);
  EXPECT_EQ(feed.getStartTime(), 400);
  EXPECT_EQ(feed.getEndTime(), 900);
  EXPECT_EQ(op->getStartTime(), 400) << "the start moves to the stream's";
  EXPECT_EQ(later->getToOperation(), op.get());
  EXPECT_EQ(first->getToOperation(), nullptr);
  EXPECT_EQ(loose->getToUnit(), nullptr) << "passed over while a stream goes into the unit";

  // With the loose stream alone in the list, it becomes the feed. The offered stream itself is
  // changed: it now goes into the unit, and the feed copies its times and rate.
  fixture.step.streams.removeAll();
  fixture.step.streams.add(loose);
  EXPECT_EQ(op->buildPrimaryFeedStream(feed, 1), 1);
  EXPECT_EQ(loose->getToUnit(), unit);
  EXPECT_EQ(feed.getStartTime(), 10);
  EXPECT_DOUBLE_EQ(feed.getMoleFlowRate(), 0.01);
  EXPECT_EQ(feed.getFromUnit(), source);
  EXPECT_EQ(feed.getToUnit(), unit);
  EXPECT_EQ(feed.getOperation(), op.get());
}

// With a continuous source the offered stream sets the flow, so the 100 kg/h given here has no
// effect and is reported with 10000331.
TEST_F(ContOperationFeedTest, SeveralOfferedStreamsWarnOnceAndARateGivenForAContinuousSourceIsReported) {
  auto op = make(test::kSurgeFilterId, test::kContinuousFilterId, 100, "kg/h");
  fixture.vessel(test::kProductVesselId);
  offer(op->getCurrentUnit(), op->getProcessingUnit(), 100, 300);
  offer(op->getCurrentUnit(), op->getProcessingUnit(), 400, 900);
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_EQ(shown.count(kSeveralFeeds), 1);
  EXPECT_GE(op->getMessageIDs().find(10000331), 0);
  int fromSource = 0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    if (fixture.step.getStream(i)->getFromUnit() == op->getCurrentUnit()) ++fromSource;
  EXPECT_EQ(fromSource, 2) << "the feed is the offered stream, not a copy";
  const Stream* out = stepStream("Product From CF-701 To R-102");
  ASSERT_NE(out, nullptr);
  // The chosen stream runs from 400 to 900 s at 0.01 kmol/s: 500 * 0.01 = 5 kmol. The 100 to 300 s
  // stream would have given 2.
  EXPECT_NEAR(out->getTotalMoles(), 5.0, 1e-9);
}

TEST_F(ContOperationFeedTest, AFeedThatCannotFlowLastsNoTime) {
  struct Case {
    const char* name;
    long source;
    double rate;
    const char* unit;
    bool stalls;  // the model reports a feed without a usable rate
  };
  fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
  fixture.vessel(test::kProductVesselId);
  // R-201 is read by the operation only: it has no use yet.
  for (const Case& c : {Case{"a vessel never used holds nothing", 201, 0.01, "kmole/s", false},
                        Case{"a continuous source offering no stream", test::kSurgeFilterId, kNotGiven, "", true}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.streams.removeAll();
    auto op = make(c.source, test::kContinuousFilterId, c.rate, c.unit);
    op->setStartTime(30);
    Stream feed;
    // A batch source always counts as one feed, even when it holds nothing, while a continuous
    // source counts the streams it offers, here none. Either way the feed starts and ends at 30 s.
    EXPECT_EQ(op->buildPrimaryFeedStream(feed, 1), c.source == test::kSurgeFilterId ? 0 : 1);
    EXPECT_EQ(feed.getStartTime(), 30);
    EXPECT_EQ(feed.getEndTime(), 30);
    // Nothing fed over no time must not end up as 0 / 0 in the rate.
    EXPECT_TRUE(std::isfinite(feed.getMoleFlowRate()));
    EXPECT_EQ(op->simulate(1), 0);
    // find answers an index, negative when the id is absent. The empty vessel has a rate of 0.01
    // given and doesn't stall; the source with neither rate nor stream does.
    EXPECT_EQ(op->getMessageIDs().find(10000330) >= 0, c.stalls);
  }
}

// A feed rate of 0 from a batch unit stands for none, as absent does: the feed runs at operation
// default 197 for the time it takes to empty the unit, told as a Default, not as a stalled feed.
TEST_F(ContOperationFeedTest, ABatchFeedRateOf0TakesTheDefaultRateTold) {
  fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
  fixture.vessel(test::kProductVesselId);
  const COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  ASSERT_NE(defaults, nullptr);
  double endTimes[2] = {0.0, 0.0};
  // Both runs empty the same 10 kmol, once with a rate of 0 and once with default 197 typed in as
  // the rate. Equal end times show that 0 was replaced by that default; only the first run may
  // report it.
  for (const bool zero : {true, false}) {
    SCOPED_TRACE(zero ? "a rate of 0" : "the default's rate given");
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.streams.removeAll();
    auto op = zero ? make(test::kFeedVesselId, test::kContinuousFilterId, 0, "kg/h")
                   : make(test::kFeedVesselId, test::kContinuousFilterId, defaults->getDefault(197),
                          defaults->getDefaultUOM(197));
    op->setStartTime(30);
    Stream feed;
    EXPECT_EQ(op->buildPrimaryFeedStream(feed, 1), 1);
    endTimes[zero ? 0 : 1] = feed.getEndTime();
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_EQ(op->getMessageIDs().find(10001711) >= 0, zero);
    // Message ids and texts are parallel lists, so the index found among the ids picks the text
    // that belongs to 10001711.
    if (const int told = op->getMessageIDs().find(10001711); told >= 0) {
      // The default named once, with its value and unit.
      const std::string text = op->getMessageTexts()[told];
      EXPECT_EQ(test::countOf(text, "operation default 197 ("), 1) << text;
      EXPECT_EQ(test::countOf(text, defaults->getDefaultUOM(197)), 1) << text;
    }
    EXPECT_LT(op->getMessageIDs().find(10000330), 0);
  }
  EXPECT_GT(endTimes[0], 30.0);
  EXPECT_DOUBLE_EQ(endTimes[0], endTimes[1]);
}

// A rate above 0 yet below what the engine computes with names the flow given and the time it
// would take; a feed that would last longer than any time is refused by the frame, naming the
// rate, and the operation moves nothing and takes no time.
TEST_F(ContOperationFeedTest, AFeedTooSlowToComputeWithNamesItsRateAndTheTimeItWouldTake) {
  struct Case {
    const char* name;
    double kmol;
    double rate;  // kmole/s
    long message;
    // Pieces of the expected texts, cut where the group's number stands, because that id comes
    // from the database and isn't known here.
    std::vector<std::string> named;
  };
  // First case: 0.01 kmol / 5e-10 kmol/s = 2e7 s, a time that is allowed, but the rate lies below
  // the least one of 1e-9. Second case: the rate is just at that least value, but 10 / 1e-9 = 1e10
  // s exceeds the 1e9 s a time may last.
  for (const Case& c : {Case{"below the least rate", 0.01, 5e-10, 10001261,
                             {"The feed's flow rate, field 100018 of group ",
                              ", 5e-10 kmole/s, is above 0 but below the 1e-9 kmol/s the engine computes with: it "
                              "would feed 0.01 kmol in 2e+07 s."}},
                        Case{"lasting longer than any time", 10, 1e-9, 10001260,
                             {"s), longer than the 1e9 s a time may last: field 100018 of group ",
                              " holds 1e-09 kmole/s, the value of its fields nearest the end of its range that makes "
                              "it slowest (3 decades from it)."}}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.streams.removeAll();
    fixture.vessel(test::kFeedVesselId, test::testLiquidContents(c.kmol));
    fixture.vessel(test::kProductVesselId);
    auto op = make(test::kFeedVesselId, test::kContinuousFilterId, c.rate, "kmole/s");
    op->readParameters(nullptr);
    op->setStartTime(30);
    // simulate answers 0 here too, although no feed flows, so the outcome has to be read from the
    // messages, the absent input stream and the times.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_GE(op->getMessageIDs().find(c.message), 0);
    EXPECT_LT(op->getMessageIDs().find(10000330), 0) << "a rate above 0 is given";
    std::string texts;
    for (const std::string& text : op->getMessageTexts()) texts += text + "\n";
    for (const std::string& named : c.named) EXPECT_NE(texts.find(named), std::string::npos) << named << "\n" << texts;
    EXPECT_EQ(stepStream("Input stream from R-101 to CF-701."), nullptr) << "the feed brings no material";
    if (c.message == 10001260) {
      EXPECT_EQ(op->getEndTime(), op->getStartTime());
    }
  }
}

// An id of 0 leaves the unit out. The rate of 1 kmole/s is given in each case, so a missing unit
// is the only thing that can make the data invalid.
TEST_F(ContOperationFeedTest, ValidOnlyWithASourceAndAContinuousUnit) {
  struct Case {
    const char* name;
    long source, process;
    bool valid;
  };
  for (const Case& c : {Case{"both", test::kFeedVesselId, test::kContinuousFilterId, true},
                        Case{"no continuous unit", test::kFeedVesselId, 0, false},
                        Case{"no source", 0, test::kContinuousFilterId, false}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    auto op = make(c.source, c.process, 1, "kmole/s");
    EXPECT_EQ(op->isDataValid(), c.valid);
    if (c.valid) continue;
    fixture.step.streams.removeAll();
    // An invalid operation still answers 0. What tells it apart is the sequence text ending in the
    // invalid-data line, with no stream filed in the step.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    EXPECT_EQ(fixture.step.getStreamCount(), 0);
  }
}

}  // namespace
}  // namespace bw
