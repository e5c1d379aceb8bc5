// What batch 1 of a step produced: the key input and key output amounts, the step's batch
// size, product factors, key stream, vessel and operations, and the output materials, which
// are stored in the materials database so that later steps can charge them.
//
// The key input amount is the largest single source (a stream charged into the process or
// a unit's initial contents; a charge of n portions counts n times its stream); the key
// output amount is the key output in the user's product streams, else in the streams that
// leave the process and the vessels that hold something at the end. On the pure-component
// basis ("PureComp") the batch size counts the key output component, otherwise the whole
// material that carries it (without its vapour when ExcludeGasPhase is set).

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/PlacementProbe.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UniqueIds.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"
#include "platform/dao/DaoException.h"
#include "platform/host/MessageSink.h"
#include "platform/material/MaterialMixtureSets.h"
#include "platform/material/PureComponent.h"
#include "platform/material/VNMaterialEntry.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "properties/MaterialsConnection.h"
#include "recipe/Step.h"
#include "recipe/StepMaterialTerms.h"

namespace bw {

namespace {

constexpr long kMixtureType = 2;

constexpr char kOutputSuffix[] = " - Output";
constexpr char kVesselMixtureSuffix[] = " - Vessel Output Mixture";
constexpr char kOutput2Suffix[] = " - Output 2";
constexpr char kOutput3Suffix[] = " - Output 3";

// The phases of a stored material in the order they are written, with their stored names.
const std::pair<PHASE, const char*> kStoredPhases[] = {{LIQUID1, "Liquid1"}, {LIQUID2, "Liquid2"}, {CELL1, "Cell1"},
                                                       {CELL2, "Cell2"},     {VAPOR, "Gas"},       {SOLID, "Solid"}};

// A value in the project's output unit with that unit's text. Where the project names no unit
// the table holds, the value stays in the internal unit, under the internal unit's text, so
// that value and text always agree; 1e35 (stored as null) stays 1e35.
std::pair<double, std::string> inOutputUnit(const std::string& unit, const char* internalUnit, double value) {
  const bool known = !unit.empty() && findUnitIndex(unit) >= 0;
  if (!known) return {value, internalUnit};
  return {value >= kNotGiven ? kNotGiven : convertInternalToUserUnits(unit, value, 1.0, 1.0), unit};
}

// A batch vessel whose last use belongs to the batch and holds something at its end: what it
// holds then; null for any other unit.
Contents* finalContents(EquipmentUnit* unit, int batch) {
  if (unit->isInventoryLocation() || unit->getUnitType() != "Batch") return nullptr;
  auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
  const ContentsHistoryEntry* last = batchUnit ? batchUnit->getLastContentsTableEntry() : nullptr;
  if (!last || last->getBatchNumber() != batch) return nullptr;
  return last->getContentsAtEnd();
}

double molesOf(const Stream& stream, const PureComponent* component) {
  return component ? stream.getComponentMoles(*component) : 0.0;
}
double molesOf(const Contents& contents, const PureComponent* component) {
  return component ? contents.getComponentMoles(*component) : 0.0;
}

// The path's permission bits let this process write it, and the system agrees. The bits
// count for a process that could override them too: a database directory made read-only is
// left alone whoever runs.
bool permitsWriting(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || ::access(path.c_str(), W_OK) != 0) return false;
  const mode_t bit = info.st_uid == ::geteuid() ? S_IWUSR : info.st_gid == ::getegid() ? S_IWGRP : S_IWOTH;
  return (info.st_mode & bit) != 0;
}

// Whether the materials database can be written at all: the file and its directory (for the
// journal) must be writable.
bool isWritable(const std::string& path) {
  if (path.empty() || !permitsWriting(path)) return false;
  std::filesystem::path directory = std::filesystem::path(path).parent_path();
  if (directory.empty()) directory = ".";
  return permitsWriting(directory.string());
}

// `consequence` says what is not done when it cannot.
bool canWriteMaterials(const std::string& consequence) {
  const std::string path = getMaterialsDBPath();
  if (isWritable(path)) return true;
  showMessage("The materials database '" + path + "' cannot be written: " + consequence + ".");
  return false;
}

// Runs the write on the materials database; false, after a message, when it cannot be
// written or the write failed (nothing of it is kept).
template <class Work>
bool writeMaterialsDatabase(const std::string& consequence, Work&& work) {
  if (!canWriteMaterials(consequence)) return false;
  const std::string path = getMaterialsDBPath();
  const bool written = guardDao([&] { writeMaterials(path, work); });
  CMaterialCommonSet::Instance()->CloseSet();
  CMaterialPropertySet::Instance()->CloseSet();
  if (written) notePlacement(path);
  return written;
}

// The master row of that name, found with the name bound; false at the end of the rows.
bool findMaterialNamed(CMaterialCommonSet& common, const std::string& name) {
  if (!common.OpenSet(-1, "", "")) throw dao::DaoException("Cannot open the master rows of the materials database");
  return common.FindFirst(dao::Criterion{"[MaterialName]", dao::Compare::Equal, name});
}

// Whether the materials database holds a material of that name, in `present`; false (after
// the reader's message) when it cannot be read.
bool readWhetherStored(const std::string& name, bool& present) {
  present = false;
  const bool read = guardDao([&] { present = findMaterialNamed(*CMaterialCommonSet::Instance(), name); });
  CMaterialCommonSet::Instance()->CloseSet();
  return read;
}

// Within a write of the materials database: the material's master row under that name (a
// material written before keeps its id, so that later steps that name it find it), then its
// mixture and size rows. Answers the MaterialID; throws when a row cannot be written.
long storeMaterialRows(Step& step, Material& material, const std::string& name) {
  CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
  long materialID = 0;
  if (findMaterialNamed(common, name)) {
    materialID = common.getMaterialID();
    common.Edit();
  } else {
    materialID = createStepUniqueID();
    if (materialID == kIdDrawFailed) throw dao::DaoException("No new material id could be drawn");
    common.AddNew();
    common.setMaterialID(materialID);
  }
  CUOMDefaultsSet* units = CUOMDefaultsSet::Instance(CUOMDefaultsSet::kNoUnitSet);
  const auto [pressure, pressureUnit] = inOutputUnit(units->getUnitString("Pressure"), "pa", material.getPressure());
  const auto [temperature, temperatureUnit] =
      inOutputUnit(units->getUnitString("Temperature"), "K", material.getTemperature());
  common.setMaterialName(name);
  common.setMaterialTypeID(kMixtureType);
  common.setAvailablePressure(pressure);
  common.setAvailablePressureUOM(pressureUnit);
  common.setAvailableTemperature(temperature);
  common.setAvailableTemperatureUOM(temperatureUnit);
  common.setDataSource("Vantrel");
  common.setDescription("Output from Step calculated by Vantrel");
  common.Update();

  dao::Database* database = common.GetDatabase();
  CMixtureSet mixture(database);
  CSizeDistributionSet sizes(database);
  mixture.OpenSet(materialID);
  mixture.deleteRows();
  sizes.OpenSet(materialID);
  sizes.deleteRows();
  for (const auto& [phase, phaseName] : kStoredPhases) {
    step.writePhaseMixtureRows(&material, phase, phaseName, mixture);
    step.writePhaseSizeDistributionRows(&material, phase, phaseName, sizes);
  }
  mixture.Close();
  sizes.Close();
  return materialID;
}

// Within a write of the materials database: the material of that name with its property,
// mixture and size rows; nothing when there is none. Throws when a row cannot be deleted.
void removeMaterialRows(const std::string& name) {
  CMaterialCommonSet& common = *CMaterialCommonSet::Instance();
  if (!findMaterialNamed(common, name)) return;
  const long materialID = common.getMaterialID();
  common.Delete();
  if (!CMaterialPropertySet::Instance()->deleteMaterialProperties(materialID))
    throw dao::DaoException("The property rows of \"" + name + "\" could not be deleted");
  dao::Database* database = common.GetDatabase();
  CMixtureSet mixture(database);
  mixture.OpenSet(materialID);
  mixture.deleteRows();
  mixture.Close();
  CSizeDistributionSet sizes(database);
  sizes.OpenSet(materialID);
  sizes.deleteRows();
  sizes.Close();
}

}  // namespace

