/*
 * Reads the settings of a quality-control test on one vessel and runs a model on them. readData
 * fills the fields from the step's group and decides whether the data is valid; simulate passes
 * them to a new BatchQCTestModel inside simulateFrame. Values go on as read, not-given markers
 * included, because the model's setters do the range checks.
 */
#include "operations/vessel/BatchQCTest.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchQCTestModel.h"

namespace bw {

namespace {

constexpr long kTestGroup = 200019;

}  // namespace

BatchQCTest::BatchQCTest(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchQCTest::~BatchQCTest() = default;

EquipmentUnit* BatchQCTest::getVessel() const { return dynamic_cast<EquipmentUnit*>(vessel_.getCurrentUnit()); }

void BatchQCTest::readData(dao::Database*) {
  noTime_ = false;
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kTestGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &vessel_, this, fields, stepID, groupID);
    readFieldValue(100068, &testTime_, fields, stepID, groupID, true);
    std::string flag;
    readFieldText(100148, &flag, fields, stepID, groupID);
    // Any text sets the flag, even "0" or "no"; only an empty one leaves it clear.
    noTime_ = !flag.empty();
    readFieldValue(100047, &percentRetained_, fields, stepID, groupID, true);
  }
  setDataValid(groupID != op::kMissingId && getVessel() != nullptr);
}

int BatchQCTest::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchQCTestModel>();
    model->setContents(vesselContentsAtStart(getVessel(), handed, getStartTime()));
    model->setTestTime(testTime_);
    model->setNoTime(noTime_);
    model->setPercentRetained(percentRetained_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    // The model must have its contents and settings by now, as the run works from them.
    model->run();
    return model;
  });
}

}  // namespace bw
