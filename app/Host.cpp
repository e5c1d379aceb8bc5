#include "Host.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <ostream>

#include "HostArguments.h"
#include "HostSignals.h"
#include "HostText.h"
#include "database/DatabaseLocator.h"
#include "database/PlanSets.h"
#include "database/ProcessSets.h"
#include "database/ResultsDatabase.h"
#include "database/RecipeChartSets.h"
#include "database/StepSet.h"
#include "database/StepSchemaUpgrade.h"
#include "engine/SimDialog.h"
#include "engine/Simulation.h"
#include "foundation/PlacementProbe.h"
#include "foundation/RunMessages.h"
#include "foundation/SimStatus.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "entry/EngineEntry.h"
#include "entry/RunSupport.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/HotJournal.h"
#include "platform/dao/WriteGuard.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Prompt.h"
#include "platform/siblings/SharedPrevScaleInvariantOperation.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "recipe/Step.h"

namespace bw::host {

volatile std::sig_atomic_t interruptRequested = 0;

namespace {

namespace fs = std::filesystem;

constexpr char kCancelQuestion[] = "Are you sure you want to Cancel?";

constexpr char kExitCodes[] =
    "Exit codes:\n"
    "  0    the engine answered 0 (also a run stopped at a breakpoint)\n"
    "  1    the engine answered 1 (nothing simulated), or did not scale or design the step;\n"
    "       a step, operation, plan or process is not in the project; a database could not\n"
    "       be read before simulating or by a query; or the step database holds an invalid\n"
    "       batch size or time\n"
    "  2    the results were not written\n"
    "  3    the engine answered 0, but the run recorded errors (see its run history, SEQ);\n"
    "       the calls after it still run\n"
    "  64   bad command line (also an unknown mode or unit, an id that is not a decimal number\n"
    "       from 1 to 2147483647, or a size or factor that is not a positive number)\n"
    "  66   project or database directory missing\n"
    "  75   the project is in use by another process (try again later)\n"
    "  129  cancelled by SIGHUP (the terminal was closed)\n"
    "  130  cancelled (Ctrl-C)\n"
    "  143  cancelled by SIGTERM\n";

struct Globals {
  std::string project;
  std::string databaseDir;
  std::string original;
  bool yes = false;
  bool no = false;
};

// One subcommand as parsed; only the fields of its kind are used.
struct Command {
  std::string name;
  long step = 0;
  long operation = 0;
  long from = 0;
  long to = 0;
  std::string mode;
  std::string resetMode;
  long plan = 0;
  long process = 0;
  bool hasRange = false;
  bool hasMode = false;
  bool isPlan = false;
  bool userSequence = false;
  // scale-up: the target ("max", "min", "min-in", "times", "original", "fit", "size",
  // "input-size") with its unit id or number and unit; scale-records: the factor.
  std::string target;
  long equipment = 0;
  double number = 0;
  std::string numberText;
  std::string unit;
  // design: the production quantity and the time horizon, each with its unit.
  double quantity = 0;
  std::string quantityUnit;
  double horizon = 0;
  std::string horizonUnit;
  std::vector<long> fixed;
};

// What a subcommand gave as text, checked after parsing: numbers and units.
struct Given {
  std::string times;
  std::string factor;
  std::vector<std::string> size;
  std::vector<std::string> inputSize;
  std::vector<std::string> quantity;
  std::vector<std::string> horizon;
  long minIn = 0;
  long fit = 0;
  bool max = false;
  bool min = false;
  bool original = false;
};

// An id argument: plain decimal digits within the id range, handed on without leading zeros
// (the parser would read "010" as octal). Used as a transform, so the rewrite is kept.
CLI::Validator idRule() {
  return CLI::Validator([](std::string& text) { return checkId(text); }, "", "id");
}

// One of a fixed list of texts, ignoring case.
CLI::Validator choiceRule(const char* what, const std::vector<std::string>& choices) {
  return CLI::Validator([what, &choices](std::string& text) { return checkChoice(what, choices, text); }, "", what);
}

// The plan or process a subcommand names, exactly one of the two.
void addPlanOrProcess(CLI::App* sub, Command& command) {
  CLI::Option* plan =
      sub->add_option("--plan", command.plan, "production plan id")->type_name("ID")->transform(idRule());
  CLI::Option* process =
      sub->add_option("--process", command.process, "process id")->type_name("ID")->transform(idRule());
  plan->excludes(process);
  sub->require_option(1);
}

CLI::App* addStepCommand(CLI::App& app, const char* name, const char* description, Command& command) {
  CLI::App* sub = app.add_subcommand(name, description);
  sub->add_option("STEP", command.step, "step id")->required()->transform(idRule());
  return sub;
}

// scale-up with exactly one target, undo, scale-records and design.
void addScaleCommands(CLI::App& app, Command& command, Given& given) {
  CLI::App* scale =
      addStepCommand(app, "scale-up", "scale the step to a new batch size and simulate it there", command);
  CLI::Option_group* target = scale->add_option_group("target", "the new batch size, one of");
  target->add_flag("--max", given.max, "the step's maximum batch size");
  target->add_flag("--min", given.min, "the step's minimum batch size");
  target->add_option("--min-in", given.minIn, "the smallest batch the unit stirs")
      ->type_name("EQ")
      ->transform(idRule());
  target->add_option("--times", given.times, "N times the present batch size")->type_name("N");
  target->add_flag("--original", given.original, "the step's original scale");
  target->add_option("--fit", given.fit, "the largest batch the unit holds")
      ->type_name("EQ")
      ->transform(idRule());
  target->add_option("--size", given.size, "a batch size and its unit, as 500 kg")->type_name("N UNIT")->expected(2);
  target->add_option("--input-size", given.inputSize, "the key input's batch size and its unit")
      ->type_name("N UNIT")
      ->expected(2);
  target->require_option(1);
  addStepCommand(app, "undo", "undo the step's last scaling", command);
  CLI::App* records = addStepCommand(app, "scale-records", "multiply the step's scalable parameter rows", command);
  records->add_option("F", given.factor, "the factor")->required();
  CLI::App* design =
      addStepCommand(app, "design", "size the step's units for a quantity over a time horizon", command);
  design->add_option("--quantity", given.quantity, "the production quantity and its unit, as 1000 kg")
      ->type_name("N UNIT")
      ->expected(2)
      ->required();
  design->add_option("--horizon", given.horizon, "the time horizon and its unit, as 20 h")
      ->type_name("N UNIT")
      ->expected(2)
      ->required();
  design->add_option("--fixed", command.fixed, "units whose size stays")
      ->type_name("EQ,...")
      ->delimiter(',')
      ->transform(idRule());
}

// The numbers and units of the scale and design subcommands into the command; the first
// error text, or "".
std::string takeNumbers(const CLI::App& sub, const Given& given, Command& command) {
  auto count = [&sub](const char* name) {
    const CLI::Option* option = sub.get_option_no_throw(name);
    return option ? option->count() : 0;
  };
  auto pair = [](const char* what, const std::vector<std::string>& texts, bool zeroAllowed, double& value,
                 std::string& unit, const char* quantity = "Amount") {
    std::string error = checkNumber(what, texts[0], zeroAllowed, value);
    if (error.empty()) error = checkUnit(what, texts[1], quantity);
    if (error.empty()) unit = texts[1];
    return error;
  };
  if (command.name == "scale-up") {
    if (given.max) command.target = "max";
    if (given.min) command.target = "min";
    if (given.original) command.target = "original";
    if (count("--min-in") > 0) {
      command.target = "min-in";
      command.equipment = given.minIn;
    }
    if (count("--fit") > 0) {
      command.target = "fit";
      command.equipment = given.fit;
    }
    if (count("--times") > 0) {
      command.target = "times";
      return checkNumber("--times", given.times, false, command.number);
    }
    if (count("--size") > 0) {
      command.target = "size";
      return pair("--size", given.size, false, command.number, command.unit);
    }
    if (count("--input-size") > 0) {
      command.target = "input-size";
      return pair("--input-size", given.inputSize, false, command.number, command.unit);
    }
  }
  if (command.name == "scale-records") {
    command.numberText = given.factor;
    return checkNumber("F", given.factor, false, command.number);
  }
  if (command.name == "design") {
    std::string error = pair("--quantity", given.quantity, true, command.quantity, command.quantityUnit);
    if (error.empty()) error = pair("--horizon", given.horizon, true, command.horizon, command.horizonUnit, "Time");
    return error;
  }
  return "";
}

void addSubcommands(CLI::App& app, Command& command, Given& given) {
  CLI::App* simulate = addStepCommand(app, "simulate", "simulate the step's batch", command);
  CLI::Option* from =
      simulate->add_option("--from", command.from, "first operation of a range")->type_name("OP")->transform(idRule());
  CLI::Option* to =
      simulate->add_option("--to", command.to, "last operation of a range")->type_name("OP")->transform(idRule());
  CLI::Option* mode =
      simulate->add_option("--mode", command.mode, "run mode: Batch (shows the batch-size summary), SCALEUP or DESIGN")
          ->type_name("TEXT")
          ->check(choiceRule("run mode", runModes()));
  from->needs(to);
  to->needs(from);
  mode->excludes(from);
  mode->excludes(to);
  addStepCommand(app, "continue", "continue the step's run from where it stopped", command);
  addStepCommand(app, "next", "simulate one operation past where the last run stopped", command);
  CLI::App* modified = addStepCommand(app, "modified", "report an edit of one operation of the step", command);
  modified->add_option("OP", command.operation, "operation id")->required()->transform(idRule());
  CLI::App* reset = addStepCommand(app, "reset", "reset the step's kept simulation", command);
  reset->add_option("MODE", command.resetMode, "ReadAndSimulate or SimulateOnly")
      ->required()
      ->check(choiceRule("reset mode", resetModes()));
  addStepCommand(app, "upgrade", "bring the step's database up to date with this engine", command);
  addStepCommand(app, "batch-size", "the step's batch sizes in kg", command);
  addStepCommand(app, "cycle-time", "the step's cycle time", command);
  addStepCommand(app, "equipment", "the step's equipment ids", command);
  addPlanOrProcess(app.add_subcommand("steps", "the step ids of a plan or process"), command);
  addPlanOrProcess(app.add_subcommand("check", "which steps of a plan or process need simulating"), command);
  CLI::App* plan = app.add_subcommand("plan", "simulate the production plan, batch by batch");
  plan->add_option("PLAN", command.plan, "production plan id")->required()->transform(idRule());
  plan->add_flag("--user-sequence", command.userSequence,
                 "in the plan's user-defined sequence, which runs operations of one batch inside another");
  CLI::App* process = app.add_subcommand("process", "simulate the process, one batch of each of its steps");
  process->add_option("PROCESS", command.process, "process id")->required()->transform(idRule());
  addScaleCommands(app, command, given);
  app.require_subcommand(1, 1);
}

std::unique_ptr<CLI::App> makeApp(bool withGlobals, Globals& globals, Command& command, Given& given) {
  auto app = std::make_unique<CLI::App>(
      "Batchwright simulates batch process recipes: steps, production plans and processes.\n"
      "Subcommands run one after another in one process when joined by `then`, as in\n"
      "  batchwright --project P --database-dir D simulate 1 then simulate 1\n"
      "The options may also follow the first subcommand: simulate 1 --project P --database-dir D",
      "batchwright");
  if (withGlobals) {
    app->add_option("--project", globals.project, "the project database (or its directory)")
        ->type_name("FILE")
        ->required();
    app->add_option("--database-dir", globals.databaseDir, "the directory of the reference databases")
        ->type_name("DIR")
        ->required();
    app->add_option("--original-project", globals.original, "the original project, where results are moved")
        ->type_name("FILE");
    CLI::Option* yes = app->add_flag("--yes", globals.yes, "answer Yes to the engine's questions");
    CLI::Option* no = app->add_flag("--no", globals.no, "answer No to the engine's questions (the default)");
    yes->excludes(no);
    app->set_version_flag("--version", versionText());
    // The global options may also follow the first subcommand: `simulate 1 --project P ...`.
    app->fallthrough();
  }
  app->footer(kExitCodes);
  addSubcommands(*app, command, given);
  return app;
}

enum class Parsed { Command, Done, Usage };

// The error for the first word of the segment that is neither an option, nor a global
// option's value, nor a subcommand; none when there is no such word.
std::optional<std::string> unknownSubcommand(const CLI::App& app, const std::vector<std::string>& segment) {
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const std::string& word = segment[i];
    if (word == "--project" || word == "--database-dir" || word == "--original-project") {
      ++i;
      continue;
    }
    if (word.starts_with("-")) continue;
    std::string valid;
    for (const CLI::App* sub : app.get_subcommands({})) {
      if (sub->get_name() == word) return std::nullopt;
      valid += (valid.empty() ? "" : ", ") + sub->get_name();
    }
    return "unknown subcommand \"" + escapeControls(word) + "\"; valid: " + valid;
  }
  return std::nullopt;
}

// The subcommand a segment names, followed by a blank; "" when it names none.
std::string namedSubcommand(const CLI::App& app, const std::vector<std::string>& segment) {
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] == "--project" || segment[i] == "--database-dir" || segment[i] == "--original-project") {
      ++i;
      continue;
    }
    for (const CLI::App* sub : app.get_subcommands({}))
      if (sub->get_name() == segment[i]) return segment[i] + " ";
  }
  return "";
}