std::string Step::getOutputMaterialName(const std::string& suffix) const {
  return StepName + " (" + StepVersionName + ")" + suffix;
}

double Step::getKeyInputBatchMass() const {
  const PureComponent* keyInput = keyInputIntermediate.get();
  return keyInput ? ProductFactor * BatchSize * keyInput->getMolecularWeight() : 0.0;
}

Array<Reaction> Step::collectOperationReactions() const {
  Array<Reaction> reactions;
  for (const auto& operation : operations)
    if (operation)
      for (const Reaction& reaction : operation->getReactions()) reactions.add(reaction);
  return reactions;
}

bool Step::calculateOutputMaterials(bool store) {
  if (CleaningFlag || !keyOutputIntermediate) {
    ProductFactor = II2ProductFactor = II3Productfactor = OI2ProductFactor = OI3Productfactor = 0;
    BatchSize = BatchSizeMW = 0;
    // A cleaning step has no outputs: what an earlier run of it stored goes.
    return !(CleaningFlag && store) || saveOutputMaterials();
  }
  const bool pureComponentBasis = equalsIgnoreCase(BatchSizeBase, "PureComp");
  const PureComponent* keyOutput = keyOutputIntermediate.get();

  // Counted units (inventory locations never count), in the step's order.
  std::vector<EquipmentUnit*> counted;
  for (EquipmentUnit* unit : equipmentUnits)
    if (unit && !unit->isInventoryLocation()) counted.push_back(unit);

  // The largest single source of an input intermediate.
  auto largestInput = [&](const PureComponent* component, bool byPortions) {
    double amount = 0;
    if (!component) return amount;
    for (const auto& stream : streams)
      if (stream && isInputStream(*stream))
        amount = std::max(amount, byPortions ? chargedMoles(*stream, *component) : molesOf(*stream, component));
    for (EquipmentUnit* unit : counted)
      if (const Contents* initial = initialContentsOf(unit)) amount = std::max(amount, molesOf(*initial, component));
    return amount;
  };
  const double keyInput = largestInput(keyInputIntermediate.get(), true);
  const double input2 = largestInput(inputIntermediate2.get(), false);
  const double input3 = largestInput(inputIntermediate3.get(), false);

  auto netMoles = [&](double moles, const Material& material) {
    return ExcludeGasPhase ? moles * (1.0 - material.getPhaseFraction(VAPOR)) : moles;
  };
  auto wholeMaterialWeight = [&](const Material& material) {
    return ExcludeGasPhase ? material.getTransferMolecularWeight() : material.getMolecularWeight();
  };

  BatchSizeMW = keyOutput->getMolecularWeight();
  keyVesselId = 0;
  keyVessel = nullptr;
  keyStream = nullptr;
  keyOperations.removeAll();
  keyOutputMoles = 0;
  double keyOutputAmount = 0;
  double net = 0;
  Stream* candidateStream = nullptr;
  EquipmentUnit* candidateVessel = nullptr;
  bool inStream = false;
  bool toUnit = false;
  int productCount = 0;

  const bool anyProduct =
      std::any_of(streams.begin(), streams.end(), [](const auto& stream) { return stream && isProductStream(*stream); });
  if (anyProduct) {
    for (const auto& stream : streams) {
      if (!stream || !isProductStream(*stream)) continue;
      ++productCount;
      inStream = true;
      // The destination of the last product stream decides.
      auto* to = dynamic_cast<EquipmentUnit*>(stream->getToUnit());
      toUnit = to && !to->isInventoryLocation();
      if (toUnit) candidateVessel = to;
      const double moles = molesOf(*stream, keyOutput);
      if (moles > keyOutputAmount) {
        keyOutputAmount = moles;
        candidateStream = stream.get();
        net = netMoles(stream->getTotalMoles(), *stream);
        if (!pureComponentBasis) BatchSizeMW = wholeMaterialWeight(*stream);
      }
    }
  } else {
    for (const auto& stream : streams) {
      if (!stream || !isLeavingStream(*stream)) continue;
      const double moles = molesOf(*stream, keyOutput);
      if (moles > keyOutputAmount) {
        keyOutputAmount = moles;
        candidateStream = stream.get();
        inStream = true;
        net = netMoles(stream->getTotalMoles(), *stream);
        if (!pureComponentBasis) BatchSizeMW = wholeMaterialWeight(*stream);
      }
    }
    for (EquipmentUnit* unit : counted) {
      const Contents* contents = finalContents(unit, 1);
      if (!contents) continue;
      const double moles = molesOf(*contents, keyOutput);
      if (moles > keyOutputAmount) {
        keyOutputAmount = moles;
        candidateVessel = unit;
        inStream = false;
        net = netMoles(contents->getMoles(), *contents);
        if (!pureComponentBasis) BatchSizeMW = wholeMaterialWeight(*contents);
      }
    }
  }

  outputMaterial.reset();
  vesselOutputMixture.reset();
  bool inconsistentOptions = false;
  // The material of a source, without its vapour when the user asked for that.
  auto outputOfContents = [&](const Contents& contents, bool flagInconsistency) {
    if (!ExcludeGasPhaseFromKeyOutput) return std::make_shared<Material>(static_cast<const Material&>(contents));
    if (flagInconsistency && !pureComponentBasis && !ExcludeGasPhase) inconsistentOptions = true;
    return std::make_shared<Material>(static_cast<const Material&>(removeVaporPhase(contents)));
  };
  auto outputOfStream = [&](const Stream& stream, bool flagInconsistency) {
    if (!ExcludeGasPhaseFromKeyOutput) return std::make_shared<Material>(static_cast<const Material&>(stream));
    return outputOfContents(createContentsFromStream(stream), flagInconsistency);
  };
  const auto* run = dynamic_cast<const Simulation*>(simulation);
  const bool keepsVesselMixture =
      run && run->getRunType() == Simulation::kBatchRun && run->getOptions().StepFinalEquipmentContents != 0;
  auto addKeyOperation = [&](IOperation* operation) {
    if (auto* own = dynamic_cast<Operation*>(operation)) keyOperations.add(own);
  };
  auto lastOperationOf = [](EquipmentUnit* unit) -> IOperation* {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    const ContentsHistoryEntry* last = batchUnit ? batchUnit->getLastContentsTableEntry() : nullptr;
    return last ? last->getOperation() : nullptr;
  };

  if (inStream && candidateStream && !toUnit) {
    keyStream = candidateStream;
    addKeyOperation(candidateStream->getOperation());
    outputMaterial = outputOfStream(*candidateStream, true);
    keyOutputMoles = candidateStream->getTotalMoles();
  } else if (inStream && candidateStream && toUnit && candidateVessel) {
    outputMaterial = outputOfStream(*candidateStream, true);
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(candidateVessel);
    const Contents* held = batchUnit ? batchUnit->getLastContentsAtEnd() : nullptr;
    if (held && keepsVesselMixture) vesselOutputMixture = std::make_shared<Material>(static_cast<const Material&>(*held));
    keyVessel = candidateVessel;
    keyVesselId = candidateVessel->getId();
    keyStream = candidateStream;
    addKeyOperation(lastOperationOf(candidateVessel));
    addKeyOperation(candidateStream->getOperation());
    keyOutputMoles = held ? held->getMoles() : 0.0;
  } else if (!inStream && candidateVessel && !toUnit) {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(candidateVessel);
    const Contents* held = batchUnit ? batchUnit->getLastContentsAtEnd() : nullptr;
    if (held) {
      if (keepsVesselMixture) vesselOutputMixture = std::make_shared<Material>(static_cast<const Material&>(*held));
      outputMaterial = outputOfContents(*held, true);
      keyOutputMoles = held->getMoles();
    }
    keyVessel = candidateVessel;
    keyVesselId = candidateVessel->getId();
    addKeyOperation(lastOperationOf(candidateVessel));
  }

  if (!pureComponentBasis) keyOutputAmount = net;
  if (productCount > 1) writeKeyStreamWarning(productCount);
  if (inconsistentOptions) writeGasPhaseOptionWarning();

  // The second and third output intermediates, each from its own largest source.
  output2VesselId = output3VesselId = 0;
  output2Moles = output3Moles = 0;
  auto outputIntermediate = [&](const PureComponent* component, std::shared_ptr<Material>& material, double& moles,
                                long& vesselId) {
    material.reset();
    double amount = 0;
    double amountNet = 0;
    if (!component) return amount;
    const Stream* fromStream = nullptr;
    EquipmentUnit* fromVessel = nullptr;
    for (const auto& stream : streams) {
      if (!stream || !isLeavingStream(*stream)) continue;
      const double m = molesOf(*stream, component);
      if (m > amount) {
        amount = m;
        fromStream = stream.get();
        amountNet = netMoles(stream->getTotalMoles(), *stream);
      }
    }
    for (EquipmentUnit* unit : counted) {
      const Contents* contents = finalContents(unit, 1);
      if (!contents) continue;
      const double m = molesOf(*contents, component);
      if (m > amount) {
        amount = m;
        fromStream = nullptr;
        fromVessel = unit;
        amountNet = netMoles(contents->getMoles(), *contents);
      }
    }
    if (fromStream) {
      material = outputOfStream(*fromStream, false);
      moles = fromStream->getTotalMoles();
    } else if (fromVessel) {
      const Contents* contents = finalContents(fromVessel, 1);
      material = outputOfContents(*contents, false);
      moles = contents->getMoles();
      vesselId = fromVessel->getId();
    }
    return pureComponentBasis ? amount : amountNet;
  };
  const double output2 = outputIntermediate(outputIntermediate2.get(), output2Material, output2Moles, output2VesselId);
  const double output3 = outputIntermediate(outputIntermediate3.get(), output3Material, output3Moles, output3VesselId);

  if (keyOutputAmount != 0) {
    ProductFactor = keyInput / keyOutputAmount;
    II2ProductFactor = input2 / keyOutputAmount;
    II3Productfactor = input3 / keyOutputAmount;
    OI2ProductFactor = output2 / keyOutputAmount;
    OI3Productfactor = output3 / keyOutputAmount;
    BatchSize = keyOutputAmount;
  }

  for (EquipmentUnit* unit : equipmentUnits) {
    if (!unit || !(unit->getClassRoles() & class_role::kGenericBatch)) continue;
    const std::string type = unit->getUnitType();
    if (type == "Batch" || type == "Continuous" || type == "ContinuousStorage") unit->sizeToMaximumVolume();
  }

  return !store || saveOutputMaterials();
}

