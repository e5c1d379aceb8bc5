// The settling model on V-1104's heel: the three splits against hand-worked balances, the
// transfer of one layer to V-863 and its timing, and the runs that move nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchExtractModel.h"
#include "operations/separation/SettledLayerTransfer.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/SettlerFixture.h"

namespace bw {
namespace {

using test::SettlerFixture;
using test::valuesOf;

constexpr long kOp = 96;
constexpr double kStart = 50.0;                      // s, the vessel's time
// 5 m3/h as m3/s, about 0.00139; the 0.6 m3 layer of the timing test then takes 432 s.
constexpr double kDefaultFlow = 5.0 / 3600.0;        // m3/s, default 51 as shipped
constexpr double kMinimumTime = 60.0;                // s, default 112 as shipped

// Adds both liquid phases, because a layer may hold a component in either of them. Solid is not
// counted, so salt never enters these figures.
double liquidMoles(const Contents& c, long id) {
  const PureComponent component(id);
  return c.getComponentMolesInPhase(LIQUID1, component) + c.getComponentMolesInPhase(LIQUID2, component);
}

// The fault list is read only when the expectation fails, so front() is not called on an empty
// one.
void expectBalanced(const Model& model) {
  test::expectMaterialBalance(model);
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), {});
  EXPECT_TRUE(faults.empty()) << faults.front().unitTag << " " << faults.front().component << " "
                              << faults.front().difference;
}

bool noted(const Model& model, long code) {
  for (long c : *model.getMessageCodes())
    if (c == code) return true;
  return false;
}

// Codes and messages are parallel arrays: the text at an index belongs to the code at the same
// index.
std::vector<std::string> notesOf(const Model& model, long code) {
  std::vector<std::string> texts;
  for (int i = 0; i < model.getMessageCodes()->getCount(); ++i)
    if ((*model.getMessageCodes())[i] == code) texts.push_back((*model.getMessages())[i]);
  return texts;
}

// The basis of the last row of that description; "" without one.
std::string rowBasis(const Model& model, const std::string& description) {
  // Overwritten on each match, so the last row wins when a description occurs more than once.
  std::string basis;
  for (int i = 0; i < model.getResultDescriptions()->getCount(); ++i)
    if ((*model.getResultDescriptions())[i] == description) basis = (*model.getResultBases())[i];
  return basis;
}

// Searches inside the description because the word before it changes with the layer moved, top or
// bottom. nullptr means that no layer left the vessel.
const Stream* layerStream(const Model& model) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().find("layer stream") != std::string::npos) return &stream;
  return nullptr;
}

class BatchExtractModelTest : public ::testing::Test {
 protected:
  // Enters only the operation and its vessel. Building the operation waits for the first call of
  // model(), so that a test can still choose the transfer and the filter.
  BatchExtractModelTest() {
    fixture.addOperation(kOp, 19, "Extract");
    fixture.addId(fixture.addGroup(kOp, 200042), 100094, test::kSettlerId);
  }

  // A model on `held` in V-1104 at kStart; with `toReceiver` its layer goes to V-863.
  std::unique_ptr<BatchExtractModel> model(const Contents& held, bool toReceiver = true) {
    // Runs once per test. Later calls in a loop reuse the operation and the vessels, so toReceiver
    // and throughFilter count only at the first call, and the transfer row has to be entered
    // before make.
    if (!op) {
      if (toReceiver) fixture.addLayerTransfer(kOp, throughFilter);
      if (throughFilter) fixture.vessel(test::kFilterId);
      op = fixture.make<BatchExtract>(kOp, "Extract", 19);
      vessel = fixture.vessel(test::kSettlerId);
      receiver = fixture.vessel(test::kLayerReceiverId);
    }
    auto m = std::make_unique<BatchExtractModel>();
    m->setOperation(op.get());
    // A copy is stamped with vessel and time; the caller's contents stay as they were.
    Contents v = held;
    v.setEquipmentUnit(vessel);
    v.setTime(kStart);
    m->setContents(v);
    if (op->getTransferRecord()) {
      // Copied anew from the record for each model, so nothing from an earlier run in the same
      // loop is carried over. It is a member because its address is handed to the model, which is
      // run after this function has returned.
      transfer = *op->getTransferRecord();
      refreshTransferSpecContents(&transfer);
      m->setTransferSpec(&transfer);
    }
    return m;
  }

