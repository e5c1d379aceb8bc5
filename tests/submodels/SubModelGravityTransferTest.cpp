// The time a vessel takes to drain by gravity through a pipe, checked against a numerical
// integration of A dz/dt = -a v(H + z), and the defaults that stand in for missing inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/OperationDefaultsTable.h"
#include "submodels/material/SubModelGravityTransfer.h"
#include "support/ContentsTestSupport.h"
#include "support/NeighbourFakes.h"
#include "support/TestEquipmentUnit.h"
#include "support/TransferFixture.h"

namespace bw {
namespace {

using test::TransferFixture;

constexpr double kG = 9.8066;
const double kPi = std::acos(-1.0);
// Each test liquid takes the next number from here, so liquids added within one test do not
// overwrite each other.
constexpr long kFirstLiquidID = 11711;

struct Liquid {
  double density;    // kg/m3
  double viscosity;  // Pa s
};

// The head that drives the flow is the elevation plus the liquid level. It falls from elevation +
// height to the elevation alone as the vessel empties.
struct Drain {
  Liquid liquid;
  double pipeDiameter, pipeLength, vesselDiameter, elevation, height;  // m
};

// Drain time by the midpoint rule, the flow turbulent (Blasius) while its Reynolds number
// is above 2100 and laminar (Hagen-Poiseuille) below.
double integrateDrain(const Drain& c) {
  const double rho = c.liquid.density, mu = c.liquid.viscosity, d = c.pipeDiameter, L = c.pipeLength;
  // Laminar velocity per metre of head: the pressure rho g h over the pipe's length, balanced by
  // viscous friction, gives a velocity proportional to h.
  const double laminar = rho * kG * d * d / (32.0 * mu * L);
  // Solving the Blasius friction law for the velocity gives h to the power 4/7 times this factor.
  // The 4.706 gathers the friction constant 0.0791 and the step from diameter to half diameter:
  // (2^5 / 0.1582^4)^(1/7).
  const double turbulent = 4.706 * std::pow(std::pow(kG, 4) * rho * std::pow(d / 2.0, 5) / (std::pow(L, 4) * mu), 1.0 / 7.0);
  auto velocity = [&](double h) {
    const double vT = turbulent * std::pow(h, 4.0 / 7.0);
    // The Reynolds number is taken from the turbulent velocity, so that estimate alone decides the
    // regime. The two laws do not meet at 2100, and the velocity jumps there.
    return rho * d * vT / mu > 2100.0 ? vT : laminar * h;
  };
  // The level sinks more slowly than the liquid runs in the pipe, by the ratio of the two cross
  // sections: 2 m over 0.05 m gives 40 * 40 = 1600.
  const double areas = (c.vesselDiameter / d) * (c.vesselDiameter / d);
  const int steps = 200000;
  const double dz = c.height / steps;
  double t = 0.0;
  // Each slice of level takes its thickness times the area ratio over the velocity at its middle.
  // The sum runs from the bottom up, which gives the same time as draining downwards.
  for (int i = 0; i < steps; ++i) t += areas * dz / velocity(c.elevation + (i + 0.5) * dz);
  return t;
}

// Builds a vessel of liquid and a pipe, runs the model on them and compares its duration with
// integrateDrain. The default values equal the dimensions of kWater, so an input left out and
// replaced by its default should give the same time as the full set.
class SubModelGravityTransferTest : public ::testing::Test {
 protected:
  // A copy of Test Oil (100 kg/kmol) with the liquid's density and viscosity.
  long addLiquid(const Liquid& liquid) {
    PureComponentData d = test::constantCpLiquidData();
    // The counter moves on here, so the first liquid has number 11711 but is named with a 1.
    d.materialID = d.constantsMaterialID = kFirstLiquidID + liquids_++;
    d.name = "Drained liquid " + std::to_string(liquids_);
    // The density is stored in kmol per cubic metre, so 1000 kg/m3 at 100 kg/kmol becomes 10.
    d.liquidDensity = test::siBlock({liquid.density / d.molecularWeight, 1.0, 5000.0, 0.0}, 1e35, 1e35);
    // The viscosity is stored as its natural logarithm, and with a single coefficient it has no
    // temperature term.
    d.liquidViscosity = test::siBlock({std::log(liquid.viscosity)}, 1e35, 1e35);
    fixture.components.add(d);
    return d.materialID;
  }

