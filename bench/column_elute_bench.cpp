// One elution of a packed 1 m3 column into 10 and into 20 fraction cuts (bound: under 5 ms
// for 20 cuts, at most 2.5 times the cost of 10): 10 column volumes of two constant-property
// buffers on a gradient from all A to all B, the cuts spread over 1 to 9 column volumes with
// gaps between them, each releasing its share of the bound component. The components are the
// tests' published data, held in memory. Every run is checked for its cuts and the release,
// the first one also for its balance.
//
// The same bound on warm files: the demo's step 3 with its elution on COL-400 (3405) cut into
// 10 and into 20 fractions to V-780 over 1 to 9 of its 10 bed volumes, sharing 90 % of the
// bound lysozyme. A first run of the step warms the files; before every timed call the step
// and the vessels go back to where they were before the elution (not timed), then the
// operation reads its parameters, in read transactions of the step's and the project's files
// as a run reads them, and simulates. Every run is checked for each cut's stream.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchDemo.h"
#include "database/DatabaseLocator.h"

#include "equipment/BatchEquipmentUnit.h"
#include "operations/columns/BatchEluteColumn.h"
#include "operations/columns/BatchEluteColumnModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/ConservationCheck.h"
#include "platform/dao/Transaction.h"
#include "platform/host/MessageSink.h"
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

constexpr long kEnzymeStep = 3;
constexpr long kElute = 3405;

std::string cutLabel(int index) { return "Cut " + std::to_string(index); }

// 3405's cuts (its 200009 records and their 200001 shares, paired by sequence number) replaced.
std::string eluteCutRows(int cuts) {
  std::string sql =
      "DELETE FROM TblFieldData WHERE GroupID IN (SELECT GroupID FROM TblGroupData WHERE OperationID = 3405 AND "
      "GroupTypeID IN (200009, 200001));\n"
      "DELETE FROM TblGroupData WHERE OperationID = 3405 AND GroupTypeID IN (200009, 200001);\n";
  const double pitch = 8.0 / cuts;
  for (int i = 1; i <= cuts; ++i) {
    const std::string cut = std::to_string(3405100 + i);
    const std::string share = std::to_string(3405200 + i);
    const std::string sequence = std::to_string(i);
    sql += "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (" + cut +
           ", 3405, 200009, NULL, " + sequence + "), (" + share + ", 3405, 200001, NULL, " + sequence + ");\n";
    sql += "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) "
           "VALUES (" + cut + ", 1, 100004, " + std::to_string(0.6 * pitch) + ", NULL, 'Bed Volume', NULL), (" + cut +
           ", 1, 100273, " + std::to_string(1.0 + (i - 1) * pitch) + ", NULL, 'Bed Volume', NULL), (" + cut +
           ", 1, 100069, NULL, 3780, NULL, NULL), (" + cut + ", 1, 100033, NULL, NULL, NULL, '" + cutLabel(i) +
           "'), (" + share + ", 1, 100041, NULL, 11710, NULL, NULL), (" + share + ", 1, 100047, " +
           std::to_string(90.0 / cuts) + ", NULL, 'Percent', NULL);\n";
  }
  return sql;
}

// The cuts that left the column with some of the step's material.
int cutsEluted(const Step& step, int cuts) {
  std::vector<bool> seen(cuts + 1, false);
  for (int i = 0; i < step.getStreamCount(); ++i) {
    const Stream* stream = step.getStream(i);
    for (int c = 1; c <= cuts; ++c)
      if (stream->getUserLabel() == cutLabel(c) && stream->getTotalMoles() > 0.0) seen[c] = true;
  }
  int count = 0;
  for (int c = 1; c <= cuts; ++c) count += seen[c] ? 1 : 0;
  return count;
}

void BM_ElutionIntoCutsOnWarmFiles(benchmark::State& state) {
  const int cuts = static_cast<int>(state.range(0));
  std::vector<std::string> messages;
  const MessageSink previous = setMessageSink([&](const std::string& text) { messages.push_back(text); });
  {
    bench::DemoRun run("", "", kEnzymeStep, "", eluteCutRows(cuts));
    auto* op = dynamic_cast<BatchEluteColumn*>(run.operation(kElute));
    if (!op) {
      state.SkipWithError(messages.empty() ? "the demo step did not run" : messages.front().c_str());
    } else if (op->getFractionCuts().getCount() != cuts || cutsEluted(*run.step(), cuts) != cuts) {
      state.SkipWithError("the first run did not elute into every cut");
    } else {
      bool ran = false;
      for (auto _ : state) {
        state.PauseTiming();
        // The previous call's cuts, checked here so that the check is not timed.
        if (ran && cutsEluted(*run.step(), cuts) != cuts) {
          state.ResumeTiming();
          state.SkipWithError("a cut is missing");
          break;
        }
        run.undoFrom(kElute);
        // Cuts kept through the undo would pass that check without a run.
        if (cutsEluted(*run.step(), cuts) != 0) {
          state.ResumeTiming();
          state.SkipWithError("the undo kept the cuts");
          break;
        }
        state.ResumeTiming();
        {
          // As a run reads its operations: in one read transaction of the step's and the
          // project's files.
          const dao::ReadTransaction stepReads(getStepDB(static_cast<unsigned long>(kEnzymeStep)));
          const dao::ReadTransaction projectReads(getProjectDB());
          op->readData(nullptr);
        }
        if (!op->isDataValid() || op->simulate(1) != 0) {
          state.SkipWithError("the elution did not simulate");
          break;
        }
        ran = true;
      }
      if (ran && cutsEluted(*run.step(), cuts) != cuts) state.SkipWithError("a cut is missing");
    }
  }
  setMessageSink(previous);
}
BENCHMARK(BM_ElutionIntoCutsOnWarmFiles)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
