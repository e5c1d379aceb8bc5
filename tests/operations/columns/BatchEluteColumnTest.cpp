// The column elution: its reading from a real step database, the cut plan, the gradient,
// the eluent check, the rates, the release from the bed, what remains and the waste, the
// streams and states, all on the packed C-2 (1.5708 L bed, 0.35 voids, D = 0.1 m) holding a
// bound solute. Every model run balances its states and streams.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/columns/BatchEluteColumn.h"
#include "operations/columns/BatchEluteColumnModel.h"
#include "operations/columns/BatchPackColumn.h"
#include "operations/columns/BatchUnpackColumn.h"
#include "operations/columns/ColumnPassOperations.h"
#include "operations/framework/ConservationCheck.h"
#include "platform/material/PureComponent.h"
#include "submodels/material/ColumnHelpers.h"
#include "support/ColumnFixture.h"
#include "support/HostDoubles.h"
#include "support/InvalidDataLine.h"
#include "support/ProjectDefaults.h"

namespace bw::test {
namespace {

constexpr long kEluteOp = 112;
constexpr double kBV = kSmallColumnVolume;
constexpr double kVoids = kColumnFillFactor * kSmallColumnVolume;
constexpr long kNoUnit = 0;
constexpr double kNone = 1e35;
// kmol of solute bound: 18 g on the 1.57 L bed.
constexpr double kBound = 1e-3;

bool hasCode(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

int rowsNamed(const Model& model, const std::string& name) {
  const Array<std::string>& names = *model.getResultDescriptions();
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void expectBalanced(const Model& model) {
  for (const ConservationFault& fault : findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}))
    ADD_FAILURE() << fault.unitTag << " " << fault.component << " off by " << fault.difference << " kg";
}

const Stream* streamNamed(const Model& model, const std::string& description, int skip = 0) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription() == description && skip-- == 0) return &stream;
  return nullptr;
}

class EluteColumnTest : public ::testing::Test, public ColumnFixture {
 protected:
  EluteColumnTest() { addOperation(kEluteOp, 12, "Elute"); }

  // The helpers below fill in this operation; a new one takes over from the last.
  void nextOperation(const std::string& name) {
    ++current_;
    currentName_ = name;
    addOperation(current_, 12, name);
  }

  // C-2 packed with a 1.5708 L bed (C-1: 1 m3): `filled` of its voids water, `solute` kmol
  // of the solute bound.
  BatchEquipmentUnit* packed(double solute, long id = kSmallColumnId, double filled = 1.0) {
    Contents liquid = waterContents(1.0);
    liquid.setVolume(filled * (id == kSmallColumnId ? kVoids : kColumnFillFactor));
    const Contents bed = componentContents(kSoluteID, LIQUID1, solute);
    BatchEquipmentUnit* column = packedColumn(id, liquid + bed, id == kSmallColumnId ? kBV : 1.0);
    Contents record = bed;
    record.setEquipmentUnit(column);
    column->recordBedUse(&record, 1, nullptr);
    return column;
  }
  // The elution group: the column and the eluent in column volumes (or as an amount).
  long elution(double bedVolumes, double amount = kNone, const std::string& unit = "", long column = kSmallColumnId) {
    const long group = addGroup(current_, 200035);
    if (column != kNoUnit) addId(group, 100094, column);
    if (bedVolumes != kNone) addValue(group, 100271, bedVolumes);
    if (amount != kNone) addValue(group, 100004, amount, unit);
    return group;
  }
  // A buffer: a material, or (materialID 0) what `source` holds.
  long buffer(long materialID, long source = kNoUnit) {
    const long group = addGroup(current_, 200004);
    if (materialID) addId(group, 100041, materialID);
    if (source != kNoUnit) addId(group, 100019, source);
    return group;
  }
  // A cut of sequence `sequence` taking `percent` of the bound solute (none: kNone).
  long cut(long sequence, double start, double size, long destination = kNoUnit, double percent = kNone,
           const std::string& unit = "Bed Volume", const std::string& startUnit = "") {
    const long group = addGroup(current_, 200009, -1, sequence);
    addValue(group, 100004, size, unit);
    addValue(group, 100273, start, startUnit.empty() ? unit : startUnit);
    if (destination != kNoUnit) addId(group, 100069, destination);
    addText(group, 100033, "Cut " + std::to_string(sequence));
    if (percent != kNone) {
      const long bound = addGroup(current_, 200001, -1, sequence);
      addId(bound, 100041, kSoluteID);
      addValue(bound, 100047, percent, "percent");
    }
    return group;
  }
  void gradient(double startPercent, double endPercent, long startMaterial = kNoUnit, long endMaterial = kNoUnit) {
    const long group = addGroup(current_, 200118);
    if (startPercent != kNone) addValue(group, 100274, startPercent, "percent");
    if (endPercent != kNone) addValue(group, 100275, endPercent, "percent");
    if (startMaterial != kNoUnit) addId(group, 100276, startMaterial);
    if (endMaterial != kNoUnit) addId(group, 100277, endMaterial);
  }
  std::unique_ptr<BatchEluteColumn> op() { return make<BatchEluteColumn>(current_, currentName_, 12); }
  // The model of the operation as simulate sets it up.
  std::unique_ptr<BatchEluteColumnModel> model(BatchEluteColumn& operation) {
    auto m = std::make_unique<BatchEluteColumnModel>();
    operation.setUpModel(*m, 1);
    return m;
  }
  // Volume of buffer B (Test Buffer) in the contents, from its sodium chloride.
  static double bufferBVolume(const Contents& contents, const Contents& bufferB) {
    const PureComponent salt(kSodiumChlorideID);
    return contents.getComponentMoles(salt) / bufferB.getComponentMoles(salt) * bufferB.getVolume();
  }