std::vector<Step::StoredOutput> Step::storedOutputs() const {
  // A cleaning step has no outputs: what an earlier run of it stored goes.
  const bool none = CleaningFlag;
  return {{kOutputSuffix, none ? nullptr : outputMaterial.get(), none || !keyOutputIntermediate},
          {kVesselMixtureSuffix, none ? nullptr : vesselOutputMixture.get(), none || !vesselOutputMixture},
          {kOutput2Suffix, none ? nullptr : output2Material.get(), none || !outputIntermediate2},
          {kOutput3Suffix, none ? nullptr : output3Material.get(), none || !outputIntermediate3}};
}

// The materials that go (their sources absent) and those written, with the ids they take;
// false (after the reader's message) when the materials database cannot be read.
bool Step::collectStoredOutputs(std::vector<const StoredOutput*>& gone, std::vector<StoredOutput>& outputs) {
  outputs = storedOutputs();
  for (const StoredOutput& output : outputs) {
    bool present = false;
    if (output.absent && !readWhetherStored(getOutputMaterialName(output.suffix), present)) return false;
    if (present) gone.push_back(&output);
  }
  return true;
}

void Step::writeStoredOutputs(const std::vector<const StoredOutput*>& gone, const std::vector<StoredOutput>& outputs,
                              std::vector<std::pair<Material*, long>>& written) {
  written.clear();
  for (const StoredOutput* output : gone) removeMaterialRows(getOutputMaterialName(output->suffix));
  for (const StoredOutput& output : outputs)
    if (output.material)
      written.emplace_back(output.material,
                           storeMaterialRows(*this, *output.material, getOutputMaterialName(output.suffix)));
}

