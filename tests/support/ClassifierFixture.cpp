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

Array<SizeDistributionElement> ClassifierFixture::classes(double first, double second, double third) {
  Array<SizeDistributionElement> sizes;
  sizes.add({0.0, 10e-6, first});
  sizes.add({10e-6, 20e-6, second});
  sizes.add({20e-6, 40e-6, third});
  return sizes;
}

Contents ClassifierFixture::sizedFeed(double solid, const Array<SizeDistributionElement>& classes, double water) {
  Contents feed = water > 0.0 ? wetCake(solid, water, 300.0) : testSolid(solid);
  feed.setPhaseSizeDistribution(SOLID, classes);
  return feed;
}

}  // namespace bw::test