  const PureComponent solute{kSoluteID};
  MessageCapture shown;
  long current_ = kEluteOp;
  std::string currentName_ = "Elute";
};

TEST_F(EluteColumnTest, ReadingKeepsCutsAboveSizeZeroAndNeedsColumnChargeCutAndOneEluentForm) {
  packed(kBound);
  struct Case {
    const char* name;
    long column;
    bool charge;
    double size;
    double bedVolumes, amount;
    bool valid;
  };
  const Case cases[] = {
      {"whole", kSmallColumnId, true, 2.0, 10.0, kNone, true},
      {"amount alone", kSmallColumnId, true, 2.0, kNone, 5.0, true},
      {"no column", kNoUnit, true, 2.0, 10.0, kNone, false},
      {"no charge", kSmallColumnId, false, 2.0, 10.0, kNone, false},
      {"only a cut of size 0", kSmallColumnId, true, 0.0, 10.0, kNone, false},
      {"both eluent forms", kSmallColumnId, true, 2.0, 10.0, 5.0, false},
      {"neither eluent form", kSmallColumnId, true, 2.0, kNone, kNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nextOperation(c.name);
    elution(c.bedVolumes, c.amount, "kg", c.column);
    if (c.charge) buffer(kWaterID);
    cut(1, 1.0, 0.0);
    cut(2, 1.0, c.size);
    auto elute = op();
    EXPECT_EQ(elute->isDataValid(), c.valid);
    EXPECT_EQ(elute->getFractionCuts().getCount(), c.size > 0.0 ? 1 : 0);
    if (!c.valid) {
      ASSERT_EQ(elute->simulate(1), 0);
      EXPECT_TRUE(endsWithInvalidData(sequenceText())) << sequenceText();
      EXPECT_TRUE(elute->getStreams().isEmpty());
    }
  }
}

TEST_F(EluteColumnTest, ALoneRateReachesTheModelAndTwoRatesFallBackToTheDefault) {
  packed(kBound);
  const long group = elution(10.0);
  buffer(kWaterID);
  cut(1, 1.0, 2.0);
  // 4 BV/h alone: 10 BV take 9000 s.
  addValue(group, 100183, 4.0, "Bed Volume/h");
  {
    auto elute = op();
    auto m = model(*elute);
    ASSERT_EQ(m->run(), 0);
    EXPECT_NEAR(m->getDuration(), 9000.0, 1e-6);
    EXPECT_EQ(rowsNamed(*m, "Elution Rate"), 0);
    expectBalanced(*m);
  }
  // With a flow rate as well neither reaches it: the default 8, 2 BV/h, 18000 s.
  addValue(group, 100018, 1.0, "liter/min");
  auto elute = op();
  auto m = model(*elute);
  ASSERT_EQ(m->run(), 0);
  EXPECT_NEAR(m->getDuration(), 18000.0, 1e-9 * 18000.0);
  ASSERT_EQ(rowsNamed(*m, "Elution Rate"), 1);
  const int row = static_cast<int>(std::find(m->getResultDescriptions()->begin(), m->getResultDescriptions()->end(),
                                             std::string("Elution Rate")) -
                                   m->getResultDescriptions()->begin());
  EXPECT_EQ((*m->getResultBases())[row], "Default");
  EXPECT_NEAR(m->getElutionRate(), defaultValue(8), 1e-15);
  expectBalanced(*m);

  // A rate or time not above 0 is not given: the default again, never a rate of 0.
  nextOperation("Zero rate");
  const long zero = elution(10.0);
  addValue(zero, 100183, 0.0, "Bed Volume/h");
  addValue(zero, 100068, -1.0, "s");
  buffer(kWaterID);
  cut(1, 1.0, 2.0);
  auto zeroRate = op();
  auto fromZero = model(*zeroRate);
  ASSERT_EQ(fromZero->run(), 0);
  EXPECT_EQ(rowsNamed(*fromZero, "Elution Rate"), 1);
  EXPECT_NEAR(fromZero->getDuration(), 18000.0, 1e-9 * 18000.0);
  expectBalanced(*fromZero);
}

TEST_F(EluteColumnTest, ThePlanSortsTheCutsFindsGapsAndTheLeadingSegmentAndRefusesOverlaps) {
  struct Cut {
    double start, size;
  };
  struct Case {
    const char* name;
    std::vector<Cut> cuts;  // as read
    std::vector<double> sortedStarts;
    std::vector<Cut> gaps;
    double leading;  // size, 0 for none
    bool overlap;
  };
  const Case cases[] = {
      {"reversed", {{6.0, 1.0}, {1.0, 2.0}}, {1.0, 6.0}, {{3.0, 3.0}}, 1.0, false},
      {"back to back from 0", {{0.0, 2.0}, {2.0, 3.0}}, {0.0, 2.0}, {}, 0.0, false},
      {"equal starts keep the first", {{2.0, 1.0}, {2.0, 3.0}}, {2.0}, {}, 2.0, false},
      {"overlap", {{1.0, 3.0}, {3.0, 1.0}}, {1.0, 3.0}, {}, 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packed(kBound);
    nextOperation(c.name);
    elution(10.0);
    buffer(kWaterID);
    long sequence = 0;
    for (const Cut& k : c.cuts) cut(++sequence, k.start, k.size);
    auto elute = op();
    BatchEluteColumnModel m;
    elute->setUpModel(m, 1);
    EXPECT_EQ(m.sortCuts(), !c.overlap);
    ASSERT_EQ(m.getFractionCuts().getCount(), static_cast<int>(c.sortedStarts.size()));
    for (int i = 0; i < m.getFractionCuts().getCount(); ++i)
      EXPECT_EQ(m.getFractionCuts()[i].getTransferSpec().getParameter100273(), c.sortedStarts[i]);
    if (c.name == std::string("equal starts keep the first")) {
      EXPECT_EQ(m.getFractionCuts()[0].getTransferSpec().getStreamLabel(), "Cut 1");
    }
    if (c.overlap) {
      // The whole elution is refused: no stream, no state, no bed record.
      BatchEquipmentUnit* column = vessel(kSmallColumnId);
      const int records = column->getBedContentsListCount();
      BatchEluteColumnModel whole;
      elute->setUpModel(whole, 1);
      ASSERT_EQ(whole.run(), 0);
      EXPECT_TRUE(hasCode(whole, 10000287));
      EXPECT_EQ(whole.getDuration(), 0.0);
      EXPECT_TRUE(whole.getStreams()->isEmpty());
      EXPECT_TRUE(whole.getContentsStates()->isEmpty());
      EXPECT_EQ(column->getBedContentsListCount(), records);
      continue;
    }
    m.findGaps();
    ASSERT_EQ(m.getGaps().getCount(), static_cast<int>(c.gaps.size()));
    for (int i = 0; i < m.getGaps().getCount(); ++i) {
      EXPECT_DOUBLE_EQ(m.getGaps()[i].getTransferSpec().getParameter100273(), c.gaps[i].start);
      EXPECT_DOUBLE_EQ(m.getGaps()[i].getTransferSpec().getAmount(), c.gaps[i].size);
      EXPECT_EQ(m.getGaps()[i].getTransferSpec().getDestinationUnit(), nullptr);
    }
    m.applyDefaultRate();
    m.prepareBuffers();
    m.findHoldUp();
    m.findLeadingSegment();
    EXPECT_DOUBLE_EQ(m.getLeadingSegment().getTransferSpec().getAmount(), c.leading);
    EXPECT_DOUBLE_EQ(m.getLeadingSegment().getTransferSpec().getParameter100273(), 0.0);
    // A leading segment within the 0.35 BV hold-up and beyond takes the hold-up first.
    if (c.leading > 0.0) {
      EXPECT_NEAR(m.getLeadingEluate().getVolume(), c.leading * kBV, 1e-9);
    }
  }
}

TEST_F(EluteColumnTest, EqualRawStartsInDifferentUnitsAreBothSorted) {
  // 2 lb (0.907 kg) lies before 2 kg: both stay, by position.
  packed(kBound);
  elution(kNone, 4.0, "kg");
  buffer(kWaterID);
  cut(1, 2.0, 1.0, kNoUnit, kNone, "kg");
  cut(2, 2.0, 0.5, kNoUnit, kNone, "kg", "lb");
  auto elute = op();
  auto m = model(*elute);
  ASSERT_TRUE(m->sortCuts());
  ASSERT_EQ(m->getFractionCuts().getCount(), 2);
  EXPECT_EQ(m->getFractionCuts()[0].getTransferSpec().getUnitText100273(), "lb");
  EXPECT_EQ(m->getFractionCuts()[1].getTransferSpec().getUnitText100273(), "kg");
  ASSERT_EQ(m->run(), 0);
  expectBalanced(*m);
}

TEST_F(EluteColumnTest, TheGradientSharesTheEluentBetweenTheBuffers) {
  struct Case {
    const char* name;
    bool two;
    double startPercent, endPercent;
    long startMaterial, endMaterial;
    bool defaulted;
    double share;  // of buffer A in the eluent
  };
  const Case cases[] = {
      {"one buffer", false, kNone, kNone, kNoUnit, kNoUnit, false, 1.0},
      {"no percents", true, kNone, kNone, kNoUnit, kNoUnit, true, 0.5},
      {"100 % A to 100 % B", true, 100.0, 100.0, kNoUnit, kNoUnit, false, 0.5},
      {"0 % B to 50 % B by reference", true, 0.0, 50.0, kBufferID, kBufferID, false, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packed(kBound);
    nextOperation(c.name);
    elution(10.0);
    buffer(kWaterID);
    if (c.two) buffer(kBufferID);
    cut(1, 1.0, 2.0);
    gradient(c.startPercent, c.endPercent, c.startMaterial, c.endMaterial);
    auto elute = op();
    BatchEluteColumnModel m;
    elute->setUpModel(m, 1);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(hasCode(m, 10000509), c.defaulted);
    ASSERT_NE(m.getBufferA(), nullptr);
    EXPECT_NEAR(m.getBufferA()->getVolume(), c.share * 10.0 * kBV, 1e-12);
    EXPECT_EQ(m.getBufferB() != nullptr, c.two);
    if (c.two) {
      EXPECT_NEAR(m.getBufferB()->getVolume(), (1.0 - c.share) * 10.0 * kBV, 1e-12);
    }
    expectBalanced(m);
  }
}

TEST_F(EluteColumnTest, FromAllAToAllBTheFirstHalfOfTheFreshEluentIsThreeQuartersA) {
  // 100 % A at the start, 100 % B at the end: -10 % per BV over 10 BV, -0.1 % per kg over
  // 1000 kg. The cut starts where the hold-up ends and takes half of the fresh eluent.
  struct Case {
    const char* name;
    long column;
    double bedVolumes, amount;
    double slope;
  };
  const Case cases[] = {{"10 BV", kSmallColumnId, 10.0, kNone, -10.0}, {"1000 kg", kColumnId, kNone, 1000.0, -0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchEquipmentUnit* column = packed(0.0, c.column);
    const Contents* held = column->getLastContentsAtStart();
    ASSERT_NE(held, nullptr);
    nextOperation(c.name);
    elution(c.bedVolumes, c.amount, "kg", c.column);
    buffer(kWaterID);
    buffer(kBufferID);
    gradient(100.0, 100.0);
    // The hold-up: the voids' water, in BV or in kg.
    const bool inBV = c.bedVolumes != kNone;
    const double holdUp = inBV ? kColumnFillFactor : removeVaporPhase(*held).getMass() -
                                                         getColumnPackingContents(column, kResinID).getMass();
    cut(1, holdUp, inBV ? 5.0 : 500.0, kNoUnit, kNone, inBV ? "Bed Volume" : "kg");
    auto elute = op();
    BatchEluteColumnModel m;
    elute->setUpModel(m, 1);
    ASSERT_EQ(m.run(), 0);
    EXPECT_NEAR(m.getGradientSlope(), c.slope, 1e-12);
    ASSERT_EQ(m.getCutEluates().getCount(), 1);
    ASSERT_NE(m.getBufferB(), nullptr);
    const Contents& eluate = m.getCutEluates()[0];
    if (inBV) {
      EXPECT_NEAR(eluate.getVolume(), 5.0 * kBV, 1e-9 * kBV);
      EXPECT_NEAR(bufferBVolume(eluate, *m.getBufferB()) / eluate.getVolume(), 0.25, 1e-6);
    } else {
      const PureComponent salt(kSodiumChlorideID);
      const double bMass = eluate.getComponentMass(salt) / m.getBufferB()->getComponentMass(salt) *
                           m.getBufferB()->getMass();
      EXPECT_NEAR(eluate.getMass(), 500.0, 1e-9);
      EXPECT_NEAR(bMass / eluate.getMass(), 0.25, 1e-9);
    }
    expectBalanced(m);
  }
}

TEST_F(EluteColumnTest, TheEluentCheckRefusesTooLittleEluentOrABufferBeyondItsVessel) {
  // 4 + 2 + 6 BV of cuts and the gap against 10 BV.
  packed(kBound);
  elution(10.0);
  buffer(kWaterID);
  cut(1, 1.0, 4.0);
  cut(2, 7.0, 6.0);
  {
    auto elute = op();
    auto m = model(*elute);
    ASSERT_EQ(m->run(), 0);
    EXPECT_TRUE(hasCode(*m, 10000288));
    EXPECT_EQ(m->getDuration(), 0.0);
    EXPECT_TRUE(m->getContentsStates()->isEmpty());
  }
  // Buffer A from V-1, which holds 1 L where 1 BV would take 1.57 L.
  Contents water = waterContents(1.0);
  water.setVolume(1e-3);
  vessel(kColumnVesselId, water);
  nextOperation("Elute from V-1");
  elution(1.0);
  buffer(0, kColumnVesselId);
  cut(1, 0.0, 0.5);
  auto fromVessel = op();
  BatchEluteColumnModel m;
  fromVessel->setUpModel(m, 1);
  ASSERT_EQ(m.run(), 0);
  EXPECT_TRUE(hasCode(m, 10000510));
  EXPECT_TRUE(hasCode(m, 10000288));
  const Array<std::string>& texts = *m.getMessages();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("V-1") != t.npos; }));

  // A column without volume cannot take any eluent.
  BatchEluteColumnModel noColumn;
  fromVessel->setUpModel(noColumn, 1);
  noColumn.setColumnContents(waterContents(0.01));
  ASSERT_EQ(noColumn.run(), 0);
  EXPECT_TRUE(hasCode(noColumn, 10000288));
  EXPECT_EQ(noColumn.getDuration(), 0.0);
  EXPECT_TRUE(noColumn.getStreams()->isEmpty());
}

TEST_F(EluteColumnTest, TheEluentCheckCountsTheLeadingSegmentAndTheHoldUp) {
  // The whole plan (leading segment, cuts and gaps) against the hold-up (0.35 BV of water)
  // plus the eluent: a plan beyond it would draw eluent that was never fed.
  struct Case {
    const char* name;
    double bedVolumes, amount;  // eluent in BV, or in kg
    std::vector<std::pair<double, double>> cuts;  // start and size, in BV or kg
    bool refused;
  };
  const double holdUpKg = kVoids * 1000.0;  // about 0.55 kg of water
  const Case cases[] = {
      {"one cut from 4 to 6 of 10 BV", 10.0, kNone, {{4.0, 2.0}}, false},
      {"to within the hold-up past the eluent", 10.0, kNone, {{4.0, 6.3}}, false},
      {"a cut from 5 to 11 of 10 BV", 10.0, kNone, {{5.0, 6.0}}, true},
      {"cuts and a gap of 9.5 BV after 1 BV", 10.0, kNone, {{1.0, 4.0}, {7.0, 3.5}}, true},
      {"a cut from 2 to 10 kg of 10 kg", kNone, 10.0, {{2.0, 8.0}}, false},
      {"a cut from 5 to 11 kg of 10 kg", kNone, 10.0, {{5.0, 6.0}}, true},
      {"just past the hold-up and 10 kg", kNone, 10.0, {{5.0, 5.0 + holdUpKg + 0.01}}, true},
  };
  const PureComponent water(kWaterID);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packed(kBound);
    nextOperation(c.name);
    elution(c.bedVolumes, c.amount, "kg");
    buffer(kWaterID);
    long sequence = 0;
    for (const auto& [start, size] : c.cuts)
      cut(++sequence, start, size, kWasteTankId, 100.0, c.amount == kNone ? "Bed Volume" : "kg");
    auto elute = op();
    BatchEluteColumnModel m;
    elute->setUpModel(m, 1);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(hasCode(m, 10000288), c.refused);
    if (c.refused) {
      EXPECT_EQ(m.getDuration(), 0.0);
      EXPECT_TRUE(m.getStreams()->isEmpty());
      continue;
    }
    // No water leaves that the column did not hold or receive.
    double out = 0.0;
    for (const Stream& s : *m.getStreams())
      if (s.getFromUnit() != nullptr && s.getFromUnit() == m.getHoldUp().getEquipmentUnit())
        out += s.getComponentMoles(water);
    EXPECT_LE(out, m.getHoldUp().getComponentMoles(water) + m.getBufferA()->getComponentMoles(water) + 1e-12);
    expectBalanced(m);
  }

  // Within the volume, but the gradient stays at 100 % of the Test Buffer (its end percent
  // refers to a unit, not to a buffer): 7.65 BV of it are asked where 5 BV were fed.
  packed(kBound);
  nextOperation("One buffer asked beyond its share");
  elution(10.0);
  buffer(kBufferID);
  buffer(kWaterID);
  const long group = addGroup(current_, 200118);
  addValue(group, 100274, 100.0, "percent");
  addValue(group, 100275, 50.0, "percent");
  addId(group, 100276, kBufferID);
  addId(group, 100279, kColumnVesselId);
  cut(1, 0.0, 8.0, kWasteTankId, 100.0);
  auto elute = op();
  BatchEluteColumnModel m;
  elute->setUpModel(m, 1);
  ASSERT_EQ(m.run(), 0);
  EXPECT_TRUE(hasCode(m, 10000288));
  EXPECT_TRUE(m.getStreams()->isEmpty());
}

