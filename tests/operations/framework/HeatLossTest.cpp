/*
 * Checks computeHeatLoss over a table of cases. The loss is the rate times the duration, scaled by
 * the unit's surface area over the reference area when both are usable. Each case builds its own
 * unit and model, so the message count starts at zero. A missing unit area falls back to the
 * unscaled loss and leaves the caller's message code in the model.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/NumericHelpers.h"
#include "operations/framework/HeatLoss.h"
#include "operations/framework/Model.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

class HeatLossModel : public Model {
 public:
  // Not run here: the model only collects messages.
  int runCalculation() override { return 0; }
};

struct HeatLossCase {
  std::string name;
  double rate;
  double referenceArea;
  bool unit;
  double surfaceArea;  // kNotGiven: the unit has no "Surface Area"
  long message;        // the missing-area message handed in
  double expected;     // over 600 s
  bool messageAdded;
};

class HeatLossTest : public ::testing::TestWithParam<HeatLossCase> {};

TEST_P(HeatLossTest, ScalesTheRateByTheUnitsAreaOverTheReference) {
  const HeatLossCase& c = GetParam();
  test::TestEquipmentUnit unit("Vessel", "Batch");
  // Leaves the numeric out altogether, so the unit really lacks the area.
  if (c.surfaceArea != kNotGiven) unit.addNumeric("Surface Area", c.surfaceArea, "Square m");
  HeatLossModel model;
  const double loss = computeHeatLoss(model, c.rate, 600.0, c.referenceArea, c.unit ? &unit : nullptr, c.message);
  EXPECT_DOUBLE_EQ(loss, c.expected);
  if (c.messageAdded) {
    ASSERT_EQ(model.getMessageCodes()->getCount(), 1);
    EXPECT_EQ((*model.getMessageCodes())[0], c.message);
  } else {
    EXPECT_EQ(model.getMessageCodes()->getCount(), 0);
  }
}

// 100 over 600 s gives 6e4, and an area of 4 over a reference of 2 doubles that to 1.2e5. A
// reference that is zero, negative or not given means no scaling and no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeatLossTest,
    ::testing::Values(HeatLossCase{"NoRate", kNotGiven, 2.0, true, 4.0, 10000308, 0.0, false},
                      HeatLossCase{"NoReferenceArea", 100.0, kNotGiven, true, 4.0, 10000308, 6e4, false},
                      HeatLossCase{"ZeroReferenceArea", 100.0, 0.0, true, 4.0, 10000308, 6e4, false},
                      HeatLossCase{"NegativeReferenceArea", 100.0, -2.0, true, 4.0, 10000308, 6e4, false},
                      HeatLossCase{"AreaTwiceTheReference", 100.0, 2.0, true, 4.0, 10000308, 1.2e5, false},
                      HeatLossCase{"NegativeRateCools", -100.0, 2.0, true, 4.0, 10000308, -1.2e5, false},
                      HeatLossCase{"UnitWithoutArea", 100.0, 2.0, true, kNotGiven, 10000308, 6e4, true},
                      HeatLossCase{"UnitWithoutAreaOtherMessage", 100.0, 2.0, true, kNotGiven, 10000399, 6e4, true},
                      HeatLossCase{"NoUnit", 100.0, 2.0, false, kNotGiven, 10000399, 6e4, true}),
    [](const ::testing::TestParamInfo<HeatLossCase>& info) { return info.param.name; });

}  // namespace
}  // namespace bw
