// A continuous unit keeps no states, yet its balance is checked: what its feeds bring, its
// products take. One model of each continuous type on ContinuousPlantFixture's units, drawn
// from R-101 over [0, 1000 s], runs as it stands and again with its first product raised 1 %
// after the model made it (its receiver's after state raised alike, so that only the
// continuous unit can tell): the conservation listener fails the test, naming the unit, and
// the model holds error 10000900. The unit's before and after serve the check only: neither
// the model's states nor the pairs the frame stores hold one of it. The transfer runs in no
// continuous unit: its raised stream leaves R-101 with more than R-101 gave.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousCrystallizeModel.h"
#include "operations/continuous/ContinuousDistillationModel.h"
#include "operations/continuous/ContinuousDryModel.h"
#include "operations/continuous/ContinuousExtractModel.h"
#include "operations/continuous/ContinuousFermentModel.h"
#include "operations/continuous/ContinuousFilterModel.h"
#include "operations/continuous/ContinuousReactModel.h"
#include "operations/continuous/ContinuousTransferModel.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousPlantFixture.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/RaisedStreamProbe.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

using Plant = test::ContinuousPlantFixture;

constexpr double kFeedTime = 1000.0;  // s

const Contents* lastStateOf(Model& model, const IEquipmentUnit* unit) {
  const Contents* last = nullptr;
  for (const Contents& state : *model.getContentsStates())
    if (state.getEquipmentUnit() == unit) last = &state;
  return last;
}

bool holdsStateOf(const Array<Contents>& states, const IEquipmentUnit* unit) {
  for (const Contents& state : states)
    if (state.getEquipmentUnit() == unit) return true;
  return false;
}

// The first product leaving `unit` that reaches no batch unit or one with states; that
// receiver's after state takes the extra 1 % too.
Stream* productOf(Model& model, const IEquipmentUnit* unit) {
  for (Stream& s : *model.getStreams()) {
    if (s.getFromUnit() != unit || !(s.getTotalMoles() > 0.0)) continue;
    const IEquipmentUnit* to = s.getToUnit();
    const Contents* received = lastStateOf(model, to);
    if (!received && dynamic_cast<const BatchEquipmentUnit*>(to)) continue;
    if (received) {
      Contents extra = createContentsFromStream(s);
      extra.setMoles(0.01 * extra.getMoles());
      const double time = received->getTime();
      Contents& after = const_cast<Contents&>(*received);
      after += extra;
      after.setTime(time);
    }
    return &s;
  }
  return nullptr;
}

struct Runs {
  test::ProbeOutcome clean, raised;
  bool stored = false;  // a state of the continuous unit among the states the frame stores
};

// `make` builds a fresh model (its feed drawn anew); both runs through the probe.
Runs runTwice(const std::function<std::unique_ptr<ContinuousModel>()>& make, const IEquipmentUnit* unit) {
  Runs runs;
  for (bool raise : {false, true}) {
    std::unique_ptr<ContinuousModel> model = make();
    test::ProbeOutcome& outcome = raise ? runs.raised : runs.clean;
    outcome = test::runWithRaisedStream(*model, [&] { model->run(); }, raise, [unit](Model& finished) {
      return productOf(finished, unit);
    });
    runs.stored = runs.stored || holdsStateOf(*model->getContentsStates(), unit) ||
                  holdsStateOf(model->getBalancedStates(), unit);
  }
  return runs;
}

// As it stands the model balances; raised, the listener fails the test naming the unit and
// the model holds error 10000900.
void expectCaught(const Runs& runs, const std::string& tag) {
  EXPECT_EQ(runs.clean.listenerFailures, 0);
  EXPECT_FALSE(runs.clean.reportedByModel);
  ASSERT_TRUE(runs.raised.raised) << "no product left the unit";
  EXPECT_GT(runs.raised.listenerFailures, 0);
  EXPECT_TRUE(runs.raised.reportedByModel);
  bool named = false;
  for (const std::string& text : runs.raised.faultTexts) named = named || text.find(" in " + tag + ":") != std::string::npos;
  EXPECT_TRUE(named) << "no fault names " << tag;
}

// 100 kg of salt in 200 kg of water at 300 K.
Contents slurry() {
  return test::makeContents({{SOLID, test::kSodiumChlorideID, 100.0 / 58.44277},
                             {LIQUID1, test::kWaterID, 200.0 / 18.01528}},
                            300.0);
}

// A model's plant: R-101, the continuous unit, its receiver and the other batch units its
// outlets name, read once and kept while the model runs.
struct Rig {
  Plant plant;
  std::unique_ptr<BatchEquipmentUnit> source = Plant::readUnit<BatchEquipmentUnit>(101);
  std::unique_ptr<ContEquipmentUnit> unit;
  std::unique_ptr<BatchEquipmentUnit> receiver;
  std::vector<std::unique_ptr<BatchEquipmentUnit>> others;
  BatchEquipmentUnit* other(long id) {
    others.push_back(Plant::readUnit<BatchEquipmentUnit>(id));
    return others.back().get();
  }
};