bool Step::storeOutputMaterials() {
  std::vector<const StoredOutput*> gone;
  std::vector<StoredOutput> outputs;
  if (!collectStoredOutputs(gone, outputs)) return false;
  std::vector<std::pair<Material*, long>> written;
  if (gone.empty() && std::none_of(outputs.begin(), outputs.end(), [](const StoredOutput& o) { return o.material; }))
    return true;
  const bool stored = writeMaterialsDatabase(
      "the output materials of step \"" + getOutputMaterialName("") + "\" were not stored",
      [&] { writeStoredOutputs(gone, outputs, written); });
  if (!stored) return false;
  takeStoredIds(written);
  return true;
}

bool Step::saveOutputMaterials() {
  if (!canWriteMaterials("the output materials of step \"" + getOutputMaterialName("") + "\" were not stored"))
    return false;
  return storeOutputMaterials();
}

// The output materials written in a transaction of the materials database that stays open
// until committed; let go of, rolled back.
struct Step::StagedOutputs {
  std::unique_ptr<MaterialsWrite> write;  // null when nothing is stored
  std::vector<std::pair<Material*, long>> written;

  ~StagedOutputs() {
    if (!write || write->database().GetTransactionDepth() == 0) return;
    guardDao([&] { write->database().Rollback(); });
  }
};

