// Emission-control paths built from the plant's tables in real database files, their
// devices run on one event, and the driver's controlled streams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "BuildPaths.h"
#include "database/DatabaseLocator.h"
#include "database/EmissionControlSets.h"
#include "database/ReferenceCheck.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionBalance.h"
#include "emissions/EmissionServices.h"
#include "emissions/control/CFlashECD.h"
#include "emissions/control/EmissionControlPath.h"
#include "emissions/control/VentCondenser.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "support/BatchUnitFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/EmissionBalanceChecks.h"
#include "support/EmissionFixture.h"
#include "support/NameDomainExpectation.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/ScriptedEmission.h"
#include "support/ScriptedModelOperation.h"

namespace bw {
namespace {

using test::EmissionFixture;
using test::kSolventID;

constexpr long kStep = 7;
constexpr long kVessel = test::kShortTagReactorID;  // R-1
// A solvent of 1000 Pa at every temperature with a heat of vaporization of 3.3e7 J/kmol.
constexpr long kCondensable = 11830;
// A solvent listed under "HAP" with no efficiency row of its own.
constexpr long kHapSolvent = test::kSolvent5kPaID;

// CD-1 (class 3, a flash device) cools to 278.15 K on a cooling medium of 263.15 K returning
// at 273.15 K and sends its condensate to DRUM-1; SC-1 (class 17) removes 95 % of the solvent
// and 90 % of category "hap"; SC-2 has no table of its own; V-1 is the stack. Path 1 is
// [CD-1, SC-1] -> V-1 "Stack 1", path 2 [SC-1] -> V-1, path 3 [SC-2] without a vent, path 4
// the process condenser CD-P alone, path 5 the classes 158, 900 (a flash drop-down) and 901
// (no drop-down), path 6 [SC-2, SC-1] -> V-1; SC-2 removes half of the nitrogen.
const char* const kEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (17, 'Scrubber', 'Batch'), (18, 'Vent Stack', 'Batch'), (158, 'Flash Drum', 'Batch'),
  (900, 'Custom Flash', 'Batch'), (901, 'Custom Device', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1301, 3, 1, 'CD-1', 0), (1302, 17, 1, 'SC-1', 0), (1303, 18, 1, 'V-1', 0), (1304, 1, 1, 'DRUM-1', 0),
  (1305, 17, 1, 'SC-2', 0), (1306, 3, 1, 'CD-P', 0), (1307, 158, 1, 'FL-1', 0), (1308, 900, 1, 'FX-1', 0),
  (1309, 901, 1, 'OD-1', 0);
INSERT INTO CustomEquipmentDropDown (EquipClassID, DropDownCategory, Description1, Description2) VALUES
  (900, 'FlashEmissionControlList', 'Flash', NULL);
)sql";

const char* const kProjectSql = R"sql(
INSERT INTO EmissionControlPath (EmissionControlPathID, PlantID, EmissionControlPathName,
    FinalDestinationEquipmentID, FinalVaporStreamName) VALUES
  (1, 1, 'Path A', 1303, 'Stack 1'), (2, 1, 'Path B', 1303, 'Stack 1'), (3, 1, 'Path C', NULL, NULL),
  (4, 1, 'Path D', NULL, NULL), (5, 1, 'Path E', NULL, NULL), (6, 1, 'Path F', 1303, 'Stack 2');
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES
  (1, 1301, 1), (1, 1302, 2), (2, 1302, 1), (3, 1305, 1), (4, 1306, 1), (5, 1307, 1), (5, 1308, 2), (5, 1309, 3),
  (6, 1305, 1), (6, 1302, 2);
INSERT INTO TblECDFlashDetail (EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateName,
    CondensateDestinationID, UtilityID, AvaTemperature, AvaTemperatureUOM, UtilityOutletTemperature,
    UtilityOutletTemperatureUOM, ProcessCondenser, UtilityContactID) VALUES
  (1301, 278.15, 'K', 'Condensate', 1304, 31101, 263.15, 'K', 273.15, 'K', 'No', 1),
  (1306, 5, 'C', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Yes', 1);
INSERT INTO TblECDComponentEfficiency (EquipmentID, ComponentID, ControlEfficiency) VALUES (1302, 11801, 95),
  (1305, 11488, 50);
INSERT INTO TblECDCategoryEfficiency (EquipmentID, CategoryName, ControlEfficiency) VALUES (1302, 'hap', 90);
INSERT INTO [PREFER-ComponentCategory] (ComponentCategory, ControlEfficiency) VALUES ('HAP', 98);
INSERT INTO TblECDGeneratedComponent (EquipmentID, ComponentID, Amount, AmountUOM) VALUES (1305, 11810, 0.01, 'kmole');
)sql";

// The coolant: a non-volatile liquid of 75300 J/(kmol K) served as 31101.
const char* const kCoolantSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class, AvailableTemperature,
    AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
  (31101, 'Test Coolant', 4, 'Utility', 263.15, 'K', 101325, 'Pa');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue)
  VALUES (31101, 469, NULL, NULL, NULL, 31001);
)sql";

PureComponentData condensableData() {
  PureComponentData d = test::constantPressureSolventData(kCondensable, 1000.0);
  d.name = "Condensable";
  d.criticalTemperature = 100000.0;
  d.heatOfVaporization = test::siBlock({3.3e7}, 1.0, 5000.0);
  return d;
}