  // The liquid standing `height` m in a vessel of that diameter.
  Contents standing(const Liquid& liquid, double vesselDiameter, double height, IEquipmentUnit* vessel) {
    // The model is not told the height. It has to find the level from the amount, the density and
    // the vessel's diameter, so the amount must match that cylinder: 2 m in a 2 m vessel is 6.28
    // m3, or 62.8 kmol of the water-like liquid.
    const double volume = kPi * vesselDiameter * vesselDiameter / 4.0 * height;
    Contents c = test::makeContents({{LIQUID1, addLiquid(liquid), volume * liquid.density / 100.0}});
    // Only a plain pointer is stored, so the caller keeps the vessel alive until the run is over.
    // It may be null for the case without a vessel.
    c.setEquipmentUnit(vessel);
    return c;
  }

  // Each call replaces the model of the one before, so a reference returned earlier must not be
  // used after the next call. The piping may be null and the elevation 1e35, both meaning not
  // given.
  SubModelGravityTransfer& drain(const Contents& contents, EquipmentUnit* piping, double elevation) {
    model_ = std::make_unique<SubModelGravityTransfer>();
    model_->setContents(contents);
    model_->setPipingUnit(piping);
    model_->setElevation(elevation);
    EXPECT_EQ(model_->run(), 0);
    return *model_;
  }

  // The property names have to match what the model looks up: a vessel has an internal diameter, a
  // pipe a plain diameter and a length. Values are in metres.
  static std::unique_ptr<test::TestEquipmentUnit> vesselOf(double diameter) {
    auto unit = std::make_unique<test::TestEquipmentUnit>("Vessel - Storage", "Batch");
    unit->addNumeric("Internal Diameter", diameter);
    return unit;
  }
  static std::unique_ptr<test::TestEquipmentUnit> pipeOf(double diameter, double length) {
    auto unit = std::make_unique<test::TestEquipmentUnit>("Piping", "Batch");
    unit->addNumeric("Diameter", diameter);
    unit->addNumeric("Length", length);
    return unit;
  }

  TransferFixture fixture;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0},
                                          {119, 1.0},
                                          {83, 2.0},
                                          {118, 0.05},
                                          {120, 10.0}}};
  // Inputs are in metres, so rows shown in feet prove that the values are converted for display.
  test::ScopedDisplayUnits units{{{"Length", "ft"}}};

 private:
  int liquids_ = 0;
  // Kept in the fixture so that the reference returned by drain stays good after the call.
  std::unique_ptr<SubModelGravityTransfer> model_;
};

// The head falls from 3 m to 1 m. Even at 1 m the velocity is about 2.4 m/s and the Reynolds
// number about 120000, so the flow stays turbulent to the end.
const Drain kWater{{1000.0, 0.001}, 0.05, 10.0, 2.0, 1.0, 2.0};

TEST_F(SubModelGravityTransferTest, TheDrainTimeFollowsTheFlowRegime) {
  // The laminar case has a closed form: 2500 / 0.022065 * ln(2 / 1) = 78535 s. In the transitional
  // case the head falls from 2.0 to 0.5 m and the regime changes near 0.84 m, so its time is the
  // sum of a turbulent and a laminar part.
  const struct {
    const char* regime;
    Drain drain;
    double seconds;
  } cases[] = {
      {"turbulent", kWater, 934.5},
      {"laminar", {{900.0, 1.0}, 0.02, 5.0, 1.0, 1.0, 1.0}, 78535.0},
      {"transitional", {{1000.0, 0.002}, 0.01, 20.0, 1.0, 0.5, 1.5}, 27790.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.regime);
    const auto vessel = vesselOf(c.drain.vesselDiameter);
    const auto pipe = pipeOf(c.drain.pipeDiameter, c.drain.pipeLength);
    const SubModelGravityTransfer& model =
        drain(standing(c.drain.liquid, c.drain.vesselDiameter, c.drain.height, vessel.get()), pipe.get(),
              c.drain.elevation);
    EXPECT_TRUE(model.getMessageCodes()->isEmpty());
    EXPECT_TRUE(model.getResultDescriptions()->isEmpty());
    EXPECT_NEAR(model.getDuration(), integrateDrain(c.drain), 1e-3 * integrateDrain(c.drain));
    // The fixed figure guards the integration itself: a mistake shared by the model and
    // integrateDrain would pass the check above.
    EXPECT_NEAR(model.getDuration(), c.seconds, 1e-3 * c.seconds);
  }
}