// Parses one subcommand with its options; `Done` after help or the version was printed.
Parsed parseSegment(const std::vector<std::string>& segment, bool first, Globals& globals, Command& command,
                    std::ostream& out, std::ostream& err, int& code) {
  Given given;
  std::unique_ptr<CLI::App> app = makeApp(first, globals, command, given);
  std::vector<const char*> argv{"batchwright"};
  for (const std::string& arg : segment) argv.push_back(arg.c_str());
  // A usage error is its own line and where the help is; only a call naming nothing at all
  // gets the whole help.
  auto usage = [&](const std::string& error) {
    Globals ignoredGlobals;
    Command ignored;
    Given ignoredGiven;
    if (first && segment.empty())
      err << "batchwright: " << error << "\n\n" << makeApp(true, ignoredGlobals, ignored, ignoredGiven)->help();
    else
      err << "batchwright: " << error << "\nsee `batchwright " << namedSubcommand(*app, segment) << "--help`\n";
    code = kExitUsage;
    return Parsed::Usage;
  };
  try {
    app->parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    const std::string kind = e.get_name();
    if (kind == "CallForHelp" || kind == "CallForAllHelp" || kind == "CallForVersion") {
      code = app->exit(e, out, err);
      return Parsed::Done;
    }
    // A word where the subcommand belongs that names none: say so, not that one is missing.
    if (app->get_subcommands().empty())
      if (const std::optional<std::string> word = unknownSubcommand(*app, segment)) return usage(*word);
    return usage(e.what());
  }
  const CLI::App* sub = app->get_subcommands().front();
  command.name = sub->get_name();
  if (const std::string error = takeNumbers(*sub, given, command); !error.empty()) return usage(error);
  auto isGiven = [sub](const char* name) {
    const CLI::Option* option = sub->get_option_no_throw(name);
    return option && option->count() > 0;
  };
  command.hasRange = isGiven("--from");
  command.hasMode = isGiven("--mode");
  command.isPlan = isGiven("--plan") || command.name == "plan";
  return Parsed::Command;
}