PureComponentData coolantData() {
  PureComponentData d = test::constantCpLiquidData();
  d.materialID = d.constantsMaterialID = 31001;
  d.name = "Coolant";
  d.molecularWeight = 18.0;
  d.liquidHeatCapacity = test::siBlock({75300.0}, 1e35, 1e35);
  d.vaporPressure = test::siBlock({-50.0}, 150.0, 700.0);
  d.criticalTemperature = 100000.0;
  d.heatOfVaporization = test::siBlock({4.0e7}, 1.0, 5000.0);
  return d;
}

// A model whose event the test states.
class EventModel : public AirEmissionModel {
 public:
  void vent(const std::vector<std::pair<long, double>>& kmol, double nonCondensable, int code = 1) {
    airEmissionModelID_ = code;
    modelName_ = "Test Event";
    uncontrolledEmission_ = Contents();
    // The vessel's final liquid (the flash devices' equilibrium basis): one kmol of each.
    finalContents_ = Contents();
    for (const auto& [id, n] : kmol) finalContents_.addComponentToPhase(LIQUID1, PureComponent(id), 1.0);
    for (const auto& [id, n] : kmol) {
      components_.add(PureComponent(id));
      liquidMoleFractions_.add(0.5);
      uncontrolledEmission_.addComponentToPhase(VAPOR, PureComponent(id), n);
    }
    nonCondensableMoles_ = nonCondensable;
    systemTemperature_ = 300.0;
    systemPressure_ = 101325.0;
    initialContents_.setTime(0.0);
    finalContents_.setTime(3600.0);
    eventDuration_ = 3600.0;
  }
  void setHenryValue(long id, double value) { henryValues_[id] = value; }
  // A non-condensable gas in the vented vapour.
  void ventGas(long id, double kmol) {
    gasComponents_.add(PureComponent(id));
    uncontrolledEmission_.addComponentToPhase(VAPOR, PureComponent(id), kmol);
  }
  void setActivityModelName(const std::string& name) { activityModelName_ = name; }
  // Vapour of a component that neither the liquid nor the gas list of the event names.
  void ventUnlisted(long id, double kmol) { uncontrolledEmission_.addComponentToPhase(VAPOR, PureComponent(id), kmol); }
  // An event whose method gave no liquid composition.
  void forgetLiquidFractions() { liquidMoleFractions_.removeAll(); }
  // The free space `volume` m3 let down from `from` to `to` Pa, estimated the EPA way.
  void depressurize(double volume, double from, double to) {
    volumeFreeSpace_ = volume;
    initialPressure_ = from;
    finalPressure_ = to;
    epaCalculation_ = true;
  }
};

class EmissionControlPaths : public ::testing::Test {
 protected:
  EmissionControlPaths() {
    fixture.runSql(fixture.equipmentPath(), kEquipmentSql);
    fixture.runSql(fixture.projectPath(), kProjectSql);
    fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), kCoolantSql);
    fixture.components.add(condensableData());
    fixture.components.add(coolantData());
    PureComponentData listed = test::constantPressureSolventData(kHapSolvent, 5000.0);
    listed.regulatoryCategories = {"HAP"};
    fixture.components.add(listed);
    PureComponentData solvent = test::solventData();
    solvent.regulatoryCategories = {"HAP"};
    fixture.components.add(solvent);
    releaseEmissionControlSets();
    vessel = fixture.vessel(kVessel);
  }
  ~EmissionControlPaths() override { releaseEmissionControlSets(); }

  EmissionControlPath build(long pathID) { return EmissionControlPath(&op, kStep, pathID, kVessel); }
  // The path run on the model's event; every device of it balances.
  EmissionControlPath run(long pathID, const EventModel& model) {
    EmissionControlPath path;
    path = build(pathID);
    path.loadModelResults(&op, model);
    path.runDevices();
    path.createControlledStreams(&op);
    test::expectDevicesBalance(path);
    return path;
  }
  static std::vector<std::string> tags(const EmissionControlPath& path) {
    std::vector<std::string> out;
    for (int i = 0; i < path.getDeviceCount(); ++i)
      out.push_back(path.getDeviceUnit(i) ? path.getDeviceUnit(i)->getTag() : "");
    return out;
  }
  static bool hasMessage(const EmissionControlPath& path, long id, const std::string& part = "") {
    const Array<long> ids = path.getMessageIds();
    const Array<std::string> texts = path.getMessageTexts();
    for (int i = 0; i < ids.getCount(); ++i)
      if (ids[i] == id && texts[i].find(part) != std::string::npos) return true;
    return false;
  }

  void updateFlashDetail(const std::string& assignments) {
    fixture.runSql(fixture.projectPath(), "UPDATE TblECDFlashDetail SET " + assignments + " WHERE EquipmentID = 1301;");
    releaseEmissionControlSets();
  }
  // The operation evacuates the vessel, holding the solvent at 300 K, to 50 kPa behind path
  // A; the model of the event is set up and calculated.
  void evacuate(AirEmissionModel& model) {
    const Contents start = EmissionFixture::liquid(0.4, 0.6, 300.0, 0.0);
    Contents evacuated = EmissionFixture::liquid(0.4, 0.6, 300.0, 600.0);
    evacuated.setPressure(50000.0);
    EmissionFixture::recordUse(*vessel, &op, 1, start, evacuated);
    op.addEmissionPath(std::make_unique<EmissionControlPath>(build(1)));
    AirEmissionRecord record;
    record.chosenUnitId = kVessel;
    record.airEmissionModelID = 8;
    model.setUp(&op, vessel, record, 1);
    model.calculate(&op);
  }

  EmissionFixture fixture;
  test::FreshDefaults freshDefaults;
  test::ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
  BatchEquipmentUnit* vessel = nullptr;
};