// Defaults 83, 118 and 120 are the turbulent case's vessel and pipe, default 119 its
// elevation; the rows show them in ft.
TEST_F(SubModelGravityTransferTest, MissingInputsTakeTheDefaultsWithTheirRows) {
  const double expected = integrateDrain(kWater);
  const auto vessel = vesselOf(kWater.vesselDiameter);
  const auto pipe = pipeOf(kWater.pipeDiameter, kWater.pipeLength);
  // A vessel without a diameter property, which is expected to behave like no vessel at all.
  const auto bare = std::make_unique<test::TestEquipmentUnit>("Vessel - Storage", "Batch");
  // An elevation of zero or below counts as missing, just like 1e35. A missing pipe brings two
  // messages and two rows, diameter before length.
  const struct {
    const char* name;
    IEquipmentUnit* vessel;
    EquipmentUnit* pipe;
    double elevation;
    std::vector<long> codes;
    std::vector<std::string> rows;
  } cases[] = {
      {"no piping", vessel.get(), nullptr, 1.0, {10000574, 10000575}, {"Piping Diameter", "Piping Length"}},
      {"negative elevation", vessel.get(), pipe.get(), -1.0, {10000573}, {"Elevation"}},
      {"elevation not given", vessel.get(), pipe.get(), 1e35, {10000573}, {"Elevation"}},
      {"zero elevation", vessel.get(), pipe.get(), 0.0, {10000573}, {"Elevation"}},
      {"no vessel diameter", bare.get(), pipe.get(), 1.0, {10000166}, {"Vessel Diameter"}},
      {"no vessel", nullptr, pipe.get(), 1.0, {10000166}, {"Vessel Diameter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The amount is computed for a 2 m vessel even where the unit has no diameter, so it fits the
    // default of 2 m and the level comes out right.
    const SubModelGravityTransfer& model =
        drain(standing(kWater.liquid, kWater.vesselDiameter, kWater.height, c.vessel), c.pipe, c.elevation);
    EXPECT_EQ(std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end()), c.codes);
    // The loop below indexes the rows, so a wrong count has to stop the test first.
    ASSERT_EQ(model.getResultDescriptions()->getCount(), static_cast<int>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      const int row = static_cast<int>(i);
      EXPECT_EQ((*model.getResultDescriptions())[row], c.rows[i]);
      EXPECT_EQ((*model.getResultBases())[row], "Default");
      EXPECT_EQ((*model.getResultUnits())[row], "ft");
    }
    EXPECT_NEAR(model.getDuration(), expected, 1e-3 * expected);
  }
  const SubModelGravityTransfer& noPipe =
      drain(standing(kWater.liquid, kWater.vesselDiameter, kWater.height, vessel.get()), nullptr, 1.0);
  // The defaults of 0.05 m and 10 m come out as about 0.164 ft and 32.8 ft.
  EXPECT_NEAR((*noPipe.getResultValues())[0], 0.05 / 0.3048, 1e-9);
  EXPECT_NEAR((*noPipe.getResultValues())[1], 10.0 / 0.3048, 1e-9);
}

// R-101 (1500 mm) and PIPE-804 (50 mm by 10 m) as the equipment database describes them.
TEST_F(SubModelGravityTransferTest, TheVesselAndPipeComeFromTheEquipmentDatabase) {
  EquipmentUnit* reactor = fixture.equipment(101);
  EquipmentUnit* pipe = fixture.equipment(804);
  ASSERT_NE(reactor, nullptr);
  ASSERT_NE(pipe, nullptr);
  // The dimensions repeat what the database holds for the two units. With an area ratio of 30 * 30
  // = 900 and the head falling from 2 m to 1 m, the drain takes about 302 s.
  const Drain inReactor{kWater.liquid, 0.05, 10.0, 1.5, 1.0, 1.0};
  const SubModelGravityTransfer& model =
      drain(standing(inReactor.liquid, 1.5, inReactor.height, reactor), pipe, inReactor.elevation);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  EXPECT_NEAR(model.getDuration(), integrateDrain(inReactor), 1e-3 * integrateDrain(inReactor));

  // A pipe whose row has neither property takes both defaults.
  const SubModelGravityTransfer& bare =
      drain(standing(inReactor.liquid, 1.5, inReactor.height, reactor), fixture.equipment(805), 1.0);
  EXPECT_EQ(std::vector<long>(bare.getMessageCodes()->begin(), bare.getMessageCodes()->end()),
            (std::vector<long>{10000574, 10000575}));
}

}  // namespace
}  // namespace bw