// The directory a FILE-or-directory option names; nullopt when neither exists.
std::optional<std::string> directoryOf(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return path;
  if (fs::is_regular_file(path, error)) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
  }
  return std::nullopt;
}

// What kind of database a file is, by its name in the project's layout.
std::string databaseKind(const std::string& file) {
  const std::string name = fs::path(file).filename().string();
  if (name == dblayout::kProjectDatabase) return "project database";
  if (name.rfind("step_", 0) == 0) return "step database";
  if (name == dblayout::kEquipmentDatabase) return "equipment database";
  if (name == dblayout::kCatalogEquipmentDatabase) return "catalog equipment database";
  if (name == dblayout::kCatalogUtilityDatabase) return "catalog utility database";
  if (name == dblayout::kMaterialsDatabase) return "materials database";
  if (name == dblayout::kRegulatoryCategoryDatabase) return "regulatory database";
  if (name == dblayout::kRecipeLanguageDatabase) return "recipe language database";
  if (name == dblayout::kResultsTemplate) return "results template";
  return "";
}

// The first database failure since `mark`, as the host's last line says it: "cannot read
// step database <file>: <reason>"; the run's own results are written, not read, and a
// database SQLite found read-only (a read-only project directory) could not be written.
std::optional<std::string> failureCause(unsigned long mark) {
  const std::optional<dao::Failure> failure = dao::FailureLog::firstSince(mark);
  if (!failure) return std::nullopt;
  if (failure->file.empty() || failure->reason.empty()) return failure->description;
  const std::string kind = databaseKind(failure->file);
  if (kind.empty()) return "cannot write " + failure->file + ": " + failure->reason;
  return std::string(failure->isReadOnly() ? "cannot write " : "cannot read ") + kind + " " + failure->file + ": " +
         failure->reason;
}

// A run that writes holds the project's lock for the rest of the process; 0 when it is
// held, else the exit code after the message.
int lockProjectForWriting(std::ostream& err) {
  std::string reason;
  switch (takeProjectLock(&reason)) {
    case ProjectLock::Result::Held:
      return kExitOk;
    case ProjectLock::Result::Busy:
      err << "batchwright: project " << getProjectDirectory() << " is in use by another process\n";
      return kExitTempFail;
    case ProjectLock::Result::Failed:
      break;
  }
  // The lock file lies in the project directory: a directory that cannot be written.
  err << "batchwright: cannot write project " << getProjectDirectory() << ": " << reason << "\n";
  return kExitFailed;
}

// Queries read the files as they stand, without SQLite's locks: while another process writes
// the project they would read it half-written, so they wait for no writer and exit at once.
// A lock file that cannot be opened leaves the question open, and the queries go on.
int lockProjectForReading(ProjectLock& lock, std::ostream& err) {
  if (lock.acquireShared(getProjectDirectory()) != ProjectLock::Result::Busy) return kExitOk;
  err << "batchwright: project " << getProjectDirectory() << " is in use by another process\n";
  return kExitTempFail;
}

bool writesResults(const std::string& command) {
  return command == "simulate" || command == "continue" || command == "next" || command == "plan" ||
         command == "process" || command == "scale-up" || command == "undo" || command == "scale-records" ||
         command == "design" || command == "upgrade";
}

bool runsPlanOrProcess(const std::string& command) { return command == "plan" || command == "process"; }

// The step's row in its own database.
struct StepRow {
  std::string name;
  std::string version;
  bool scaled = false;     // it keeps a scaling to undo
  // Never scaled, or its last scaling undone already: an undo has nothing to do, and that
  // is no failure (a scaling that kept no record is one that cannot be undone).
  bool nothingToUndo = false;
  // A run stored its results in the row.
  bool simulated = false;
  // No scaling was ever taken: no batch size before a scaling is kept.
  bool neverScaled = false;
};

std::optional<StepRow> findStep(long stepID) {
  if (stepID <= 0 || !getStepDB(static_cast<unsigned long>(stepID))) return std::nullopt;
  CStepSet row;
  std::optional<StepRow> found;
  if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF() && row.m_StepID == stepID) {
    const bool scaled = Simulation::getScalingToUndo(stepID).has_value();
    const bool neverScaled = !scaled && row.IsFieldNull(&row.m_PrevScaledBatchSize);
    found = StepRow{row.m_StepName, row.m_StepVersionName, scaled,
                    neverScaled || (!scaled && row.m_UndoPrevScalingDone), holdsRunResults(row), neverScaled};
  }
  row.CloseSet();
  return found;
}

// Whether the step's database holds the operation.
bool hasOperation(long stepID, long operationID) {
  COperationSet row;
  const bool found = row.OpenSet(static_cast<unsigned long>(stepID), operationID) && !row.IsEOF() &&
                     row.m_OperationID == operationID;
  row.CloseSet();
  return found;
}

// One line of a value table: the label in a column of 17.
std::string labelled(const std::string& label) {
  return label + std::string(label.size() < 17 ? 17 - label.size() : 1, ' ');
}

