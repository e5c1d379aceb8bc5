// The kinetic reactor's flowsheet body on a warm materials file: 20 components in the
// reactor and in each of two feeds, 10 reactions (5 power-law, 5 LHHW with two adsorption
// terms, 4 components each), a temperature profile of 10 points, all six stop targets, and
// the body rewritten into its file behind the header. Bound: under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMaterialsProject.h"
#include "external/dynamic/DravenorInputFile.h"
#include "external/dynamic/KineticReactorInputs.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/DataSetReactions.h"
#include "operations/framework/Model.h"
#include "platform/siblings/SimulatorApps.h"

namespace {

using namespace bw;

// Must match the limit of the material rows in benchRows (i < 20): a higher count here alone would
// put materials into the vessel and the inputs that have no row.
constexpr int kComponents = 20;

// Builds the same names as the MaterialName column of benchRows, so id 7 is "Material7" from
// either source.
class NamingDriver : public CZendrixApp {
 public:
  std::string GetComponent(long id) override { return "Material" + std::to_string(id); }
};

// Gives the writer a concrete Model to work with; the benchmark does not run its calculation.
class CollectingModel : public Model {
 public:
  int runCalculation() override { return 0; }
};

// Materials 1..20 with a molecular weight; sets 1 (power law) and 2 (LHHW) of five
// reactions each, reaction r turning materials r and r + 1 into r + 2 and r + 3.
std::string benchRows() {
  // Reaction 10 reaches furthest, to materials 10..13, so 14..20 are present but do not react.
  // Coefficient ids are 10 * i + k with k from 0 to 3, which keeps them distinct: reaction 10 has
  // 100..103. Only reactions 6..10 get adsorption rows, terms 1 and 2, in line with their
  // NumberOfAdsorptionTerms of 2.
  return "WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 20)\n"
         "INSERT INTO MaterialCommon (MaterialID, MaterialName, Alias, MaterialTypeID) "
         "SELECT i, 'Material' || i, 'M' || i, 1 FROM m;\n"
         "WITH RECURSIVE m(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM m WHERE i < 20)\n"
         "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) SELECT i, 1, 10 + i FROM m;\n"
         "INSERT INTO ReactionDataSetTable VALUES (1, 'Power law', 'Power Law'), (2, 'Adsorption', 'LHHW');\n"
         "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 10)\n"
         "INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, SequenceNumber,\n"
         "    ActivationEnergy, ActivationEnergyUOM, AdsorptionPower, ConcentrationBasis, NumberOfAdsorptionTerms,\n"
         "    PreExponentialConstant, TemperatureExponent, ReferenceTemperature, ReferenceTemperatureUOM)\n"
         "SELECT i, CASE WHEN i <= 5 THEN 1 ELSE 2 END, -1000 * i, 'J/mole', i, 40000 + i, 'J/mole', 1.5, 'Molarity',\n"
         "       CASE WHEN i <= 5 THEN NULL ELSE 2 END, 1e5 * i, 0.5, 50, 'C' FROM r;\n"
         "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 10),\n"
         "     c(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM c WHERE k < 3)\n"
         "INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase, KineticExponent,\n"
         "    DrivingForceExponentTerm1, DrivingForceExponentTerm2)\n"
         "SELECT 10 * i + k, i, CASE WHEN k < 2 THEN -1 ELSE 1 END, i + k, 'liquid1', 1, 0.5, 0.25 FROM r, c;\n"
         "WITH RECURSIVE r(i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM r WHERE i < 10)\n"
         "INSERT INTO AdsorptionConstantCoefficients SELECT i, t, 0.1, 0.2, 0.3, 0.4 FROM r, (SELECT 1 AS t UNION SELECT 2);\n";
}

void BM_DravenorFlowsheetBody(benchmark::State& state) {
  // Declared before the project that is given its address, so it is destroyed after it.
  NamingDriver driver;
  bench::MaterialsProject files(benchRows(), &driver);
  Array<Reaction> reactions;
  for (long set : {1L, 2L}) {
    Array<Reaction> read = readDataSetReactions(set);
    // The same two type names that the sets' own rows in benchRows carry.
    for (Reaction& reaction : read) reaction.setReactionType(set == 1 ? "Power Law" : "LHHW");
    reactions.append(read);
  }
  // Filled and heated before the feeds are built from it, so that they start from the full 20
  // components.
  Contents vessel;
  for (long id = 1; id <= kComponents; ++id) vessel.addComponentToPhase(LIQUID1, PureComponent(id), 1.0);
  vessel.setTemperature(298.15);
  Stream feeds[2] = {Stream(vessel), Stream(vessel)};
  for (int i = 0; i < 2; ++i) {
    // The feeds run back to back, 0 to 1800 and 1800 to 3600; the second end is the
    // feedCompletionTime set below.
    feeds[i].initInterval(1800.0 * i, 1800.0 * (i + 1));
    feeds[i].setMoleFlowRate(0.001);
  }

  KineticReactorInputs inputs;
  // Written once and outside the timing. It has to come first, because the path and the position
  // where the body starts are taken from its result.
  const DravenorInputFile header = writeDravenorInputHeader(files.directory(), "_1-1-1");
  inputs.inputFile = header.inputPath;
  inputs.headerEndPosition = header.headerEnd;
  inputs.runId = "Vnrd_1-1-1";
  inputs.validPhases = "Vapor-Liquid";
  // The number of phases named in validPhases; the two change together.
  inputs.validPhaseCount = 2;
  for (long id = 1; id <= kComponents; ++id) inputs.components.add(PureComponent(id));
  for (int i = 1; i <= 10; ++i) {
    inputs.temperatureProfileTimes.add(600.0 * i);
    inputs.temperatureProfileTemperatures.add(300.0 + i);
  }
  // These values bind by position, so their order must follow the declaration of stopTargets.
  inputs.stopTargets = {100.0, 2.0, 0.5, 0.4, 10.0, 0.2, 3, "above"};
  // Iterates by reference because the addresses are kept: they must be those of the array's
  // elements, which live until the function ends.
  for (Stream& feed : feeds) inputs.feedStreams.add(&feed);
  inputs.feedCompletionTime = 3600.0;
  DravenorFlowsheetSource source;
  source.vessel = &vessel;
  source.initialTemperature = 298.15;
  source.reactions = &reactions;
  // Ten is five reactions from each set; with fewer, the loop would time a smaller body than the
  // bound is meant for.
  if (!header.written || reactions.getCount() != 10) {
    state.SkipWithError("the file or the reactions could not be prepared");
    return;
  }
  for (auto _ : state) {
    // A new model for each pass, so nothing a call leaves in it carries over to the next; making
    // it is part of the measured time.
    CollectingModel model;
    benchmark::DoNotOptimize(writeDravenorFlowsheet(inputs, source, model));
  }
}
BENCHMARK(BM_DravenorFlowsheetBody)->Unit(benchmark::kMillisecond);

}  // namespace