  SettlerFixture fixture;
  // Set this before the first call of model(); afterwards it has no effect.
  bool throughFilter = false;
  std::unique_ptr<BatchExtract> op;
  TransferSpec transfer;
  BatchEquipmentUnit* vessel = nullptr;
  BatchEquipmentUnit* receiver = nullptr;
};

TEST_F(BatchExtractModelTest, EquilibriumSplitMeetsTheFlashBalance) {
  // z = 0.5 each; the bottom-layer form sum z / ((K - 1) psi + 1) = 1 - t / (1 - psi).
  struct Case {
    const char* name;
    double water, toluene, unlisted, kWater, kToluene;
    const char* layer;
    double psi, bottomWater, bottomToluene;
  };
  // First row traced: psi = 7/12 leaves 10 * 5/12 = 4.1667 kmol in the bottom. Its water share is
  // 0.5 / (2 * 7/12 + 1) = 0.23077, which gives 0.961538 kmol. The top then holds 4.038462 of
  // 5.8333 kmol, a share of 0.69231 and so three times the bottom's, as K asks.
  const Case cases[] = {
      {"K 3 and 0.4", 5, 5, 0, 3.0, 0.4, "Bottom", 7.0 / 12.0, 0.961538, 3.205128},
      // The root lies on a grid point.
      {"K 4 and 0.25", 5, 5, 0, 4.0, 0.25, "bottom", 0.5, 1.0, 4.0},
      // 2 kmol unlisted all on top: the grid starts at lo = 0.2.
      {"unlisted on top", 4, 4, 2, 3.0, 0.4, "Top", 0.887742, 0.161785, 0.960793},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::settlerHeel(c.water, c.toluene, c.unlisted));
    m->setPartitionCoefficients(test::waterAndToluene(), valuesOf({c.kWater, c.kToluene}), c.layer);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getTopFraction(), c.psi, 1e-6);
    // Limits the work of the root search, so a change that finds the same root with many more
    // evaluations still fails here.
    EXPECT_LE(m->getBalanceEvaluations(), 142);
    const Contents& top = m->getTopLayer();
    const Contents& bottom = m->getBottomLayer();
    EXPECT_NEAR(liquidMoles(bottom, test::kWaterID), c.bottomWater, 1e-6);
    EXPECT_NEAR(liquidMoles(top, test::kWaterID), c.water - c.bottomWater, 1e-6);
    EXPECT_NEAR(liquidMoles(bottom, test::kTolueneID), c.bottomToluene, 1e-6);
    EXPECT_NEAR(liquidMoles(top, test::kTolueneID), c.toluene - c.bottomToluene, 1e-6);
    // Liquid without a coefficient goes to the top layer whole. It still counts in that layer's
    // total and so shifts psi for the listed components.
    EXPECT_NEAR(liquidMoles(top, test::kTestLiquidID), c.unlisted, 1e-12);
    EXPECT_EQ(liquidMoles(bottom, test::kTestLiquidID), 0.0);
    // Both liquid phases share each layer; solids and vapour stay in the vessel.
    EXPECT_GT(top.getPhaseMoles(LIQUID2), 0.0);
    for (const Contents* layer : {&top, &bottom}) {
      EXPECT_EQ(layer->getPhaseMoles(SOLID), 0.0);
      EXPECT_EQ(layer->getPhaseMoles(VAPOR), 0.0);
    }
    // Index 1 is the vessel's state after the run; index 0 is the one before it.
    const Contents& after = (*m->getContentsStates())[1];
    EXPECT_NEAR(after.getComponentMolesInPhase(SOLID, PureComponent(test::kSodiumChlorideID)), test::kHeelSalt, 1e-9);
    // The bottom layer is the one moved unless transferTopLayer() is called, also in the row whose
    // coefficients name "Top". In the first row 10 - 4.1667 = 5.8333 kmol of liquid remain; the
    // salt is subtracted because it stays behind.
    EXPECT_NEAR(after.getNonVaporMoles() - after.getPhaseMoles(SOLID),
                c.water + c.toluene + c.unlisted - bottom.getMoles(), 1e-9);
    EXPECT_FALSE(noted(*m, 10000207));
    expectBalanced(*m);
  }
}