// The step's air emissions in kg: all that the vented units released, and what reached the
// air: the streams after a control device and those that no device or condenser took in.
// False when the run made no air-emission stream.
// What leaves to the air after control is the vapour of the streams that end where no
// emission stream goes on (a final vent, or no unit): a device's outlet into the next device
// is counted where the path ends, and a condenser's liquid is not emitted.
// The run's text reports that lie in `directory` under the base name and hold more than
// their byte-order mark, and its schedule chart files (named <base> or <base>_<PlantID>), as
// the closing lines name them.
void writeReportLines(std::ostream& out, const std::string& directory, const std::string& base) {
  std::string reports;
  for (const char* extension : {"SEQ", "TIM", "STR", "UTL", "AIR", "CON", "MAT", "EQP", "CMP", "RXN", "DES"}) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(directory + base + "." + extension, error);
    if (!error && size > 2) reports += std::string(" ") + extension;
  }
  std::set<std::string> charts;
  std::error_code error;
  for (fs::directory_iterator entry(directory.empty() ? "." : directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const bool chart = name.ends_with(".RES") || name.ends_with(".OPS");
    if (chart && (name.starts_with(base + ".") || name.starts_with(base + "_"))) charts.insert(name);
  }
  if (!reports.empty()) out << "  reports          " << reports << "\n";
  if (charts.empty()) return;
  out << "  schedule charts  ";
  for (const std::string& name : charts) out << " " << name;
  out << "\n";
}

bool airEmissionTotals(const Step& step, double& uncontrolled, double& afterControl) {
  uncontrolled = afterControl = 0.0;
  std::set<const IEquipmentUnit*> passedOn;
  for (int i = 0; i < step.getAirEmissionStreamCount(); ++i) passedOn.insert(step.getAirEmissionStream(i)->getFromUnit());
  for (int i = 0; i < step.getAirEmissionStreamCount(); ++i) {
    const Stream* stream = step.getAirEmissionStream(i);
    const double kg = stream->getMassFlowRate() * (stream->getEndTime() - stream->getStartTime());
    if (stream->getAirEmissionControl() == "Uncontrolled Emission") uncontrolled += kg;
    const IEquipmentUnit* to = stream->getToUnit();
    if (!to || passedOn.count(to) == 0) afterControl += kg * stream->getMassPhaseFraction(VAPOR);
  }
  return step.getAirEmissionStreamCount() > 0;
}

void printIds(std::ostream& out, const char* label, const Array<long>& ids) {
  out << label << ":";
  for (long id : ids) out << ' ' << id;
  out << "\n";
}

// The engine's progress display; a signal to stop (Ctrl-C, SIGTERM, SIGHUP) becomes its
// cancel request, which the host's answer to the cancel question confirms.
class HostStatus : public CSimDialog {
 public:
  HostStatus(std::ostream* out, bool terminal) : CSimDialog(out), terminal_(terminal) { setSingleLine(terminal); }
  // Operation labels come from the project: no control character of theirs reaches the terminal.
  int setStatusText(const std::string& text) override { return CSimDialog::setStatusText(escapeControls(text)); }
  // Away from a terminal the log keeps one line per status text, without the bar.
  void setProgressPosition(double percent) override {
    if (terminal_) CSimDialog::setProgressPosition(percent);
  }
  int checkCancel() override {
    if (interruptRequested) {
      interruptRequested = 0;
      interrupted_ = true;
      requestCancel();
    }
    return CSimDialog::checkCancel();
  }
  bool interrupted() const { return interrupted_; }

 private:
  bool terminal_;
  bool interrupted_ = false;
};

// While a run shows progress, messages and questions start on a line of their own.
class StatusScope {
 public:
  explicit StatusScope(HostStatus& status) : previous_(current()) { current() = &status; }
  ~StatusScope() { current() = previous_; }
  StatusScope(const StatusScope&) = delete;
  StatusScope& operator=(const StatusScope&) = delete;
  static void endLine() {
    if (current()) current()->finishLine();
  }

 private:
  static HostStatus*& current() {
    static HostStatus* status = nullptr;
    return status;
  }
  HostStatus* previous_;
};

// The run messages a call shows on the terminal: each the first time it is told; the same
// message told again (by every batch of a plan) is held back and counted, so that a plan of
// many batches shows what may be wrong once. The counts and the run history keep them all.
class ShownRunMessages {
 public:
  void start() {
    keys_.clear();
    heldBack_ = 0;
  }
  // Whether the message of `key` is to be shown: the first of the call.
  bool first(const std::string& key) {
    if (keys_.insert(key).second) return true;
    ++heldBack_;
    return false;
  }
  long heldBack() const { return heldBack_; }

 private:
  std::unordered_set<std::string> keys_;
  long heldBack_ = 0;
};

// A message of the engine as the terminal shows it, on a line of its own.
void printMessage(std::ostream& err, const std::string& text) {
  StatusScope::endLine();
  err << escapeControls(text, true) << "\n";
}

// Runs the parsed subcommands on one entry, in order; the first failure ends the chain.
class Session {
 public:
  Session(std::ostream& out, std::ostream& err, bool terminal, ShownRunMessages& shown)
      : out_(out), err_(err), terminal_(terminal), shown_(shown) {}

  void initialize(const std::optional<std::string>& original, const std::string& project,
                  const std::string& databases) {
    // Before any connection of this process makes its own.
    std::vector<std::string> directories{project, databases};
    if (original) directories.push_back(*original);
    logsBefore_ = dao::WriteGuard::logsIn(directories);
    if (original)
      entry_.Initialize(*original, project, databases);
    else
      entry_.Initialize(project, databases);
  }

  int run(const std::vector<Command>& commands) {
    const bool writes = std::any_of(commands.begin(), commands.end(),
                                    [](const Command& command) { return writesResults(command.name); });
    // Queries alone change no file and take no lock: a read-only project answers them too.
    CDBConnectionMngr::Instance()->SetQueryOnly(!writes);
    // No call goes on without its project: a call that writes makes the lock file, so the
    // project is read before (but for a write left half done, which only a writer can take
    // back), and a query reads it once no writer holds it.
    const bool halfWritten = dao::hasHotJournal(getDBPath());
    if (writes && !halfWritten && !projectReadable()) return kExitFailed;
    if (const int code = writes ? lockProjectForWriting(err_) : lockProjectForReading(readLock_, err_); code != kExitOk)
      return code;
    // Under the lock: a write a killed program left half done is taken back before any read.
    for (const std::string& directory : callDirectories()) dao::recoverHotJournals(directory);
    if ((!writes || halfWritten) && !projectReadable()) return kExitFailed;
    int chain = kExitOk;
    for (const Command& command : commands) {
      // A signal to stop during an earlier call that still completed stops the chain here.
      if (InterruptScope::interrupted()) {
        err_ << "batchwright: cancelled\n";
        return InterruptScope::cancelledCode();
      }
      // A call that writes and fails leaves every file as it found it (putBackFailedCall).
      const bool guarded = writesResults(command.name);
      // A call whose files cannot be kept as they are does not run (the reason follows).
      int code = guarded && !dao::WriteGuard::begin(callDirectories(), logsBefore_) ? kExitNotWritten
                                                                                     : runOne(command);
      if (guarded) {
        // A signal to stop that came while the call finished: it is cancelled all the same.
        if ((code == kExitOk || code == kExitErrors) && InterruptScope::interrupted()) {
          err_ << "batchwright: cancelled\n";
          code = InterruptScope::cancelledCode();
        }
        // A change the guard refused: the call did not write what it meant to, whatever the
        // engine answered.
        if (const std::string refused = dao::WriteGuard::keepFailure(); !refused.empty()) {
          err_ << "batchwright: " << escapeControls(refused) << "\n";
          if (code == kExitOk || code == kExitErrors) code = kExitNotWritten;
        }
        if (code == kExitOk || code == kExitErrors) dao::WriteGuard::commit();
      }
      // A run with errors still wrote its results: the chain goes on and ends with 3.
      if (code == kExitErrors) {
        chain = code;
        continue;
      }
      if (code != kExitOk) {
        failedCall_ = guarded;
        return code;
      }
    }
    return chain;
  }

