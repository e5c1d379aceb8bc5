/*
 * Supplies the vessels, source contents and yield data for tests that split one transfer over
 * several receivers or pass it through a sterilizer. The constructor adds the equipment rows on
 * top of those of the base fixture. The static helpers build contents and three parallel yield
 * lists, which addYieldGroup writes into an operation's parameters entry by entry.
 */
#include "support/SplitTransferFixture.h"

#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"

namespace bw::test {

namespace {

const char* const kSplitTransferEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (18, 'Sterilizer - Continuous', 'Continuous');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (821, 1, 1, 'R-2', 0), (822, 1, 1, 'R-3', 0), (823, 1, 1, 'R-4', 0), (831, 18, 1, 'ST-831', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (821, 1, 'Capacity', 'Cubic m', 10, NULL), (821, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (822, 1, 'Capacity', 'Cubic m', 10, NULL), (822, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (823, 1, 'Capacity', 'Cubic m', 10, NULL), (823, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL);
)sql";

}  // namespace

SplitTransferFixture::SplitTransferFixture() { runSql(equipmentPath(), kSplitTransferEquipmentSql); }

Contents SplitTransferFixture::sourceContents(double t) {
  return makeContents({{LIQUID1, kTestLiquidID, kSourceLiquid}, {VAPOR, kNitrogenID, kSourceVapour}}, t);
}

Contents SplitTransferFixture::slurryContents(double liquidKmol) {
  // The solid follows the liquid amount: 5 kmol of liquid brings 0.5 kmol of sodium chloride.
  return makeContents({{LIQUID1, kTestLiquidID, liquidKmol}, {SOLID, kSodiumChlorideID, liquidKmol / 10.0}},
                      kFixtureAmbient);
}

Array<PureComponent> SplitTransferFixture::yieldComponents() {
  Array<PureComponent> components;
  components.add(PureComponent(kTestLiquidID));
  components.add(PureComponent(kSiblingMediumID));
  return components;
}

// The two entries spell the same phase differently, so a reader of the yield set meets both forms.
// Making them alike would drop that case.
Array<std::string> SplitTransferFixture::yieldPhases() {
  Array<std::string> phases;
  phases.add("LIQUID1");
  phases.add("Liquid1");
  return phases;
}

// Fractions in the order of yieldComponents; they sum to 1.
Array<double> SplitTransferFixture::yieldValues() {
  Array<double> values;
  values.add(0.6);
  values.add(0.4);
  return values;
}

void SplitTransferFixture::addYieldGroup(long operationID) {
  const long group = addGroup(operationID, 200015);
  const Array<PureComponent> components = yieldComponents();
  const Array<std::string> phases = yieldPhases();
  const Array<double> values = yieldValues();
  // The component count drives the loop, so the phase and value lists must be at least as long.
  // The shared index i + 1 ties the three fields of one entry together: index 1 holds Test Liquid
  // 18, "LIQUID1" and 0.6, index 2 the sibling medium, "Liquid1" and 0.4.
  for (int i = 0; i < components.getCount(); ++i) {
    addId(group, 100041, components[i].getComponentID(), i + 1);
    addText(group, 100050, phases[i], i + 1);
    addValue(group, 100082, values[i], "", i + 1);
  }
}

}  // namespace bw::test
