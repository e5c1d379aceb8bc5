// The workbook road of the custom operation: the spreadsheet program is started through its
// automation server, the model workbook is copied for the run into the original project
// directory, the copy is filled with the step's data, its macro "VNMain" runs, and the
// contents, streams, utilities, comments and duration the macro wrote are read back.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include "database/DatabaseLocator.h"
#include "foundation/EquipmentClassNames.h"
#include "database/OperationDefaultsSet.h"
#include "database/ProcessSets.h"
#include "equipment/AvailableUtilities.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "external/spreadsheet/BatchCustomModel.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Prompt.h"
#include "platform/host/Settings.h"
#include "properties/CMaterialSet.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

// Class name under which startExcel looks up the automation server. With no server found, the run
// ends with -1 before anything is started.
constexpr char kProgId[] = "Excel.Application";
// Passed to the spreadsheet program without a workbook name, so the copied workbook has to supply
// a macro of this name.
constexpr char kMacroName[] = "VNMain";
constexpr char kDataSheet[] = "VNData";
constexpr char kEquipmentSheet[] = "VNEquipment";
constexpr char kUtilitiesSheet[] = "VNUtilities";
constexpr char kMaterialsSheet[] = "VNMaterials";
// The names from here to "Comments" are shared with the workbook's macro: it finds its input and
// leaves its results under them. A renamed sheet here needs the same change in the workbooks.
// Lookups through sheetExists ignore case.
constexpr char kInitialContentsSheet[] = "Initial Contents";
constexpr char kFinalContentsSheet[] = "Final Contents";
constexpr char kStreamsSheet[] = "Streams";
constexpr char kUtilityResultsSheet[] = "Utilities";
constexpr char kCommentsSheet[] = "Comments";
constexpr char kParametersSheet[] = "Parameters";
// Value columns run from C to Z: nothing beyond Z has a cell name.
constexpr int kFirstValueColumn = 3;
constexpr int kLastValueColumn = 26;
// Comments are read up to this many.
constexpr int kMostWorkbookComments = 1000;
// Keys of two operation defaults read in runExcel: the first gives the window mode as text, the
// second turns vent streams off when it is "No".
constexpr long kWindowDefault = 241;
constexpr long kVentStreamsDefault = 242;
// The setting that lists further folders whose workbooks run without asking, separated by ';'.
constexpr char kTrustedFoldersSetting[] = "TrustedWorkbookFolders";

// Order of the five phase blocks on the sheets; the readers pair entry p with the p-th fraction
// row, so order and rows must change together. The sheets have one liquid block, so everything
// read back as liquid goes to LIQUID1, even where the initial contents also held LIQUID2.
const PHASE kWorkbookPhases[] = {VAPOR, LIQUID1, SOLID, CELL1, CELL2};

// Only these characters of user-edited names reach the copy's file name; the rest become "_".
std::string sanitizeCopyNamePart(const std::string& text) {
  // Works byte by byte and keeps the length: "Mix/Heat: 1" becomes "Mix_Heat_ 1", and a letter of
  // two UTF-8 bytes becomes two underscores. Path separators are replaced as well, so a name
  // cannot add a folder level to the copy's path.
  std::string out = text;
  for (char& c : out) {
    // isalnum is undefined for negative values, which a plain char may hold, so the byte is made
    // unsigned first.
    const unsigned char u = static_cast<unsigned char>(c);
    // Tested before isalnum because that function depends on the locale and could accept bytes
    // from 0x80 on as letters.
    const bool ascii = u < 0x80;
    if (!(ascii && (std::isalnum(u) || c == ' ' || c == '.' || c == '-' || c == '_' || c == '(' || c == ')')))
      c = '_';
  }
  return out;
}

// Within the folder (both taken as they stand, lexically), and not the folder itself.
bool liesInFolder(const fs::path& path, const fs::path& folder) {
  // Appending "" ends the folder with a separator, so parent_path of "/p/run/" is "/p/run", the
  // same as for "/p/run/x.xlsm". Only direct children pass: "/p/run/sub/x.xlsm" has the parent
  // "/p/run/sub", and "/p/run/../x.xlsm" normalises to "/p/x.xlsm".
  const fs::path normalFolder = (folder / "").lexically_normal();
  const fs::path normal = path.lexically_normal();
  // An empty folder is refused. The file name tests are needed because the folder written with its
  // trailing separator has the same parent_path as a file in it, but an empty file name.
  return !normalFolder.empty() && normal.parent_path() == normalFolder.parent_path() &&
         normal.filename() != "." && normal.filename() != ".." && !normal.filename().empty();
}

// A path inside a folder, the folder itself included, on their canonical forms so that links
// and ".." do not fool the test; a path that does not exist is compared lexically.
bool isInsideFolder(const fs::path& path, const fs::path& folder) {
  // The error_code overloads keep a path that cannot be resolved from throwing. Such a path counts
  // as outside the folder, so the user is asked.
  std::error_code error;
  fs::path base = fs::weakly_canonical(folder, error);
  if (error) return false;
  fs::path target = fs::weakly_canonical(path, error);
  if (error) return false;
  base = base.lexically_normal();
  target = target.lexically_normal();
  auto b = base.begin();
  auto t = target.begin();
  // Compared component by component and not as text: "/opt/models2/a.xlsm" shares its first
  // letters with "/opt/models" but differs in the second component. Subfolders at any depth count
  // as inside.
  for (; b != base.end(); ++b, ++t) {
    if (b->empty()) continue;  // the trailing separator of a folder
    if (t == target.end() || *t != *b) return false;
  }
  return true;
}

