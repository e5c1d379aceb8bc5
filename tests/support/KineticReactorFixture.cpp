/*
 * Loads the vessels, condensers and two kinetic reaction sets into the test databases and
 * registers four components with the recording driver. The helpers then build what a flowsheet
 * test passes on: typed reactions, feed streams and the inputs that describe an already written
 * header. Tests compare the resulting text after the project folder has been replaced by a
 * placeholder.
 */
#include "support/KineticReactorFixture.h"

#include "operations/framework/DataSetReactions.h"
#include "support/ContentsTestSupport.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {

namespace {

// R-101 and R-102 refer to class 1, which this script does not insert, so that class must already
// be in the database; only class 311 is new.
const char* const kKineticEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (311, 'Condenser', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (3101, 1, 9, 'R-101', 0), (3102, 1, 9, 'R-102', 0), (3103, 311, 9, 'E-101', 0), (3104, 311, 9, 'E-102', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (3101, 1, 'Capacity', 'Cubic m', 2, NULL), (3101, 2, 'Bottom Dish', NULL, NULL, 'hemispherical'),
  (3102, 1, 'Capacity', 'Cubic m', 2, NULL), (3102, 2, 'Internal Diameter', 'm', 1, NULL),
  (3102, 3, 'Bottom Dish', NULL, NULL, 'Torispherical'),
  (3103, 1, 'Surface Area', 'Square m', 4, NULL);
)sql";

// The child rows hang on two different keys: the adsorption constants on reaction 220, the
// concentration exponents on coefficient rows 2201 and 2202. Reactants have negative coefficients,
// so B's -0.5 in reaction 210 means half a mole used per mole of A.
const char* const kKineticSetsSql = R"sql(
INSERT INTO ReactionDataSetTable VALUES (21, 'Kinetic power law', 'Power Law'), (22, 'Kinetic adsorption', 'LHHW');
INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, HeatOfReaction, HeatOfReactionUOM, Conversion, SequenceNumber,
    KeyComponentID, ActivationEnergy, ActivationEnergyUOM, AdsorptionPower, ConcentrationBasis,
    DrivingForceCoeffATerm1, DrivingForceCoeffATerm2, DrivingForceCoeffBTerm1, DrivingForceCoeffBTerm2,
    DrivingForceCoeffCTerm1, DrivingForceCoeffCTerm2, DrivingForceCoeffDTerm1, DrivingForceCoeffDTerm2,
    NumberOfAdsorptionTerms, PreExponentialConstant, TemperatureExponent, ReferenceTemperature,
    ReferenceTemperatureUOM) VALUES
  (210, 21, -20000, 'J/mole', 50, 1, 30101, 50000, 'J/mole', NULL, 'Molarity',
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 120000, 0.5, 60, 'C'),
  (220, 22, -10000, 'J/mole', 50, 1, 30101, 30000, 'J/mole', 2, 'Mole-Frac',
   1, 2, 3, 4, 5, 6, 7, 8, 1, 5000, 0, 50, 'C');
INSERT INTO RxnCoeffTable (CoefficientID, ReactionID, Coefficient, ComponentID, Phase, KineticExponent,
    DrivingForceExponentTerm1, DrivingForceExponentTerm2) VALUES
  (2101, 210, -1, 30101, 'liquid1', 1, NULL, NULL), (2102, 210, -0.5, 30102, 'liquid1', 0.5, NULL, NULL),
  (2103, 210, 1, 30103, 'liquid1', 0, NULL, NULL),
  (2201, 220, -1, 30101, 'liquid1', NULL, 1, 0.5), (2202, 220, 1, 30103, 'liquid1', NULL, 2, 0);
INSERT INTO AdsorptionConstantCoefficients VALUES (220, 1, 0.1, 0.2, 0.3, 0.4);
INSERT INTO AdsorptionConcentrationExponents VALUES (2201, 1, 0.7), (2202, 1, 0.3);
)sql";

}  // namespace

KineticReactorFixture::KineticReactorFixture() {
  addHeatTransferVessels();
  runSql(equipmentPath(), kKineticEquipmentSql);
  runSql(databasePath(dblayout::kMaterialsDatabase), kKineticSetsSql);
  for (const auto& [id, name] : {std::pair<long, const char*>{kShortcutA, "A"},
                                 {kShortcutB, "B"},
                                 {kShortcutC, "C"},
                                 {kShortcutE, "E"}}) {
    std::string registered = name;
    driver.AddComponent(id, registered);
  }
  // Forgets the registrations above, so a test sees just the calls made after set-up.
  driver.calls.clear();
}

KineticReactorFixture::~KineticReactorFixture() = default;

// The type comes from the caller, not from the data set's row, and is set on the returned array;
// the database stays as it was.
Array<Reaction> KineticReactorFixture::kineticReactions(long dataSetID, const std::string& type) {
  Array<Reaction> reactions = readDataSetReactions(dataSetID);
  for (Reaction& reaction : reactions) reaction.setReactionType(type);
  return reactions;
}

// The rate is the amount over the interval's length: 2 kmol from 100 to 300 s gives 0.01 kmol/s.
// The end must be later than the start.
Stream KineticReactorFixture::feed(long componentID, double kmol, double start, double end, IEquipmentUnit* into) {
  Stream stream(makeContents({{LIQUID1, componentID, 1.0}}));
  stream.initInterval(start, end);
  stream.setMoleFlowRate(kmol / (end - start));
  EquipmentUnitList to;
  to.add(into);
  stream.setToUnits(to);
  return stream;
}

// Operation 1 writes the header under the suffix _7-1-1 and sets the run id Vnrd_7-1-1; both must
// carry the same number.
void KineticReactorFixture::writeHeader(KineticReactorInputs& inputs, long operation) {
  const DravenorInputFile file = writeDravenorInputHeader(projectDir(), "_7-1-" + std::to_string(operation));
  inputs.inputFile = file.inputPath;
  inputs.logFile = file.logPath;
  inputs.headerEndPosition = file.headerEnd;
  inputs.runId = "Vnrd_7-1-" + std::to_string(operation);
}

std::string KineticReactorFixture::comparable(std::string text) const {
  const std::string folder = projectDir();
  // Each search starts again from the front, which ends because the placeholder does not contain
  // the folder's path.
  for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder))
    text.replace(at, folder.size(), "<project>/");
  return text;
}

}  // namespace bw::test