bool hasModelMessage(const AirEmissionModel& model, long id, const std::string& part = "") {
  const Array<long> ids = model.getMessageIds();
  const Array<std::string> texts = model.getMessageTexts();
  for (int i = 0; i < ids.getCount(); ++i)
    if (ids[i] == id && texts[i].find(part) != std::string::npos) return true;
  return false;
}

TEST_F(EmissionControlPaths, APathTakesItsDevicesKindsAndVentFromThePlantsTables) {
  const EmissionControlPath a = build(1);
  EXPECT_EQ(a.getName(), "Path A");
  EXPECT_EQ(tags(a), (std::vector<std::string>{"CD-1", "SC-1", "V-1"}));
  EXPECT_EQ(a.getDevicePositionKind(0), 9);
  EXPECT_EQ(a.getDevicePositionKind(1), 32) << "a scrubber is an efficiency device by its name";
  EXPECT_EQ(a.getDevicePositionKind(2), 8);
  EXPECT_TRUE(a.isCondenserOn(0));
  EXPECT_FALSE(a.isCondenserOn(1));
  EXPECT_EQ(a.getDevice(2)->getName(), "Stack 1");
  EXPECT_EQ(a.getEquipmentId(), kVessel);

  // A copy carries the devices by kind.
  const std::unique_ptr<IEmissionControlPath> copy = a.clone();
  EXPECT_EQ(copy->getDevicePositionCount(), 3);
  EXPECT_NE(dynamic_cast<const CFlashECD*>(static_cast<EmissionControlPath&>(*copy).getDevice(0)), nullptr);

  // An id without rows still ends in a vent, without units.
  const EmissionControlPath unknown = build(99);
  ASSERT_EQ(unknown.getDeviceCount(), 1);
  EXPECT_EQ(unknown.getDevicePositionKind(0), 8);
  EXPECT_EQ(unknown.getDeviceUnit(0), nullptr);

  // Without a final destination there is no vent; a flash drum is a vent condenser by its
  // name, the plant's own classes devices by their drop-down.
  const EmissionControlPath e = build(5);
  EXPECT_EQ(tags(e), (std::vector<std::string>{"FL-1", "FX-1", "OD-1"}));
  EXPECT_EQ(e.getDevicePositionKind(0), 9);
  EXPECT_EQ(e.getDevicePositionKind(1), 31);
  EXPECT_EQ(e.getDevicePositionKind(2), 32);
}

TEST_F(EmissionControlPaths, ADeviceRowThatNamesNoUnitIsLeftOutAndTheRunsCheckNamesIt) {
  const struct {
    const char* id;
    const char* reason;
  } cases[] = {{"0", "which names no unit"}, {"-1", "which is not a real id"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    fixture.runSql(fixture.projectPath(), std::string("UPDATE ECPEquipmentSequence SET EquipmentID = ") + c.id +
                                              " WHERE EmissionControlPathID = 1 AND SequenceNumber = 1;");
    const EmissionControlPath a = build(1);
    EXPECT_EQ(tags(a), (std::vector<std::string>{"SC-1", "V-1"})) << "no device without a unit";
    ReferenceJudge judge(getStepDB(kStep));
    const std::vector<ReferenceFault> faults = checkColumnReferences(judge, {"project"});
    const auto named = std::find_if(faults.begin(), faults.end(), [&](const ReferenceFault& fault) {
      return fault.where == "ECPEquipmentSequence.EquipmentID of the row EmissionControlPathID 1, SequenceNumber 1";
    });
    ASSERT_NE(named, faults.end());
    EXPECT_EQ(named->id, c.id);
    EXPECT_EQ(named->reason, c.reason);
    EXPECT_TRUE(named->error);
  }
}

TEST_F(EmissionControlPaths, AProcessCondenserLeavesThePathAndSetsTheVentsTemperature) {
  const EmissionControlPath d = build(4);
  EXPECT_TRUE(d.hasNoDevices());
  EXPECT_DOUBLE_EQ(op.getEcdOutletTemperature(kVessel), 278.15);
}

TEST_F(EmissionControlPaths, TheEmissionServicesBuildThePathForTheOperation) {
  std::unique_ptr<IEmissionControlPath> path =
      EmissionServices::instance().createEmissionControlPath(&op, kStep, 1, kVessel);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->getDevicePositionCount(), 3);
  test::FakeOperation foreign{90};
  EXPECT_EQ(EmissionServices::instance().createEmissionControlPath(&foreign, kStep, 1, kVessel), nullptr);
}

