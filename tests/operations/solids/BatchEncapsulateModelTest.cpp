// The capsule filling model on 12 kg of the test solid in V-1101 filled on EN-851 into
// capsules of Test Shell, the product sent to V-801: the counts, the shells, the product
// loss, the machine speed, the defaulted and the zero time, and the balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchEncapsulate.h"
#include "operations/solids/BatchEncapsulateModel.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/SolidsProcessFixture.h"

namespace bw {
namespace {

using test::SolidsProcessFixture;

// Runs the filling model directly, without the frame or group rows: prepare hands it the powder,
// the product transfer, the weights and the shell material, a test changes single inputs, and run
// does the work. Results are then read back from the model itself as counts, report rows,
// messages, streams and contents states. The operation built by the fixture only serves as the
// owner of the model and of the product transfer. In the inputs, 1e35 stands for a value that was
// not given.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 1800.0;  // s
// Radians in one turn, so a machine speed of kTurn rad/s is one turn per second, or 60 Rev/min.
constexpr double kTurn = 6.28318530718;

double kgOf(const Stream& stream) { return stream.getTotalMoles() * stream.getMolecularWeight(); }

// Returns the first exact match or null. The pointer refers to an element of the model's own
// streams, so it must not outlive the model.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

// The streams besides the vents' gas.
int movedStreamCount(const Model& model) {
  int count = 0;
  // Searching backwards from position 0 can only match at the start, so this counts streams whose
  // description does not begin with "Vent stream".
  for (const Stream& s : *model.getStreams()) count += s.getDescription().rfind("Vent stream", 0) == 0 ? 0 : 1;
  return count;
}

bool contains(const std::vector<long>& codes, long code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

class BatchEncapsulateModelTest : public ::testing::Test {
 protected:
  BatchEncapsulateModelTest() {
    fixture.addOperation(kOp, 85, "Fill");
    // No group rows are written for this operation, so what the model works with comes from
    // prepare and the tests.
    owner = fixture.make<BatchEncapsulate>(kOp, "Fill", 85);
  }

  // `kg` of the test solid in V-1101 from kStart.
  Contents powder(double kg = 12.0) {
    Contents contents = SolidsProcessFixture::testSolid(kg);
    contents.setEquipmentUnit(fixture.vessel(test::kPowderVesselId));
    // The powder's time sets the clock of the run: the streams start at kStart, and so does the
    // service when there is no powder to move.
    contents.setTime(kStart);
    return contents;
  }
  // The product to V-801, labelled.
  TransferSpec productTransfer() {
    // The arguments come back on the product stream as its label, category 7 and company code.
    TransferSpec transfer(owner.get(), "Capsules", 7, test::kReceiverId, "CC-1");
    // Contents without material but with a unit and a time describe V-801 as empty at the start,
    // so its later mass is product only.
    Contents held;
    held.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    held.setTime(kStart);
    transfer.setFirstContents(held);
    return transfer;
  }
  // Acceptance's capsules: 0.0005 kg filled, 0.0001 kg empty, Test Shell, 98 % retained,
  // on EN-851 for 1800 s; all the powder by default.
  void prepare(BatchEncapsulateModel& model, double kg = 12.0, bool weights = true, double time = kTime) {
    // The setters are independent, so a test may call one again after prepare to replace a value,
    // as long as it does so before run.
    model.setOperation(owner.get());
    model.setEncapsulatorUnit(fixture.vessel(test::kEncapsulatorId));
    model.setPowderContents(powder(kg));
    model.setProductTransfer(productTransfer());
    model.setEncapsulatingTime(time);
    // Without weights the two setters are not called at all, which lets a test supply its own
    // pair.
    if (weights) {
      model.setFilledCapsuleWeight(0.0005);
      model.setEmptyCapsuleWeight(0.0001);
    }
    model.setPercentProductRetained(98.0);
    Material shell;
    // A failed assertion leaves only this helper, not the calling test, and requires the helper to
    // return void.
    ASSERT_TRUE(shell.createFromMaterialID(test::kTestShellID));
    model.setCapsuleMaterial(shell);
  }
  // What enters the encapsulator leaves it.
  static void expectEncapsulatorBalance(const Model& model) {
    double in = 0.0, out = 0.0;
    for (const Stream& s : *model.getStreams()) {
      // Units are compared by tag; a stream without a unit on one side, such as the shells coming
      // in or the loss going out, counts on the other side only.
      if (s.getToUnit() && s.getToUnit()->getTag() == "EN-851") in += kgOf(s);
      if (s.getFromUnit() && s.getFromUnit()->getTag() == "EN-851") out += kgOf(s);
    }
    // The tolerance is relative for large flows but never below 1e-9 kg, so a run that moves
    // nothing can still pass.
    EXPECT_NEAR(out, in, 1e-9 * std::max(1.0, in));
  }

  static constexpr long kOp = 85;
  SolidsProcessFixture fixture;
  std::unique_ptr<BatchEncapsulate> owner;
  // Report rows are given in display units. Fixing them here keeps the expected row values
  // independent of other settings.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Mass", "kg"}, {"Frequency", "/min"}}};
};

TEST_F(BatchEncapsulateModelTest, CountsTheCapsulesAndAddsTheirShellsToProductAndLoss) {
  // The encapsulation speed is carried, not used: a run with it gives the same numbers.
  for (const double speed : {1e35, 500.0}) {
    SCOPED_TRACE(speed);
    BatchEncapsulateModel model;
    prepare(model);
    model.setEncapsulationSpeed(speed);
    model.setEncapsulationSpeedUnit("capsules/min");
    ASSERT_EQ(model.run(), 0);

    // One capsule takes 0.0005 - 0.0001 = 0.0004 kg of powder, so 12 kg fill 30000. With 98 %
    // retained, 2 % or 600 are lost and 29400 remain.
    EXPECT_NEAR(model.getTotalCapsuleCount(), 30000.0, 1e-6);
    EXPECT_NEAR(model.getCapsuleLossCount(), 600.0, 1e-6);
    const auto actual = test::lastRow(model, "Actual Capsule Count");
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->value, 29400.0, 1e-6);
    EXPECT_EQ(actual->unit, "");
    EXPECT_NEAR(test::lastRow(model, "Total Capsule Count")->value, 30000.0, 1e-6);
    EXPECT_NEAR(test::lastRow(model, "Capsule Loss Count")->value, 600.0, 1e-6);
    EXPECT_NEAR(test::lastRow(model, "Powder fill weight")->value, 0.0004, 1e-15);
    EXPECT_TRUE(contains(test::messageCodes(model), 10000396));  // no amount: all of it

    struct Expected {
      const char* description;
      double kg;
    };
    // The shells weigh 30000 x 0.0001 = 3 kg and join the 12 kg of powder. Of these 15 kg, 98 % or
    // 14.7 kg go to V-801 and 0.3 kg are lost.
    for (const Expected& e : {Expected{"Transfer stream from V-1101 to EN-851.", 12.0},
                              Expected{"Capsule material stream to EN-851.", 3.0},
                              Expected{"Product stream from EN-851 to V-801.", 14.7},
                              Expected{"Product loss stream from EN-851.", 0.3}}) {
      SCOPED_TRACE(e.description);
      const Stream* stream = findStream(model, e.description);
      ASSERT_NE(stream, nullptr);
      EXPECT_NEAR(kgOf(*stream), e.kg, 1e-9 * e.kg);
      EXPECT_DOUBLE_EQ(stream->getStartTime(), kStart);
      EXPECT_DOUBLE_EQ(stream->getEndTime(), kStart + kTime);
    }
    const Stream* product = findStream(model, "Product stream from EN-851 to V-801.");
    EXPECT_EQ(product->getUserLabel(), "Capsules");
    EXPECT_EQ(product->getCompanyCode(), "CC-1");
    EXPECT_EQ(product->getStreamCategoryID(), 7);
    // 98 % of the 3 kg of shells rides with the product.
    EXPECT_NEAR(product->getTotalMoles() * product->getMoleFraction(PureComponent(test::kTestShellID)) *
                    test::kTestShellMolecularWeight,
                2.94, 1e-9);

    const Array<Contents>& states = *model.getContentsStates();
    // Index 1 holds the powder vessel at the end of the run and index 3 the receiver at the end.
    ASSERT_EQ(states.getCount(), 4);
    EXPECT_NEAR(states[1].getNonVaporMass(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(states[1].getTime(), kStart + kTime);
    EXPECT_NEAR(states[3].getNonVaporMass(), 14.7, 1e-9);
    EXPECT_DOUBLE_EQ(model.getDuration(), kTime);
    EXPECT_EQ(movedStreamCount(model), 4);
    test::expectMaterialBalance(model);
    expectEncapsulatorBalance(model);
  }
}

TEST_F(BatchEncapsulateModelTest, WithoutAPositiveFillTheCapsulesAreNotCounted) {
  struct Case {
    const char* name;
    double filled, empty;
    bool shellMaterial;
    std::vector<long> codes;  // of these three
    bool counted;
    double productKg;
  };
  // A fill of zero or less raises both codes, and missing weights raise 10000516 alone. In these
  // cases there is no count, hence no shells, and the product is 0.98 x 12 = 11.76 kg. In the last
  // case the capsules are counted, but without a material their shells add no mass, so the product
  // is the same.
  const Case cases[] = {
      {"equal weights", 0.0001, 0.0001, true, {10000525, 10000516}, false, 11.76},
      {"filled lighter", 0.00005, 0.0001, true, {10000525, 10000516}, false, 11.76},
      {"no weights", 1e35, 1e35, true, {10000516}, false, 11.76},
      {"shells without material", 0.0005, 0.0001, false, {}, true, 11.76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchEncapsulateModel model;
    prepare(model, 12.0, false);
    model.setFilledCapsuleWeight(c.filled);
    model.setEmptyCapsuleWeight(c.empty);
    if (!c.shellMaterial) model.setCapsuleMaterial(Material());
    model.run();
    std::vector<long> codes;
    // The filter keeps order and repeats, so the comparison also checks that each code comes once
    // and 10000525 before 10000516.
    for (long code : test::messageCodes(model))
      if (code == 10000525 || code == 10000516) codes.push_back(code);
    EXPECT_EQ(codes, c.codes);
    // The rows must be missing altogether when nothing is counted, not be reported as zero.
    EXPECT_EQ(test::rowCount(model, "Total Capsule Count"), c.counted ? 1 : 0);
    EXPECT_EQ(test::rowCount(model, "Powder fill weight"), c.counted ? 1 : 0);
    EXPECT_EQ(findStream(model, "Capsule material stream to EN-851."), nullptr);
    const Stream* product = findStream(model, "Product stream from EN-851 to V-801.");
    ASSERT_NE(product, nullptr);
    EXPECT_NEAR(kgOf(*product), c.productKg, 1e-9);
    test::expectMaterialBalance(model);
    // Losing the shell stream must not upset the balance: 12 kg in, 11.76 kg of product and 0.24
    // kg of loss out.
    expectEncapsulatorBalance(model);
  }
}

TEST_F(BatchEncapsulateModelTest, TheMachineSpeedGivesTheTheoreticalSpeedAndIsCheckedAgainstItsLimits) {
  struct Case {
    long encapsulator;
    double speed;  // rad/s
    double perMinute;
    std::vector<long> codes;  // of 10000514, 10000486, 10000487
  };
  // Speed per minute is rad/s divided by kTurn, times stations, times 60. At 20 rad/s the machine
  // makes about 191 Rev/min and the result is about 1528 per minute; at 0.1 rad/s it makes about
  // 0.95 Rev/min and gives about 7.6. The speed is reported even when it breaks a limit.
  const Case cases[] = {
      {test::kEncapsulatorId, kTurn, 480.0, {}},                      // 8 stations: 8 per second
      {test::kBareEncapsulatorId, kTurn, 60.0, {10000514}},           // no stations: 1
      {test::kEncapsulatorId, 20.0, 20.0 / kTurn * 8 * 60, {10000486}},  // above 90 Rev/min
      {test::kEncapsulatorId, 0.1, 0.1 / kTurn * 8 * 60, {10000487}},    // below 6 Rev/min
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    BatchEncapsulateModel model;
    prepare(model);
    // Replaces the encapsulator set by prepare, since the stations and the limits come from the
    // unit.
    model.setEncapsulatorUnit(fixture.vessel(c.encapsulator));
    model.setMachineSpeed(c.speed);
    model.setMachineSpeedUnit("Rad/s");
    model.run();
    const auto row = test::lastRow(model, "Theoretical encapsulation speed");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, "Calculated");
    EXPECT_EQ(row->unit, "/min");
    EXPECT_NEAR(row->value, c.perMinute, 1e-9 * c.perMinute);
    std::vector<long> codes;
    for (long code : test::messageCodes(model))
      if (code == 10000514 || code == 10000486 || code == 10000487) codes.push_back(code);
    EXPECT_EQ(codes, c.codes);
  }
  // Without a machine speed there is nothing to report.
  BatchEncapsulateModel model;
  prepare(model);
  model.run();
  EXPECT_EQ(test::rowCount(model, "Theoretical encapsulation speed"), 0);
}

TEST_F(BatchEncapsulateModelTest, AnAmountInKgTakesThatMuchAndLeavesTheRest) {
  BatchEncapsulateModel model;
  prepare(model);
  TransferSpec transfer;
  // Half of the 12 kg: 6 / 0.0004 = 15000 capsules, and 6 kg stay in the vessel.
  transfer.setAmount(6.0);
  transfer.setAmountUnit("kg");
  model.setPowderTransfer(transfer);
  model.run();
  EXPECT_NEAR(model.getTotalCapsuleCount(), 15000.0, 1e-6);
  EXPECT_NEAR((*model.getContentsStates())[1].getNonVaporMass(), 6.0, 1e-9);
  // The message that the whole powder is taken belongs to a missing amount and must not appear
  // once one is given.
  EXPECT_FALSE(contains(test::messageCodes(model), 10000396));
  test::expectMaterialBalance(model);
}

TEST_F(BatchEncapsulateModelTest, AMissingTimeTakesItsDefaultAndAZeroTimeMovesNothing) {
  {
    BatchEncapsulateModel model;
    prepare(model, 12.0, true, 1e35);
    model.run();
    // The expected time is looked up in the project defaults instead of being written here, so the
    // test follows the stored value.
    const double hour = test::ChargeTransferFixture::defaultValue(268);
    EXPECT_DOUBLE_EQ(model.getDuration(), hour);
    const auto row = test::lastRow(model, "Encapsulating Time");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, "Default");
    EXPECT_DOUBLE_EQ(row->value, hour);
    // Exactly one message about the default is expected, and its text must name the parameter it
    // was used for.
    const std::vector<std::string> texts = test::messageTexts(model, 10000398);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Encapsulating"), std::string::npos);
    EXPECT_DOUBLE_EQ(findStream(model, "Product stream from EN-851 to V-801.")->getEndTime(), kStart + hour);
  }
  // The default itself has to become 0, since a time of 0 on the model is replaced by the default.
  // The change must be in the project database before the model runs.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{268, 0.0, "h"}}));
  test::FreshDefaults reload;
  BatchEncapsulateModel model;
  prepare(model, 12.0, true, 0.0);  // not taken: the default, now 0
  model.run();
  EXPECT_TRUE(contains(test::messageCodes(model), 10000912));
  EXPECT_EQ(movedStreamCount(model), 0);
  const Array<Contents>& states = *model.getContentsStates();
  // The four states are still recorded, now with the powder untouched and the receiver empty.
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), 12.0, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 0.0, 1e-12);
  test::expectMaterialBalance(model);
}

// An empty source and no destination leave no state: the service starts with the powder.
TEST_F(BatchEncapsulateModelTest, AnEmptySourceFillsNothingAndTheServiceStartsWithIt) {
  BatchEncapsulateModel model;
  // Zero kg still carries the unit and kStart, and the start of the service below is taken from
  // there.
  prepare(model, 0.0);
  model.setProductTransfer(TransferSpec());
  model.setEquipmentService(EquipmentServiceSpec());
  model.run();
  // The message about the empty source has to come first, ahead of whatever else the run reports.
  EXPECT_EQ(test::messageCodes(model).front(), 10000316);
  EXPECT_EQ(movedStreamCount(model), 0);
  EXPECT_TRUE(model.getContentsStates()->isEmpty());
  ASSERT_EQ(model.getEquipmentServices()->getCount(), 1);
  const EquipmentServiceSpec& service = (*model.getEquipmentServices())[0];
  // The service lasts the full encapsulating time even though no material moves, and it names
  // EN-851, which the empty specification passed in did not.
  EXPECT_DOUBLE_EQ(service.getStartTime(), kStart);
  EXPECT_DOUBLE_EQ(service.getEndTime(), kStart + kTime);
  EXPECT_EQ(service.getEquipmentUnit()->getTag(), "EN-851");
}

}  // namespace
}  // namespace bw