TEST_F(EluteColumnTest, ATailPastTheElutionTimeIsTimedByItsOwnVolume) {
  // 0.6 BV of liquid above the 0.35 BV of voids; the cut ends at 2.2 BV of outflow, past the
  // 2 BV of eluent, and 0.05 BV still leave after it.
  packed(kBound, kSmallColumnId, 0.6 / kColumnFillFactor);
  const long group = elution(2.0);
  addValue(group, 100183, 4.0, "Bed Volume/h");
  buffer(kWaterID);
  cut(1, 0.2, 2.0, kWasteTankId, 100.0);
  auto elute = op();
  auto m = model(*elute);
  ASSERT_EQ(m->run(), 0);
  const Stream* tail = streamNamed(*m, "Waste stream from C-2.");
  ASSERT_NE(tail, nullptr);
  const Stream* cutStream = streamNamed(*m, "Cut stream from C-2 to W-1.");
  ASSERT_NE(cutStream, nullptr);
  EXPECT_GT(cutStream->getEndTime(), m->getDuration());
  EXPECT_EQ(tail->getStartTime(), cutStream->getEndTime());
  const double own = m->getTail().getVolume() / kBV / (4.0 / 3600.0);
  EXPECT_NEAR(tail->getEndTime() - tail->getStartTime(), own, 1e-9 * own);
  EXPECT_NEAR(tail->getTotalMoles(), m->getTail().getMoles(), 1e-15);
  EXPECT_NEAR(m->getTail().getVolume(), 0.05 * kBV, 2e-9);  // two fill searches
  expectBalanced(*m);
}