TEST_F(EmissionControlPaths, PathValuesBecomeLiquidActivityCoefficients) {
  EventModel model;
  model.vent({{kSolventID, 1.0}, {kCondensable, 1.0}}, 0.0);
  model.setHenryValue(kSolventID, 2.5);
  EmissionControlPath path = build(2);
  path.loadModelResults(&op, model);
  Material material;
  applyPathActivityCoefficients2(material, path);
  EXPECT_DOUBLE_EQ(material.getActivityCoefficient(LIQUID1, PureComponent(kSolventID)), 2.5);
  EXPECT_EQ(material.getActivityCoefficient(LIQUID1, PureComponent(kCondensable)), 1e35);  // not given: skipped
  Material untouched;
  applyPathActivityCoefficients(untouched, path);  // no Henry's constants given
  EXPECT_EQ(untouched.getActivityCoefficient(LIQUID1, PureComponent(kSolventID)), 1e35);
}

TEST_F(EmissionControlPaths, AnEfficiencyDeviceRemovesByComponentCategoryOrDefault) {
  // SC-1: 95 % of the solvent by its own row, 90 % of the HAP solvent by category; nothing
  // of the unlisted condensable (a category table without its categories).
  EventModel model;
  model.vent({{kSolventID, 1.0}, {kHapSolvent, 1.0}, {kCondensable, 1.0}}, 0.5);
  const EmissionControlPath b = run(2, model);
  const Contents out = b.getDevice(0)->getOutlet();
  EXPECT_NEAR(out.getComponentMoles(PureComponent(kSolventID)), 0.05, 1e-12);
  EXPECT_NEAR(out.getComponentMoles(PureComponent(kHapSolvent)), 0.1, 1e-12);
  EXPECT_NEAR(out.getComponentMoles(PureComponent(kCondensable)), 1.0, 1e-12);
  EXPECT_TRUE(hasMessage(b, 10000473, " 95.0"));
  EXPECT_TRUE(hasMessage(b, 10000458, " 90.0"));
  EXPECT_TRUE(hasMessage(b, 10000457, "Path B"));
  // The vent passes what reaches it; the stream into it carries the stack's name.
  EXPECT_NEAR(b.getDevice(1)->getOutlet().getMoles(), 1.15, 1e-12);
  ASSERT_EQ(b.getControlledStreams().getCount(), 1);
  const Stream& stream = b.getControlledStreams()[0];
  EXPECT_EQ(stream.getUserLabel(), "Stack 1");
  EXPECT_EQ(stream.getToUnit()->getTag(), "V-1");
  EXPECT_EQ(stream.getAirEmissionControl(), "After Emission Control Device");
  EXPECT_NEAR(stream.getMoleFlowRate(), 1.15 / 3600.0, 1e-12);

  // SC-2 has no category table: the plant's "HAP" default (98 %) or nothing (10000459); its
  // generated component joins the path's components.
  const EmissionControlPath c = run(3, model);
  const Contents left = c.getDevice(0)->getOutlet();
  EXPECT_NEAR(left.getComponentMoles(PureComponent(kHapSolvent)), 0.02, 1e-12);
  EXPECT_NEAR(left.getComponentMoles(PureComponent(kCondensable)), 1.0, 1e-12);
  EXPECT_NEAR(left.getComponentMoles(PureComponent(test::kSolvent10kPaID)), 0.01, 1e-12);
  EXPECT_TRUE(hasMessage(c, 10000570, " 98.0"));
  EXPECT_TRUE(hasMessage(c, 10000459, "Condensable"));
  EXPECT_EQ(c.getComponents().getCount(), 4);
  ASSERT_EQ(c.getControlledStreams().getCount(), 1);
  EXPECT_EQ(c.getControlledStreams()[0].getToUnit(), nullptr);
}

// A device treats whatever reaches it: vapour of a component the event does not list meets
// SC-1's efficiency for it (90 % of the HAP solvent by its category) and the rest goes on to
// the stack.
TEST_F(EmissionControlPaths, ADeviceTreatsVapourBeyondTheEventsLists) {
  EventModel model;
  model.vent({{kSolventID, 1.0}}, 0.5);
  model.ventUnlisted(kHapSolvent, 1.0);
  const EmissionControlPath b = run(2, model);
  EXPECT_NEAR(b.getDevice(0)->getOutlet().getComponentMoles(PureComponent(kHapSolvent)), 0.1, 1e-12);
  EXPECT_NEAR(b.getDevice(0)->getCaptured().getComponentMoles(PureComponent(kHapSolvent)), 0.9, 1e-12);
  EXPECT_NEAR(b.getDevice(1)->getOutlet().getComponentMoles(PureComponent(kHapSolvent)), 0.1, 1e-12);
}

// A gas removed at 50 % passes half and takes half of its moles off the carried gas; what a
// device generates reaches every device after it.
TEST_F(EmissionControlPaths, RemovedGasLowersTheCarriedGasAndGeneratedMaterialGoesOn) {
  EventModel model;
  model.vent({{kCondensable, 1.0}}, 1.0);
  model.ventGas(test::kNitrogenID, 1.0);
  const EmissionControlPath f = run(6, model);
  const EmissionControlDevice& sc2 = *f.getDevice(0);
  EXPECT_NEAR(sc2.getOutlet().getComponentMoles(PureComponent(test::kNitrogenID)), 0.5, 1e-12);
  EXPECT_NEAR(sc2.getNonCondensableMoles(), 0.5, 1e-12);
  EXPECT_NEAR(f.getDevice(1)->getNonCondensableMoles(), 0.5, 1e-12);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(f.getDevice(i)->getOutlet().getComponentMoles(PureComponent(test::kSolvent10kPaID)), 0.01, 1e-12) << i;
  // SC-1 passes the rest of the gas on to the stack.
  EXPECT_NEAR(f.getDevice(1)->getOutlet().getComponentMoles(PureComponent(test::kNitrogenID)), 0.5, 1e-12);
}