bool Step::stageOutputMaterials(bool withFinalContents) {
  stagedOutputs.reset();
  const std::string consequence = "the output materials of step \"" + getOutputMaterialName("") +
                                  "\" and what it leaves in its units were not stored";
  if (!canWriteMaterials(consequence)) return false;
  auto staged = std::make_shared<StagedOutputs>();
  // A step without a key output stores no output material (a cleaning step deletes them).
  std::vector<const StoredOutput*> gone;
  std::vector<StoredOutput> outputs;
  if (CleaningFlag || keyOutputIntermediate) {
    if (!collectStoredOutputs(gone, outputs)) return false;
    const bool writes =
        !gone.empty() || std::any_of(outputs.begin(), outputs.end(), [](const StoredOutput& o) { return o.material; });
    const std::string path = getMaterialsDBPath();
    const bool written = writes && guardDao([&] {
      staged->write = std::make_unique<MaterialsWrite>(path);
      staged->write->database().BeginTrans();
      writeStoredOutputs(gone, outputs, staged->written);
    });
    CMaterialCommonSet::Instance()->CloseSet();
    CMaterialPropertySet::Instance()->CloseSet();
    if (writes && !written) {
      showMessage("The materials database '" + path + "' was not written: " + consequence + ".");
      return false;
    }
    // The rows tried and published below name the ids the materials take.
    for (const auto& [material, materialID] : staged->written) material->setMaterialID(materialID);
  }
  if (withFinalContents && !replaceFinalEquipmentContents(true, true)) return false;
  stagedOutputs = std::move(staged);
  return true;
}

