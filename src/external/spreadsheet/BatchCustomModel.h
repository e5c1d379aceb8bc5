#pragma once
// The model of the custom operation. Calculation case 96 runs the step in a per-run copy of
// a spreadsheet workbook (BatchCustomWorkbook.cpp): the engine writes the step's data into
// sheets, runs the workbook's macro "VNMain" and reads the contents, streams, utilities,
// comments and duration back. Any other case computes the step in the program
// (BatchCustomModel.cpp): time from the processing time or rate, charges, reactions, phase
// redistribution, heat effect, heat loss and heat mode with the utility, transfers out.
//
// A workbook run that cannot finish leaves each vessel an unchanged (before, after) pair,
// duration 0 and the message of its code.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/siblings/SpreadsheetDispatch.h"
#include "properties/Reaction.h"

namespace bw {

class ComponentYieldSpec;
class EquipmentUnit;
class Material;
class OperationComponentSpec;

class BatchCustomModel : public BatchModel {
 public:
  static constexpr int kWorkbookCase = 96;

  // Calculation case 69 and duration 0 until the run.
  BatchCustomModel();
  // Releases the spreadsheet program's objects the run still holds.
  ~BatchCustomModel() override;
  BatchCustomModel(const BatchCustomModel&) = delete;
  BatchCustomModel& operator=(const BatchCustomModel&) = delete;

  // Always 0: failures of a workbook run are messages.
  int runCalculation() override;
  int runWithCalculationCase(int modelTypeID);

  // --- The step's parameters, each taken only as its condition allows ---
  void setProcessTime(double seconds);                 // given and > 0
  void setProcessingRate(double rate);                 // given and > 0, in the user's unit
  void setProcessingRateUnit(const std::string& unit);
  void setComponentSpec(const OperationComponentSpec* spec);  // copied when not null
  void setReactions(const Array<Reaction>& list) { reactions = list; }
  void setYieldSpec(const ComponentYieldSpec* spec);  // copied when it names a component
  void setTransferSpecs(const Array<TransferSpec>& specs) { transferSpecs = specs; }
  void appendTransferName(const std::string& name) { transferName += name; }
  void setHeatMode(const std::string& mode);  // when not empty
  void setFinalTemperature(double temperature);  // given and > 0
  void setHeatDutyRate(double rate);             // given
  void setSpecificHeatEffect(double value);      // given
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis = basis; }
  void setHeatEffectComponent(const PureComponent* component);  // not owned; when not null
  void setHeatLossRate(double rate);                            // given
  void setHeatLossReferenceArea(double area);                   // given and > 0
  void setUtility(const Utility* source);                       // copied when not null
  void setWorkbookPath(const std::string& path);                // when not empty
  void setParameters(const Array<std::string>& names, const Array<double>& values, const Array<std::string>& texts);

  // --- What the run left beside the model's lists ---
  const std::string& getHeatMode() const { return heatMode; }
  double getProcessTime() const { return processTime; }
  double getProcessingRate() const { return processingRate; }
  double getFinalTemperature() const { return finalTemperature; }
  const Utility* getUsedUtility() const { return usedUtility.get(); }
  const std::string& getCopyPath() const { return copyPath; }
  const std::string& getWindowMode() const { return windowMode; }
  int getCreateVentStreams() const { return createVentStreams; }
  const Array<std::string>& getEquipmentNames() const { return equipmentNames; }
  const Array<PureComponent>& getComponents() const { return components; }
  const Array<std::string>& getComponentNames() const { return componentNames; }
  const Array<Contents>& getInitialContents() const { return initialContents; }
  int getMaterialCount() const { return materialCount; }

  // --- In-program calculation (BatchCustomModel.cpp) ---
  void calculateInProgram();
  double calculateHeatEffect(const Array<Stream>& chargeStreams);
  void distributeComponents();
  void calculateUtilityDuty(double duty);

  // --- Workbook run (BatchCustomWorkbook.cpp) ---
  // The code of the run: -1 the program is not installed, 0 done, 1 the program cannot be
  // started, 2 no workbook or no copy, 3 the workbook cannot be opened (or the user declined
  // an untrusted one), 4 the program failed while starting, in the macro or in the exchange.
  int runExcel();
  int startExcel();
  int copyWorkbook();
  void quitExcel();
  void reportExcelFailure(int code);
  int runWorkbook();
  // The folder of the shipped model workbooks under an installation path cut before its last
  // component named "bin"; empty for an empty path.
  static std::filesystem::path getModelsFolder(const std::string& installPath);
  // The workbook lies in the models folder or in a folder the setting TrustedWorkbookFolders
  // lists (separated by ';'); its macro then runs without asking.
  bool isTrustedWorkbook(const std::string& path) const;