  // Whether the call that failed was guarded: its files are to be put back.
  bool failedCallGuarded() const { return failedCall_; }

 private:
  // Whether the project database opens as a database; false after its cause as the last
  // line. Opened to be read only, it changes no file.
  bool projectReadable() {
    const unsigned long mark = dao::FailureLog::count();
    try {
      dao::Database project;
      project.OpenToQuery(getDBPath());
    } catch (const dao::DaoException&) {
      // The failure log holds its cause.
    }
    return !printCause(mark);
  }

  // The project's, the original project's (the run files) and the database directory.
  static std::vector<std::string> callDirectories() {
    std::vector<std::string> directories{getProjectDirectory(), fs::path(getMaterialsDBPath()).parent_path().string()};
    const std::string runFiles = getDirectoryOfPath(getOriginalProjectDirectory());
    if (fs::path(runFiles).lexically_normal() != fs::path(directories[0]).lexically_normal())
      directories.push_back(runFiles);
    return directories;
  }

  bool needsStep(const Command& command) const {
    // An upgrade reads no row of the step: its database may be too old to read one.
    return command.name != "steps" && command.name != "check" && command.name != "upgrade" &&
           !runsPlanOrProcess(command.name);
  }

  int runOne(const Command& command) {
    shown_.start();
    const unsigned long mark = dao::FailureLog::count();
    if (needsStep(command) && !findStep(command.step)) {
      // "Not in the project" only when the step's database could be read.
      const std::optional<std::string> cause = failureCause(mark);
      err_ << "batchwright: " << (cause ? *cause : "step " + std::to_string(command.step) + " is not in the project")
           << "\n";
      return kExitFailed;
    }
    if (!operationsFound(command)) return kExitFailed;
    if (command.name == "reset") {
      entry_.resetSimulation(command.step, command.resetMode);
      out_ << "step " << command.step << (entry_.isSimulated(command.step) ? " keeps its simulation\n"
                                                                             : " will be read again\n");
      return kExitOk;
    }
    if (command.name == "upgrade") return upgrade(command.step);
    if (command.name == "check") return check(command);
    if (runsPlanOrProcess(command.name)) return simulatePlanOrProcess(command);
    if (command.name == "batch-size") return batchSizes(command.step, mark);
    if (command.name == "cycle-time") return cycleTime(command.step, mark);
    if (command.name == "equipment") {
      const Array<long> ids = entry_.getEquipmentIDS(command.step);
      if (printCause(mark)) return kExitFailed;
      printIds(out_, "equipment", ids);
      // The step's equipment is what its runs used.
      if (ids.getCount() == 0 && !findStep(command.step)->simulated)
        out_ << "step " << command.step << " has not been simulated: a run lists the equipment it uses\n";
      return kExitOk;
    }
    if (command.name == "steps") {
      Array<long> ids;
      if (!planOrProcessFound(command, ids)) return kExitFailed;
      if (!entry_.stepRowsAreInProject(command.isPlan, command.isPlan ? command.plan : command.process))
        return kExitFailed;
      printIds(out_, "steps", ids);
      return kExitOk;
    }
    if (command.name == "modified") {
      entry_.operationModified(command.step, command.operation, 1);
      out_ << "operation " << command.operation << " of step " << command.step << " will be simulated again\n";
      return kExitOk;
    }
    if (command.name == "scale-up" || command.name == "undo") return scale(command);
    if (command.name == "scale-records") return scaleRecords(command);
    if (command.name == "design") return design(command);
    return simulate(command);
  }

  // The engine's scale-up driver of the command's target; 1 when it scaled.
  int runScaleUp(const Command& command, HostStatus& status) {
    const long step = command.step;
    if (command.target == "max") return entry_.scaleUpToMaxBatchSize(&status, step);
    if (command.target == "min") return entry_.scaleUpToMinBatchSize(&status, step);
    if (command.target == "min-in")
      return entry_.scaleUpToMinBatchSizeInSpecificEquipmentUnit(&status, step, command.equipment);
    if (command.target == "times") return entry_.scaleUpToNTimesCurrentBatchSize(&status, step, command.number);
    if (command.target == "original") return entry_.scaleUpToOriginalScale(&status, step);
    if (command.target == "fit") return entry_.scaleUpToSpecificEquipmentUnit(&status, step, command.equipment);
    if (command.target == "size")
      return entry_.scaleUpToSpecifiedBatchSize(&status, step, command.number, command.unit);
    return entry_.scaleUpToSpecifiedInputBatchSize(&status, step, command.number, command.unit);
  }

  // scale-up and undo: the scaling, then its results and text recipe. The step database
  // takes the scaling all or nothing, and only once its results are written: what an undo
  // needs is kept only with them. Then the results are put in place.
  int scale(const Command& command) {
    const std::optional<StepRow> row = findStep(command.step);
    const unsigned long mark = dao::FailureLog::count();
    const bool undo = command.name == "undo";
    HostStatus status(&err_, terminal_);
    status.show(undo ? "Undo Scale-Up" : "Scale-Up",
                "Scaling Step: " + escapeControls(row->name) + " (" + escapeControls(row->version) + ")",
                "Reading Data...");
    StatusScope shown(status);
    int result = 0;
    bool written = false;
    {
      DatabaseWrite write(getStepDB(static_cast<unsigned long>(command.step)));
      if (undo)
        result = entry_.undoPrevScaling(&status, command.step);
      else if (keepPresentScale(command.step))
        result = runScaleUp(command, status);
      if (result == 1) {
        written = entry_.writeScaleUpResults(&status, command.step) &&
                  entry_.updateTextRecipeForScaleUp(&status, command.step);
      }
      if (written) written = guardDao([&] { write.commit(); });
    }
    if (written) {
      notePlacement(getStepDBPath(static_cast<unsigned long>(command.step)));
      written = entry_.publishScaleUpResults(&status, command.step);
    }
    // A step with nothing to undo: the engine said so and changed nothing; a read that failed
    // meanwhile is no such answer.
    const bool nothingToUndo = undo && result != 1 && row->nothingToUndo && !status.interrupted() &&
                               dao::FailureLog::count() == mark;
    const int code = outcome(status, nothingToUndo ? 0 : result != 1 ? 1 : written ? 0 : 2, mark,
                             "step " + std::to_string(command.step), "scaled");
    if (code != kExitOk) return code;
    if (nothingToUndo) {
      out_ << "Step " << command.step << " " << escapeControls(row->name) << " (" << escapeControls(row->version)
           << "): nothing to undo\n";
      return kExitOk;
    }
    printMessageCounts(Simulation::getRunFileBaseName("step", command.step));
    return report(command.step, *row, undo ? "scaled back" : "scaled");
  }