struct Case {
  const char* type;
  void (*addUnits)(Plant&);  // what the plant needs beyond its own units
  long unit;                 // the continuous unit
  long receiver;             // where the first product goes
  Contents (*held)();        // what R-101 holds
  // The model on the unit, its outlets set; the feed is given afterwards.
  std::function<std::unique_ptr<ContinuousModel>(Rig&)> make;
};

Contents benzeneAndToluene() { return Plant::benzeneTolueneFeed(2.0, 300.0); }
Contents mediumA() { return Plant::mediumFeed(100.0, 300.0); }
void reactingUnits(Plant& plant) {
  plant.addFermenterAndReactor();
  test::addReactionComponents(plant.components);
}

TEST(ContinuousUnitBalance, AProductRaisedInsideTheUnitFailsForEveryContinuousModel) {
  test::MessageCapture shown;
  const Case cases[] = {
      {"filter", nullptr, 704, 702, slurry,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousFilterModel>(rig.source.get());
         model->setCakeDestination(rig.receiver.get());
         model->setPercentSolidsSeparated(100.0);
         model->setPercentMoisture(20.0);
         return model;
       }},
      {"crystallizer", nullptr, 704, 702, slurry,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousCrystallizeModel>(rig.source.get());
         model->setCrystalDestination(rig.receiver.get());
         return model;
       }},
      {"decanter", nullptr, 720, 702, Plant::twoLiquidFeed,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousExtractModel>(rig.source.get());
         model->setBottomDestination(rig.receiver.get());
         return model;
       }},
      {"still", [](Plant& plant) { plant.addStill(); }, 711, 714, benzeneAndToluene,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousDistillationModel>(rig.source.get());
         BatchEquipmentUnit* distillate = rig.other(713);
         distillate->resetHistory(nullptr, std::make_unique<Contents>());
         model->setProcessUnit(rig.unit.get());
         model->setBottomsOutlet(rig.receiver.get(), OutletStreamData());
         model->setDistillateOutlet(distillate, OutletStreamData());
         model->setCondenserUnit(rig.other(712));
         return model;
       }},
      {"dryer", [](Plant& plant) { plant.addDryer(); }, 761, 713, slurry,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousDryModel>(rig.source.get());
         model->setCakeDestination(rig.receiver.get());
         model->setMoisturePercent(5.0);
         return model;
       }},
      {"fermenter", reactingUnits, 762, 764, mediumA,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousFermentModel>(rig.source.get());
         model->setYieldTable(Plant::yieldComponents(), Plant::yieldPhases(), Plant::yieldFractions());
         model->setProductDestination(rig.receiver.get());
         return model;
       }},
      {"reactor", reactingUnits, 750, 764, mediumA,
       [](Rig& rig) -> std::unique_ptr<ContinuousModel> {
         auto model = std::make_unique<ContinuousReactModel>(rig.source.get());
         model->setReactions(test::readReactionSet(Plant::kMediumReactionSet));
         model->setProductDestination(rig.receiver.get());
         return model;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Rig rig;
    if (c.addUnits) c.addUnits(rig.plant);
    rig.unit = Plant::readUnit<ContEquipmentUnit>(c.unit);
    rig.receiver = Plant::readUnit<BatchEquipmentUnit>(c.receiver);
    const Runs runs = runTwice(
        [&] {
          std::unique_ptr<ContinuousModel> model = c.make(rig);
          const bool withVapour = c.held == Plant::twoLiquidFeed;
          model->setFeedStream(Plant::drawnFeed(*rig.source, *rig.unit, *rig.receiver, c.held(), kFeedTime, withVapour),
                               1000.0, "kg/h");
          return model;
        },
        rig.unit.get());
    expectCaught(runs, rig.unit->getTag());
    EXPECT_FALSE(runs.stored) << "the continuous unit has states";
  }
}

// The continuous transfer runs in no continuous unit: the stream it lists leaves R-101, whose
// states say what it gave.
TEST(ContinuousUnitBalance, ARaisedTransferFailsAtItsBatchSource) {
  test::MessageCapture shown;
  Rig rig;
  rig.unit = Plant::readUnit<ContEquipmentUnit>(704);
  rig.receiver = Plant::readUnit<BatchEquipmentUnit>(702);
  Stream transfer;
  const Runs runs = runTwice(
      [&] {
        auto model = std::make_unique<ContinuousTransferModel>();
        transfer = Plant::drawnFeed(*rig.source, *rig.unit, *rig.receiver, slurry(), kFeedTime);
        model->setTransferSourceUnit(rig.source.get());
        model->setTransferStream(&transfer);
        return model;
      },
      rig.source.get());
  expectCaught(runs, rig.source->getTag());
}

}  // namespace
}  // namespace bw
