/*
 * Tests a quench: contents react or are cooled in a vessel, in place or fed from another one, and
 * are then split into a top and a bottom layer, one of which may move on to a receiver. Helpers
 * write the database groups, quench() makes the operation from them, and run() executes its model
 * alone so that layers, streams and messages can be inspected. Some tests then call simulate() to
 * see the same result in the units. Vessels and rows have to be in place before quench() is
 * called, and clear() resets them between the cases of a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/transfer/BatchQuench.h"
#include "operations/transfer/BatchQuenchModel.h"
#include "platform/material/PureComponent.h"
#include "properties/ReactionDataSetText.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kQuenchOp = 99;
constexpr long kQuenchVessel = 1104;  // V-1104 of 10 m3
constexpr long kFeedVessel = 101;
constexpr long kReceiver = 901;       // V-901
constexpr long kWater = test::kWaterID;
constexpr long kToluene = test::kTolueneID;
constexpr long kAniline = 11395;
constexpr long kAnhydride = 11365;
constexpr long kAmidation = 1;  // the demo's reaction set

double moles(const Contents& contents, long id) { return contents.getComponentMoles(PureComponent(id)); }

// Both components sit in one liquid phase, 15 kmol by default, so the layers come from the split
// rows and not from the phases of the contents.
Contents mixture(double water = 10.0, double toluene = 5.0) {
  return test::makeContents({{LIQUID1, kWater, water}, {LIQUID1, kToluene, toluene}}, 298.15);
}

class QuenchTest : public ::testing::Test {
 protected:
  QuenchTest() { fixture.addOperation(kQuenchOp, 22, "Quench"); }

  // Group 200045; a feed vessel of 0 means none, times of 0 are not given.
  long quenchGroup(long feed, double quench = 3600.0, const std::string& layer = "", double feedTime = 0.0) {
    // What is not given gets no row at all, instead of a row with 0; an empty layer text is left
    // out in the same way.
    const long group = fixture.addGroup(kQuenchOp, 200045);
    fixture.addId(group, 100094, kQuenchVessel);
    if (feed != 0) fixture.addId(group, 100019, feed);
    if (quench > 0) fixture.addValue(group, 100068, quench, "s");
    if (feedTime > 0) fixture.addValue(group, 100072, feedTime, "s");
    if (!layer.empty()) fixture.addText(group, 100122, layer);
    return group;
  }
  // Group 200001: water with that layer name and percentage, and the reference layer.
  void splitWater(const std::string& name, double percent, const std::string& reference) {
    // Water is the one component listed, so toluene in these tests is unlisted and goes where the
    // reference layer says.
    const long group = fixture.addGroup(kQuenchOp, 200001);
    fixture.addId(group, 100041, kWater);
    fixture.addValue(group, 100047, percent);
    fixture.addText(group, 100050, name);
    fixture.addText(group, 100099, reference);
  }
  long layerTransfer(double seconds) {
    const long group = fixture.addGroup(kQuenchOp, 200009);
    fixture.addId(group, 100069, kReceiver);
    if (seconds > 0) fixture.addValue(group, 100068, seconds, "s");
    return group;
  }
  std::unique_ptr<BatchQuench> quench() { return fixture.make<BatchQuench>(kQuenchOp, "Quench", 22); }
  // Runs the model for batch 1 without simulate(). EXPECT is used because a failing ASSERT returns
  // without a value and so cannot stand in a function that returns one.
  std::unique_ptr<QuenchCalculation> run(BatchQuench& op) {
    std::unique_ptr<QuenchCalculation> model = op.makeModel(1);
    EXPECT_EQ(model->run(), 0);
    return model;
  }
  void clear() {
    // The operation's row, added once by the constructor, stays. Groups, fields and the step's
    // streams go, so that the next case starts from its own rows.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.ownedStreams.clear();
    fixture.step.streams.removeAll();
  }
  const Stream* streamOf(const Model& model, const std::string& description) const {
    // Takes the first stream with exactly this description. The pointer leads into the model's own
    // array, so it is good only while the model lives and its streams stay as they are.
    for (const Stream& s : *model.getStreams())
      if (s.getDescription() == description) return &s;
    return nullptr;
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(QuenchTest, TheSplitPutsEachComponentsShareOnTop) {
  struct Case {
    const char* name;
    std::string layer;
    double percent;
    std::string reference;
    bool byRatio;
    double waterOnTop, tolueneOnTop;
  };
  // Of 10 kmol of water, 30 % to the bottom leaves 7 on top, and 30 % to the top puts 3 there. K =
  // 3 with Top as reference gives a share of 3 / (1 + 3) = 75 %, or 7.5 kmol. Toluene is unlisted
  // and follows the reference with all its 5 kmol. The layer Middle is unknown, so its 40 % place
  // nothing and the water goes to the bottom with the reference.
  const std::vector<Case> cases = {
      {"code 1 at 30 %", "Bottom", 30.0, "Top", false, 7.0, 5.0},
      {"code 0 at 30 %", "LIQUID1", 30.0, "TOP", false, 3.0, 5.0},
      {"unlisted components go to the bottom", "Top", 40.0, "BOTTOM", false, 4.0, 0.0},
      {"an unknown layer keeps the reference's share", "Middle", 40.0, "Bottom", false, 0.0, 0.0},
      {"K = 3", "", 3.0, "Top", true, 7.5, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    fixture.vessel(kQuenchVessel, mixture());
    quenchGroup(0, 3600.0, "Top");
    if (c.byRatio) {
      // In this case c.percent carries the ratio K, which has its own group and field.
      const long group = fixture.addGroup(kQuenchOp, 200016);
      fixture.addId(group, 100041, kWater);
      fixture.addValue(group, 100085, c.percent);
      fixture.addText(group, 100099, c.reference);
    } else {
      splitWater(c.layer, c.percent, c.reference);
    }
    std::unique_ptr<BatchQuench> op = quench();
    std::unique_ptr<QuenchCalculation> model = run(*op);
    // One entry, for water; the unlisted toluene gets none.
    EXPECT_EQ(model->getLayerCodes().getCount(), 1);
    EXPECT_NEAR(moles(model->getTopLayer(), kWater), c.waterOnTop, 1e-9);
    EXPECT_NEAR(moles(model->getTopLayer(), kToluene), c.tolueneOnTop, 1e-9);
    EXPECT_NEAR(moles(model->getBottomLayer(), kWater), 10.0 - c.waterOnTop, 1e-9);
    EXPECT_NEAR(moles(model->getBottomLayer(), kToluene), 5.0 - c.tolueneOnTop, 1e-9);
    test::expectMaterialBalance(*model);
  }
}

TEST_F(QuenchTest, TheFeedIsQuenchedAndTheTopLayerMovesOn) {
  BatchEquipmentUnit* feedVessel = fixture.vessel(kFeedVessel, mixture());
  fixture.vessel(kQuenchVessel, test::makeContents({{LIQUID1, kWater, 20.0}}, 293.15));
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  quenchGroup(kFeedVessel, 1800.0, "top");
  splitWater("Bottom", 100.0, "Top");  // all water below, toluene on top
  layerTransfer(600.0);
  std::unique_ptr<BatchQuench> op = quench();
  std::unique_ptr<QuenchCalculation> model = run(*op);

  // No feed time or flow: the feed's volume at default 30.
  EXPECT_TRUE(test::hasMessageCode(*model, 10000312));
  const auto row = test::lastRow(*model, "Batch Feed Flow Rate");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->basis, "Default");
  const Stream* feed = streamOf(*model, "Quench transfer stream from R-101 to V-1104.");
  ASSERT_NE(feed, nullptr);
  const double feedTime = feed->getEndTime() - feed->getStartTime();
  // Checks time = volume / default flow, written as a product with a tolerance that grows with the
  // time.
  EXPECT_NEAR(feedTime * ChargeTransferFixture::defaultValue(30), mixture().getVolume(), 1e-9 * feedTime);
  // The feed vessel's 10 kmol of water and 5 of toluene; the 20 kmol of water already in V-1104
  // are no part of this stream.
  EXPECT_NEAR(feed->getTotalMoles(), 15.0, 1e-9);

  const Stream* layer = streamOf(*model, "Top-layer transfer stream");
  ASSERT_NE(layer, nullptr);
  EXPECT_NEAR(layer->getComponentMoles(PureComponent(kToluene)), 5.0, 1e-9);
  EXPECT_NEAR(layer->getComponentMoles(PureComponent(kWater)), 0.0, 1e-12);
  // The quench lasts at least as long as the feed, and the layer starts to move when it ends. The
  // total is therefore the longer of the two times plus 600 s.
  const double quenchTime = std::max(1800.0, feedTime);
  EXPECT_NEAR(layer->getStartTime(), quenchTime, 1e-9);
  EXPECT_NEAR(layer->getEndTime(), quenchTime + 600.0, 1e-9);
  EXPECT_NEAR(model->getDuration(), quenchTime + 600.0, 1e-9);
  test::expectMaterialBalance(*model);

  ASSERT_EQ(op->simulate(1), 0);
  // simulate() must leave in the units what the model computed: the toluene in the receiver and no
  // liquid in the feed vessel.
  EXPECT_NEAR(moles(*receiver->getLastContentsAtEnd(), kToluene), 5.0, 1e-9);
  EXPECT_NEAR(feedVessel->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
}

TEST_F(QuenchTest, AFeedLongerThanTheQuenchRaisesTheQuenchTime) {
  fixture.vessel(kFeedVessel, mixture());
  fixture.vessel(kQuenchVessel);
  quenchGroup(kFeedVessel, 3600.0, "", 7200.0);
  splitWater("Top", 50.0, "Top");
  std::unique_ptr<BatchQuench> op = quench();
  std::unique_ptr<QuenchCalculation> model = run(*op);
  EXPECT_TRUE(test::hasMessageCode(*model, 10000209));
  // The feed's 7200 s exceed the 3600 s asked for, so the quench is prolonged and the feed is not
  // cut short.
  EXPECT_DOUBLE_EQ(model->getQuenchTime(), 7200.0);
  // No layer named with a feed vessel: nothing moves on.
  EXPECT_DOUBLE_EQ(model->getDuration(), 7200.0);
  // The descriptions of the top and of the bottom transfer both contain this piece of text, so
  // neither may be present.
  for (const Stream& s : *model->getStreams()) EXPECT_EQ(s.getDescription().find("layer transfer"), std::string::npos);
  test::expectMaterialBalance(*model);
}

TEST_F(QuenchTest, InPlaceAnyLayerTextButTopMovesTheBottomLayer) {
  // The empty text leaves the layer row out. In place this still moves the bottom layer, whereas a
  // quench with a feed vessel moves nothing unless a layer is named.
  for (const char* text : {"bottom", "BoTtOm", ""}) {
    SCOPED_TRACE(text);
    clear();
    fixture.vessel(kQuenchVessel, mixture());
    fixture.vessel(kReceiver);
    quenchGroup(0, 600.0, text);
    splitWater("Bottom", 100.0, "Top");
    layerTransfer(10.0);  // below the minimum transfer time
    std::unique_ptr<BatchQuench> op = quench();
    std::unique_ptr<QuenchCalculation> model = run(*op);
    const Stream* layer = streamOf(*model, "Bottom-layer transfer stream");
    ASSERT_NE(layer, nullptr);
    EXPECT_NEAR(layer->getComponentMoles(PureComponent(kWater)), 10.0, 1e-9);
    EXPECT_TRUE(test::hasMessageCode(*model, 10000150));
    // The 10 s are raised to the default minimum, and the duration counts the raised time.
    const double minimum = ChargeTransferFixture::defaultValue(112);
    EXPECT_NEAR(layer->getEndTime() - layer->getStartTime(), minimum, 1e-9);
    EXPECT_NEAR(model->getDuration(), 600.0 + minimum, 1e-9);
    test::expectMaterialBalance(*model);
  }
}

// Nothing to quench, with or without 1 kmol of nitrogen charged into the empty vessel: the
// gas came in through its charge stream and stays in the vessel, in the unit's history too.
TEST_F(QuenchTest, NothingToQuench) {
  struct Case {
    const char* name;
    long feed;
    long message;
    bool charged;
  };
  // The message depends on where the contents should come from: 10000002 in place, 10000313 with a
  // feed vessel. Nitrogen charged into the vessel does not change it, as gas alone is nothing to
  // quench.
  for (const Case& c : {Case{"in place", 0, 10000002, false}, Case{"from an empty feed vessel", kFeedVessel, 10000313, false},
                        Case{"nitrogen in place", 0, 10000002, true},
                        Case{"nitrogen, an empty feed vessel", kFeedVessel, 10000313, true}}) {
    SCOPED_TRACE(c.name);
    clear();
    BatchEquipmentUnit* vessel = fixture.vessel(kQuenchVessel);
    fixture.vessel(kFeedVessel);
    quenchGroup(c.feed, 900.0, "Top");
    splitWater("Top", 50.0, "Top");
    // 28.0134 kg of nitrogen are 1 kmol.
    if (c.charged) fixture.addCharge(kQuenchOp, test::kNitrogenID, 28.0134, "kg", 300001);
    std::unique_ptr<BatchQuench> op = quench();
    std::unique_ptr<QuenchCalculation> model = run(*op);
    EXPECT_TRUE(test::hasMessageCode(*model, c.message));
    // A charge makes a stream of its own, so an empty stream list is expected only without one.
    // The quench time of 900 s passes even with nothing to quench.
    if (!c.charged) {
      EXPECT_DOUBLE_EQ(model->getDuration(), 900.0);
      EXPECT_TRUE(model->getStreams()->isEmpty());
    }

    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_FALSE(op->getMessageIDs().contains(10000900));
    const double nitrogen = c.charged ? 1.0 : 0.0;
    EXPECT_NEAR(moles(*vessel->getLastContentsAtEnd(), test::kNitrogenID), nitrogen, 1e-9);
    // Adds up what the streams bring into the vessel. Gas that showed in the final contents
    // without a stream, or came in twice, would make this differ from the 1 kmol found there.
    double charged = 0.0;
    for (const Stream* s : op->getStreams())
      if (s->getToUnit() == vessel) charged += s->getComponentMoles(PureComponent(test::kNitrogenID));
    EXPECT_NEAR(charged, nitrogen, 1e-9);
  }
}

TEST_F(QuenchTest, TheReactionSetReactsAndIsWrittenAsItsText) {
  fixture.vessel(kQuenchVessel, test::makeContents({{LIQUID1, kWater, 10.0}, {LIQUID1, kAniline, 1.0},
                                                    {LIQUID1, kAnhydride, 1.05}}, 333.15));
  const long group = quenchGroup(0, 3600.0, "Top");
  fixture.addId(group, 100057, kAmidation);
  fixture.addValue(group, 100080, 18.0, "liter/min");
  splitWater("Bottom", 100.0, "Top");
  std::unique_ptr<BatchQuench> op = quench();
  // 18 liter/min are 0.018 m3 in 60 s, or 3e-4 m3/s.
  EXPECT_NEAR(op->getFeedFlowRate(), 0.018 / 60.0, 1e-15);
  ASSERT_EQ(op->getReactions().getCount(), 1);
  std::unique_ptr<QuenchCalculation> model = run(*op);
  EXPECT_NE(model->getHeatOfReaction(), 0.0);
  const auto duty = test::lastRow(*model, "Heat Duty");
  ASSERT_TRUE(duty.has_value());
  EXPECT_EQ(duty->basis, "Calculated");
  // Of the 1 kmol put in, less than 0.02 may be left in both layers together, which is a
  // conversion above 98 %.
  EXPECT_LT(moles(model->getTopLayer(), kAniline) + moles(model->getBottomLayer(), kAniline), 0.02);
  // The reaction changes the moles of the components, so the mass is balanced here.
  test::expectMassBalance(*model);

  ASSERT_TRUE(op->writeOperationDetails());
  const std::string text = getReactionDataSetText(kAmidation);
  ASSERT_FALSE(text.empty());
  // The 99 in the query is kQuenchOp written out and has to change with it.
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE OperationID = 99 AND Type = 'Reaction Text'"),
            text);
}

TEST_F(QuenchTest, WithoutAReactionNoHeatDutyAndScalingScalesOnlyTheCharges) {
  fixture.vessel(kQuenchVessel, mixture());
  quenchGroup(0, 600.0, "Top");
  splitWater("Top", 50.0, "Top");
  fixture.addCharge(kQuenchOp, kWater, 18.015, "kg", 300001);
  std::unique_ptr<BatchQuench> op = quench();
  op->prepareCharges();
  std::unique_ptr<QuenchCalculation> model = run(*op);
  EXPECT_FALSE(test::lastRow(*model, "Heat Duty").has_value());
  test::expectMaterialBalance(*model);
  // Comparing with the amount read here keeps the check independent of the unit in which the
  // operation holds it.
  const double before = op->getCharges()[0].getAmount();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * before);
  EXPECT_DOUBLE_EQ(op->getQuenchTime(), 600.0);
}

TEST_F(QuenchTest, WithoutAQuenchVesselNothingRuns) {
  std::unique_ptr<BatchQuench> op = quench();
  // No group was written, so there is no quench vessel. simulate() still returns 0, and the
  // refusal shows in the sequence text.
  EXPECT_FALSE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
}

}  // namespace
}  // namespace bw