TEST_F(BatchExtractModelTest, WithoutARootTheListedLiquidStaysInTheBottom) {
  // Every K above 1: f at the top of the range is negative.
  auto m = model(test::settlerHeel(5, 5, 1));
  m->transferTopLayer();
  // The third coefficient has no component to go with it and must not change the result.
  m->setPartitionCoefficients(test::waterAndToluene(), valuesOf({2.0, 3.0, 9.0}), "Top");
  ASSERT_EQ(m->run(), 0);
  EXPECT_TRUE(noted(*m, 10000207));
  // A fraction of zero does not mean an empty top layer: the 1 kmol of unlisted liquid is still
  // put there, and it is what the run moves.
  EXPECT_EQ(m->getTopFraction(), 0.0);
  EXPECT_NEAR(liquidMoles(m->getBottomLayer(), test::kWaterID), 5.0, 1e-12);
  EXPECT_NEAR(liquidMoles(m->getBottomLayer(), test::kTolueneID), 5.0, 1e-12);
  EXPECT_NEAR(m->getTopLayer().getMoles(), 1.0, 1e-12);
  EXPECT_NEAR(liquidMoles(m->getTopLayer(), test::kTestLiquidID), 1.0, 1e-12);
  expectBalanced(*m);
}

TEST_F(BatchExtractModelTest, SettersNormaliseTheirLists) {
  // No operation and no contents are set, since the setters are checked without a run.
  BatchExtractModel m;
  EXPECT_EQ(m.getDefaultLayer(), BatchExtractModel::kBottom);
  Array<std::string> texts;
  for (const char* t : {"liquid1", "BOTTOM", "vapor", "Solid", "middle"}) texts.add(t);
  m.setPercentSplit(test::waterAndToluene(), valuesOf({10, 20, 30, 40, 50}), texts, "top");
  // Case does not matter, and texts beyond the number of components are still coded. An unknown
  // text gives kKeepDefault, which later leaves the component to the default layer.
  const std::vector<int> codes{0, 1, 2, 3, BatchExtractModel::kKeepDefault};
  ASSERT_EQ(m.getLayerCodes().getCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(m.getLayerCodes()[i], codes[i]) << i;
  EXPECT_EQ(m.getDefaultLayer(), BatchExtractModel::kTop);
  // An unknown default layer leaves the earlier choice, here Top, in place. The partition setter
  // below behaves differently: there an unknown layer falls back to Bottom although tOp was set
  // before.
  m.setPercentSplit(test::waterAndToluene(), valuesOf({}), Array<std::string>(), "sideways");
  EXPECT_EQ(m.getDefaultLayer(), BatchExtractModel::kTop);
  // A second percent setter replaces the first one's lists.
  m.setRatioSplit(test::waterAndToluene(), valuesOf({3.0}), "Bottom");
  ASSERT_EQ(m.getPercents().getCount(), 1);
  // A ratio r becomes the percent r / (r + 1) * 100, so 3 gives 75.
  EXPECT_DOUBLE_EQ(m.getPercents()[0], 75.0);
  EXPECT_EQ(m.getLayerCodes().getCount(), 1);
  EXPECT_EQ(m.getDefaultLayer(), BatchExtractModel::kBottom);

  // The entry 1e35 is replaced by 1.0 for a coefficient but by 0.0 for a share or a layer amount
  // further down. A coefficient of 0.0 is kept as given.
  m.setPartitionCoefficients(test::waterAndToluene(), valuesOf({1e35, 0.0}), "tOp");
  EXPECT_EQ(m.getPartitionCoefficients()[0], 1.0);
  EXPECT_EQ(m.getPartitionCoefficients()[1], 0.0);
  EXPECT_EQ(m.getEquilibriumLayer(), "Top");
  m.setPartitionCoefficients(test::waterAndToluene(), valuesOf({2.0}), "middle");
  EXPECT_EQ(m.getEquilibriumLayer(), "Bottom");

  m.setAmountShares(test::waterAndToluene(), valuesOf({1e35, 2.0}), "MASS");
  EXPECT_EQ(m.getAmountShares()[0], 0.0);
  EXPECT_EQ(m.getAmountBasis(), "mass");
  // An unknown basis falls back to Mole and does not keep the mass set just before.
  m.setAmountShares(test::waterAndToluene(), valuesOf({1.0}), "volume");
  EXPECT_EQ(m.getAmountBasis(), "Mole");
  m.setLayerAmount(1e35, "kg");
  EXPECT_EQ(m.getLayerAmount(), 0.0);
  m.setLayerAmount(4.0, "kg");
  EXPECT_EQ(m.getLayerAmount(), 4.0);
}

TEST_F(BatchExtractModelTest, PercentSplitSendsEachRowsShareUp) {
  struct Case {
    const char* name;
    const char* text;    // nullptr: a ratio row
    double value;
    const char* defaultLayer;
    // Expected kmol in the top layer, out of 10 of water, 4 of toluene and the salt of the heel.
    double topWater, topToluene, topSalt;
  };
  // 10 kmol water listed; toluene and salt have no row.
  const Case cases[] = {
      {"code 1 with 30 %", "Bottom", 30.0, "", 7.0, 0.0, 0.0},
      {"code 0 with 30 %", "Top", 30.0, "", 3.0, 0.0, 0.0},
      {"ratio 3", nullptr, 3.0, "", 7.5, 0.0, 0.0},
      {"default top lifts the rest", "Liquid2", 40.0, "Top", 6.0, 4.0, test::kHeelSalt},
      {"unknown text keeps the default", "middle", 40.0, "top", 10.0, 4.0, test::kHeelSalt},
      {"default bottom keeps the rest", "Solid", 40.0, "Bottom", 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::settlerHeel(10, 4));
    m->transferTopLayer();
    Array<PureComponent> water;
    water.add(PureComponent(test::kWaterID));
    if (c.text) {
      Array<std::string> texts;
      texts.add(c.text);
      m->setPercentSplit(water, valuesOf({c.value}), texts, c.defaultLayer);
    } else {
      m->setRatioSplit(water, valuesOf({c.value}), c.defaultLayer);
    }
    ASSERT_EQ(m->run(), 0);
    const Contents& top = m->getTopLayer();
    EXPECT_NEAR(liquidMoles(top, test::kWaterID), c.topWater, 1e-9);
    EXPECT_NEAR(liquidMoles(top, test::kTolueneID), c.topToluene, 1e-9);
    EXPECT_NEAR(top.getPhaseMoles(SOLID), c.topSalt, 1e-9);
    EXPECT_EQ(top.getPhaseMoles(VAPOR), 0.0);
    // Whatever the row, the two layers together must hold the 14 kmol of liquid and the salt;
    // vapour belongs to neither layer.
    EXPECT_NEAR(m->getBottomLayer().getNonVaporMoles() + top.getNonVaporMoles(), 14.0 + test::kHeelSalt, 1e-9);
    EXPECT_FALSE(noted(*m, 10000311));
    expectBalanced(*m);
  }
}

// Benzene is not in the heel, so its row can move nothing. The run goes on, names the component in
// a single message and leaves the rest in the default layer.
TEST_F(BatchExtractModelTest, PercentRowOfAnAbsentComponentIsNamed) {
  auto m = model(test::settlerHeel(10, 4));
  Array<PureComponent> components;
  components.add(PureComponent(test::kBenzeneID));
  Array<std::string> texts;
  texts.add("Top");
  m->setPercentSplit(components, valuesOf({50.0}), texts, "Bottom");
  ASSERT_EQ(m->run(), 0);
  const std::vector<std::string> named = notesOf(*m, 10000311);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_NE(named[0].find(PureComponent(test::kBenzeneID).getCommonName()), std::string::npos) << named[0];
  EXPECT_EQ(m->getTopLayer().getMoles(), 0.0);
  expectBalanced(*m);
}

TEST_F(BatchExtractModelTest, AmountSplitTakesTheNamedLayerInItsShares) {
  // 40 kg at shares 3 : 1 by mass make a top layer of 30 kg water and 10 kg toluene.
  auto m = model(test::settlerHeel(10, 4));
  // Two separate choices have to agree here: this one picks the layer that is moved, while
  // setAmountLocation says which layer the 40 kg describe.
  m->transferTopLayer();
  m->setAmountShares(test::waterAndToluene(), valuesOf({3.0, 1.0}), "mass");
  m->setLayerAmount(40.0, "kg");
  m->setAmountLocation("top");
  ASSERT_EQ(m->run(), 0);
  const Contents& top = m->getTopLayer();
  // 40 * 3 / (3 + 1) = 30 kg of water and 40 * 1 / 4 = 10 kg of toluene, both well within what the
  // heel holds.
  EXPECT_NEAR(top.getComponentMass(PureComponent(test::kWaterID)), 30.0, 1e-9);
  EXPECT_NEAR(top.getComponentMass(PureComponent(test::kTolueneID)), 10.0, 1e-9);
  EXPECT_NEAR(top.getMass(), 40.0, 1e-9);
  const Stream* stream = layerStream(*m);
  ASSERT_NE(stream, nullptr);
  EXPECT_NEAR(stream->getTotalMoles(), top.getMoles(), 1e-9);
  expectBalanced(*m);
}

TEST_F(BatchExtractModelTest, LayerTransferIsTimedByTheTransferRules) {
  // 111 kmol of Test Liquid 18 is 2 m3; a 30 % bottom layer is 0.6 m3.
  const double kmol = 2.0 * test::kSiblingDensity;
  const double layerVolume = 0.6;
  struct Case {
    const char* name;
    double time, flow, settlingRate;
    double transfer;       // s
    long message;          // 0: none
    const char* row;       // nullptr: none
  };
  // A single given value is used as it stands. Both or neither lead to the default flow, 0.6 m3 in
  // 432 s, with message 10000074. The last row's 10 s are raised to the 60 s minimum.
  const Case cases[] = {
      {"time alone", 900.0, 0.0, 0.0, 900.0, 0, nullptr},
      {"flow alone", 0.0, 0.001, 0.0, layerVolume / 0.001, 0, nullptr},
      {"both: default flow", 900.0, 0.001, 0.0, layerVolume / kDefaultFlow, 10000074, "Volumetric Flow Rate"},
      {"neither: default flow", 0.0, 0.0, 0.001, layerVolume / kDefaultFlow, 10000074, "Volumetric Flow Rate"},
      {"under the minimum time", 10.0, 0.0, 0.0, kMinimumTime, 10000150, "Minimum Transfer Time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::componentContents(test::kTestLiquidID, LIQUID1, kmol));
    Array<PureComponent> liquid;
    liquid.add(PureComponent(test::kTestLiquidID));
    Array<std::string> texts;
    texts.add("Top");
    // 70 % goes up, so the bottom layer, which is moved by default, holds the remaining 30 %.
    m->setPercentSplit(liquid, valuesOf({70.0}), texts, "Bottom");
    m->setTransferTime(c.time);
    m->setVolumetricFlowRate(c.flow);
    m->setSettlingRate(c.settlingRate);
    ASSERT_EQ(m->run(), 0);
    // The rate of 0.001 gives 2 / 0.001 = 2000 s of settling; without a rate or a settling time
    // there is none.
    const double settling = c.settlingRate > 0.0 ? 2000.0 : 0.0;
    EXPECT_NEAR(m->getSettlingTime(), settling, 1e-9);
    EXPECT_NEAR(m->getTransferDuration(), c.transfer, 1e-9 * c.transfer);
    EXPECT_NEAR(m->getDuration(), settling + c.transfer, 1e-9 * c.transfer);
    if (c.message != 0) {
      EXPECT_TRUE(noted(*m, c.message));
    }
    // Checked both ways: the message must come with the default flow and must stay away when a
    // given time or flow was used.
    EXPECT_EQ(noted(*m, 10000074), c.message == 10000074);
    if (c.row) {
      EXPECT_EQ(rowBasis(*m, c.row), "Default");
    }
    const Stream* stream = layerStream(*m);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getDescription(), "Bottom layer stream from V-1104 to V-863.");
    EXPECT_EQ(stream->getIconLocation(), "2-Bottom");
    // The layer leaves only after settling. In the row with a settling rate the stream runs from
    // 2050 s to 2482 s.
    EXPECT_NEAR(stream->getStartTime(), kStart + settling, 1e-9);
    EXPECT_NEAR(stream->getEndTime(), kStart + settling + c.transfer, 1e-6);
    EXPECT_NEAR(stream->getMoleFlowRate(), 0.3 * kmol / c.transfer, 1e-9);
    const Array<Contents>& states = *m->getContentsStates();
    // The vessel's pair of states comes first and the receiver's second, so the indexes up to 3
    // need at least four entries.
    ASSERT_GE(states.getCount(), 4);
    EXPECT_NEAR(states[1].getTime(), kStart + m->getDuration(), 1e-6);
    EXPECT_EQ(states[2].getEquipmentUnit(), receiver);
    // Measured as a gain, so the check does not rest on the receiver being empty at the start.
    EXPECT_NEAR(states[3].getNonVaporMoles() - states[2].getNonVaporMoles(), 0.3 * kmol, 1e-9);
    expectBalanced(*m);
  }
}

TEST_F(BatchExtractModelTest, ALayerWithoutVolumeTakesTheMinimumTime) {
  // Everything goes up; the bottom layer moved holds nothing.
  auto m = model(test::componentContents(test::kTestLiquidID, LIQUID1, 10.0));
  m->setPercentSplit(Array<PureComponent>(), valuesOf({}), Array<std::string>(), "Top");
  // No volume at this flow gives 0 s, which the minimum raises to 60 s. The flow is given so that
  // the default does not come into play.
  m->setVolumetricFlowRate(0.001);
  ASSERT_EQ(m->run(), 0);
  EXPECT_EQ(m->getBottomLayer().getMoles(), 0.0);
  EXPECT_DOUBLE_EQ(m->getTransferDuration(), kMinimumTime);
  EXPECT_TRUE(noted(*m, 10000150));
  // A layer of zero volume must not leave a NaN or an infinity in the reported values.
  for (double value : *m->getResultValues()) EXPECT_TRUE(std::isfinite(value));
  expectBalanced(*m);
}

TEST_F(BatchExtractModelTest, EmptyVesselOnlySettles) {
  auto m = model(Contents());
  m->setSettlingTime(300.0);
  ASSERT_EQ(m->run(), 0);
  EXPECT_TRUE(noted(*m, 10000002));
  const Array<Contents>& states = *m->getContentsStates();
  // Only the vessel's own pair: the receiver gets no states although a transfer is set up.
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[1].getTime(), kStart + 300.0);
  // The settling time moves the vessel's clock on by 300 s, yet the model reports no duration for
  // it.
  EXPECT_EQ(m->getDuration(), 0.0);
  EXPECT_EQ(layerStream(*m), nullptr);
}