TEST_F(EluteColumnTest, RatesFromVelocityTimeOrTheDiameterDefault) {
  struct Case {
    const char* name;
    long column;
    double velocity, time;  // m/s, s
    double rate;            // CV/s
    int diameterRows;
  };
  const double u = 300.0 / 100.0 / 3600.0;
  const Case cases[] = {
      {"300 cm/h on D = 0.1 m", kSmallColumnId, u, kNone, 15.0 / 3600.0, 0},
      {"3600 s for 10 BV", kSmallColumnId, kNone, 3600.0, 10.0 / 3600.0, 0},
      {"no diameter, default 83 not above 0", kColumnId, u, kNone, 0.7853981633975 * u / 1.0, 2},
  };
  runSql(projectPath(), defaultsSql({{83, 0.0, "m"}}));
  FreshDefaults fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    packed(kBound, c.column);
    nextOperation(c.name);
    const long group = elution(10.0, kNone, "", c.column);
    if (c.velocity != kNone) addValue(group, 100281, c.velocity * 3600.0 * 100.0, "cm/h");
    if (c.time != kNone) addValue(group, 100068, c.time, "s");
    buffer(kWaterID);
    cut(1, 1.0, 2.0);
    auto elute = op();
    BatchEluteColumnModel m;
    elute->setUpModel(m, 1);
    ASSERT_EQ(m.run(), 0);
    // To the five figures of the bed volume given.
    EXPECT_NEAR(m.getElutionRate(), c.rate, 1e-5 * c.rate);
    EXPECT_NEAR(m.getDuration(), 10.0 / c.rate, 1e-5 * 10.0 / c.rate);
    EXPECT_NEAR(m.getDuration() * m.getElutionRate(), 10.0, 1e-12);
    EXPECT_EQ(rowsNamed(m, "Column Internal Diameter"), c.diameterRows);
    expectBalanced(m);
  }
}

