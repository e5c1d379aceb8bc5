/*
 * Checks how an EquipmentServiceSpec gets its values: from one parameter group of the fixture's
 * records, or through setters, whose values a copy then carries along.
 */
#include <gtest/gtest.h>

#include "operations/framework/EquipmentServiceSpec.h"
#include "support/ParameterRecordFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::ParameterRecordFixture;

TEST(EquipmentServiceSpecTest, ReadsTheServiceGroup) {
  ParameterRecordFixture fixture;
  const EquipmentServiceSpec service(ParameterRecordFixture::kStepId, ParameterRecordFixture::kServiceGroup);
  EXPECT_EQ(service.getServiceText(), "Nitrogen blanket");
  EXPECT_EQ(service.getMaterialId(), 0);
  EXPECT_EQ(service.getFlowRate(), 0.0);
  EXPECT_EQ(service.getFlowRateUnit(), "");
  // 2 bar is 2e5 Pa: the value comes back in pascals while the unit text stays "bar".
  EXPECT_DOUBLE_EQ(service.getPressure(), 2e5);
  EXPECT_EQ(service.getPressureUnit(), "bar");
  EXPECT_EQ(service.getUnitId100054(), 0);
}

TEST(EquipmentServiceSpecTest, TimesIgnoreNegativeAndNotGiven) {
  EquipmentServiceSpec service;
  service.setStartTime(30);
  // Neither a negative time nor 1e35, which stands for not given, replaces the 30. Zero is a valid
  // time and does.
  service.setStartTime(-1);
  service.setStartTime(1e35);
  EXPECT_EQ(service.getStartTime(), 30.0);
  service.setStartTime(0);
  EXPECT_EQ(service.getStartTime(), 0.0);
  service.setEndTime(90);
  service.setEndTime(-5);
  EXPECT_EQ(service.getEndTime(), 90.0);

  EXPECT_EQ(service.getEquipmentUnitId(), 0);
  test::TestEquipmentUnit unit;
  service.setEquipmentUnit(&unit);
  service.setOperationName("1.2. Charge");
  // The copy holds the same unit pointer, so the unit must outlive both.
  const EquipmentServiceSpec copy = service;
  EXPECT_EQ(copy.getEquipmentUnit(), &unit);
  EXPECT_EQ(copy.getEquipmentUnitId(), unit.getId());
  EXPECT_EQ(copy.getOperationName(), "1.2. Charge");
}

}  // namespace
}  // namespace bw