bool Step::publishOutputMaterials(bool withFinalContents) {
  const std::shared_ptr<StagedOutputs> staged = std::move(stagedOutputs);
  if (!staged) return false;
  // The rows of the scale the step leaves go first: until the new ones are written the step
  // leaves nothing, never an amount of one scale in a material of the other.
  if (withFinalContents && !writeFinalEquipmentContents(false)) return false;
  if (staged->write) {
    dao::Database& database = staged->write->database();
    if (!guardDao([&] { database.CommitTrans(); })) return false;
    const std::string path = getMaterialsDBPath();
    staged->write.reset();
    notePlacement(path);
    takeStoredIds(staged->written);
  }
  return !withFinalContents || writeFinalEquipmentContents();
}

void Step::takeStoredIds(const std::vector<std::pair<Material*, long>>& written) {
  // The material library reads each again at its next use.
  VNMaterialEntry library;
  for (const auto& [material, materialID] : written) {
    material->setMaterialID(materialID);
    library.MaterialModified(materialID);
  }
}

bool Step::writeMaterialToDatabase(Material* material, const std::string& name) {
  if (!material) return true;
  long materialID = 0;
  const bool written = writeMaterialsDatabase("the material \"" + name + "\" was not stored",
                                              [&] { materialID = storeMaterialRows(*this, *material, name); });
  if (written) material->setMaterialID(materialID);
  return written;
}

