/*
 * Extends the equipment fixture's plant with continuous units and builds the feeds, streams and
 * yield tables that tests run through them. The constructor adds the filters, the buffer tank and
 * the decanter; addStill(), addDryer() and addFermenterAndReactor() add further equipment on
 * request, together with the demo materials and the utilities read from them. The utilities live
 * in a list outside the fixture, which a member empties when the fixture ends. Streams made by
 * feed() belong to the fixture, while the steps hold plain pointers to them.
 */
#include "support/ContinuousPlantFixture.h"

#include "equipment/AvailableUtilities.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/MaterialTestData.h"
#include "support/ProjectDefaults.h"
#include "support/ReactionDataFixtures.h"
#include "support/UtilityFixture.h"

namespace bw::test {

namespace {

// Units 601 and 102 and class 7 are used here but not inserted, so they have to be in the base
// fixture's data. With their factors, CF-701 may pass 2 x 0.5 = 1 m3/h and TK-702 may hold 4 x
// 0.75 = 3 m3.
const char* const kContinuousSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (9, 'Filter - Continuous', 'Continuous'), (10, 'Buffer Tank', 'Batch'), (11, 'Agitator - Anchor', 'Continuous');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, VNTag, Pool) VALUES
  (701, 9, 2, 11, 21, 31, 'Andritz', 'SN-701', 'CF-2', 'CF-701', 0),
  (702, 10, 2, 11, 21, 31, NULL, NULL, NULL, 'TK-702', 0),
  (703, 11, 2, 11, 21, 31, NULL, NULL, NULL, 'AG-703', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (701, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (701, 2, 'Maximum Flow Factor (0 - 1)', NULL, 0.5, NULL),
  (702, 1, 'Capacity', 'Cubic m', 4, NULL),
  (702, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.75, NULL),
  (702, 3, 'Minimum Stirred Volume', 'liter', 500, NULL);
INSERT INTO AssociatedEquipment (ActualEquipmentID, AssociatedEquipmentID) VALUES
  (701, 601), (701, 102), (701, 703), (702, 703);
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, VNTag, Pool) VALUES
  (704, 9, 2, 11, 21, 31, 'Andritz', 'SN-704', 'CF-2', 'CF-704', 0),
  (705, 7, 2, 11, 21, 31, NULL, NULL, NULL, 'INV-705', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (704, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (704, 2, 'Maximum Flow Factor (0 - 1)', NULL, 0.5, NULL),
  (704, 3, 'Surge Volume', 'Cubic m', 0.5, NULL);
)sql";

// The layer separation's units.
const char* const kDecanterSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES
  (20, 'Decanter - Continuous', 'Continuous', 'VolumeFlowRate');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, VNTag, Pool) VALUES
  (720, 20, 2, 11, 21, 31, NULL, NULL, NULL, 'D-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (720, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (720, 2, 'Surge Volume', 'Cubic m', 0.2, NULL);
)sql";

}  // namespace

// Default 217 goes through the base constructor, so it is available during the base's own setup;
// the equipment scripts run after that, on the database the base provides.
ContinuousPlantFixture::ContinuousPlantFixture() : EquipmentFixture(defaultsSql({{217, 80, "percent"}})) {
  runSql(equipmentPath(), kContinuousSql);
  runSql(equipmentPath(), kDecanterSql);
}

// Over all phases this makes 5 kmol of toluene, 6.3 of water and 0.5 of salt, 11.8 kmol in total.
// Both liquids hold both components, LIQUID1 being 80 % toluene and LIQUID2 5/6 water, so a test
// can tell the layers apart by composition as well as by amount.
Contents ContinuousPlantFixture::twoLiquidFeed() {
  return makeContents({{LIQUID1, kTolueneID, 4.0},
                       {LIQUID2, kTolueneID, 1.0},
                       {LIQUID1, kWaterID, 1.0},
                       {LIQUID2, kWaterID, 5.0},
                       {SOLID, kSodiumChlorideID, 0.5},
                       {CELL1, kWaterID, 0.2},
                       {CELL2, kWaterID, 0.1}},
                      298.15);
}

// Replaces the history of both vessels, so whatever they held before the call is gone. `time` is a
// divisor and must be above zero.
Stream ContinuousPlantFixture::drawnFeed(BatchEquipmentUnit& source, IEquipmentUnit& unit, BatchEquipmentUnit& receiver,
                                         const Contents& held, double time, bool withVapour) {
  Contents start = held;
  // Set before the copy below, so the contents in the source's history name their unit.
  start.setEquipmentUnit(&source);
  source.resetHistory(nullptr, std::make_unique<Contents>(start));
  receiver.resetHistory(nullptr, std::make_unique<Contents>());
  source.startUse(0.0, 1);
  // The cast picks the constructor that takes a Material. The stream gets no amount from it, which
  // is why the interval and the flow rate are set next.
  Stream feed(static_cast<const Material&>(start));
  feed.initInterval(0.0, time);
  // Empties the source's material exactly over the interval: 10 kmol held, 1 of it vapour, over
  // 3600 s gives 9 / 3600 = 0.0025 kmol/s, or 10 / 3600 with the vapour.
  feed.setMoleFlowRate((withVapour ? start.getMoles() : start.getNonVaporMoles()) / time);
  feed.setFromUnits(EquipmentUnitList(&source));
  feed.setToUnits(EquipmentUnitList(&unit));
  return feed;
}

// Adds four streams per call, two to each step, and does not clear earlier ones, so a second call
// adds to the steps' lists.
void ContinuousPlantFixture::feed(IEquipmentUnit* tank) {
  struct Feed {
    FakeStep* step;
    FakeOperation* op;
    double start, end, rate;
    int batch;
  };
  // Both batches bring the same amount to a unit: 1/3600 kmol/s over 3600 s and 0.5/3600 kmol/s
  // over 7200 s are 1 kmol each. They meet at 3600 s without overlapping.
  for (const Feed& f : {Feed{&firstStep, &firstTransfer, 0.0, 3600.0, 1.0 / 3600, 1},
                        Feed{&secondStep, &secondTransfer, 3600.0, 10800.0, 0.5 / 3600, 2}}) {
    for (IEquipmentUnit* to : {tank, static_cast<IEquipmentUnit*>(&reactor)}) {
      // Held by unique_ptr so that the addresses given to the steps stay valid when the vector
      // grows.
      streams_.push_back(std::make_unique<Stream>(
          makeFlow({kConstantCpLiquidID, f.start, f.end, f.rate, nullptr, to, f.op, f.batch})));
      f.step->streams.add(streams_.back().get());
    }
  }
}

// --- The continuous still ---

namespace {

// At full capacity the still's surge volume lasts 0.05 / 2 = 0.025 h, or 90 s. Class 13, added
// here, is also the class of the dryer's receiver.
const char* const kStillSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (12, 'Distillation Column - Continuous', 'Continuous'), (13, 'Receiver', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, VNTag, Pool) VALUES
  (711, 12, 2, 11, 21, 31, NULL, NULL, NULL, 'S-1', 0),
  (712, 3, 2, 11, 21, 31, NULL, NULL, NULL, 'C-1', 0),
  (713, 13, 2, 11, 21, 31, NULL, NULL, NULL, 'T-1', 0),
  (714, 13, 2, 11, 21, 31, NULL, NULL, NULL, 'T-2', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (711, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (711, 2, 'Surge Volume', 'Cubic m', 0.05, NULL),
  (713, 1, 'Capacity', 'Cubic m', 5, NULL),
  (714, 1, 'Capacity', 'Cubic m', 5, NULL);
)sql";

// Puts everything into LIQUID1 whatever the temperature; no phase equilibrium is worked out, so a
// feed above its boiling point is still entered as liquid.
Contents allLiquid(const std::vector<std::pair<long, double>>& kmol, double t) {
  Contents c;
  c.setTemperature(t);
  for (const auto& [id, amount] : kmol) c.addComponentToPhase(LIQUID1, PureComponent(id), amount);
  return c;
}

}  // namespace

// Runs the demo materials script, as addFermenterAndReactor() does too, so a test that called both
// would run that script twice on the same database.
void ContinuousPlantFixture::addStill() {
  runSql(equipmentPath(), kStillSql);
  const std::string materials = databasePath(dblayout::kMaterialsDatabase);
  runSql(materials, demoMaterialsSql());
  // The services' materials are made of the database's; their components stay the
  // library's in use.
  const DatabaseComponents services(materials);
  // Has to follow the materials script, whose rows it reads, and to run before `services` goes out
  // of scope.
  fillAvailableUtilitiesFrom(materials);
}

// --- The continuous dryer ---

namespace {

// The surge volume lasts 0.005 / 0.1 = 0.05 h, or 180 s, at full capacity.
const char* const kDryerSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES
  (43, 'Dryer - Continuous', 'Continuous', 'VolumeFlowRate');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, VNTag, Pool) VALUES
  (761, 43, 2, 11, 21, 31, NULL, NULL, NULL, 'DY-1', 0),
  (765, 13, 2, 11, 21, 31, NULL, NULL, NULL, 'R-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (761, 1, 'Capacity', 'Cubic m/h', 0.1, NULL),
  (761, 2, 'Surge Volume', 'Cubic m', 0.005, NULL),
  (765, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

void ContinuousPlantFixture::addDryer() {
  // Comes first because the dryer's script uses class 13 without inserting it. It also means that
  // a test wanting both still and dryer calls addDryer() alone.
  addStill();
  runSql(equipmentPath(), kDryerSql);
}

// As a member's destructor this runs however the test ends, and also when no utilities were added.
// Without it one test's utilities would still be listed in the next.
ContinuousPlantFixture::AvailableUtilitiesReset::~AvailableUtilitiesReset() { getAvailableUtilityList().removeAll(); }

Contents ContinuousPlantFixture::waterFeed(double kmol, double t) { return allLiquid({{kWaterID, kmol}}, t); }

Contents ContinuousPlantFixture::benzeneTolueneFeed(double kmol, double t) {
  return allLiquid({{kBenzeneID, kmol / 2}, {kTolueneID, kmol / 2}}, t);
}

// --- The continuous fermenter and reactor ---

namespace {

// Both continuous units have the same capacity and surge volume, 0.1 / 2 = 0.05 h or 180 s at full
// flow, so their results can be compared directly.
const char* const kFermenterReactorSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES
  (62, 'Fermenter - Continuous', 'Continuous', 'VolumeFlowRate'),
  (50, 'Reactor - Continuous', 'Continuous', 'VolumeFlowRate'),
  (63, 'Receiver - Vent', 'Batch', 'Volume');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, VNTag, Pool) VALUES
  (762, 62, 2, 11, 21, 31, NULL, NULL, NULL, 'F-1', 0),
  (750, 50, 2, 11, 21, 31, NULL, NULL, NULL, 'X-1', 0),
  (763, 63, 2, 11, 21, 31, NULL, NULL, NULL, 'V-1', 0),
  (764, 63, 2, 11, 21, 31, NULL, NULL, NULL, 'P-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (762, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (762, 2, 'Surge Volume', 'Cubic m', 0.1, NULL),
  (750, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (750, 2, 'Surge Volume', 'Cubic m', 0.1, NULL),
  (763, 1, 'Capacity', 'Cubic m', 5, NULL),
  (764, 1, 'Capacity', 'Cubic m', 5, NULL);
)sql";

// Material 31001 is referred to but not inserted here. A and B both weigh 18 kg/kmol and react one
// to one, so the reaction keeps mass as well as moles. Of 100 kmol of A, 1 kmol turns into B and
// 5e6 J are released.
const char* const kMediumReactionSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES (31011, 'Test Medium B', 1, 'PureComp');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES (31011, 1, 18.0);
INSERT INTO ReactionDataSetTable VALUES (31, 'Medium A to B', 'Shortcut');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber,
                           KeyComponentID)
VALUES (310, 31, -5000000, 'J/kmole', 1, 1, 31001);
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase)
VALUES (3101, 310, -1, 31001, 'liquid1'), (3102, 310, 1, 31011, 'liquid1');
)sql";

// The test medium's data in the library: 18 kg/kmol, 55 kmol/m3 and 75300 J/(kmol K) in
// every phase; it does not evaporate.
PureComponentData mediumComponent(long id, const char* name) {
  PureComponentData d = flatComponent(id, name, "Liquid1", 18.0);
  d.liquidDensity = siBlock({55.0, 1.0, 100000.0, 0.0}, 1e35, 1e35);
  d.solidDensity = siBlock({55.0}, 1e35, 1e35);
  // One constant for all three heat capacities, so the medium's sensible heat does not depend on
  // the phase it is in.
  for (CorrelationBlock* cp : {&d.liquidHeatCapacity, &d.solidHeatCapacity, &d.idealGasHeatCapacity})
    *cp = siBlock({kTestMediumHeatCapacity}, 1e35, 1e35);
  return d;
}

}  // namespace

void ContinuousPlantFixture::addFermenterAndReactor() {
  runSql(equipmentPath(), kFermenterReactorSql);
  const std::string materials = databasePath(dblayout::kMaterialsDatabase);
  // The reaction script goes last because its rows refer to the medium.
  runSql(materials, demoMaterialsSql() + testMediumSql() + kMediumReactionSql);
  // A and B are needed twice: as rows for what reads the database, and here for what looks
  // components up in the library. The two have to agree, for example on the 18 kg/kmol.
  components.add(mediumComponent(kMediumA, "Test Medium"));
  components.add(mediumComponent(kMediumB, "Test Medium B"));
  const DatabaseComponents services(materials);
  fillAvailableUtilitiesFrom(materials);
}

Contents ContinuousPlantFixture::mediumFeed(double kmol, double t) { return allLiquid({{kMediumA, kmol}}, t); }

// This list, yieldPhases() and yieldFractions() are parallel: entry i of each describes the same
// product, so a change to one needs the same change in the other two.
Array<PureComponent> ContinuousPlantFixture::yieldComponents() {
  Array<PureComponent> list;
  list.add(PureComponent(kMediumA));
  list.add(PureComponent(kMediumB));
  return list;
}

Array<std::string> ContinuousPlantFixture::yieldPhases() {
  Array<std::string> list;
  list.add("Liquid1");
  list.add("Liquid1");
  return list;
}

// Mass fractions that add up to 1. From 1800 kg of A, 1 % or 18 kg becomes B, and 18 kg x 277,778
// J/kg gives the 5e6 J that reaction set 31 releases for the same 100 kmol.
Array<double> ContinuousPlantFixture::yieldFractions() {
  Array<double> list;
  list.add(0.99);
  list.add(0.01);
  return list;
}

}  // namespace bw::test