  // What an undo treats as it was: the operations the scaling leaves unscaled (the engine
  // keeps the batch size it scales from). False (after the message) when they could not be
  // kept.
  bool keepPresentScale(long stepID) {
    Array<long> invariant;
    return CSharedScaleInvariantOperation::getScaleInvariantOperationSet(stepID, invariant) &&
           CSharedPrevScaleInvariantOperation::updatePrevScaleInvariantOperationSet(stepID, invariant, {});
  }

  int scaleRecords(const Command& command) {
    const unsigned long mark = dao::FailureLog::count();
    if (!entry_.scaleUpDatabaseRecords(command.step, command.number)) {
      err_ << "batchwright: the parameter rows of step " << command.step << " were not scaled\n";
      printCause(mark);
      return kExitFailed;
    }
    // Values invalid before the scaling and still: errors of the call, named on `err`.
    const std::int64_t errors = entry_.getLastRunMessageCounts().errors;
    out_ << "step " << command.step << ": parameter rows scaled by " << command.numberText;
    if (errors > 0) out_ << " with " << errors << (errors == 1 ? " invalid value" : " invalid values");
    out_ << "\n";
    return countedExit();
  }

  int design(const Command& command) {
    const std::optional<StepRow> row = findStep(command.step);
    const unsigned long mark = dao::FailureLog::count();
    HostStatus status(&err_, terminal_);
    status.show("Design", "Designing Step: " + escapeControls(row->name) + " (" + escapeControls(row->version) + ")",
                "Reading Data...");
    StatusScope shown(status);
    Array<long> fixed;
    for (long id : command.fixed) fixed.add(id);
    const int result = entry_.designStep(&status, command.step, command.quantity, command.quantityUnit,
                                         command.horizon, command.horizonUnit, fixed);
    const int code = outcome(status, result, mark, "step " + std::to_string(command.step), "designed");
    if (code != kExitOk) return code;
    printMessageCounts(Simulation::getRunFileBaseName("step", command.step));
    const std::string directory = getOriginalProjectDirectory();
    out_ << "Step " << command.step << " " << escapeControls(row->name) << " (" << escapeControls(row->version)
         << "): designed" << countedText(Simulation::getRunFileBaseName("step", command.step)) << "\n";
    out_ << "  results database  " << directory << Simulation::getRunFileBaseName("des", command.step) << ".MDB\n";
    out_ << "  run files         " << directory << Simulation::getRunFileBaseName("des", command.step) << ".*, "
         << directory << Simulation::getRunFileBaseName("step", command.step) << ".*\n";
    writeReportLines(out_, directory, Simulation::getRunFileBaseName("des", command.step));
    return countedExit();
  }

  // simulate, continue and next: progress on `err`, the outcome on `out`.
  int simulate(const Command& command) {
    // Each call is a new engine: `next` steps on only from a run this call stopped.
    if (command.name == "next" && entry_.getSimulationStoppedRecipeSequenceNumber(command.step) == 0) {
      err_ << "batchwright: next " << command.step << ": no run of step " << command.step
           << " stopped earlier in this call; use it after `simulate " << command.step
           << " --from OP --to OP` in one `then` chain, as in `simulate " << command.step
           << " --from OP --to OP then next " << command.step << "`\n";
      return kExitUsage;
    }
    const std::optional<StepRow> row = findStep(command.step);
    const unsigned long mark = dao::FailureLog::count();
    HostStatus status(&err_, terminal_);
    status.show("Simulate",
                "Simulating Batch: " + escapeControls(row->name) + " (" + escapeControls(row->version) + ")",
                "Reading Data...");
    StatusScope shown(status);
    int result = 1;
    if (command.name == "continue")
      result = entry_.continueBatch(&status, command.step);
    else if (command.name == "next")
      result = entry_.simulateNextOperation(&status, command.step);
    else if (command.hasRange)
      result = entry_.simulateBatch(&status, command.step, command.from, command.to);
    else if (command.hasMode)
      result = entry_.simulateBatch(&status, command.step, command.mode);
    else
      result = entry_.simulateBatch(&status, command.step);
    const int code = outcome(status, result, mark, "step " + std::to_string(command.step));
    if (code != kExitOk) return code;
    printMessageCounts(Simulation::getRunFileBaseName("step", command.step));
    return report(command.step, *row);
  }

  // plan and process: progress on `err`, the outcome on `out`.
  int simulatePlanOrProcess(const Command& command) {
    const bool isPlan = command.name == "plan";
    const long id = isPlan ? command.plan : command.process;
    Array<long> steps;
    if (!planOrProcessFound(isPlan, id, steps)) return kExitFailed;
    const std::string subject = (isPlan ? "plan " : "process ") + std::to_string(id);
    const std::string name = planOrProcessName(isPlan, id);
    const unsigned long mark = dao::FailureLog::count();
    HostStatus status(&err_, terminal_);
    status.show("Simulate", std::string(isPlan ? "Simulating Plan: " : "Simulating Process: ") + escapeControls(name),
                "Reading Data...");
    StatusScope shown(status);
    const int result = isPlan ? entry_.simulatePlan(&status, id, command.userSequence)
                              : entry_.simulateProcess(&status, id, &entry_);
    const int code = outcome(status, result, mark, subject);
    if (code != kExitOk) return code;
    const std::string kind = isPlan ? "plan" : "process";
    printMessageCounts(Simulation::getRunFileBaseName(kind, id));
    out_ << (isPlan ? "Plan " : "Process ") << id << " " << escapeControls(name)
         << ": simulated" << countedText(Simulation::getRunFileBaseName(kind, id)) << "\n";
    out_ << "  batches           " << entry_.getLastRunBatchCount() << "\n";
    out_ << "  steps             " << steps.getCount() << "\n";
    out_ << "  results database  " << getOriginalProjectDirectory() << Simulation::getRunFileBaseName(kind, id)
         << ".MDB\n";
    out_ << "  run files         " << getOriginalProjectDirectory() << Simulation::getRunFileBaseName(kind, id)
         << ".*\n";
    writeReportLines(out_, getOriginalProjectDirectory(), Simulation::getRunFileBaseName(kind, id));
    return countedExit();
  }

  // After a run: the status let go of; a cancel, a failure (with its cause) or kExitOk.
  int outcome(HostStatus& status, int result, unsigned long mark, const std::string& subject,
              const std::string& done = "simulated") {
    // The engine keeps the status of its last run; this one goes out of scope here.
    if (currentStatus == &status) currentStatus = nullptr;
    status.finishLine();
    if (const long held = shown_.heldBack(); held > 0)
      err_ << "batchwright: " << held << (held == 1 ? " message was" : " messages were")
           << " the same as one shown above and not shown again; the run history lists every one\n";
    // A signal to stop that the run took as its cancel: some roads answer 1 for a cancel
    // while reading.
    if (result != 0 && status.interrupted()) {
      err_ << "batchwright: cancelled\n";
      return InterruptScope::cancelledCode();
    }
    if (result == 2) {
      err_ << "batchwright: the results of " << subject << " were not written\n";
      printCause(mark);
      return kExitNotWritten;
    }
    if (result != 0) {
      err_ << "batchwright: " << subject << " was not " << done << "\n";
      printCause(mark);
      return kExitFailed;
    }
    return kExitOk;
  }