TEST_F(EluteColumnTest, CutsTakeTheirPercentsOfTheStartingBedScaledTo100) {
  // 60 % and 70 %: 46.15 % and 53.85 %, the whole solute released.
  BatchEquipmentUnit* column = packed(2.0 * kBound);
  elution(10.0);
  buffer(kWaterID);
  cut(1, 1.0, 1.0, kColumnVesselId, 60.0);
  cut(2, 3.0, 1.0, kWasteTankId, 70.0);
  auto elute = op();
  auto m = model(*elute);
  ASSERT_EQ(m->run(), 0);
  EXPECT_TRUE(hasCode(*m, 10000283));
  EXPECT_NEAR(m->getCutComponentPercents(0)[0], 60.0 / 1.3, 1e-9);
  EXPECT_NEAR(m->getCutComponentPercents(1)[0], 70.0 / 1.3, 1e-9);
  EXPECT_NEAR(m->getCutEluates()[0].getComponentMoles(solute), 2.0 * kBound * 6.0 / 13.0, 1e-15);
  EXPECT_NEAR(m->getCutEluates()[1].getComponentMoles(solute), 2.0 * kBound * 7.0 / 13.0, 1e-15);
  EXPECT_NEAR(m->getReleased().getComponentMoles(solute), 2.0 * kBound, 1e-15);
  EXPECT_NEAR(column->getLastBedContents()->getComponentMoles(solute), 0.0, 1e-12);
  expectBalanced(*m);
}

