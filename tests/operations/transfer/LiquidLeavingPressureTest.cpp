// The liquid a transfer takes from a vessel leaves at the vessel's pressure: its default
// pressure when it is on it, else the pressure it stands at, whatever mixture of gases stands
// over it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/transfer/BatchMultipleTransferModel.h"
#include "operations/transfer/BatchTransferModel.h"
#include "operations/transfer/BatchTransferThroughSterilizerModel.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/SplitTransferFixture.h"

namespace bw {
namespace {

using test::kReceiverIds;
using test::SplitTransferFixture;

constexpr double kT = 300.0;

class LiquidLeavingPressureTest : public ::testing::Test {
 protected:
  // R-2 holding 10 kmol of liquid under 0.3 kmol of nitrogen and 0.1 kmol of oxygen.
  Contents source(bool onDefault) {
    BatchEquipmentUnit* unit =
        fixture.vessel(kReceiverIds[0], test::makeContents({{LIQUID1, test::kTestLiquidID, 10.0},
                                                            {VAPOR, test::kNitrogenID, 0.3},
                                                            {VAPOR, test::kOxygenID, 0.1}},
                                                           kT));
    if (!onDefault) unit->disableDefaultPressure();
    return *unit->getLastContentsAtEnd();
  }
  Contents receiver() { return *fixture.vessel(kReceiverIds[1])->getLastContentsAtEnd(); }

  SplitTransferFixture fixture;
  test::MessageCapture shown;
};

// Half the source's liquid through each of the transfers that take it as their vessel
// holds it; the stream out of the source is checked.
TEST_F(LiquidLeavingPressureTest, EachTransferTakesTheLiquidAtItsVesselsPressure) {
  using Run = std::function<std::unique_ptr<Model>(const Contents& from, const Contents& to)>;
  const std::pair<const char*, Run> cases[] = {
      {"transfer",
       [](const Contents& from, const Contents& to) {
         auto m = std::make_unique<BatchTransferModel>(from, to);
         m->setPercent(50);
         m->setTransferTime(600);
         m->run();
         return std::unique_ptr<Model>(std::move(m));
       }},
      {"multiple transfer",
       [](const Contents& from, const Contents& to) {
         Array<Contents> sources, destinations;
         sources.add(from);
         destinations.add(to);
         auto m = std::make_unique<BatchMultipleTransferModel>(sources, destinations);
         Array<double> amounts, times;
         Array<std::string> units;
         amounts.add(50);
         units.add("Percent");
         times.add(600);
         m->setAmounts(amounts, units);
         m->setTransferTimes(times);
         m->run();
         return std::unique_ptr<Model>(std::move(m));
       }},
      {"transfer through a sterilizer",
       [this](const Contents& from, const Contents& to) {
         auto m = std::make_unique<BatchTransferThroughSterilizerModel>();
         m->setSourceContents(from);
         m->setDestinationContents(to);
         m->setSterilizerUnit(fixture.addFacilityUnit(test::kSterilizerId));
         m->setTransferTime(600);
         m->setPercent(50);
         m->run();
         return std::unique_ptr<Model>(std::move(m));
       }},
  };
  for (const auto& [name, run] : cases) {
    for (const bool onDefault : {true, false}) {
      SCOPED_TRACE(std::string(name) + (onDefault ? ", on its default pressure" : ", off its default pressure"));
      const Contents from = source(onDefault);
      const double standing = onDefault ? SplitTransferFixture::defaultValue(43) : from.getPressure();
      ASSERT_GT(standing, 0.0);
      const std::unique_ptr<Model> m = run(from, receiver());
      ASSERT_FALSE(m->getStreams()->isEmpty());
      const Stream& leaving = (*m->getStreams())[0];
      EXPECT_EQ(leaving.getFromUnit() ? leaving.getFromUnit()->getTag() : "", "R-2");
      EXPECT_NEAR(leaving.getTotalMoles(), 5.0, 1e-9);
      EXPECT_NEAR(leaving.getPressure(), standing, 1e-9 * standing);
      test::expectMaterialBalance(*m);
    }
  }
}

}  // namespace
}  // namespace bw