  // Data collection and sheet writers.
  void gatherMaterials();
  void collectEquipmentNames();
  void collectInitialContents();
  void createDataSheet();
  void writeDataSheet();
  void createEquipmentSheet();
  void writeEquipmentSheet();
  void createUtilitiesSheet();
  void writeUtilitiesSheet();
  void createMaterialsSheet();
  void writeMaterialsSheet();
  void createInitialContentsSheet();
  void writeInitialContentsColumn(const Contents& contents, int column);
  void createFinalContentsSheet();
  void createStreamsSheet();
  void createUtilityResultsSheet();
  void createCommentsSheet();
  void createParametersSheet();
  void writeParametersSheet();
  void writeContentsHeader(const std::string& sheet);
  void writeStreamsHeader(const std::string& sheet);
  void writeUtilitiesHeader(const std::string& sheet);

  // Readers of what the macro wrote.
  void updateComponentsFromWorkbook();
  void readFinalContents();
  // Each column reader answers nothing, with message 10000961, for a column holding a cell
  // without a usable number; the contents reader also for a tag naming no unit.
  std::optional<Contents> readContentsColumn(int column);
  void readStreams();
  std::optional<Stream> readStreamColumn(int column);
  void readUtilities();
  std::optional<Utility> readUtilityColumn(int column);
  void readComments();
  // The first unit of the operation's step whose tag equals the text, ignoring case.
  EquipmentUnit* findEquipmentUnit(const std::string& tag) const;
  // Adds amounts above 1e-9 kmol to the phase, the running total growing by each.
  static void addComponentMoles(int phase, const PureComponent& component, double amount, Material& material,
                                double& runningTotal);

  // Sheet and cell primitives of the spreadsheet program.
  int sheetExists(const std::string& name);
  void addSheet(const std::string& name);
  void deleteSheet(const std::string& name);
  void formatHeaderRange(const std::string& sheet, const std::string& cell1, const std::string& cell2);
  static std::string cellName(int column, int row);
  void setRangeValue(const std::string& sheet, const std::string& cell1, const std::string& cell2,
                     const SpreadsheetCell& value);
  void writeCellText(const std::string& sheet, int column, int row, const std::string& text);
  void writeCellShort(const std::string& sheet, int column, int row, short value);
  void writeCellLong(const std::string& sheet, int column, int row, long value);
  void writeCellDouble(const std::string& sheet, int column, int row, double value);
  double readCellDouble(const std::string& sheet, int column, int row);
  std::string readCellText(const std::string& sheet, int column, int row);
  // -999999999 unless the cell holds a 16-bit (32-bit) integer.
  long readCellShort(const std::string& sheet, int column, int row);
  long readCellLong(const std::string& sheet, int column, int row);

 private:
  // The vessel's holding unit; null without one.
  EquipmentUnit* vesselUnit() const;

  double processTime = 1e35;
  double processingRate = 1e35;
  std::string processingRateUnit;
  std::unique_ptr<OperationComponentSpec> componentSpec;
  Array<Reaction> reactions;
  std::unique_ptr<ComponentYieldSpec> yieldSpec;
  Array<TransferSpec> transferSpecs;
  std::string transferName;
  std::string heatMode;
  double finalTemperature = 1e35;
  double heatDutyRate = 1e35;
  double specificHeatEffect = 1e35;
  std::string heatEffectBasis;
  const PureComponent* heatEffectComponent = nullptr;  // not owned
  double heatLossRate = 1e35;
  double heatLossReferenceArea = 1e35;
  std::unique_ptr<Utility> utility;
  std::unique_ptr<Utility> usedUtility;

  // The spreadsheet program's objects; quitExcel releases them in the order range,
  // worksheet, worksheets, workbook, workbooks, excelApplication, and so does the destructor
  // (members are destroyed in the reverse of this order).
  std::unique_ptr<SpreadsheetApplication> excelApplication;
  std::unique_ptr<SpreadsheetWorkbooks> workbooks;
  std::unique_ptr<SpreadsheetWorkbook> workbook;
  std::unique_ptr<SpreadsheetWorksheets> worksheets;
  std::unique_ptr<SpreadsheetWorksheet> worksheet;
  std::unique_ptr<SpreadsheetRange> range;

  std::string workbookPath;
  std::string copyPath;
  int materialCount = 0;
  Array<std::string> materialNames;
  Array<long> materialIds;
  Array<double> materialWeights;
  std::string versionText;
  Array<std::string> equipmentNames;
  Array<PureComponent> components;
  Array<std::string> componentNames;
  Array<Contents> initialContents;
  Array<std::string> parameterNames;
  Array<double> parameterValues;
  Array<std::string> parameterTexts;
  std::string windowMode = "Hide";
  int createVentStreams = 1;
};

}  // namespace bw
