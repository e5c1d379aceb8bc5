// One elution of a packed 1 m3 column into 10 and into 20 fraction cuts (bound: under 5 ms
// for 20 cuts, at most 2.5 times the cost of 10): 10 column volumes of two constant-property
// buffers on a gradient from all A to all B, the cuts spread over 1 to 9 column volumes with
// gaps between them, each releasing its share of the bound component. The components are the
// tests' published data, held in memory. Every run is checked for its cuts and the release,
// the first one also for its balance.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "operations/columns/BatchEluteColumnModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/ConservationCheck.h"
#include "support/MaterialTestData.h"

namespace {

using namespace bw;

constexpr long kBufferAID = 11711;
constexpr long kBufferBID = 11712;
constexpr long kBoundID = 11713;
constexpr double kBoundMoles = 0.01;

const char* elutionFault(const BatchEluteColumnModel& model, int cuts, bool balance) {
  if (model.getCutEluates().getCount() != cuts) return "a cut went missing";
  if (model.getGaps().getCount() != cuts - 1) return "the gaps between the cuts went missing";
  const double released = model.getReleased().getComponentMoles(PureComponent(kBoundID));
  if (!(std::abs(released - kBoundMoles) <= 1e-9 * kBoundMoles)) return "the cuts did not release the whole bed";
  if (balance && !findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}).empty())
    return "the elution does not balance";
  return nullptr;
}

ChargeSpec bufferCharge(long id) {
  Material material;
  material.createFromMaterialID(id);
  ChargeSpec charge;
  charge.setMaterial(material);
  return charge;
}

void BM_ElutionIntoCuts(benchmark::State& state) {
  const int cuts = static_cast<int>(state.range(0));
  test::ComponentLibrary components(true);
  for (long id : {kBufferAID, kBufferBID, kBoundID}) {
    PureComponentData data = test::constantCpLiquidData();
    data.materialID = data.constantsMaterialID = id;
    data.name = "Liquid " + std::to_string(id);
    components.add(data);
  }
  BatchEquipmentUnit column{static_cast<CActualEquipmentUnitSet*>(nullptr), 0};
  column.setCapacity(1.0);
  column.setMaximumFillFactor(0.35);
  column.setBedVolume(1.0);
  Contents held;
  held.setTemperature(300.0);
  held.addComponentToPhase(LIQUID1, PureComponent(kBufferAID), 1.0);
  held.setVolume(0.35);
  Contents bed;
  bed.setTemperature(300.0);
  bed.addComponentToPhase(LIQUID1, PureComponent(kBoundID), kBoundMoles);
  held += bed;
  held.setEquipmentUnit(&column);
  bed.setEquipmentUnit(&column);
  column.resetHistory(nullptr, std::make_unique<Contents>(held));

  Array<ChargeSpec> buffers;
  buffers.add(bufferCharge(kBufferAID));
  buffers.add(bufferCharge(kBufferBID));
  Array<FractionCut> fractions;
  const double pitch = 8.0 / cuts;
  for (int i = 0; i < cuts; ++i) {
    TransferSpec spec;
    spec.setAmount(0.6 * pitch);
    spec.setAmountUnit("Bed Volume");
    spec.setParameter100273(1.0 + i * pitch);
    spec.setUnitText100273("Bed Volume");
    OperationComponentSpec released;
    Array<PureComponent> listed;
    listed.add(PureComponent(kBoundID));
    Array<double> percents;
    percents.add(100.0 / cuts);
    released.setComponents(listed);
    released.setValueList100047(percents);
    FractionCut cut;
    cut.setTransferSpec(spec);
    cut.setComponentSpec(released);
    fractions.add(cut);
  }

  bool balanced = false;
  for (auto _ : state) {
    column.recordBedUse(&bed, 1, nullptr);
    BatchEluteColumnModel model;
    model.setColumnContents(held);
    model.setEluentBedVolumes(10.0);
    model.setElutionRate(4.0 / 3600.0);
    model.setChargeList(buffers);
    model.setStartPercent(100.0);
    model.setEndPercent(100.0);
    model.setFractionCuts(fractions);
    model.run();
    if (const char* fault = elutionFault(model, cuts, !balanced)) {
      state.SkipWithError(fault);
      break;
    }
    balanced = true;
  }
}
BENCHMARK(BM_ElutionIntoCuts)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
