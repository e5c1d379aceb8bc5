// Operations whose outlets meet in one vessel, or return to the vessel they came from, run
// through the frame: the unit that receives or gives more than once ends holding every
// change, and each unit's gas vents once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchCentrifugeBySettling.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/solids/BatchClassify.h"
#include "support/CakeFilterFixture.h"
#include "support/ClassifierFixture.h"
#include "support/HeatTestMedia.h"
#include "support/SettlingCentrifugeFixture.h"

namespace bw {
namespace {

// Reads what the unit holds at its end without the vapour, so gas that is vented or displaced
// doesn't enter the balances checked below.
double condensedKg(const BatchEquipmentUnit* unit) { return unit->getLastContentsAtEnd()->getNonVaporMass(); }

double condensedKmol(const BatchEquipmentUnit* unit) { return unit->getLastContentsAtEnd()->getNonVaporMoles(); }

// 200 kg of the test solid in V-1101, half of it classified, 40 % of that to the overflow.
TEST(SharedDestinations, ClassificationOutletsMeetOrReturnToTheFeed) {
  struct Case {
    const char* name;
    long overflow, underflow;
  };
  // The three routings differ only in where the two outlets end. The first is the reference. The
  // second makes one unit receive twice, and the third makes the feed vessel both give and receive
  // within one operation.
  const Case cases[] = {{"distinct receivers", test::kReceiverId, test::kUnderflowVesselId},
                        {"both outlets to one vessel", test::kReceiverId, test::kReceiverId},
                        {"the underflow back to the feed vessel", test::kReceiverId, test::kPowderVesselId}};
  constexpr long kOp = 97;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClassifierFixture fixture;
    fixture.addOperation(kOp, 68, "Classify");
    const long main = fixture.addGroup(kOp, 200102);
    fixture.addId(main, 100094, test::kClassifierId);
    fixture.addId(main, 100019, test::kPowderVesselId);
    // The 40 percent applies to the charged solid and names the overflow as its stream: 0.4 x 100
    // kg = 40 kg to the overflow, which leaves 60 kg for the underflow.
    fixture.addValue(main, 100047, 40.0, "percent");
    fixture.addText(main, 100159, "Overflow Stream");
    fixture.addValue(main, 100068, 1.0, "h");
    // The feed transfer takes 50 percent of the 200 kg, so 100 kg is classified and 100 kg never
    // leaves the vessel.
    fixture.addValue(fixture.addGroup(kOp, 200009), 100004, 50.0, "percent");
    fixture.addId(fixture.addGroup(kOp, 200009, 300042), 100069, c.overflow);
    fixture.addId(fixture.addGroup(kOp, 200009, 300043), 100069, c.underflow);
    BatchEquipmentUnit* feed = fixture.vessel(
        test::kPowderVesselId, test::ClassifierFixture::sizedFeed(200.0, test::ClassifierFixture::classes(0.2, 0.3, 0.5)));
    BatchEquipmentUnit* over = fixture.vessel(c.overflow);
    // Looks up the separate underflow vessel in all three cases, not c.underflow, so the test also
    // shows that it stays empty when the underflow goes elsewhere.
    BatchEquipmentUnit* under = fixture.vessel(test::kUnderflowVesselId);
    fixture.vessel(test::kClassifierId);
    std::unique_ptr<BatchClassify> op = fixture.make<BatchClassify>(kOp, "Classify", 68);
    ASSERT_EQ(op->simulate(1), 0);

    EXPECT_FALSE(op->getMessageIDs().contains(10000900));
    const bool shared = c.underflow == c.overflow;
    const bool back = c.underflow == test::kPowderVesselId;
    // 200 - 100 = 100 kg stays behind. With the underflow returned, the 60 kg is added to that:
    // 160 kg. Losing either change would give 260 or 100 kg instead.
    EXPECT_NEAR(condensedKg(feed), back ? 160.0 : 100.0, 1e-9);
    // A shared receiver must hold 40 + 60 = 100 kg. If the second outlet replaced the first
    // instead of adding to it, only one of the two amounts would be left.
    EXPECT_NEAR(condensedKg(over), shared ? 100.0 : 40.0, 1e-9);
    EXPECT_NEAR(condensedKg(under), shared || back ? 0.0 : 60.0, 1e-9);
  }
}

// Light and heavy fractions of the charged half of the feed into one receiver.
TEST(SharedDestinations, SettlingCentrifugeFractionsIntoOneVessel) {
  constexpr long kOp = 99;
  test::SettlingCentrifugeFixture fixture;
  fixture.addOperation(kOp, 59, "Clarify");
  fixture.addSettlingUnits(kOp);
  fixture.addSettlingCharge(kOp, 50.0, "Percent", 30.0);
  fixture.addSettlingOutlet(kOp, 300034, test::kLightReceiverId, "Centrate");
  // Names the same receiver as the centrate line above, so two outlet changes fall on one unit.
  fixture.addSettlingOutlet(kOp, 300035, test::kLightReceiverId, "Concentrate");
  // The component split decides which outlet carries the material, but both outlets end in one
  // vessel, so the expected total doesn't depend on it.
  const long components = fixture.addGroup(kOp, 200001);
  fixture.addValue(components, 100156, 20.0);
  fixture.addText(components, 100099, "Concentrate (Heavy)");
  // 10 kmol of liquid and 2 kmol of solid make 12 kmol, of which the 50 percent charge takes 6.
  Contents slurry = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  slurry += test::componentContents(test::kSiblingMediumID, SOLID, 2.0);
  BatchEquipmentUnit* feed = fixture.vessel(test::kSettlingFeedVesselId, slurry);
  BatchEquipmentUnit* centrifuge = fixture.vessel(test::kSettlingCentrifugeId);
  BatchEquipmentUnit* receiver = fixture.vessel(test::kLightReceiverId);
  auto op = fixture.make<BatchCentrifugeBySettling>(kOp, "Clarify", 59);
  ASSERT_EQ(op->simulate(1), 0);

  EXPECT_FALSE(op->getMessageIDs().contains(10000900));
  EXPECT_NEAR(condensedKmol(feed), 6.0, 1e-9);
  // The centrifuge only passes material through: whatever it is charged with has to leave by the
  // two outlets.
  EXPECT_NEAR(condensedKmol(centrifuge), 0.0, 1e-9);
  EXPECT_NEAR(condensedKmol(receiver), 6.0, 1e-9);
  int receiverVents = 0;
  // Counts the vent streams that touch the receiver at either end. The whole "from or to" test is
  // the condition of the conditional expression, so one stream adds at most 1.
  for (const Stream* s : op->getStreams())
    if (s->getStreamCategoryID() == -5 || s->getDescription().rfind("Vent stream", 0) == 0)
      receiverVents += s->getFromUnit() == receiver || s->getToUnit() == receiver ? 1 : 0;
  EXPECT_LE(receiverVents, 1) << "the receiver's gas vents once";
}

// The mother liquor of V-1104 goes back into V-1104: the vessel keeps all of its slurry.
TEST(SharedDestinations, FiltrationInPlaceIntoItsOwnVessel) {
  constexpr long kOp = 98;
  test::CakeFilterFixture fixture;
  fixture.addOperation(kOp, 21, "Drain");
  const long units = fixture.addGroup(kOp, 200013);
  fixture.addId(units, 100016, test::kSlurryVesselId);
  fixture.addValue(units, 100068, 10.0, "min");
  // The outlet's destination is the slurry vessel itself, which makes it source and receiver of
  // the same liquor.
  fixture.addValue(fixture.addOutletGroup(kOp, test::kSlurryVesselId), 100018, 7.2, "Cubic m/h");
  const long cake = fixture.addGroup(kOp, 200158);
  fixture.addValue(cake, 100048, 20.0, "percent");
  fixture.addValue(cake, 100049, 100.0, "percent");
  BatchEquipmentUnit* vessel = fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
  auto op = fixture.make<BatchFilterInPlace>(kOp, "Drain", 21);
  ASSERT_EQ(op->simulate(1), 0);

  EXPECT_FALSE(op->getMessageIDs().contains(10000900));
  // 10 kg of solid and 1002.5 kg of liquor: what drains out and what comes back must cancel.
  // Counting only the withdrawal would leave less than 1012.5 kg, and counting only the return
  // would leave more.
  EXPECT_NEAR(condensedKg(vessel), 1012.5, 1e-9);
  // The total alone could hide a shift between phases, so the solid is checked by itself.
  EXPECT_NEAR(vessel->getLastContentsAtEnd()->getPhaseMass(SOLID), 10.0, 1e-9);
}

}  // namespace
}  // namespace bw