TEST_F(EmissionControlPaths, AFlashDeviceKeepsWhatTheNonCondensableGasCarriesSaturated) {
  // v = n Ps / (P - Ps) = 1 x 1000 / (101325 - 1000) kmol leaves; the rest condenses.
  EventModel model;
  model.vent({{kCondensable, 0.1}}, 1.0);
  const EmissionControlPath a = run(1, model);
  const auto* cd = dynamic_cast<const CFlashECD*>(a.getDevice(0));
  ASSERT_NE(cd, nullptr);
  const double v = 1000.0 / 100325.0;
  EXPECT_NEAR(cd->getOutlet().getComponentMoles(PureComponent(kCondensable)), v, 1e-10);
  const Stream& condensate = cd->getCondensateStream();
  EXPECT_NEAR(condensate.getTotalMoles(), 0.1 - v, 1e-10);
  EXPECT_NEAR(cd->getOutlet().getMoles() + condensate.getTotalMoles(), 0.1, 1e-12);  // inlet = outlet + condensate
  EXPECT_EQ(condensate.getDescription(), "Condensate from Emission Control DeviceCD-1");
  ASSERT_NE(condensate.getToUnit(), nullptr);
  EXPECT_EQ(condensate.getToUnit()->getTag(), "DRUM-1");
  EXPECT_DOUBLE_EQ(condensate.getTemperature(), 278.15);
  // The next device starts from the condenser's outlet and temperature.
  EXPECT_DOUBLE_EQ(a.getDevice(1)->getInletTemperature(), 278.15);

  // Duty 3.3e7 (v - 0.1) J; the coolant (option code 1) runs from 263.15 to 273.15 K over the
  // event's 3600 s: F = Q / t / (cp (Ts - Tr)).
  const double duty = 3.3e7 * (v - 0.1);
  EXPECT_NEAR(cd->getCondensationDuty(), duty, 1e-3);
  ASSERT_EQ(a.getUtilities().getCount(), 1);
  const Utility& coolant = *a.getUtilities()[0];
  EXPECT_EQ(coolant.getOptionCode(), 1);
  EXPECT_NEAR(coolant.getMolarFlowRate(), duty / 3600.0 / (75300.0 * (263.15 - 273.15)), 1e-7);
  EXPECT_NEAR(coolant.getHeatDuty(), duty, 1e-3);

  // A copy keeps the duty and the utility.
  const CFlashECD again(*cd);
  EXPECT_DOUBLE_EQ(again.getCondensationDuty(), cd->getCondensationDuty());
  ASSERT_NE(again.getSelectedUtility(), nullptr);
}

TEST_F(EmissionControlPaths, WithoutGasEverythingCondensesAndAboveThePressureTheInletPasses) {
  EventModel dry;
  dry.vent({{kCondensable, 0.1}}, 0.0);
  const EmissionControlPath a = run(1, dry);
  EXPECT_NEAR(a.getDevice(0)->getOutlet().getComponentMoles(PureComponent(kCondensable)), 0.0, 1e-12);

  // 20000 Pa of a solvent over a table pressure below it: P - S < 0.
  fixture.runSql(fixture.projectPath(),
                 "UPDATE TblECDFlashDetail SET OutletPressure = 500, OutletPressureUOM = 'Pa' WHERE EquipmentID = 1301;");
  releaseEmissionControlSets();
  EventModel boiling;
  boiling.vent({{kCondensable, 0.1}}, 1.0);
  const EmissionControlPath hot = run(1, boiling);
  EXPECT_NEAR(hot.getDevice(0)->getOutlet().getComponentMoles(PureComponent(kCondensable)), 0.1, 1e-12);
  EXPECT_TRUE(hasMessage(hot, 10000483, "CD-1"));  // nothing condensed: no utility
  EXPECT_EQ(hot.getUtilities().getCount(), 0);
}

// Nitrogen vented with the vapour does not condense: CD-1 hands all of it on with what the
// gas carries saturated, SC-1 (no row for nitrogen, a category table without its
// categories) lets it through to the stack, and none of it reaches the condensate.
TEST_F(EmissionControlPaths, AFlashDevicePassesTheGasItCannotCondense) {
  const PureComponent nitrogen(test::kNitrogenID);
  EventModel model;
  model.vent({{kCondensable, 0.1}}, 1.0);
  model.ventGas(test::kNitrogenID, 1.0);
  const EmissionControlPath a = run(1, model);
  const EmissionControlDevice& cd = *a.getDevice(0);
  EXPECT_NEAR(cd.getOutlet().getComponentMoles(nitrogen), 1.0, 1e-12);
  EXPECT_EQ(cd.getCondensateStream().getComponentMoles(nitrogen), 0.0);
  EXPECT_NEAR(cd.getOutlet().getComponentMoles(PureComponent(kCondensable)), 1000.0 / 100325.0, 1e-10);
  for (int i = 1; i < 3; ++i) EXPECT_NEAR(a.getDevice(i)->getOutlet().getComponentMoles(nitrogen), 1.0, 1e-12) << i;
  // The streams out of CD-1 and SC-1 carry it.
  ASSERT_EQ(a.getControlledStreams().getCount(), 2);
  for (const Stream& stream : a.getControlledStreams())
    EXPECT_NEAR(stream.getComponentMoles(nitrogen), 1.0, 1e-12) << stream.getFromUnit()->getTag();
}