TEST_F(EluteColumnTest, AStretchTakesTheHoldUpFirstThenFreshEluentFromTheHoldUpsEnd) {
  // Hold-up 0.35 BV; 100 % A falling by 10 % per BV.
  packed(kBound);
  elution(10.0);
  buffer(kWaterID);
  buffer(kBufferID);
  gradient(100.0, 100.0);
  cut(1, 0.0, 0.2, kColumnVesselId, 50.0);  // inside the hold-up
  cut(2, 0.2, 0.8, kWasteTankId);           // straddling it: c = 0, g = 0.65
  auto elute = op();
  auto m = model(*elute);
  ASSERT_EQ(m->run(), 0);
  const PureComponent salt(kSodiumChlorideID);
  const Contents& inside = m->getCutEluates()[0];
  EXPECT_EQ(inside.getComponentMoles(salt), 0.0) << "hold-up only";
  EXPECT_NEAR(inside.getComponentMoles(solute), 0.5 * kBound, 1e-15) << "its share of the bed";
  // To the fill search's 1e-9 m3 (5.5e-8 kmol of water).
  const PureComponent water(kWaterID);
  EXPECT_NEAR(inside.getComponentMoles(water),
              m->getHoldUp().getComponentMoles(water) * 0.2 * kBV / m->getHoldUp().getVolume(), 6e-8);

  const Contents& straddling = m->getCutEluates()[1];
  EXPECT_NEAR(straddling.getVolume(), 0.8 * kBV, 1e-9 * kBV);
  const double fresh = 0.65 * kBV;
  // The A percent at the middle of 0 to 0.65 BV of fresh eluent: 100 - 10 x 0.325.
  EXPECT_NEAR(bufferBVolume(straddling, *m->getBufferB()) / fresh, 0.0325, 1e-6);
  expectBalanced(*m);
}

TEST_F(EluteColumnTest, TheFillVolumeIsExactWhenVolumesAdd) {
  packed(kBound);
  elution(10.0);
  buffer(kWaterID);
  cut(1, 1.0, 2.0);
  auto elute = op();
  auto m = model(*elute);
  Contents holdUp = waterContents(1.0);
  holdUp.setVolume(2e-4);
  Contents fresh = waterContents(1.0);
  fresh.setVolume(5e-4);
  // Within the search's 1e-9 m3, below and above the fresh volume.
  for (double target : {3e-4, 1e-3}) {
    SCOPED_TRACE(target);
    const double n = m->findFillVolume(holdUp, fresh, target);
    EXPECT_NEAR(n, target - 2e-4, 1e-9);
    Contents filled = fresh;
    filled.setVolume(n);
    EXPECT_NEAR((filled + holdUp).getVolume(), target, 1e-9);
  }
}

TEST_F(EluteColumnTest, WhatRemainsLeavesAsTheTailOrGoesToWasteOrStaysBound) {
  struct Case {
    const char* name;
    std::string option;
    double eluent;  // BV
    std::vector<double> cutStarts;
    bool tail;
    long message;
    bool bedKeepsRest;
  };
  // Each cut 1 BV taking 50 % of the solute.
  const Case cases[] = {
      {"Waste: leading, gap and tail", "waste", 10.0, {1.0, 3.0}, true, 0, false},
      {"Waste without a piece", "Waste", 1.0, {0.0}, false, 10000286, true},  // voids half full
      {"kept on the bed", "Keep", 10.0, {1.0}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchEquipmentUnit* column = packed(2.0 * kBound, kSmallColumnId, c.tail ? 1.0 : 0.5);
    nextOperation(c.name);
    addText(elution(c.eluent), 100099, c.option);
    buffer(kWaterID);
    long sequence = 0;
    for (double start : c.cutStarts)
      cut(++sequence, start, 1.0, kNoUnit, 50.0 / static_cast<double>(c.cutStarts.size()));
    auto elute = op();
    BatchEluteColumnModel m;
    elute->setUpModel(m, 1);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.getTail().getMoles() > 0.0, c.tail);
    const PureComponent water(kWaterID);
    if (c.tail) {
      // The voids keep the last of the eluent; the tail is the water no stretch took.
      EXPECT_NEAR(m.getColumnLiquidAtEnd().getVolume(), kVoids, 1e-12);
      double taken = m.getLeadingEluate().getComponentMoles(water) + m.getColumnLiquidAtEnd().getComponentMoles(water);
      for (const Contents& e : m.getCutEluates()) taken += e.getComponentMoles(water);
      for (const Contents& e : m.getGapEluates()) taken += e.getComponentMoles(water);
      const double fed = m.getHoldUp().getComponentMoles(water) + m.getBufferA()->getComponentMoles(water);
      EXPECT_NEAR(m.getTail().getComponentMoles(water), fed - taken, 1e-12);
      EXPECT_GT(m.getTail().getVolume(), 1.0 * kBV);
    } else {
      // Half the voids held, the eluent's 1 BV all cut: the column keeps its hold-up.
      EXPECT_NEAR(m.getColumnLiquidAtEnd().getComponentMoles(water), m.getHoldUp().getComponentMoles(water), 6e-8);
    }
    if (c.message) {
      EXPECT_TRUE(hasCode(m, c.message));
    }
    const double left = column->getLastBedContents()->getComponentMoles(solute);
    EXPECT_NEAR(left, c.bedKeepsRest ? kBound : 0.0, 1e-15);
    if (!c.bedKeepsRest) {
      // The unreleased mole goes to the pieces by their moles (before it came).
      Array<const Contents*> pieces;
      pieces.add(&m.getLeadingEluate());
      for (const Contents& e : m.getGapEluates()) pieces.add(&e);
      pieces.add(&m.getTail());
      double total = 0.0;
      for (const Contents* p : pieces) total += p->getMoles() - p->getComponentMoles(solute);
      for (const Contents* p : pieces) {
        const double own = p->getMoles() - p->getComponentMoles(solute);
        EXPECT_NEAR(p->getComponentMoles(solute), kBound * own / total, 1e-15);
      }
    }
    expectBalanced(m);
  }
}