void Step::writePhaseMixtureRows(Material* material, PHASE phase, const std::string& phaseName, CMixtureSet& set) {
  const ThermoPhase* own = material ? material->getPhase(phase) : nullptr;
  if (!own) return;
  const Mixture& mixture = *own->getMixture();
  const double phaseWeight = mixture.getMolecularWeight();
  const double phaseShare = material->getMassPhaseFraction(phase);
  if (!(phaseWeight > 0)) return;
  for (int i = 0; i < mixture.getNumPureComponent(); ++i) {
    const PureComponent& component = mixture.getComponent(i);
    const double massFraction = mixture.getMoleFraction(i) * component.getMolecularWeight() / phaseWeight;
    set.m_MaterialID = set.m_pMaterialID;
    set.m_Phase = phaseName;
    set.m_ComponentID = component.getComponentID();
    set.m_MassParts = phaseShare * massFraction;
    set.addRow();
  }
}

void Step::writePhaseSizeDistributionRows(Material* material, PHASE phase, const std::string& phaseName,
                                          CSizeDistributionSet& set) {
  const ThermoPhase* own = material ? material->getPhase(phase) : nullptr;
  if (!own || own->getSizeDistribution().isEmpty()) return;
  const std::string unit = CUOMDefaultsSet::Instance(CUOMDefaultsSet::kNoUnitSet)->getUnitString("ParticleSize");
  for (const SizeDistributionElement& element : own->getSizeDistribution()) {
    set.m_MaterialID = set.m_pMaterialID;
    set.m_Phase = phaseName;
    set.m_LowerSize = convertInternalToUserUnits(unit, element.lower, 1.0, 1.0);
    set.m_UpperSize = convertInternalToUserUnits(unit, element.upper, 1.0, 1.0);
    set.m_Fraction = element.fraction;
    set.m_SizeUOM = unit;
    set.addRow();
  }
}

void Step::deleteMaterialNamed(const std::string& name) {
  // Only a material that is there opens the database for writing.
  bool present = false;
  if (!readWhetherStored(name, present) || !present) return;
  writeMaterialsDatabase("the material \"" + name + "\" was not deleted", [&] { removeMaterialRows(name); });
}

void Step::deleteOutputMaterial() { deleteMaterialNamed(getOutputMaterialName(kOutputSuffix)); }
void Step::deleteVesselOutputMixture() { deleteMaterialNamed(getOutputMaterialName(kVesselMixtureSuffix)); }
void Step::deleteOutput2Material() { deleteMaterialNamed(getOutputMaterialName(kOutput2Suffix)); }
void Step::deleteOutput3Material() { deleteMaterialNamed(getOutputMaterialName(kOutput3Suffix)); }

}  // namespace bw