// A device that gives back less than it was given is named with the component and the kg
// that vanished in it (an inlet larger than the one SC-1 ran on stands for the fault).
TEST_F(EmissionControlPaths, TheBalanceNamesADeviceThatLosesMaterial) {
  EventModel model;
  model.vent({{kSolventID, 1.0}}, 0.5);
  const EmissionControlPath b = run(2, model);
  Contents more;
  more.addComponentToPhase(VAPOR, PureComponent(kSolventID), 1.5);
  b.getDevice(0)->setInlet(more);
  const std::vector<ConservationFault> faults = findDeviceFaults(b);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].unitTag, "SC-1");
  EXPECT_EQ(faults[0].unit, b.getDeviceUnit(0));
  EXPECT_EQ(faults[0].component, "Test Solvent");
  EXPECT_NEAR(faults[0].difference, 0.5 * 100.0, 1e-9);
}

// Without the liquid's composition a flash device has nothing to condense against: the
// vapour passes it as it came, and the devices after it receive it.
TEST_F(EmissionControlPaths, WithoutALiquidCompositionAFlashDevicePassesItsInlet) {
  EventModel model;
  model.vent({{kCondensable, 0.1}}, 1.0);
  model.ventGas(test::kNitrogenID, 0.5);
  model.forgetLiquidFractions();
  const EmissionControlPath a = run(1, model);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Contents out = a.getDevice(i)->getOutlet();
    EXPECT_NEAR(out.getComponentMoles(PureComponent(kCondensable)), 0.1, 1e-12);
    EXPECT_NEAR(out.getComponentMoles(PureComponent(test::kNitrogenID)), 0.5, 1e-12);
  }
  EXPECT_EQ(a.getDevice(0)->getCondensateStream().getTotalMoles(), 0.0);
}

// The released gas of a depressurization carries what the condensate's vapour pressure gives
// it: Vr = V (P0 - P1) / Pout and, per
// component, n = p Vr Pout / (Pout - S) / (R T), p = Ps x g over the condensate, S their sum.
// 5 m3 let down from 101325 to 20000 Pa behind CD-1 at 101325 Pa and 278.15 K, the condensate
// pure solvent of 1000 Pa: Vr = 4.01308 m3, n = 0.0017526 kmol.
TEST_F(EmissionControlPaths, AnEpaDepressurizationTakesTheOutletFromTheCondensate) {
  updateFlashDetail("OutletPressure = 101325, OutletPressureUOM = 'Pa'");
  EventModel model;
  model.vent({{kCondensable, 0.1}}, 1.0, 37);
  model.depressurize(5.0, 101325.0, 20000.0);
  const EmissionControlPath a = run(1, model);
  const double released = 5.0 * (101325.0 - 20000.0) / 101325.0;
  EXPECT_NEAR(released, 4.01308, 1e-5);
  const double n = 1000.0 * released * 101325.0 / (101325.0 - 1000.0) / 8314.4 / 278.15;
  const EmissionControlDevice& cd = *a.getDevice(0);
  EXPECT_NEAR(n, 0.0017526, 1e-7);
  EXPECT_NEAR(cd.getOutlet().getComponentMoles(PureComponent(kCondensable)), n, 1e-12);
  EXPECT_NEAR(cd.getOutlet().getMoles() + cd.getCondensateStream().getTotalMoles(), 0.1, 1e-12);

  // The released gas cannot carry more than reached the condenser: of 0.001 kmol, with too
  // little gas to keep 1e-4 kmol in it, the 0.0017526 kmol it could carry leave no more than
  // 0.001 kmol, and nothing condenses.
  EventModel scarce;
  scarce.vent({{kCondensable, 0.001}}, 0.01, 37);
  scarce.depressurize(5.0, 101325.0, 20000.0);
  const EmissionControlPath little = run(1, scarce);
  EXPECT_NEAR(little.getDevice(0)->getOutlet().getComponentMoles(PureComponent(kCondensable)), 0.001, 1e-12);
  EXPECT_NEAR(little.getDevice(0)->getCondensateStream().getTotalMoles(), 0.0, 1e-12);

  // Without the EPA switch the condenser equation's outlet stands.
  EventModel plain;
  plain.vent({{kCondensable, 0.1}}, 1.0, 37);
  const EmissionControlPath b = run(1, plain);
  EXPECT_NEAR(b.getDevice(0)->getOutlet().getMoles(), 1000.0 / 100325.0, 1e-10);
}