TEST_F(EluteColumnTest, StreamsRunBackToBackAndStatesComeColumnSourcesDestinationsPassThroughs) {
  // Buffers A from V-1 (no material) and B as a material through the feed unit F-811; two
  // cuts into W-1 with a gap; the leading segment and the tail drain.
  Contents water = waterContents(1.0);
  water.setVolume(0.01);
  vessel(kColumnVesselId, water);
  BatchEquipmentUnit* waste = vessel(kWasteTankId);
  BatchEquipmentUnit* column = packed(kBound);
  const long group = elution(10.0);
  addValue(group, 100183, 4.0, "Bed Volume/h");
  addText(group, 100099, "Keep");
  buffer(0, kColumnVesselId);
  buffer(kBufferID);
  const long g = addGroup(kEluteOp, 200118);
  addId(g, 100280, 811);
  cut(1, 1.0, 2.0, kWasteTankId, 40.0);
  cut(2, 4.0, 1.0, kWasteTankId, 40.0);
  auto elute = op();
  auto m = model(*elute);
  ASSERT_EQ(m->run(), 0);
  expectBalanced(*m);

  ASSERT_NE(streamNamed(*m, "Feed stream from V-1 to F-811."), nullptr);
  ASSERT_NE(streamNamed(*m, "Feed stream to F-811."), nullptr);
  const Stream* mixed = streamNamed(*m, "Feed stream from F-811 to C-2.");
  ASSERT_NE(mixed, nullptr);
  const double t0 = column->getLastContentsAtStart()->getTime();
  EXPECT_EQ(mixed->getStartTime(), t0);
  const Stream* leading = streamNamed(*m, "Displaced material stream from C-2.");
  const Stream* first = streamNamed(*m, "Cut stream from C-2 to W-1.");
  const Stream* gap = streamNamed(*m, "Outlet stream from C-2.");
  const Stream* second = streamNamed(*m, "Cut stream from C-2 to W-1.", 1);
  const Stream* tail = streamNamed(*m, "Waste stream from C-2.");
  for (const Stream* s : {leading, first, gap, second, tail}) ASSERT_NE(s, nullptr);
  EXPECT_EQ(leading->getStartTime(), t0);
  // 1 BV at 4 BV/h, to the fill search's 1e-9 m3.
  EXPECT_NEAR(leading->getEndTime() - t0, 900.0, 900.0 * 1e-9 / kBV);
  EXPECT_EQ(first->getStartTime(), leading->getEndTime());
  EXPECT_EQ(gap->getStartTime(), first->getEndTime());
  EXPECT_EQ(second->getStartTime(), gap->getEndTime());
  EXPECT_EQ(tail->getStartTime(), second->getEndTime());
  EXPECT_NEAR(tail->getEndTime(), t0 + m->getDuration(), 1e-9);
  EXPECT_NEAR(m->getDuration(), 9000.0, 1e-6);
  EXPECT_EQ(first->getUserLabel(), "Cut 1");

  // Column, V-1, W-1 once for both cuts, timed at the first cut's start.
  const Array<Contents>& states = *m->getContentsStates();
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_EQ(states[0].getEquipmentUnit(), column);
  EXPECT_EQ(states[2].getEquipmentUnit()->getTag(), "V-1");
  EXPECT_EQ(states[4].getEquipmentUnit(), waste);
  EXPECT_EQ(states[4].getTime(), first->getStartTime());
  EXPECT_NEAR(states[5].getComponentMoles(solute), 0.8 * kBound, 1e-15);
  // The bed record: the bed less what the cuts took.
  EXPECT_NEAR(column->getLastBedContents()->getComponentMoles(solute), 0.2 * kBound, 1e-15);
  EXPECT_NEAR(m->getNewBedContents().getComponentMoles(solute), 0.2 * kBound, 1e-15);
}

TEST_F(EluteColumnTest, TheOperationSimulatesThroughTheFrameAndScalesOnlyAnAmount) {
  // Through the frame, which balances every unit; an amount scales with its cuts.
  vessel(kWasteTankId);
  BatchEquipmentUnit* column = packed(kBound);
  elution(kNone, 10.0, "kg");
  buffer(kWaterID);
  cut(1, 1.0, 2.0, kWasteTankId, 100.0, "kg");
  auto elute = op();
  ASSERT_TRUE(elute->isDataValid());
  ASSERT_EQ(elute->simulate(1), 0);
  EXPECT_EQ(column->getBedContentsListCount(), 3);
  EXPECT_NEAR(column->getLastBedContents()->getComponentMoles(solute), 0.0, 1e-12);
  elute->scale(2.0);
  EXPECT_DOUBLE_EQ(elute->getEluentAmount(), 20.0);
  EXPECT_DOUBLE_EQ(elute->getFractionCuts()[0].getTransferSpec().getAmount(), 4.0);
  EXPECT_DOUBLE_EQ(elute->getFractionCuts()[0].getTransferSpec().getParameter100273(), 2.0);

  nextOperation("In BV");
  elution(10.0);
  buffer(kWaterID);
  cut(1, 1.0, 2.0);
  auto inBV = op();
  inBV->scale(2.0);
  EXPECT_DOUBLE_EQ(inBV->getEluentBedVolumes(), 10.0);
  EXPECT_DOUBLE_EQ(inBV->getFractionCuts()[0].getTransferSpec().getAmount(), 2.0);
  EXPECT_DOUBLE_EQ(inBV->getFractionCuts()[0].getTransferSpec().getParameter100273(), 1.0);
}