// A cell that holds a number, or nothing, reads as empty text; numbers are not converted. A tag or
// name is therefore recognised only from a text cell.
std::string textOfCell(const SpreadsheetCell& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

// Text, empty and integer-typed cells all give kNotGiven, which rejectWorkbookNumber then refuses.
// Material ids and the comment count are written as integers but read through this function, so
// they rely on the spreadsheet handing numbers back as doubles.
double doubleOfCell(const SpreadsheetCell& value) {
  const double* number = std::get_if<double>(&value);
  return number ? *number : kNotGiven;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The run of the program

int BatchCustomModel::runExcel() {
  // The defaults replace the member's initial "Hide". Without a defaults set the mode becomes
  // empty, which matches none of the names in startExcel and so gives a normal, visible window.
  const COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  windowMode = defaults ? defaults->getDefaultUOM(kWindowDefault) : std::string();
  // Only "No" changes the flag; a missing defaults set or another text leaves it as it stands.
  if (defaults && defaults->settingIs(kVentStreamsDefault, "No")) createVentStreams = 0;
  if (currentStatus != nullptr && operation_ != nullptr)
    currentStatus->setStatusText(operation_->getName() + ": " + "Running Excel...");

  int code = 0;
  // startExcel lets a SpreadsheetError through, and it becomes code 4 here. runWorkbook turns its
  // own into codes, so after a successful start quitExcel is reached on those failures too.
  try {
    code = startExcel();
  } catch (const SpreadsheetError&) {
    code = 4;
  }
  if (code != 0) return code;
  code = runWorkbook();
  quitExcel();
  return code;
}

// Leaves a running program in excelApplication with its window set, and opens no workbook. That is
// left to copyWorkbook, which needs excelApplication to be set.
int BatchCustomModel::startExcel() {
  const std::shared_ptr<AutomationServer> server = findAutomationServer(kProgId);
  if (!server) {
    showMessage("Microsoft Excel is not found in the registry!");
    return -1;
  }
  // The version-8 program is started from a registry command and found in the running
  // object table; that road is not built, so it answers as a program without a path.
  if (server->getClassProgId().find('8') != std::string::npos) return 1;

  // Reset before the assignment, since assigning alone would create the new object while the old
  // one is still held. The same pair of lines recurs below for workbooks, sheets and ranges.
  excelApplication.reset();
  excelApplication = server->createInstance();
  // Excel would otherwise stop for confirmations, for example when a sheet is deleted, and in a
  // hidden window nobody could answer them.
  excelApplication->setDisplayAlerts(false);
  // Compared without regard to case. "Hide" sets no window state, and a text that is none of the
  // three names shows a normal window.
  if (equalsIgnoreCase(windowMode, "Maximize")) {
    excelApplication->setWindowState(kSpreadsheetWindowMaximized);
    excelApplication->setVisible(true);
  } else if (equalsIgnoreCase(windowMode, "Minimize")) {
    excelApplication->setWindowState(kSpreadsheetWindowMinimized);
    excelApplication->setVisible(true);
  } else if (equalsIgnoreCase(windowMode, "Hide")) {
    excelApplication->setVisible(false);
  } else {
    excelApplication->setWindowState(kSpreadsheetWindowNormal);
    excelApplication->setVisible(true);
  }
  return 0;
}

fs::path BatchCustomModel::getModelsFolder(const std::string& installPath) {
  if (installPath.empty()) return {};
  const fs::path install = fs::path(installPath).lexically_normal();
  // Cut before the last component named "bin": "/opt/app/bin/" gives "/opt/app/", while a
  // name that merely holds "bin" ("/opt/cabinet/") is kept whole.
  fs::path root;
  // Holds the components before the current one, because it is extended only after the test. With
  // "/a/bin/b/bin" the root is first "/a" and then "/a/bin/b", so the last "bin" wins.
  fs::path upToHere;
  // An empty root cannot tell the two cases apart: the path "bin" alone is found with nothing
  // before it, while a path without "bin" has to be kept whole.
  bool found = false;
  for (const fs::path& part : install) {
    if (part == "bin") {
      root = upToHere;
      found = true;
    }
    upToHere /= part;
  }
  if (!found) root = install;
  // The closing "" leaves a trailing separator, which marks the result as a folder.
  return root / "Projects" / "Excel Models" / "";
}

// Tests the models folder first, then each entry of the setting. Without an installation path the
// models folder is empty and the setting alone decides.
bool BatchCustomModel::isTrustedWorkbook(const std::string& path) const {
  const fs::path models = getModelsFolder(getHostInstallPath());
  if (!models.empty() && isInsideFolder(path, models)) return true;
  const std::optional<std::string> listed = getSetting(kTrustedFoldersSetting);
  if (!listed) return false;
  std::stringstream folders(*listed);
  std::string folder;
  // Entries are trimmed and empty ones skipped, so "/a; /b;;" lists two folders.
  while (std::getline(folders, folder, ';')) {
    folder = trim(folder);
    if (!folder.empty() && isInsideFolder(path, folder)) return true;
  }
  return false;
}

// Goes from the question to the open copy: the template is opened, saved under a new name and
// closed, then the copy is opened. On 0, workbook and worksheets both refer to the copy, so the
// sheets written later do not touch the template.
int BatchCustomModel::copyWorkbook() {
  // A workbook's macro runs with the engine's rights: one from outside the trusted folders
  // runs only when the user agrees, and nothing of it is opened before.
  if (!workbookPath.empty() && !isTrustedWorkbook(workbookPath) &&
      !askYesNo("The workbook " + workbookPath +
                " is not in a trusted folder. Its macro will run with your rights. Open it and run the macro?"))
    return 3;

  // An empty path passes the question above unasked and reaches this point. When opening fails, it
  // gives 2 for no workbook, while a path that was given gives 3.
  try {
    workbooks.reset();
    workbooks = excelApplication->getWorkbooks();
    workbook.reset();
    workbook = workbooks->open(workbookPath);
  } catch (const SpreadsheetError&) {
    return workbookPath.empty() ? 2 : 3;
  }

  // The copy's name comes from step, version, operation and batch: step "Mix/Heat", version "1",
  // operation "Charge" and batch 2 give "Mix_Heat (1) - Charge - 2.xlsm". Another run of the same
  // batch gets the same name and replaces the earlier copy.
  const std::string directory = getOriginalProjectDirectory();
  const IStep* step = operation_ ? operation_->getStep() : nullptr;
  const std::string stepName = step ? sanitizeCopyNamePart(step->getName()) : std::string();
  const std::string versionName = step ? sanitizeCopyNamePart(step->getVersionName()) : std::string();
  const std::string operationName = operation_ ? sanitizeCopyNamePart(operation_->getOperationName()) : std::string();
  const fs::path folder(directory);
  const fs::path copy =
      folder / (stepName + " (" + versionName + ") - " + operationName + " - " + std::to_string(batchNumber_) + ".xlsm");
  // Set before the checks below, so getCopyPath names the intended file even when the run ends
  // with 2.
  copyPath = copy.string();

  // Used once the result is already decided, so an error while closing is dropped and the workbook
  // object is released either way.
  auto closeTemplate = [this] {
    try {
      workbook->close();
    } catch (const SpreadsheetError&) {
    }
    workbook.reset();
  };
  // An empty project directory would make the copy's path relative to the current directory, so it
  // ends the run here, before anything is removed or written.
  if (directory.empty() || !liesInFolder(copy, folder)) {
    closeTemplate();
    return 2;
  }
  std::error_code ignored;
  // An earlier copy of the same name is removed first. A failed removal is not judged here; the
  // save that follows decides.
  fs::remove(copy, ignored);
  try {
    // In Excel, saving a copy leaves the open workbook as it is, still tied to the template's
    // path. The copy therefore has to be opened separately below.
    workbook->saveCopyAs(copyPath);
  } catch (const SpreadsheetError&) {
    closeTemplate();
    return 2;
  }
  try {
    // The template is closed before the copy is opened, so the bare macro name given to run cannot
    // refer to the template's own VNMain.
    workbook->close();
    workbook.reset();
    workbook = workbooks->open(copyPath);
    worksheets.reset();
    // The sheet collection belongs to the workbook just opened. All cell and sheet primitives
    // below go through it, so they may be called only after this line has succeeded.
    worksheets = workbook->getWorksheets();
  } catch (const SpreadsheetError&) {
    workbook.reset();
    return 2;
  }
  return 0;
}

// May be called with nothing started or a second time: quit is guarded by the null test and
// resetting an empty pointer does nothing.
void BatchCustomModel::quitExcel() {
  if (excelApplication) {
    // A program that no longer answers must not keep the objects from being released, so the error
    // is dropped. Excel can stay in memory as long as a client holds references to it, which is
    // why the releases below follow in each case.
    try {
      excelApplication->quit();
    } catch (const SpreadsheetError&) {
    }
  }
  range.reset();
  worksheet.reset();
  worksheets.reset();
  workbook.reset();
  workbooks.reset();
  excelApplication.reset();
}

// ---------------------------------------------------------------------------------------
// The exchange

int BatchCustomModel::runWorkbook() {
  // Fills the copy, runs the macro and reads the results into contentsStates_, streams_,
  // utilities_ and duration_. Codes 2 and 3 come from copyWorkbook, and 4 covers a
  // SpreadsheetError in either block below.
  const int copied = copyWorkbook();
  if (copied > 0) return copied;

  // What the reading adds is taken back when the program fails half-way, so that the run's
  // failure road finds the model as it was.
  const int statesBefore = contentsStates_.getCount();
  const int streamsBefore = streams_.getCount();
  const int utilitiesBefore = utilities_.getCount();
  // Removes entries from the end until the counts from before the run are reached, so results of
  // earlier work in the same lists stay. The copy is then saved as it stands and closed.
  auto failWith4 = [&] {
    while (contentsStates_.getCount() > statesBefore) contentsStates_.removeAt(contentsStates_.getCount() - 1);
    while (streams_.getCount() > streamsBefore) streams_.removeAt(streams_.getCount() - 1);
    while (utilities_.getCount() > utilitiesBefore) utilities_.removeAt(utilities_.getCount() - 1);
    // The program may be the very thing that failed, so errors here are dropped and the code stays
    // 4. The pointer is tested because it may be empty.
    try {
      if (workbook) {
        workbook->save();
        workbook->close();
      }
    } catch (const SpreadsheetError&) {
    }
    return 4;
  };

  try {
    // The order matters. The data sheet needs materialCount; the equipment sheet and
    // collectInitialContents need equipmentNames; the materials sheet needs componentNames for its
    // "Yes" column; and the headers of the contents and stream sheets get one block per entry of
    // components.
    gatherMaterials();
    createDataSheet();
    collectEquipmentNames();
    createEquipmentSheet();
    createUtilitiesSheet();
    collectInitialContents();
    createMaterialsSheet();
    createInitialContentsSheet();
    createFinalContentsSheet();
    createStreamsSheet();
    createUtilityResultsSheet();
    createCommentsSheet();

    // Saved before the macro starts, so the file on disk holds the complete input even if the
    // macro fails. In Excel, run returns when the macro has ended, so the reading below sees its
    // results.
    workbook->save();
    excelApplication->run(kMacroName);
  } catch (const SpreadsheetError&) {
    return failWith4();
  }

  try {
    // Each batch vessel that has contents gets two equal entries, the even index being the state
    // before and the odd one the state after. readFinalContents replaces only the second, so a
    // vessel without a usable column keeps an unchanged pair.
    for (const std::string& tag : equipmentNames) {
      auto* unit = dynamic_cast<BatchEquipmentUnit*>(findEquipmentUnit(tag));
      if (unit == nullptr || unit->getUnitType() != "Batch") continue;
      const Contents* latest = unit->getLastContentsAtStart();
      if (latest == nullptr) continue;
      contentsStates_.add(*latest);
      contentsStates_.add(*latest);
    }
    // Comes before the other readers because they find a component's rows by its index in
    // components, and the macro may have brought in further materials.
    updateComponentsFromWorkbook();
    readFinalContents();
    keepLatestPairPerUnit(contentsStates_);
    readStreams();
    readUtilities();
    readComments();

    // The longest pair decides: vessels going from 100 s to 400 s and from 100 s to 250 s give 300
    // s. Unchanged pairs add 0, and a final time before the initial one cannot push the result
    // below 0.
    double duration = 0.0;
    for (int i = 0; i + 1 < contentsStates_.getCount(); i += 2)
      duration = std::max(duration, contentsStates_[i + 1].getTime() - contentsStates_[i].getTime());
    duration_ = duration;

    workbook->save();
    workbook->close();
  } catch (const SpreadsheetError&) {
    return failWith4();
  }
  return 0;
}

// Fills three arrays in parallel, where index i means the same material in each. Only entries of
// class "PureComp" are taken. The order becomes the row order of VNMaterials, which
// updateComponentsFromWorkbook walks again after the macro.
void BatchCustomModel::gatherMaterials() {
  materialCount = 0;
  materialNames.removeAll();
  materialIds.removeAll();
  materialWeights.removeAll();
  CMaterialSet* materials = CMaterialSet::Instance();
  if (materials != nullptr && materials->OpenSet(-1, "")) {
    for (materials->MoveFirst(); !materials->IsEOF(); materials->MoveNext()) {
      if (!equalsIgnoreCase(materials->Class, "PureComp")) continue;
      materialNames.add(materials->MaterialName);
      materialIds.add(materials->MaterialID);
      ++materialCount;
    }
  }
  // Each id gets an entry even when its lookup fails, because writeMaterialsSheet reads a weight
  // for every index below materialCount. A weight of 0 on the sheet means that no usable one was
  // found.
  CVNPureCompPropertiesSet* properties = CVNPureCompPropertiesSet::Instance();
  for (long id : materialIds) {
    const bool opened = properties != nullptr && properties->OpenSet(id, "", "");
    const double weight = opened ? properties->MolecularWeight : 0.0;
    materialWeights.add(opened && std::isfinite(weight) && weight != kNotGiven ? weight : 0.0);
  }
}

// Takes the operation's own units and leaves out continuous ones. The count also limits how many
// columns readFinalContents looks at.
void BatchCustomModel::collectEquipmentNames() {
  equipmentNames.removeAll();
  if (operation_ == nullptr) return;
  for (int i = 0; i < operation_->getEquipmentUnitCount(); ++i) {
    const EquipmentUnit* unit = operation_->getEquipmentUnit(i);
    if (unit == nullptr || equalsIgnoreCase(unit->getUnitType(), "Continuous")) continue;
    // A unit with either of the two roles is skipped, whatever other roles it has.
    if (unit->getClassRoles() & (class_role::kInventoryLocation | class_role::kVentCondenser)) continue;
    const std::string tag = unit->getTag();
    // A tag used by several units is listed once, since findEquipmentUnit would return the same
    // first unit for each repetition.
    bool known = false;
    for (const std::string& name : equipmentNames) known = known || name == tag;
    if (!known) equipmentNames.add(tag);
  }
}

// Only units of type "Batch" with contents get an entry, so the initial contents columns need not
// match the rows of VNEquipment: another listed unit has a row there but no column here.
void BatchCustomModel::collectInitialContents() {
  initialContents.removeAll();
  for (const std::string& tag : equipmentNames) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(findEquipmentUnit(tag));
    if (unit == nullptr || unit->getUnitType() != "Batch") continue;
    if (const Contents* latest = unit->getLastContentsAtStart()) initialContents.add(*latest);
  }
  // Builds the union of the vessels' components in order of first appearance, compared by id.
  // Vessels with components 1, 2 and 2, 3 give 1, 2, 3. The position k fixes the component's rows
  // on the contents and stream sheets, and componentNames runs parallel to it.
  components.removeAll();
  componentNames.removeAll();
  for (const Contents& contents : initialContents) {
    for (const PureComponent& component : contents.getPureComponentList()) {
      bool known = false;
      for (const PureComponent& have : components) known = known || have.getComponentID() == component.getComponentID();
      if (known) continue;
      components.add(component);
      componentNames.add(component.getCommonName());
    }
  }
}

// Searches the units of the whole step, not just those of the operation, so a stream from the
// macro may name a vessel that another operation of the step uses.
EquipmentUnit* BatchCustomModel::findEquipmentUnit(const std::string& tag) const {
  const IStep* step = operation_ ? operation_->getStep() : nullptr;
  if (step == nullptr) return nullptr;
  for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
    EquipmentUnit* unit = step->getEquipmentUnit(i);
    if (unit != nullptr && equalsIgnoreCase(unit->getTag(), tag)) return unit;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Sheets written before the macro runs

namespace {

// A sheet of that name, deleted first when the workbook has one.
void addFreshSheet(BatchCustomModel& model, const std::string& name) {
  // Excel refuses a second sheet with the same name, ignoring case, so the old one must go before
  // the new one is named. This also clears whatever the template or its author left on the sheet.
  if (model.sheetExists(name)) model.deleteSheet(name);
  model.addSheet(name);
}

// Labels in column A and, where given, their units in column B, from row 1 on.
void writeLabelRows(BatchCustomModel& model, const std::string& sheet, std::initializer_list<const char*> labels,
                    std::initializer_list<const char*> units) {
  // An empty unit skips its row but still counts, and a list shorter than the labels leaves the
  // rest blank: the streams sheet has 13 labels and 9 units, so rows 10 to 13 show no unit.
  int row = 1;
  for (const char* label : labels) model.writeCellText(sheet, 1, row++, label);
  row = 1;
  for (const char* unit : units) {
    if (*unit != '\0') model.writeCellText(sheet, 2, row, unit);
    ++row;
  }
}

// A number of a final column, stream or utility that cannot stand as it is: the message names
// the cell, and the column is not read.
bool rejectWorkbookNumber(BatchCustomModel& model, const std::string& sheet, int column, int row, double value,
                          bool mayBeNegative = false) {
  // Returns true when the number must be refused: not finite, kNotGiven, or negative where that is
  // not allowed; 0 passes. An empty temperature cell in the fourth column of "Final Contents"
  // reads as kNotGiven, and the message names the sheet and cell "D6".
  if (std::isfinite(value) && value != kNotGiven && (mayBeNegative || value >= 0.0)) return false;
  model.addMessage(10000961, sheet, BatchCustomModel::cellName(column, row));
  return true;
}

}  // namespace

void BatchCustomModel::createDataSheet() {
  addFreshSheet(*this, kDataSheet);
  writeDataSheet();
  formatHeaderRange(kDataSheet, "A1", "B1");
}

void BatchCustomModel::writeDataSheet() {
  const IStep* step = operation_ ? operation_->getStep() : nullptr;
  const IUnitProcedure* unitProcedure = operation_ ? operation_->getUnitProcedure() : nullptr;
  const IFacility* facility = operation_ ? operation_->getFacility() : nullptr;
  // Without a step the id is 0 and is still used for the lookups below. When no process is found,
  // the process fields stay empty and 0.
  const long stepId = step ? step->getId() : 0;
  const fs::path project(getDBPath());
  auto fileName = [](const std::string& path) { return fs::path(path).filename().string(); };

  std::string processName;
  std::string processVersion;
  long processId = 0;
  CStepToProcessSet process;
  if (process.OpenSet(stepId) && !process.IsEOF()) {
    processName = process.m_ProcessName;
    processVersion = process.m_ProcessVersionName;
    processId = process.m_ProcessID;
  }

  const char* sheet = kDataSheet;
  // Entry n labels row n, and the values below address the same rows by number. A label put in
  // between moves all later rows, so the value rows, the loop's bound of 20 and the macros that
  // read them have to follow.
  const char* labels[] = {"Vantrel Version", "Project Path", "Project Database", "Materials Database",
                          "Equipment Database", "Step Database", "Number of Components", "Batch number",
                          "Process Name", "Process ID", "Process Version", "Step Name", "Step ID", "Step Version",
                          "Unit-Procedure Name", "Unit-Procedure ID", "Operation Name", "Operation ID",
                          "Facility Name", "Facility ID"};
  for (int row = 1; row <= 20; ++row) writeCellText(sheet, 1, row, labels[row - 1]);
  writeCellText(sheet, 2, 1, versionText);
  writeCellText(sheet, 2, 2, getDirectoryOfPath(getDBPath()));
  writeCellText(sheet, 2, 3, project.filename().string());
  writeCellText(sheet, 2, 4, fileName(getMaterialsDBPath()));
  writeCellText(sheet, 2, 5, fileName(getEquipDBPath()));
  writeCellText(sheet, 2, 6, fileName(getStepDBPath(static_cast<unsigned long>(stepId))));
  // Counts the pure components gathered from the materials set, not those in the vessels, so it
  // equals the number of data rows on VNMaterials. It is sent as a 16-bit number, whose largest
  // value is 32767.
  writeCellShort(sheet, 2, 7, static_cast<short>(materialCount));
  writeCellShort(sheet, 2, 8, static_cast<short>(batchNumber_));
  writeCellText(sheet, 2, 9, processName);
  writeCellLong(sheet, 2, 10, processId);
  writeCellText(sheet, 2, 11, processVersion);
  writeCellText(sheet, 2, 12, step ? step->getName() : std::string());
  writeCellLong(sheet, 2, 13, stepId);
  writeCellText(sheet, 2, 14, step ? step->getVersionName() : std::string());
  writeCellText(sheet, 2, 15, unitProcedure ? unitProcedure->getName() : std::string());
  writeCellLong(sheet, 2, 16, unitProcedure ? unitProcedure->getId() : 0);
  writeCellText(sheet, 2, 17, operation_ ? operation_->getOperationName() : std::string());
  writeCellLong(sheet, 2, 18, operation_ ? operation_->getId() : 0);
  writeCellText(sheet, 2, 19, facility ? facility->getName() : std::string());
  writeCellLong(sheet, 2, 20, facility ? facility->getId() : 0);
}

void BatchCustomModel::createEquipmentSheet() {
  addFreshSheet(*this, kEquipmentSheet);
  writeEquipmentSheet();
  formatHeaderRange(kEquipmentSheet, "A1", "B1");
}

void BatchCustomModel::writeEquipmentSheet() {
  writeCellText(kEquipmentSheet, 1, 1, "NAME");
  writeCellText(kEquipmentSheet, 2, 1, "ID");
  // Row 1 holds the headings, so entry i stands in row i + 2. The utilities, materials and
  // parameters sheets follow the same rule.
  for (int i = 0; i < equipmentNames.getCount(); ++i) {
    writeCellText(kEquipmentSheet, 1, i + 2, equipmentNames[i]);
    const EquipmentUnit* unit = findEquipmentUnit(equipmentNames[i]);
    writeCellLong(kEquipmentSheet, 2, i + 2, unit ? unit->getId() : kMissingId);
  }
}

void BatchCustomModel::createUtilitiesSheet() {
  addFreshSheet(*this, kUtilitiesSheet);
  writeUtilitiesSheet();
  formatHeaderRange(kUtilitiesSheet, "A1", "B1");
}

void BatchCustomModel::writeUtilitiesSheet() {
  writeCellText(kUtilitiesSheet, 1, 1, "NAME");
  writeCellText(kUtilitiesSheet, 2, 1, "ID");
  // readUtilityColumn looks up the macro's utility names in this same list, so the names on this
  // sheet are the ones it will recognise.
  const Array<Utility>& available = getAvailableUtilityList();
  for (int i = 0; i < available.getCount(); ++i) {
    writeCellText(kUtilitiesSheet, 1, i + 2, available[i].getName());
    writeCellLong(kUtilitiesSheet, 2, i + 2, available[i].getMaterialId());
  }
}

void BatchCustomModel::createMaterialsSheet() {
  addFreshSheet(*this, kMaterialsSheet);
  writeMaterialsSheet();
  formatHeaderRange(kMaterialsSheet, "A1", "D1");
}

void BatchCustomModel::writeMaterialsSheet() {
  writeCellText(kMaterialsSheet, 1, 1, "NAME");
  writeCellText(kMaterialsSheet, 2, 1, "ID");
  writeCellText(kMaterialsSheet, 3, 1, "MOLECULAR WEIGHT");
  writeCellText(kMaterialsSheet, 4, 1, "IN OPERATION?");
  for (int i = 0; i < materialCount; ++i) {
    writeCellText(kMaterialsSheet, 1, i + 2, materialNames[i]);
    writeCellLong(kMaterialsSheet, 2, i + 2, materialIds[i]);
    writeCellDouble(kMaterialsSheet, 3, i + 2, materialWeights[i]);
    // "Yes" marks materials present in the vessels at the start. The macro may mark further rows,
    // which is how it announces a component that its results add; updateComponentsFromWorkbook
    // reads the column back.
    bool used = false;
    for (const std::string& name : componentNames) used = used || name == materialNames[i];
    writeCellText(kMaterialsSheet, 4, i + 2, used ? "Yes" : "No");
  }
}

void BatchCustomModel::createInitialContentsSheet() {
  addFreshSheet(*this, kInitialContentsSheet);
  writeContentsHeader(kInitialContentsSheet);
  // A unit past the 24th has no column.
  const int columns = std::min(initialContents.getCount(), kLastValueColumn - kFirstValueColumn + 1);
  for (int i = 0; i < columns; ++i) writeInitialContentsColumn(initialContents[i], i + kFirstValueColumn);
  // Two label columns come before the values, so three vessels end the range at column 5, "E1",
  // and no vessel at "B1".
  formatHeaderRange(kInitialContentsSheet, "A1", cellName(columns + 2, 1));
}

// Fills the rows that writeContentsHeader labels, so the two must stay in step. Rows 1 to 8
// describe the vessel as a whole, 9 to 28 the five phases, and from 30 on there are six rows per
// component.
void BatchCustomModel::writeInitialContentsColumn(const Contents& contents, int column) {
  const char* sheet = kInitialContentsSheet;
  const auto* unit = dynamic_cast<const EquipmentUnit*>(contents.getEquipmentUnit());
  writeCellText(sheet, column, 1, unit ? unit->getTag() : std::string());
  writeCellDouble(sheet, column, 2, contents.getTime());
  writeCellDouble(sheet, column, 3, contents.getMoles());
  writeCellDouble(sheet, column, 4, contents.getDensity());
  writeCellDouble(sheet, column, 5, contents.getMolecularWeight());
  writeCellDouble(sheet, column, 6, contents.getTemperature());
  writeCellDouble(sheet, column, 7, contents.getPressure());
  writeCellShort(sheet, column, 8, static_cast<short>(contents.getNumberOfComponents()));

  // Writes a four-row block of title, mole fraction, molar density and molecular weight. The
  // starting rows 9, 17, 21 and 25 leave 13 to 16 for the liquid, which is put together from two
  // phases.
  auto writePhase = [&](int row, const char* title, PHASE phase) {
    writeCellText(sheet, column, row, title);
    writeCellDouble(sheet, column, row + 1, contents.getPhaseFraction(phase));
    writeCellDouble(sheet, column, row + 2, contents.getPhaseDensity(phase));
    writeCellDouble(sheet, column, row + 3, contents.getPhaseMolecularWeight(phase));
  };
  writePhase(9, "VAPOR PHASE", VAPOR);
  // The two liquids are shown as one, so density and molecular weight come from the summed amounts
  // and not from an average of the phase values. With 2 kmol in 0.1 m3 and 4 kmol in 0.4 m3 the
  // density is 6 / 0.5 = 12 kmol/m3, while the mean of 20 and 10 would be 15.
  const double liquidMoles = contents.getPhaseMoles(LIQUID1) + contents.getPhaseMoles(LIQUID2);
  const double liquidVolume = contents.getPhaseVolume(LIQUID1) + contents.getPhaseVolume(LIQUID2);
  const double liquidMass = contents.getPhaseMass(LIQUID1) + contents.getPhaseMass(LIQUID2);
  writeCellText(sheet, column, 13, "LIQUID PHASE");
  writeCellDouble(sheet, column, 14, contents.getPhaseFraction(LIQUID1) + contents.getPhaseFraction(LIQUID2));
  // Without liquid the cells get 0 instead of the result of a division by zero.
  writeCellDouble(sheet, column, 15, liquidMoles > 0.0 && liquidVolume > 0.0 ? liquidMoles / liquidVolume : 0.0);
  writeCellDouble(sheet, column, 16, liquidMoles > 0.0 ? liquidMass / liquidMoles : 0.0);
  writePhase(17, "SOLID PHASE", SOLID);
  writePhase(21, "CELL1 PHASE", CELL1);
  writePhase(25, "CELL2 PHASE", CELL2);

  for (int k = 0; k < components.getCount(); ++k) {
    const PureComponent& component = components[k];
    // Each component takes its name and five fractions, so the third one (k = 2) has its name in
    // row 42 and its fractions in rows 43 to 47. The list covers all vessels, so a component also
    // has its rows in columns of vessels that do not hold it.
    const int row = 30 + 6 * k;
    writeCellText(sheet, column, row, component.getCommonName());
    writeCellDouble(sheet, column, row + 1, contents.getMoleFractionInPhase(VAPOR, component));
    const double liquid = contents.getComponentMolesInPhase(LIQUID1, component) +
                          contents.getComponentMolesInPhase(LIQUID2, component);
    // Relative to both liquids together, to match the single liquid block above.
    writeCellDouble(sheet, column, row + 2, liquidMoles > 0.0 ? liquid / liquidMoles : 0.0);
    writeCellDouble(sheet, column, row + 3, contents.getMoleFractionInPhase(SOLID, component));
    writeCellDouble(sheet, column, row + 4, contents.getMoleFractionInPhase(CELL1, component));
    writeCellDouble(sheet, column, row + 5, contents.getMoleFractionInPhase(CELL2, component));
  }
}

// Writes only the labels; the macro fills the columns from C on. Besides the values, the component
// names it puts in column C from row 30 on matter, because updateComponentsFromWorkbook may
// rebuild the component list from them.
void BatchCustomModel::createFinalContentsSheet() {
  addFreshSheet(*this, kFinalContentsSheet);
  writeContentsHeader(kFinalContentsSheet);
  formatHeaderRange(kFinalContentsSheet, "A1", "B1");
}

void BatchCustomModel::createStreamsSheet() {
  addFreshSheet(*this, kStreamsSheet);
  writeStreamsHeader(kStreamsSheet);
  formatHeaderRange(kStreamsSheet, "A1", "B1");
}

void BatchCustomModel::createUtilityResultsSheet() {
  addFreshSheet(*this, kUtilityResultsSheet);
  writeUtilitiesHeader(kUtilityResultsSheet);
  formatHeaderRange(kUtilityResultsSheet, "A1", "B1");
}

void BatchCustomModel::createCommentsSheet() {
  addFreshSheet(*this, kCommentsSheet);
  // Cell A1 holds the number of comments and the texts follow from A2. A macro that writes none
  // leaves this 0, and readComments then adds nothing.
  writeCellShort(kCommentsSheet, 1, 1, 0);
}

void BatchCustomModel::createParametersSheet() {
  addFreshSheet(*this, kParametersSheet);
  writeParametersSheet();
  formatHeaderRange(kParametersSheet, "A1", "C1");
}

void BatchCustomModel::writeParametersSheet() {
  writeCellText(kParametersSheet, 1, 1, "NAME");
  writeCellText(kParametersSheet, 2, 1, "VALUE");
  writeCellText(kParametersSheet, 3, 1, "UNIT OF MEASURE");
  // The names set the number of rows. A shorter list of values or texts leaves its remaining cells
  // empty.
  for (int i = 0; i < parameterNames.getCount(); ++i) {
    writeCellText(kParametersSheet, 1, i + 2, parameterNames[i]);
    if (i < parameterValues.getCount()) writeCellDouble(kParametersSheet, 2, i + 2, parameterValues[i]);
    if (i < parameterTexts.getCount()) writeCellText(kParametersSheet, 3, i + 2, parameterTexts[i]);
  }
}

namespace {

// Rows 9 to 28 (contents) or 14 to 33 (streams): the five phases' titles and their three rows.
void writePhaseBlockLabels(BatchCustomModel& model, const std::string& sheet, int firstRow) {
  const char* titles[] = {"VAPOR PHASE", "LIQUID PHASE", "SOLID PHASE", "CELL1 PHASE", "CELL2 PHASE"};
  for (int p = 0; p < 5; ++p) {
    // With a first row of 9 the titles stand in 9, 13, 17, 21 and 25, and the mole fractions one
    // row lower. With 14 the fractions stand in 15, 19, 23, 27 and 31. The readers hold these
    // fraction rows as fixed lists.
    const int row = firstRow + 4 * p;
    model.writeCellText(sheet, 1, row, titles[p]);
    model.writeCellText(sheet, 1, row + 1, "Mole Fraction");
    model.writeCellText(sheet, 1, row + 2, "Molar Density");
    model.writeCellText(sheet, 2, row + 2, "kmol/m3");
    model.writeCellText(sheet, 1, row + 3, "Molecular Weight");
  }
}

void writeComponentLabels(BatchCustomModel& model, const std::string& sheet, int firstRow, int count) {
  const char* fractions[] = {"Vapor Mole Fraction", "Liquid Mole Fraction", "Solid Mole Fraction",
                             "Cell1 Mole Fraction", "Cell2 Mole Fraction"};
  // The heading takes the row right after the phase blocks: 29 on the contents sheets and 34 on
  // the streams sheet.
  model.writeCellText(sheet, 1, firstRow - 1, "COMPONENTS");
  for (int k = 0; k < count; ++k) {
    const int row = firstRow + 6 * k;
    model.writeCellText(sheet, 1, row, "Name");
    for (int f = 0; f < 5; ++f) model.writeCellText(sheet, 1, row + 1 + f, fractions[f]);
  }
}

}  // namespace

// Used for both the initial and the final contents, so the macro finds the same layout on the two
// sheets. The component blocks cover the components known before the macro runs.
void BatchCustomModel::writeContentsHeader(const std::string& sheet) {
  writeLabelRows(*this, sheet,
                 {"Equipment Name", "Time", "Total Moles", "Molar Density", "Molecular Weight", "Temperature",
                  "Pressure", "Number of Components"},
                 {"", "s", "kmol", "kmol/m3", "", "K", "N/m2", ""});
  writePhaseBlockLabels(*this, sheet, 9);
  writeComponentLabels(*this, sheet, 30, components.getCount());
}

// Has five more general rows than the contents sheets, so everything below is shifted by five:
// phases start at 14 and the first component name is in row 35.
void BatchCustomModel::writeStreamsHeader(const std::string& sheet) {
  writeLabelRows(*this, sheet,
                 {"Source Equipment Name", "Destination Equipment Name", "Start Time", "End Time", "Molar Flowrate",
                  "Molar Density", "Molecular Weight", "Temperature", "Pressure", "Number of Components",
                  "Stream Name", "Company Code", "Stream Category ID"},
                 {"", "", "s", "s", "kmol/s", "kmol/m3", "", "K", "N/m2"});
  writePhaseBlockLabels(*this, sheet, 14);
  writeComponentLabels(*this, sheet, 35, components.getCount());
}

// The flow stands in row 5, as on the streams sheet. countValueColumns relies on that row to find
// the end of the columns on both sheets.
void BatchCustomModel::writeUtilitiesHeader(const std::string& sheet) {
  writeLabelRows(*this, sheet,
                 {"Utility Name", "Equipment Name", "Start Time", "End Time", "Mass Flowrate", "Inlet Temperature",
                  "Outlet Temperature", "Heat Duty"},
                 {"", "", "s", "s", "kg/s", "K", "K", "kJ"});
}

// ---------------------------------------------------------------------------------------
// Reading back

void BatchCustomModel::updateComponentsFromWorkbook() {
  // Counts the rows marked "Yes" after the macro and collects the ids of those whose name was not
  // known before. Comparing that count with the known names decides whether the lists are rebuilt.
  int count = 0;
  Array<long> newIds;
  for (int row = 2; row <= materialCount + 1; ++row) {
    if (!equalsIgnoreCase(readCellText(kMaterialsSheet, 4, row), "Yes")) continue;
    ++count;
    const std::string name = readCellText(kMaterialsSheet, 1, row);
    bool known = false;
    for (const std::string& have : componentNames) known = known || have == name;
    if (known) continue;
    // An id beyond 32 bits (or no number) names no material.
    const double id = std::trunc(readCellDouble(kMaterialsSheet, 2, row));
    if (std::isfinite(id) && id >= std::numeric_limits<std::int32_t>::min() &&
        id <= std::numeric_limits<std::int32_t>::max())
      newIds.add(static_cast<long>(id));
  }
  if (count == componentNames.getCount()) return;

  // The rebuilt order is taken from the final contents sheet, since readers address components by
  // position. With two known components and a third row marked "Yes", the names are read from C30,
  // C36 and C42.
  componentNames.removeAll();
  for (int j = 0; j < count; ++j) componentNames.add(readCellText(kFinalContentsSheet, 3, 30 + 6 * j));
  // Holds the candidates: the known components plus one made from each new id. Each name from the
  // sheet then picks its component here, ignoring case.
  Array<PureComponent> working = components;
  for (long id : newIds) working.add(PureComponent(id));
  components.removeAll();
  for (const std::string& name : componentNames)
    for (const PureComponent& component : working)
      if (equalsIgnoreCase(component.getCommonName(), name)) components.add(component);
}

// Columns are matched to vessels by the tag in their first row, so the macro may write them in
// another order than VNEquipment. A refused column is skipped and the next ones are still read.
void BatchCustomModel::readFinalContents() {
  if (!sheetExists(kFinalContentsSheet)) return;
  // A unit past the 24th has no column: its pair stays unchanged.
  const int columns = std::min(equipmentNames.getCount(), kLastValueColumn - kFirstValueColumn + 1);
  for (int i = 0; i < columns; ++i) {
    std::optional<Contents> read = readContentsColumn(i + kFirstValueColumn);
    if (!read) continue;
    // Steps through the pairs and replaces only the odd entry, so the state before the operation
    // remains as recorded.
    for (int s = 0; s + 1 < contentsStates_.getCount(); s += 2)
      if (read->getEquipmentUnit() != nullptr &&
          contentsStates_[s].getEquipmentUnit() == read->getEquipmentUnit())
        contentsStates_[s + 1] = *read;
  }
}

// The cells for densities, molecular weights and the number of components are not read. Amounts
// are built from the total moles and the fractions, and changes to those other cells have no
// effect.
std::optional<Contents> BatchCustomModel::readContentsColumn(int column) {
  const char* sheet = kFinalContentsSheet;
  EquipmentUnit* unit = findEquipmentUnit(readCellText(sheet, column, 1));
  const double time = readCellDouble(sheet, column, 2);
  const double moles = readCellDouble(sheet, column, 3);
  const double temperature = readCellDouble(sheet, column, 6);
  const double pressure = readCellDouble(sheet, column, 7);
  const int phaseRows[] = {10, 14, 18, 22, 26};
  double phaseFractions[5];
  for (int p = 0; p < 5; ++p) phaseFractions[p] = readCellDouble(sheet, column, phaseRows[p]);

  // Checked before anything is built: a cell that holds no usable number leaves the unit's
  // pair as it was, and says so.
  auto unusable = [&](int row, double value) { return rejectWorkbookNumber(*this, sheet, column, row, value); };
  // A column whose first cell names no known unit is passed over without a message, which also
  // covers columns the macro left blank.
  if (unit == nullptr) return std::nullopt;
  if (unusable(2, time) || unusable(3, moles) || unusable(6, temperature) || unusable(7, pressure))
    return std::nullopt;
  for (int p = 0; p < 5; ++p)
    if (unusable(phaseRows[p], phaseFractions[p])) return std::nullopt;

  // Gets one entry per component, even for a block without a name, so its index stays the same as
  // in components when the amounts are added below.
  Array<std::array<double, 5>> fractions;
  for (int k = 0; k < components.getCount(); ++k) {
    const int row = 30 + 6 * k;
    std::array<double, 5> x{};
    // A block without a name counts as five zeros, so the macro may leave out components a vessel
    // does not hold. A named block must have a usable number in all five cells, or the whole
    // column is refused.
    if (!readCellText(sheet, column, row).empty()) {
      for (int p = 0; p < 5; ++p) {
        x[static_cast<std::size_t>(p)] = readCellDouble(sheet, column, row + 1 + p);
        if (unusable(row + 1 + p, x[static_cast<std::size_t>(p)])) return std::nullopt;
      }
    }
    fractions.add(x);
  }

  // Amount = component fraction x phase fraction x total moles: 0.5 of a phase that makes up 0.8
  // of 10 kmol gives 4 kmol.
  Contents contents;
  contents.setEquipmentUnit(unit);
  contents.setTime(time);
  contents.setCondition(temperature, pressure);
  for (int k = 0; k < components.getCount(); ++k)
    for (int p = 0; p < 5; ++p)
      contents.addComponentToPhase(kWorkbookPhases[p], components[k],
                                   fractions[k][static_cast<std::size_t>(p)] * phaseFractions[p] * moles);
  return contents;
}

namespace {

// Columns C onwards while row 5 holds a number above 0; the first that does not ends them.
int countValueColumns(BatchCustomModel& model, const std::string& sheet) {
  int count = 0;
  for (int column = kFirstValueColumn; column <= kLastValueColumn; ++column) {
    const double value = model.readCellDouble(sheet, column, 5);
    // A gap ends the list: with flows in C, D and F and an empty E the count is 2, and column F is
    // not read. A flow of 0 has the same effect, so used columns have to stand side by side.
    if (value == kNotGiven || !std::isfinite(value) || value <= 0.0) break;
    ++count;
  }
  return count;
}

}  // namespace

void BatchCustomModel::readStreams() {
  if (!sheetExists(kStreamsSheet)) return;
  // Counted once for the sheet. A column refused for a bad cell is left out by itself and does not
  // stop those after it.
  const int count = countValueColumns(*this, kStreamsSheet);
  for (int j = 0; j < count; ++j)
    if (std::optional<Stream> stream = readStreamColumn(j + kFirstValueColumn)) streams_.add(*stream);
}

std::optional<Stream> BatchCustomModel::readStreamColumn(int column) {
  const char* sheet = kStreamsSheet;
  EquipmentUnit* source = findEquipmentUnit(readCellText(sheet, column, 1));
  EquipmentUnit* destination = findEquipmentUnit(readCellText(sheet, column, 2));
  const double start = readCellDouble(sheet, column, 3);
  const double end = readCellDouble(sheet, column, 4);
  const double flow = readCellDouble(sheet, column, 5);
  const double temperature = readCellDouble(sheet, column, 8);
  const double pressure = readCellDouble(sheet, column, 9);
  const double category = readCellDouble(sheet, column, 13);
  const std::string name = readCellText(sheet, column, 11);
  const std::string companyCode = readCellText(sheet, column, 12);
  const int phaseRows[] = {15, 19, 23, 27, 31};
  double phaseFractions[5];
  for (int p = 0; p < 5; ++p) phaseFractions[p] = readCellDouble(sheet, column, phaseRows[p]);

  auto unusable = [&](int row, double value) { return rejectWorkbookNumber(*this, sheet, column, row, value); };
  // The flow in row 5 is not tested again, because countValueColumns lets through only finite
  // values above 0. The method must therefore be called for counted columns only.
  if (unusable(3, start) || unusable(4, end) || unusable(8, temperature) || unusable(9, pressure)) return std::nullopt;
  for (int p = 0; p < 5; ++p)
    if (unusable(phaseRows[p], phaseFractions[p])) return std::nullopt;

  // Built as a composition with amounts relative to the stream's total, component fraction times
  // phase fraction. The actual size comes from the flow rate set further down.
  Material material;
  material.setCondition(temperature, pressure);
  double total = 0.0;
  for (int k = 0; k < components.getCount(); ++k) {
    // Points at the first fraction, one row below the component's name. The name is not read here,
    // so unlike in the contents reader an empty fraction cell refuses the column even where the
    // name is missing.
    const int row = 36 + 6 * k;
    for (int p = 0; p < 5; ++p) {
      const double x = readCellDouble(sheet, column, row + p);
      if (unusable(row + p, x)) return std::nullopt;
      addComponentMoles(kWorkbookPhases[p], components[k], x * phaseFractions[p], material, total);
    }
  }

  Stream stream(material);
  // A tag that names no unit arrives here as null and does not refuse the stream, so source and
  // destination may each be left blank.
  stream.setFromUnits(EquipmentUnitList(source));
  stream.setToUnits(EquipmentUnitList(destination));
  stream.setStartTime(start);
  stream.setEndTime(end);
  stream.setMoleFlowRate(flow);
  stream.setUserLabel(name);
  stream.setCompanyCode(companyCode);
  // The category is optional: an unusable one becomes kMissingId instead of refusing the stream.
  // The range test comes before the cast because converting a double that does not fit into an int
  // is undefined.
  const bool categoryGiven = std::isfinite(category) && category != kNotGiven &&
                             std::fabs(category) <= std::numeric_limits<std::int32_t>::max();
  stream.setStreamCategoryID(categoryGiven ? static_cast<int>(category) : static_cast<int>(kMissingId));
  return stream;
}

void BatchCustomModel::addComponentMoles(int phase, const PureComponent& component, double amount, Material& material,
                                         double& runningTotal) {
  // Skipped amounts do not enter the running total either, so the total matches what was really
  // added.
  if (amount <= 1e-9) return;
  // The material is given the total so far before each addition, so the caller has to start at 0
  // and pass the same variable each time. Amounts of 0.3 and 0.7 are added at totals of 0 and 0.3
  // and leave 1.0.
  material.setMaterialBasis(runningTotal);
  material.addPureComponentToPhaseInMaterial(static_cast<PHASE>(phase), component, amount);
  runningTotal += amount;
}

void BatchCustomModel::readUtilities() {
  if (!sheetExists(kUtilityResultsSheet)) return;
  const int count = countValueColumns(*this, kUtilityResultsSheet);
  for (int j = 0; j < count; ++j)
    if (std::optional<Utility> used = readUtilityColumn(j + kFirstValueColumn)) utilities_.add(*used);
}

std::optional<Utility> BatchCustomModel::readUtilityColumn(int column) {
  const char* sheet = kUtilityResultsSheet;
  const std::string name = readCellText(sheet, column, 1);
  // Starts as a blank utility, and a match from the available list replaces it, the last one if
  // several names are equal. An unknown name only adds a message; the column is still read and can
  // still give an entry.
  Utility used;
  for (const Utility& available : getAvailableUtilityList())
    if (equalsIgnoreCase(available.getName(), name)) used = available;
  if (used.hasSameName(Utility())) addMessage(10000547, name);

  const double start = readCellDouble(sheet, column, 3);
  const double end = readCellDouble(sheet, column, 4);
  const double massFlow = readCellDouble(sheet, column, 5);
  const double supply = readCellDouble(sheet, column, 6);
  const double returned = readCellDouble(sheet, column, 7);
  const double duty = readCellDouble(sheet, column, 8);
  // Only the heat duty may be negative. The mass flow in row 5 is left out because
  // countValueColumns has already required it to be finite and above 0.
  auto unusable = [&](int row, double value, bool mayBeNegative) {
    return rejectWorkbookNumber(*this, sheet, column, row, value, mayBeNegative);
  };
  if (unusable(3, start, false) || unusable(4, end, false) || unusable(6, supply, false) ||
      unusable(7, returned, false) || unusable(8, duty, true))
    return std::nullopt;

  used.setEquipmentUnit(findEquipmentUnit(readCellText(sheet, column, 2)));
  used.setStartTime(start);
  used.setEndTime(end);
  const Stream* supplyStream = used.getSupplyStream();
  const double weight = supplyStream ? supplyStream->getMolecularWeight() : 0.0;
  // The sheet gives kg/s while the utility takes a molar flow: 36 kg/s at a molecular weight of 18
  // gives 2 kmol/s. Without a usable weight the number is stored undivided.
  used.setMolarFlowRate(weight != 0.0 && std::isfinite(weight) ? massFlow / weight : massFlow);
  used.setSupplyTemperature(supply);
  used.setReturnTemperature(returned);
  // Stored as the cell holds it, under the sheet's "kJ" header.
  used.setHeatDuty(duty);
  return used;
}

void BatchCustomModel::readComments() {
  if (!sheetExists(kCommentsSheet)) return;
  const double given = readCellDouble(kCommentsSheet, 1, 1);
  int count = 0;
  // Clamped before the cast, since a double too large for an int has no defined conversion. A cell
  // with 2.7 gives 2 comments, -1 gives none and 5000 gives 1000. A cell without a number leaves
  // the count at 0.
  if (std::isfinite(given) && given != kNotGiven)
    count = static_cast<int>(std::clamp(std::trunc(given), 0.0, static_cast<double>(kMostWorkbookComments)));
  for (int i = 0; i < count; ++i) addMessage(10000576, readCellText(kCommentsSheet, 1, i + 2));
}

// ---------------------------------------------------------------------------------------
// Sheet and cell primitives

int BatchCustomModel::sheetExists(const std::string& name) {
  // Beyond its answer this leaves the sheet it found in worksheet, and readWorkbookCell depends on
  // that. The collection counts from 1, and the count is asked for anew on each call because
  // sheets are added and deleted in between.
  const int count = worksheets->getCount();
  for (int i = 1; i <= count; ++i) {
    worksheet.reset();
    worksheet = worksheets->getItem(i);
    if (equalsIgnoreCase(worksheet->getName(), name)) return 1;
  }
  return 0;
}

void BatchCustomModel::addSheet(const std::string& name) {
  worksheet.reset();
  // A new sheet first gets a default name from Excel, and its place depends on the active sheet.
  // The code therefore names it at once and afterwards finds sheets by name, not by position.
  worksheet = worksheets->add();
  worksheet->setName(name);
}

void BatchCustomModel::deleteSheet(const std::string& name) {
  worksheet.reset();
  worksheet = worksheets->getItem(name);
  // worksheet still refers to the deleted sheet after this, so it must be set again before use, as
  // addSheet does.
  worksheet->deleteSheet();
}

void BatchCustomModel::formatHeaderRange(const std::string& sheet, const std::string& cell1, const std::string& cell2) {
  worksheet.reset();
  worksheet = worksheets->getItem(sheet);
  range.reset();
  // Column widths are fitted to the cells of this range, so the texts have to be written before
  // the call, as the create methods do.
  range = worksheet->getRange(cell1, cell2);
  range->getColumns()->autoFit();
}

std::string BatchCustomModel::cellName(int column, int row) {
  std::string name;
  // Column 3 and row 14 give "C14". Outside 1 to 26 no letter is added and "14" remains, which
  // names no single cell, so callers keep within kLastValueColumn.
  if (column >= 1 && column <= 26) name += static_cast<char>('A' + column - 1);
  return name + std::to_string(row);
}

void BatchCustomModel::setRangeValue(const std::string& sheet, const std::string& cell1, const std::string& cell2,
                                     const SpreadsheetCell& value) {
  // The sheet is looked up by name for every write, so no writer depends on which sheet was used
  // last. Both worksheet and range are replaced, and a caller must not count on their earlier
  // values.
  worksheet.reset();
  worksheet = worksheets->getItem(sheet);
  range.reset();
  range = worksheet->getRange(cell1, cell2);
  range->setValue(value);
}

void BatchCustomModel::writeCellText(const std::string& sheet, int column, int row, const std::string& text) {
  const std::string cell = cellName(column, row);
  setRangeValue(sheet, cell, cell, text);
}

void BatchCustomModel::writeCellShort(const std::string& sheet, int column, int row, short value) {
  const std::string cell = cellName(column, row);
  // The cast picks the 16-bit alternative of the cell type, as the one in writeCellLong picks the
  // 32-bit one.
  setRangeValue(sheet, cell, cell, static_cast<std::int16_t>(value));
}

void BatchCustomModel::writeCellLong(const std::string& sheet, int column, int row, long value) {
  const std::string cell = cellName(column, row);
  // long has 64 bits on some platforms, while the cell takes 32, so ids have to fit that range.
  // updateComponentsFromWorkbook applies the same limits when it reads ids back.
  setRangeValue(sheet, cell, cell, static_cast<std::int32_t>(value));
}

void BatchCustomModel::writeCellDouble(const std::string& sheet, int column, int row, double value) {
  const std::string cell = cellName(column, row);
  setRangeValue(sheet, cell, cell, value);
}

namespace {

SpreadsheetCell readWorkbookCell(BatchCustomModel& model, std::unique_ptr<SpreadsheetWorksheet>& worksheet,
                                 std::unique_ptr<SpreadsheetRange>& range, const std::string& sheet, int column,
                                 int row) {
  // This call also sets the caller's worksheet, which is passed in by reference and used two lines
  // below; without it the range would come from whichever sheet was used last. A missing sheet
  // gives an empty cell, which reads as kNotGiven or as empty text.
  if (!model.sheetExists(sheet)) return {};
  const std::string cell = BatchCustomModel::cellName(column, row);
  range.reset();
  range = worksheet->getRange(cell, cell);
  return range->getValue();
}

}  // namespace

double BatchCustomModel::readCellDouble(const std::string& sheet, int column, int row) {
  return doubleOfCell(readWorkbookCell(*this, worksheet, range, sheet, column, row));
}

std::string BatchCustomModel::readCellText(const std::string& sheet, int column, int row) {
  return textOfCell(readWorkbookCell(*this, worksheet, range, sheet, column, row));
}

long BatchCustomModel::readCellShort(const std::string& sheet, int column, int row) {
  const SpreadsheetCell value = readWorkbookCell(*this, worksheet, range, sheet, column, row);
  // The stored type must match exactly: a whole number that arrives as a double gives kMissingId.
  // The readers above take ids and counts through readCellDouble instead.
  const std::int16_t* number = std::get_if<std::int16_t>(&value);
  return number ? *number : kMissingId;
}

long BatchCustomModel::readCellLong(const std::string& sheet, int column, int row) {
  const SpreadsheetCell value = readWorkbookCell(*this, worksheet, range, sheet, column, row);
  const std::int32_t* number = std::get_if<std::int32_t>(&value);
  return number ? *number : kMissingId;
}

}  // namespace bw