// A direct-contact condenser mixes its coolant with the condensate; a path copied after a
// run keeps the device's duty and coolant and chooses none again, and its condensate is
// that of its own run.
TEST_F(EmissionControlPaths, DirectContactAddsTheCoolantAndASecondRunKeepsDutyAndUtility) {
  updateFlashDetail("UtilityContactID = 0");
  EventModel model;
  model.vent({{kCondensable, 0.1}}, 1.0);
  const EmissionControlPath a = run(1, model);
  const auto& cd = dynamic_cast<const CFlashECD&>(*a.getDevice(0));
  const double v = 1000.0 / 100325.0;
  ASSERT_NE(cd.getSelectedUtility(), nullptr);
  const double coolant = cd.getSelectedUtility()->getMolarFlowRate() * 3600.0;
  EXPECT_GT(coolant, 1.0);
  const Stream& condensate = cd.getCondensateStream();
  EXPECT_NEAR(condensate.getComponentMoles(PureComponent(kCondensable)), 0.1 - v, 1e-10);
  EXPECT_NEAR(condensate.getComponentMoles(PureComponent(31001)), coolant, coolant * 1e-9);
  EXPECT_NEAR(condensate.getTotalMoles(), 0.1 - v + coolant, coolant * 1e-9);

  EventModel larger;
  larger.vent({{kCondensable, 0.2}}, 1.0);
  EmissionControlPath again(a);
  again.loadModelResults(&op, larger);
  again.runDevices();
  again.createControlledStreams(&op);
  const auto& rerun = dynamic_cast<const CFlashECD&>(*again.getDevice(0));
  EXPECT_DOUBLE_EQ(rerun.getCondensationDuty(), cd.getCondensationDuty());
  ASSERT_NE(rerun.getSelectedUtility(), nullptr);
  EXPECT_DOUBLE_EQ(rerun.getSelectedUtility()->getMolarFlowRate(), cd.getSelectedUtility()->getMolarFlowRate());
  EXPECT_EQ(again.getUtilities().getCount(), 0);
  EXPECT_FALSE(hasMessage(again, 10000483));
  EXPECT_NEAR(rerun.getCondensateStream().getTotalMoles(), 0.2 - v, 1e-10);
  EXPECT_NEAR(rerun.getOutlet().getMoles() + rerun.getCondensateStream().getTotalMoles(), 0.2, 1e-12);
  test::expectDevicesBalance(again);
}

// The device blocks of the diagnostics file, against the kept copy (BW_WRITE_GOLDEN=1 writes
// it): path A behind a model of code 29 with a path value of 2.5 for the solvent. Only the
// first device prints the removed liquid's fractions, the second and the vent "N/A"; the
// carried gas shows in mol; the coefficients' notes stand only under CD-1, which set them.
TEST_F(EmissionControlPaths, TheDeviceBlocksMatchTheirGoldenFile) {
  test::ScopedDisplayUnits units{{{"Mass", "kg"}, {"Temperature", "K"}, {"Pressure", "Pa"}}};
  EventModel model;
  model.vent({{kSolventID, 0.004}, {kCondensable, 0.1}}, 0.0772355, 29);
  model.setHenryValue(kSolventID, 2.5);
  model.setActivityModelName("Test Model");
  op.addEmissionPath(std::make_unique<EmissionControlPath>(build(1)));
  const Utf16TextStream* out = openRunFileInMemory(RunFile::ADG);
  EmissionControlPath path;
  model.applyControlDevices(&op, vessel, &path);
  const std::string bytes = out->memoryBytes();
  const std::string file = std::string(BW_SOURCE_DIR) + "/tests/emissions/golden/control_device_block.adg";
  if (const char* write = std::getenv("BW_WRITE_GOLDEN"); write && std::string(write) == "1") {
    std::ofstream(file, std::ios::binary) << bytes;
    GTEST_SKIP() << "wrote " << file;
  }
  const std::string text = utf16leToUtf8(std::string_view(bytes).substr(2));
  EXPECT_EQ(bytes, test::readFile(file)) << text;
  EXPECT_NE(text.find("Non condensable moles = 77.2355 mol\r\n"), std::string::npos);
  EXPECT_EQ(path.getDeviceCount(), 3);
}

// With default 267 "Automatic", the evacuated vessel's vapour leaves at the outlet
// temperature of the first condenser of its path: CD-1 (278.15 K) leaves the operation's path,
// its temperature is kept for the vessel and becomes the system temperature.
TEST_F(EmissionControlPaths, TheAutomaticWalkTakesTheCondensersTemperatureAndDropsIt) {
  AirEmissionModel model;
  evacuate(model);
  EXPECT_TRUE(hasModelMessage(model, 10000512, "CD-1"));
  EXPECT_FALSE(hasModelMessage(model, 10000617));
  const IEmissionControlPath* kept = op.findEmissionPathOfUnit(vessel);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->getDevicePositionCount(), 2);
  EXPECT_EQ(kept->getDevicePositionUnitId(0), 1302);  // SC-1
  EXPECT_EQ(kept->getDevicePositionKind(1), 8);
  EXPECT_DOUBLE_EQ(op.getEcdOutletTemperature(kVessel), 278.15);
  EXPECT_DOUBLE_EQ(model.getSystemTemperature(), 278.15);
  EXPECT_TRUE(hasModelMessage(model, 10000450));
}

// A direct-contact condenser first on the path ends the walk before any device: nothing is
// taken or dropped, and the vessel's own temperature stays.
TEST_F(EmissionControlPaths, ADirectContactCondenserFirstEndsTheWalk) {
  updateFlashDetail("UtilityContactID = 0");
  AirEmissionModel model;
  evacuate(model);
  EXPECT_TRUE(hasModelMessage(model, 10000617));
  EXPECT_FALSE(hasModelMessage(model, 10000512));
  const IEmissionControlPath* kept = op.findEmissionPathOfUnit(vessel);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->getDevicePositionCount(), 3);
  EXPECT_DOUBLE_EQ(op.getEcdOutletTemperature(kVessel), 300.0);
  EXPECT_DOUBLE_EQ(model.getSystemTemperature(), 300.0);
  EXPECT_FALSE(hasModelMessage(model, 10000450));
}

