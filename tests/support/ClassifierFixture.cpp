/*
 * Adds a classifier to the plant, builds feeds that carry a size distribution, and writes the
 * parameter groups of a complete classification, which must be done before the operation reads its
 * data.
 */
#include "support/ClassifierFixture.h"

namespace bw::test {

namespace {

const char* const kClassifierEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (63, 'Classifier', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (871, 63, 1, 'CL-871', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (871, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

ClassifierFixture::ClassifierFixture() { runSql(equipmentPath(), kClassifierEquipmentSql); }

// Bounds are in metres, each class starting where the last one ends. Fractions are passed on as
// given, not scaled to a sum of 1.
Array<SizeDistributionElement> ClassifierFixture::classes(double first, double second, double third) {
  Array<SizeDistributionElement> sizes;
  sizes.add({0.0, 10e-6, first});
  sizes.add({10e-6, 20e-6, second});
  sizes.add({20e-6, 40e-6, third});
  return sizes;
}

// The distribution is set last because it belongs to the SOLID phase of the finished contents, wet
// or dry.
Contents ClassifierFixture::sizedFeed(double solid, const Array<SizeDistributionElement>& classes, double water) {
  Contents feed = water > 0.0 ? wetCake(solid, water, 300.0) : testSolid(solid);
  feed.setPhaseSizeDistribution(SOLID, classes);
  return feed;
}

void ClassifierFixture::addClassification(long operationID) {
  const long main = addGroup(operationID, 200102);
  addId(main, 100094, kClassifierId);
  addId(main, 100019, kPowderVesselId);
  addValue(main, 100047, 40.0, "percent");
  addText(main, 100159, "Overflow Stream");
  addValue(main, 100068, 1.0, "h");
  const long sizes = addGroup(operationID, 200100, 300042);
  // The subgroup i ties two bounds and a fraction into one class: i = 1 gives 0 to 10 micron, i =
  // 3 gives 20 to 30. The third class from classes() runs on to 40.
  for (int i = 1; i <= 3; ++i) {
    addValue(sizes, 100238, 10.0 * (i - 1), "micron", i);
    addValue(sizes, 100239, 10.0 * i, "micron", i);
    addValue(sizes, 100240, 1.0, "", i);
  }
  // Three groups share type 200009: this one has no index and holds the feed percentage, while
  // 300042 and 300043 tell the two outlets apart.
  addValue(addGroup(operationID, 200009), 100004, 50.0, "percent");
  const long over = addGroup(operationID, 200009, 300042);
  addId(over, 100069, kReceiverId);
  addText(over, 100033, "Coarse");
  addId(addGroup(operationID, 200009, 300043), 100069, kUnderflowVesselId);
}

}  // namespace bw::test