  // The plan's [PlanName] or the process's [ProcessName]; "" without one.
  static std::string planOrProcessName(bool isPlan, long id) {
    std::string name;
    if (isPlan) {
      CPlanSet row;
      if (row.OpenSet(id) && !row.IsEOF()) name = row.m_PlanName;
      row.CloseSet();
    } else {
      CProcessSet row;
      if (row.OpenSet(id) && !row.IsEOF()) name = row.m_ProcessName;
      row.CloseSet();
    }
    return name;
  }

  // The failure that ended the run, as the last line; false when none came since `mark`.
  bool printCause(unsigned long mark) {
    const std::optional<std::string> cause = failureCause(mark);
    if (cause) err_ << "batchwright: " << *cause << "\n";
    return cause.has_value();
  }

  // `done` names a scaling's outcome; a simulate run's is "simulated" or where it stopped.
  int report(long stepID, const StepRow& row, const std::string& done = "") {
    const double batchSize = entry_.getCurrentBatchSizeInKg(stepID);
    if (!isValidQuantity(batchSize)) return invalidData(stepID, "current batch size");
    // The batch simulation holds the emissions of a simulate run only: after a scaling it
    // still holds the earlier run's, so a scaling shows none.
    const Simulation* simulation = done.empty() ? entry_.getSimulationObject(stepID) : nullptr;
    const auto* step = simulation ? dynamic_cast<const Step*>(simulation->getFirstStep()) : nullptr;
    out_ << "Step " << stepID << " " << escapeControls(row.name) << " (" << escapeControls(row.version) << ")";
    const long stopped = done.empty() ? entry_.getSimulationStoppedRecipeSequenceNumber(stepID) : 0;
    if (stopped != 0)
      out_ << ": stopped at recipe line " << stopped;
    else
      out_ << ": " << (done.empty() ? "simulated" : done);
    out_ << countedText(Simulation::getRunFileBaseName("step", stepID)) << "\n";
    out_ << "  batch size        " << formatFixed(batchSize, 3) << " kg\n";
    double uncontrolled = 0.0, afterControl = 0.0;
    if (step && airEmissionTotals(*step, uncontrolled, afterControl))
      out_ << "  air emissions     " << formatFixed(uncontrolled, 3) << " kg uncontrolled, "
           << formatFixed(afterControl, 3) << " kg after control\n";
    const std::string results =
        done.empty() ? entry_.getSimulationObject(stepID)->getResultsDatabasePath().string()
                     : getOriginalProjectDirectory() + Simulation::getRunFileBaseName("step", stepID) + ".MDB";
    out_ << "  results database  " << results << "\n";
    out_ << "  run files         " << getOriginalProjectDirectory() << Simulation::getRunFileBaseName("step", stepID)
         << ".*\n";
    writeReportLines(out_, getOriginalProjectDirectory(), Simulation::getRunFileBaseName("step", stepID));
    return countedExit();
  }

