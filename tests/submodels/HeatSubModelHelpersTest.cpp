// The helpers the heat sub-models share: a quotient that is never infinite, and heat handed
// to contents that no temperature can hold (the model owning the step hears of it as an
// error, and the contents keep their temperature).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "operations/framework/Model.h"
#include "platform/siblings/ErrMsgEntry.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

class StepModel : public Model {
 public:
  int runCalculation() override { return 0; }
};

TEST(HeatQuotientTest, WhatCannotBeFormedIsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double n, d, q;
  };
  const Case cases[] = {{6.0, 3.0, 2.0}, {-1.0, 4.0, -0.25}, {1.0, 0.0, 0.0}, {1e308, 1e-308, 0.0}, {nan, 1.0, 0.0}};
  for (const Case& c : cases) EXPECT_EQ(quotient(c.n, c.d), c.q) << c.n << " / " << c.d;
}

TEST(TakeUpHeatTest, HeatNoTemperatureHoldsIsAnErrorAndChangesNothing) {
  test::HeatSubModelFixture fixture;
  test::MessageCapture capture;  // the material library's own report
  const double n = 2.0, cp = test::kTestMediumHeatCapacity;
  struct Case {
    double q;  // J
    bool taken;
    double temperature;  // K, after
  };
  const Case cases[] = {{n * cp * 10.0, true, 308.15},
                        {-n * cp * 298.15, false, 298.15},  // below 0 K
                        {n * cp * 1e5, false, 298.15}};     // above 100000 K
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    StepModel model;
    Contents contents = test::siblingLiquid(n, 298.15);
    EXPECT_EQ(takeUpHeat(model, contents, c.q), c.taken);
    EXPECT_NEAR(contents.getTemperature(), c.temperature, 1e-6);
    EXPECT_NEAR(contents.getMoles(), n, 1e-12);
    EXPECT_EQ(test::messageCodes(model), c.taken ? std::vector<long>{} : std::vector<long>{10000945});
    if (!c.taken) {
      EXPECT_NE((*model.getMessages())[0].find("(none)"), std::string::npos);
    }
  }
  EXPECT_EQ(CErrMsgEntry().getMessageType(10000945), "Error");
}

}  // namespace
}  // namespace bw