// A vent condenser's outlet stays at its condenser temperature: its operation's parameter
// (field 100046), its row of condenser details, else default 213 (5 C). A row marked as the
// process condenser hands its temperature to the operation instead.
TEST_F(EmissionControlPaths, AVentCondenserHoldsItsOutletAtItsCondenserTemperature) {
  fixture.runSql(fixture.stepPath(kStep),
                 "INSERT INTO TblGroupData VALUES (9001, 61, 200011, 1, 1);"
                 "INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM)"
                 " VALUES (9001, 9001, 0, 100046, 268.15, 'K');");
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO TblECDCondenserDetail (EquipmentID, OutletTemperature, OutletTemperatureUOM,"
                 " ProcessCondenser) VALUES (1301, 10, 'C', 'No'), (1306, 0, 'C', 'Yes');");
  releaseEmissionControlSets();
  VentCondenser byParameter(kStep, 9001);
  EXPECT_DOUBLE_EQ(byParameter.getCondenserTemperature(), 268.15);
  byParameter.setOutletTemperature(300.0);
  EXPECT_DOUBLE_EQ(byParameter.getOutletTemperature(), 268.15);
  EXPECT_DOUBLE_EQ(VentCondenser(kStep, 9002).getCondenserTemperature(), 278.15);

  bool processCondenser = false;
  const VentCondenser byTable(&op, 1301, processCondenser, kVessel);
  EXPECT_DOUBLE_EQ(byTable.getCondenserTemperature(), 283.15);
  EXPECT_FALSE(processCondenser);
  const VentCondenser copy(byTable);
  EXPECT_DOUBLE_EQ(copy.getCondenserTemperature(), 283.15);
  EXPECT_EQ(copy.getCondensationDuty(), 1e35);

  const VentCondenser process(&op, 1306, processCondenser, kVessel);
  EXPECT_TRUE(processCondenser);
  EXPECT_DOUBLE_EQ(op.getEcdOutletTemperature(kVessel), 273.15);
}

// The driver behind [SC-1, V-1]: the uncontrolled stream goes into SC-1, the controlled one
// (95 % of the solvent removed, the air passing) to the stack.
TEST_F(EmissionControlPaths, TheDriverTurnsThePathIntoControlledStreams) {
  test::ScriptedEmissionServices services;
  fixture.simulation.emissionServices = &services;
  services.script.uncontrolled = {{kSolventID, 0.0040091}};
  services.script.nonCondensableMoles = 0.077235;
  BatchEquipmentUnit* source = fixture.vessel(1104);
  const Contents charge = test::ScriptedModelOperation::liquid(4.0, source, 0);
  test::addUse(*source, &fixture.otherStepOperation, 1, 0, 0, &charge);
  source->startUse(0, 1);
  const Contents held = EmissionFixture::liquid(1.0, 0.0, 300.0, 0.0, 0.05);
  test::addUse(*vessel, &fixture.otherStepOperation, 1, 0, 0, &held);
  vessel->startUse(0, 1);
  op.duration = 600.0;
  op.useUnit(1104, 1);
  op.useUnit(kVessel, 1);
  op.moves = {{source, vessel, 2.0}};
  AirEmissionRecord record;
  record.chosenUnitId = kVessel;
  record.airEmissionModelID = 1;
  op.addAirEmission(record);
  op.addEmissionPath(std::make_unique<EmissionControlPath>(build(2)));
  ASSERT_EQ(op.simulate(1), 0);

  ASSERT_EQ(fixture.step.airEmissionStreams.size(), 2u);
  const Stream& into = *fixture.step.airEmissionStreams[0];
  const Stream& out = *fixture.step.airEmissionStreams[1];
  EXPECT_EQ(into.getStreamType(), "Uncontrolled Air-Emission");
  ASSERT_NE(into.getToUnit(), nullptr);
  EXPECT_EQ(into.getToUnit()->getTag(), "SC-1");
  EXPECT_EQ(out.getStreamType(), "Controlled Air-Emission");
  EXPECT_EQ(out.getUserLabel(), "Stack 1");
  ASSERT_NE(out.getToUnit(), nullptr);
  EXPECT_EQ(out.getToUnit()->getTag(), "V-1");
  EXPECT_NEAR(out.getComponentMoles(PureComponent(kSolventID)), 0.0040091 * 0.05, 1e-10);
  EXPECT_NEAR(out.getTotalMoles() - out.getComponentMoles(PureComponent(kSolventID)), 0.077235, 1e-6);
  EXPECT_EQ(out.getOperation(), &op);
  // The device block follows the model's line in the diagnostics file.
  const std::string adg = fixture.diagnosticsText();
  EXPECT_NE(adg.find("\tControl Device: SC-1\r\n"), std::string::npos) << adg;
  EXPECT_NE(adg.find("Non condensable moles = 77.235 mol\r\n"), std::string::npos) << adg;
  EXPECT_NE(adg.find("N/A"), std::string::npos) << adg;  // the vent's block
}

}  // namespace
}  // namespace bw