  // What the call's run counted, as its outcome line says it after "simulated": " with 2
  // errors (see VNPLAN_1.SEQ)", then ", 39 warnings"; empty when it counted neither.
  std::string countedText(const std::string& runFileBase) const {
    const EngineEntry::MessageCounts counts = entry_.getLastRunMessageCounts();
    const auto counted = [](std::int64_t count, const char* what) {
      return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    std::string text;
    if (counts.errors > 0) text += " with " + counted(counts.errors, "error") + " (see " + runFileBase + ".SEQ)";
    if (counts.warnings > 0) text += ", " + counted(counts.warnings, "warning");
    return text;
  }

  // The counts of the call's run by kind, as a batch run's summary shows them, unless the run
  // showed its summary itself.
  void printMessageCounts(const std::string& runFileBase) {
    if (entry_.lastRunShowedSummary()) return;
    printMessage(err_, runSummaryCountsText(entry_.getLastRunMessageCounts(), runFileBase + ".SEQ"));
  }

  // A run that recorded errors wrote its results: 3, and the chain goes on.
  int countedExit() const { return entry_.getLastRunMessageCounts().errors > 0 ? kExitErrors : kExitOk; }

  // The operations a subcommand names must be in its step.
  bool operationsFound(const Command& command) {
    std::vector<long> named;
    if (command.name == "modified") named = {command.operation};
    if (command.name == "simulate" && command.hasRange) named = {command.from, command.to};
    for (const long id : named) {
      if (hasOperation(command.step, id)) continue;
      err_ << "batchwright: operation " << id << " is not in step " << command.step << "\n";
      return false;
    }
    return true;
  }

  // The step ids of the plan or process a subcommand names; false, said on `err`, when the
  // project holds no such plan or process.
  bool planOrProcessFound(const Command& command, Array<long>& ids) {
    return planOrProcessFound(command.isPlan, command.isPlan ? command.plan : command.process, ids);
  }
  bool planOrProcessFound(bool isPlan, long id, Array<long>& ids) {
    const unsigned long mark = dao::FailureLog::count();
    if (entry_.getStepIdList(isPlan, id, ids)) return true;
    // "Not in the project" only when the project database could be read.
    if (printCause(mark)) return false;
    err_ << "batchwright: " << (isPlan ? "plan " : "process ") << id << " is not in the project\n";
    return false;
  }


  // A batch size or time that the step database holds is refused, not printed.
  int invalidData(long stepID, const std::string& what) {
    err_ << "batchwright: invalid data in step database " << getStepDBPath(static_cast<unsigned long>(stepID))
         << ": the " << what << " is negative or not a finite number\n";
    return kExitFailed;
  }

  int batchSizes(long stepID, unsigned long mark) {
    const std::optional<StepRow> row = findStep(stepID);
    // Where the project's runs carry final equipment contents, the engine's "original" size
    // is the one before the last scaling (after an undo, the scaled batch), not the original;
    // a step never scaled has only its original scale.
    const std::string earlier =
        Simulation::isOriginalSizeBeforeScaling() && row && !row->neverScaled ? "before scaling" : "original";
    const std::pair<std::string, double> sizes[] = {{"current", entry_.getCurrentBatchSizeInKg(stepID)},
                                                    {"key input", entry_.getCurrentKeyInputBatchSizeInKg(stepID)},
                                                    {"minimum", entry_.getMinBatchSizeInKg(stepID)},
                                                    {"maximum", entry_.getMaxBatchSizeInKg(stepID)},
                                                    {earlier, entry_.getOriginalBatchSizeInKg(stepID)}};
    if (printCause(mark)) return kExitFailed;
    for (const auto& [label, kg] : sizes)
      if (!isValidQuantity(kg))
        return invalidData(stepID, label == "before scaling" ? "batch size before scaling" : label + " batch size");
    for (const auto& [label, kg] : sizes) out_ << labelled(label) << formatFixed(kg, 3) << " kg\n";
    // Sizes no run computed: the row's as the project was built or edited.
    if (row && !row->simulated)
      out_ << "step " << stepID << " has not been simulated: these are the sizes its step row holds, not a run's\n";
    return kExitOk;
  }

  int cycleTime(long stepID, unsigned long mark) {
    const double seconds = entry_.getCycleTime(stepID);
    if (printCause(mark)) return kExitFailed;
    const bool known = !(std::isfinite(seconds) && seconds >= 1e35);
    if (known && !isValidQuantity(seconds)) return invalidData(stepID, "cycle time");
    out_ << labelled("cycle time") << (known ? formatFixed(seconds, 1) + " s" : std::string("not known")) << "\n";
    return kExitOk;
  }

  // The step database made by an earlier version takes the engine's own tables (StepSchemaUpgrade.h).
  int upgrade(long stepID) {
    const unsigned long mark = dao::FailureLog::count();
    dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
    if (!step) {
      const std::optional<std::string> cause = failureCause(mark);
      err_ << "batchwright: " << (cause ? *cause : "step " + std::to_string(stepID) + " is not in the project")
           << "\n";
      return kExitFailed;
    }
    StepUpgrade done;
    if (!guardDao([&] { done = upgradeStepDatabase(*step); })) {
      err_ << "batchwright: the database of step " << stepID << " was not brought up to date\n";
      printCause(mark);
      return kExitNotWritten;
    }
    if (!done.changed()) {
      out_ << "step " << stepID << ": its database is up to date\n";
      return kExitOk;
    }
    notePlacement(step->GetName());
    out_ << "step " << stepID << ": its database was brought up to date (" << done.replaced
         << " of the engine's tables written, " << done.added << " tables and " << done.columns
         << " columns added)\n";
    return kExitOk;
  }

  int check(const Command& command) {
    Array<long> listed;
    if (!planOrProcessFound(command, listed)) return kExitFailed;
    Array<long> stepIDs;
    Array<long> modifiedIDs;
    const long id = command.isPlan ? command.plan : command.process;
    const bool goOn = entry_.checkStepsUnsimulatedOrModified(&entry_, id, stepIDs, modifiedIDs, command.isPlan);
    printIds(out_, "steps", stepIDs);
    printIds(out_, "modified steps", modifiedIDs);
    // Steps whose row holds no run's figures, as `batch-size` reads them: never simulated,
    // or left between a scaling and its row by a run that was stopped.
    Array<long> unsimulated;
    for (long stepID : stepIDs)
      if (const std::optional<StepRow> row = findStep(stepID); row && !row->simulated) unsimulated.add(stepID);
    printIds(out_, "steps not simulated", unsimulated);
    return goOn ? kExitOk : kExitFailed;
  }

  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  ShownRunMessages& shown_;
  EngineEntry entry_;
  ProjectLock readLock_;  // a chain of queries only
  bool failedCall_ = false;  // a call that writes failed
  std::set<std::string> logsBefore_;  // the logs the call's directories held before it opened any
};

// The host's services for the time of one call: messages and questions go to `err`;
// everything is restored afterwards.
class HostScope {
 public:
  HostScope(const Globals& globals, std::ostream& err, ShownRunMessages& shown) {
    previousSink_ = setMessageSink([&err](const std::string& text) { printMessage(err, text); });
    previousRunSink_ = setRunMessageSink([&err, &shown](const std::string& text, const std::string& key) {
      if (shown.first(key)) printMessage(err, text);
    });
    previousAnswers_ = setAnswerSource([&err, yes = globals.yes](const std::string& question) {
      StatusScope::endLine();
      const bool answer = question == kCancelQuestion || yes;
      err << "batchwright: question: " << escapeControls(question, true) << "\n"
          << "batchwright: answered " << (answer ? "Yes" : "No") << "\n";
      return answer;
    });
  }
  ~HostScope() {
    CDBConnectionMngr::Destroy();
    setAnswerSource(previousAnswers_);
    setRunMessageSink(previousRunSink_);
    setMessageSink(previousSink_);
  }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  MessageSink previousSink_;
  RunMessageSink previousRunSink_;
  AnswerSource previousAnswers_;
};

}  // namespace

std::string versionText() { return std::string("batchwright ") + BW_VERSION; }

namespace {

// Every connection to the project's and the database directory's files closed, the project
// still locked: the failed call's files go back to what they were.
void putBackFailedCall(std::ostream& err) {
  // Closing may still write (a log taken into its file): the guard keeps what it changes.
  ResultsDatabase::Destroy();
  Simulation::releaseRunConnections();
  CDBConnectionMngr::Instance()->CloseDatabasesKeepingLock();
  for (const std::string& failure : dao::WriteGuard::putBack())
    err << "batchwright: could not put back as it was: " << escapeControls(failure) << "\n";
}

int runCalls(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  // Subcommands joined by `then`, each parsed on its own; the global options come first.
  std::vector<std::vector<std::string>> segments(1);
  for (const std::string& arg : args) {
    if (arg == "then")
      segments.emplace_back();
    else
      segments.back().push_back(arg);
  }
  Globals globals;
  std::vector<Command> commands;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    Command command;
    int code = kExitOk;
    switch (parseSegment(segments[i], i == 0, globals, command, out, err, code)) {
      case Parsed::Command:
        commands.push_back(command);
        break;
      case Parsed::Done:
      case Parsed::Usage:
        return code;
    }
  }

  const std::optional<std::string> project = directoryOf(globals.project);
  if (!project || !fs::is_regular_file(fs::path(*project) / dblayout::kProjectDatabase)) {
    err << "batchwright: project not found: " << globals.project << "\n";
    return kExitNoInput;
  }
  const std::optional<std::string> databases = directoryOf(globals.databaseDir);
  if (!databases || !fs::is_directory(*databases)) {
    err << "batchwright: database directory not found: " << globals.databaseDir << "\n";
    return kExitNoInput;
  }
  std::optional<std::string> original;
  if (!globals.original.empty()) {
    original = directoryOf(globals.original);
    if (!original) {
      err << "batchwright: original project not found: " << globals.original << "\n";
      return kExitNoInput;
    }
  }

  ShownRunMessages shown;
  HostScope scope(globals, err, shown);
  int code = kExitOk;
  bool failed = false;
  {
    Session session(out, err, errIsTerminal, shown);
    session.initialize(original, *project, *databases);
    code = session.run(commands);
    failed = session.failedCallGuarded();
  }
  if (failed) putBackFailedCall(err);
  // The connections kept from run to run serve one call's chain only.
  Simulation::releaseRunConnections();
  return code;
}

}  // namespace

int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  // From the call's first moment to its last, one Ctrl-C, SIGTERM or SIGHUP ends it as
  // cancelled: a run stops at its next cancel point.
  const InterruptScope interrupts(errIsTerminal);
  return cancelledIfInterrupted(runCalls(args, out, err, errIsTerminal), err);
}

}  // namespace bw::host