TEST_F(BatchExtractModelTest, WithoutATransferRecordTheLayerHasNoDestination) {
  // Without the transfer row the operation has no transfer record, so model() sets no transfer and
  // the layer has nowhere to go.
  auto m = model(test::settlerHeel(5, 5), false);
  m->transferTopLayer();
  m->setPartitionCoefficients(test::waterAndToluene(), valuesOf({3.0, 0.4}), "Bottom");
  ASSERT_EQ(m->run(), 0);
  const Stream* stream = layerStream(*m);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->getDescription(), "Top layer stream from V-1104.");
  EXPECT_EQ(stream->getToUnit(), nullptr);
  const Array<Contents>& states = *m->getContentsStates();
  // The layer still leaves the vessel as a stream, but no other unit may receive a state for it.
  for (int i = 0; i < states.getCount(); ++i) EXPECT_EQ(states[i].getEquipmentUnit(), vessel) << i;
  expectBalanced(*m);
}

TEST_F(BatchExtractModelTest, LayerThroughTheInlineFilterBalances) {
  // Has to come before model(), whose first call enters the transfer and sets up the filter
  // vessel.
  throughFilter = true;
  auto m = model(test::settlerHeel(5, 5));
  // With no rows and Bottom as default, the liquid and the salt form the bottom layer, so solid
  // reaches the filter as well.
  m->setPercentSplit(Array<PureComponent>(), valuesOf({}), Array<std::string>(), "Bottom");
  ASSERT_EQ(m->run(), 0);
  bool filterHeld = false;
  for (const Contents& state : *m->getContentsStates())
    if (auto* unit = dynamic_cast<EquipmentUnit*>(state.getEquipmentUnit())) {
      if (unit->getId() == test::kFilterId) filterHeld = true;
    }
  // Makes sure the route really included the filter; without it the balance below could pass on a
  // direct transfer.
  EXPECT_TRUE(filterHeld);
  expectBalanced(*m);
}

}  // namespace
}  // namespace bw