TEST_F(EluteColumnTest, TheEngineBuildsTheElutionByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(12);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> built = row->create(kEluteOp, "Elute", &unitProcedure);
  EXPECT_NE(dynamic_cast<BatchEluteColumn*>(built.get()), nullptr);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Pack, equilibrate, load, wash, elute, regenerate and unpack C-1 in turn: the bed history
// and the solute from V-1 over the whole life of the column.
TEST_F(EluteColumnTest, AColumnsWholeLifeKeepsItsSolute) {
  constexpr long kPack = 201, kEquilibrate = 202, kLoad = 203, kWash = 204, kRegenerate = 206, kUnpack = 207;
  Contents feed = waterContents(10.0) + componentContents(kSoluteID, LIQUID1, 0.5);
  BatchEquipmentUnit* source = vessel(kColumnVesselId, feed);
  BatchEquipmentUnit* waste = vessel(kWasteTankId);
  BatchEquipmentUnit* column = vessel(kColumnId);
  column->setBedVolume(1e35);
  column->setMaximumFillFactor(kColumnFillFactor);
  auto outletToWaste = [&](long op) { addId(addGroup(op, 200009), 100069, kWasteTankId); };
  auto columnGroup = [&](long op, long type, long groupType, const char* label) {
    addOperation(op, type, label);
    const long group = addGroup(op, groupType);
    addId(group, 100094, kColumnId);
    return group;
  };
  addId(columnGroup(kPack, 88, 200153, "Pack"), 100041, kResinID);
  outletToWaste(kPack);
  columnGroup(kEquilibrate, 43, 200036, "Equilibrate");
  const long water = addCharge(kEquilibrate, kWaterID, 1.0, "Cubic m", -1);
  addValue(water, 100068, 1.0, "h");
  outletToWaste(kEquilibrate);
  columnGroup(kLoad, 11, 200043, "Load");
  const long load = addGroup(kLoad, 200004);
  addId(load, 100019, kColumnVesselId);
  addValue(load, 100004, 100.0, "percent");
  addValue(load, 100068, 1.0, "h");
  const long bound = addGroup(kLoad, 200001);
  addId(bound, 100041, kSoluteID);
  addValue(bound, 100047, 80.0, "percent");
  outletToWaste(kLoad);
  columnGroup(kWash, 44, 200051, "Wash");
  const long wash = addCharge(kWash, kWaterID, 0.5, "Cubic m", -1);
  addValue(wash, 100068, 1.0, "h");
  outletToWaste(kWash);
  // The elution: its cut back into V-1, which the load emptied; the rest to W-1.
  const long group = elution(5.0, kNone, "", kColumnId);
  addValue(group, 100183, 4.0, "Bed Volume/h");
  buffer(kWaterID);
  buffer(kBufferID);
  cut(1, 1.0, 2.0, kColumnVesselId, 60.0);
  addId(addGroup(current_, 200009, 300017), 100069, kWasteTankId);
  const long regenerate = columnGroup(kRegenerate, 13, 200047, "Regenerate");
  addValue(regenerate, 100142, 100.0, "percent");
  const long strip = addCharge(kRegenerate, kBufferID, 0.5, "Cubic m", -1);
  addValue(strip, 100068, 1.0, "h");
  outletToWaste(kRegenerate);
  columnGroup(kUnpack, 89, 200154, "Unpack");
  outletToWaste(kUnpack);

  std::vector<std::unique_ptr<Operation>> ops;
  ops.push_back(make<BatchPackColumn>(kPack, "Pack", 88));
  ops.push_back(make<BatchEquilibriateColumn>(kEquilibrate, "Equilibrate", 43));
  ops.push_back(make<BatchLoadColumn>(kLoad, "Load", 11));
  ops.push_back(make<BatchWashColumn>(kWash, "Wash", 44));
  ops.push_back(op());
  ops.push_back(make<BatchRegenerateColumn>(kRegenerate, "Regenerate", 13));
  ops.push_back(make<BatchUnpackColumn>(kUnpack, "Unpack", 89));
  double time = 0.0;
  for (auto& operation : ops) {
    SCOPED_TRACE(operation->getLabel());
    ASSERT_TRUE(operation->isDataValid());
    operation->setStartTime(time);
    ASSERT_EQ(operation->simulate(1), 0);
    time = operation->getEndTime();
  }

  ASSERT_EQ(column->getBedContentsListCount(), 7);
  for (int end : {0, 6}) {
    const ContentsHistoryEntry* entry = column->findBedUse(ops[end].get(), 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getContentsAtEnd()->getMoles(), 0.0);
  }
  // 80 % bound, 60 % of that in the cut, the rest wasted by the elution.
  EXPECT_NEAR(source->getLastContentsAtEnd()->getComponentMoles(solute), 0.5 * 0.8 * 0.6, 1e-9 * 0.5);
  const double kept = source->getLastContentsAtEnd()->getComponentMoles(solute) +
                      waste->getLastContentsAtEnd()->getComponentMoles(solute) +
                      column->getLastContentsAtEnd()->getComponentMoles(solute);
  EXPECT_NEAR(kept, 0.5, 1e-9 * 0.5);
}

}  // namespace
}  // namespace bw::test
