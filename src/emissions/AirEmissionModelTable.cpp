// Which air-emission model class each operation type vents through, and in how many phases.
#include <memory>

#include "emissions/AirEmission.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/AirEmissionModelReact.h"
#include "emissions/AirEmissionPhaseModels.h"
#include "emissions/AirEmissionSingleEventModels.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

using ModelMaker = std::unique_ptr<AirEmissionModel> (*)(int phase);

// Ignores the phase number but takes it all the same, so that it fits ModelMaker beside
// makePhaseModel.
template <class Model>
std::unique_ptr<AirEmissionModel> makeEventModel(int) {
  return std::make_unique<Model>();
}

// The phase is set on the concrete type before the model is handed over as a base pointer. It must
// be there before setUp runs, because setUp picks the states by it.
template <class Model>
std::unique_ptr<AirEmissionModel> makePhaseModel(int phase) {
  auto model = std::make_unique<Model>();
  model->setPhaseModel(true);
  model->setPhase(phase);
  return model;
}

// Size of the phase list in every row; a type with more phases needs it raised.
constexpr int kMostPhases = 6;

// Only the first phaseCount entries of phases count. The unused ones are 0, which is also a real
// phase number, so the count cannot be told from the list.
struct ModelsOfType {
  long operationTypeID;
  ModelMaker make;
  int phaseCount;  // 0: one model of the whole event
  int phases[kMostPhases];
};

// Any type not listed vents through one base model.
const ModelsOfType kModelsOfType[] = {
    {2, &makeEventModel<AirEmissionModelClean>, 0, {}},
    {5, &makeEventModel<AirEmissionModelLineBlow>, 0, {}},
    {10, &makeEventModel<AirEmissionModelCentrifuge>, 0, {}},
    {18, &makeEventModel<AirEmissionModelDry>, 0, {}},
    {72, &makeEventModel<AirEmissionModelDry>, 0, {}},
    {20, &makeEventModel<AirEmissionModelFilter>, 0, {}},
    {30, &makeEventModel<AirEmissionModelPurge>, 0, {}},
    {32, &makeEventModel<AirEmissionModelReact>, 0, {}},
    {47, &makePhaseModel<AirEmissionModelMultiDropCentrifuge>, 6, {0, 1, 3, 4, 9, 10}},
    {76, &makePhaseModel<AirEmissionModelPressureTransfer>, 3, {11, 12, 13}},
    {78, &makePhaseModel<AirEmissionModelMultiDropFilter>, 6, {0, 1, 3, 4, 9, 10}},
    {81, &makePhaseModel<AirEmissionModelFilterDry>, 5, {0, 2, 7, 8, 9}},
    {87, &makePhaseModel<AirEmissionModelCleanInPlace>, 5, {1, 3, 4, 5, 6}},
};

}  // namespace

// Rebuilds the list from nothing on each call, one model per phase in the row's order: type 76
// gives three models, with phases 11, 12 and 13. A null operation counts as type 0, which no row
// has, and so gets the base model.
void AirEmission::createModels(Operation* operation) {
  models_.clear();
  const long type = operation ? operation->getOperationTypeId() : 0;
  for (const ModelsOfType& row : kModelsOfType) {
    if (row.operationTypeID != type) continue;
    if (row.phaseCount == 0) models_.push_back(row.make(0));
    for (int i = 0; i < row.phaseCount; ++i) models_.push_back(row.make(row.phases[i]));
    return;
  }
  models_.push_back(std::make_unique<AirEmissionModel>());
}

}  // namespace bw
