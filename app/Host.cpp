#include "Host.h"

#include <signal.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "database/DatabaseLocator.h"
#include "database/StepSet.h"
#include "engine/SimDialog.h"
#include "engine/Simulation.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "entry/EngineEntry.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Prompt.h"

namespace bw::host {

volatile std::sig_atomic_t interruptRequested = 0;

namespace {

namespace fs = std::filesystem;

constexpr char kCancelQuestion[] = "Are you sure you want to Cancel?";

constexpr char kExitCodes[] =
    "Exit codes:\n"
    "  0    the engine answered 0 (also a run stopped at a breakpoint)\n"
    "  1    the engine answered 1 (nothing simulated), or the step is not in the project\n"
    "  2    the results were not written\n"
    "  64   bad command line\n"
    "  66   project or database directory missing\n"
    "  75   the project is in use by another process (try again later)\n"
    "  130  cancelled (Ctrl-C)\n";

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
};

// The plan or process a subcommand names, exactly one of the two.
void addPlanOrProcess(CLI::App* sub, Command& command) {
  CLI::Option* plan = sub->add_option("--plan", command.plan, "production plan id")->type_name("ID");
  CLI::Option* process = sub->add_option("--process", command.process, "process id")->type_name("ID");
  plan->excludes(process);
  sub->require_option(1);
}

CLI::App* addStepCommand(CLI::App& app, const char* name, const char* description, Command& command) {
  CLI::App* sub = app.add_subcommand(name, description);
  sub->add_option("STEP", command.step, "step id")->required();
  return sub;
}

void addSubcommands(CLI::App& app, Command& command) {
  CLI::App* simulate = addStepCommand(app, "simulate", "simulate the step's batch", command);
  CLI::Option* from = simulate->add_option("--from", command.from, "first operation of a range")->type_name("OP");
  CLI::Option* to = simulate->add_option("--to", command.to, "last operation of a range")->type_name("OP");
  CLI::Option* mode = simulate->add_option("--mode", command.mode, "run mode (\"Batch\" shows the batch-size summary)")
                          ->type_name("TEXT");
  from->needs(to);
  to->needs(from);
  mode->excludes(from);
  mode->excludes(to);
  addStepCommand(app, "continue", "continue the step's run from where it stopped", command);
  addStepCommand(app, "next", "simulate one operation past where the last run stopped", command);
  CLI::App* modified = addStepCommand(app, "modified", "report an edit of one operation of the step", command);
  modified->add_option("OP", command.operation, "operation id")->required();
  CLI::App* reset = addStepCommand(app, "reset", "reset the step's kept simulation", command);
  reset->add_option("MODE", command.resetMode, "ReadAndSimulate or SimulateOnly")->required();
  addStepCommand(app, "batch-size", "the step's batch sizes in kg", command);
  addStepCommand(app, "cycle-time", "the step's cycle time", command);
  addStepCommand(app, "equipment", "the step's equipment ids", command);
  addPlanOrProcess(app.add_subcommand("steps", "the step ids of a plan or process"), command);
  addPlanOrProcess(app.add_subcommand("check", "which steps of a plan or process need simulating"), command);
  app.require_subcommand(1, 1);
}

std::unique_ptr<CLI::App> makeApp(bool withGlobals, Globals& globals, Command& command) {
  auto app = std::make_unique<CLI::App>(
      "Batchwright simulates batch process recipes: steps, production plans and processes.\n"
      "Subcommands run one after another in one process when joined by `then`, as in\n"
      "  batchwright --project P --database-dir D simulate 1 then simulate 1",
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
  }
  app->footer(kExitCodes);
  addSubcommands(*app, command);
  return app;
}

enum class Parsed { Command, Done, Usage };

// Parses one subcommand with its options; `Done` after help or the version was printed.
Parsed parseSegment(const std::vector<std::string>& segment, bool first, Globals& globals, Command& command,
                    std::ostream& out, std::ostream& err, int& code) {
  std::unique_ptr<CLI::App> app = makeApp(first, globals, command);
  std::vector<const char*> argv{"batchwright"};
  for (const std::string& arg : segment) argv.push_back(arg.c_str());
  try {
    app->parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    const std::string kind = e.get_name();
    if (kind == "CallForHelp" || kind == "CallForAllHelp" || kind == "CallForVersion") {
      code = app->exit(e, out, err);
      return Parsed::Done;
    }
    err << "batchwright: " << e.what() << "\n\n" << makeApp(true, globals, command)->help();
    code = kExitUsage;
    return Parsed::Usage;
  }
  const CLI::App* sub = app->get_subcommands().front();
  auto given = [sub](const char* name) {
    const CLI::Option* option = sub->get_option_no_throw(name);
    return option && option->count() > 0;
  };
  command.name = sub->get_name();
  command.hasRange = given("--from");
  command.hasMode = given("--mode");
  command.isPlan = given("--plan");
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
// step database <file>: <reason>"; the run's own results are written, not read.
std::optional<std::string> failureCause(unsigned long mark) {
  const std::optional<dao::Failure> failure = dao::FailureLog::firstSince(mark);
  if (!failure) return std::nullopt;
  if (failure->file.empty() || failure->reason.empty()) return failure->description;
  const std::string kind = databaseKind(failure->file);
  if (kind.empty()) return "cannot write " + failure->file + ": " + failure->reason;
  return "cannot read " + kind + " " + failure->file + ": " + failure->reason;
}

// A run that writes holds the project's lock for the rest of the process; 0 when it is
// held, else the exit code after the message.
int lockProjectForWriting(std::ostream& err) {
  std::string reason;
  switch (CDBConnectionMngr::Instance()->LockProject(&reason)) {
    case ProjectLock::Result::Held:
      return kExitOk;
    case ProjectLock::Result::Busy:
      err << "batchwright: project " << getProjectDirectory() << " is in use by another process\n";
      return kExitTempFail;
    case ProjectLock::Result::Failed:
      break;
  }
  err << "batchwright: cannot lock project " << getProjectDirectory() << ": " << reason << "\n";
  return kExitFailed;
}

bool writesResults(const std::string& command) {
  return command == "simulate" || command == "continue" || command == "next";
}

// The step's row in its own database.
struct StepRow {
  std::string name;
  std::string version;
};

std::optional<StepRow> findStep(long stepID) {
  if (stepID <= 0 || !getStepDB(static_cast<unsigned long>(stepID))) return std::nullopt;
  CStepSet row;
  std::optional<StepRow> found;
  if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF() && row.m_StepID == stepID)
    found = StepRow{row.m_StepName, row.m_StepVersionName};
  row.CloseSet();
  return found;
}

void printIds(std::ostream& out, const char* label, const Array<long>& ids) {
  out << label << ":";
  for (long id : ids) out << ' ' << id;
  out << "\n";
}

// The engine's progress display; a Ctrl-C becomes its cancel request, which the host's
// answer to the cancel question confirms.
class HostStatus : public CSimDialog {
 public:
  HostStatus(std::ostream* out, bool terminal) : CSimDialog(out), terminal_(terminal) { setSingleLine(terminal); }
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

// Runs the parsed subcommands on one entry, in order; the first failure ends the chain.
class Session {
 public:
  Session(std::ostream& out, std::ostream& err, bool terminal) : out_(out), err_(err), terminal_(terminal) {}

  void initialize(const std::optional<std::string>& original, const std::string& project,
                  const std::string& databases) {
    if (original)
      entry_.Initialize(*original, project, databases);
    else
      entry_.Initialize(project, databases);
  }

  int run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
      if (!writesResults(command.name)) continue;
      if (const int code = lockProjectForWriting(err_); code != kExitOk) return code;
      break;
    }
    for (const Command& command : commands) {
      const int code = runOne(command);
      if (code != kExitOk) return code;
    }
    return kExitOk;
  }

 private:
  bool needsStep(const Command& command) const { return command.name != "steps" && command.name != "check"; }

  int runOne(const Command& command) {
    const unsigned long mark = dao::FailureLog::count();
    if (needsStep(command) && !findStep(command.step)) {
      // "Not in the project" only when the step's database could be read.
      const std::optional<std::string> cause = failureCause(mark);
      err_ << "batchwright: " << (cause ? *cause : "step " + std::to_string(command.step) + " is not in the project")
           << "\n";
      return kExitFailed;
    }
    if (command.name == "reset") {
      entry_.resetSimulation(command.step, command.resetMode);
      out_ << "step " << command.step << (entry_.isSimulated(command.step) ? " keeps its simulation\n"
                                                                             : " will be read again\n");
      return kExitOk;
    }
    if (command.name == "check") return check(command);
    if (command.name == "batch-size") {
      const long step = command.step;
      out_ << "current          " << formatFixed(entry_.getCurrentBatchSizeInKg(step), 3) << " kg\n"
           << "key input        " << formatFixed(entry_.getCurrentKeyInputBatchSizeInKg(step), 3) << " kg\n"
           << "minimum          " << formatFixed(entry_.getMinBatchSizeInKg(step), 3) << " kg\n"
           << "maximum          " << formatFixed(entry_.getMaxBatchSizeInKg(step), 3) << " kg\n"
           << "original         " << formatFixed(entry_.getOriginalBatchSizeInKg(step), 3) << " kg\n";
      return kExitOk;
    }
    if (command.name == "cycle-time") {
      const double seconds = entry_.getCycleTime(command.step);
      out_ << "cycle time       " << (seconds >= 1e35 ? std::string("not known") : formatFixed(seconds, 1) + " s")
           << "\n";
      return kExitOk;
    }
    if (command.name == "equipment") {
      printIds(out_, "equipment", entry_.getEquipmentIDS(command.step));
      return kExitOk;
    }
    if (command.name == "steps") {
      Array<long> ids;
      const bool found = entry_.getStepIdList(command.isPlan, command.isPlan ? command.plan : command.process, ids);
      printIds(out_, "steps", ids);
      return found ? kExitOk : kExitFailed;
    }
    if (command.name == "modified") {
      entry_.operationModified(command.step, command.operation, 1);
      out_ << "operation " << command.operation << " of step " << command.step << " will be simulated again\n";
      return kExitOk;
    }
    return simulate(command);
  }

  // simulate, continue and next: progress on `err`, the outcome on `out`.
  int simulate(const Command& command) {
    const std::optional<StepRow> row = findStep(command.step);
    const unsigned long mark = dao::FailureLog::count();
    HostStatus status(&err_, terminal_);
    status.show("Simulate", "Simulating Batch: " + row->name + " (" + row->version + ")", "Reading Data...");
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
    // The engine keeps the status of its last run; this one goes out of scope here.
    if (currentStatus == &status) currentStatus = nullptr;
    status.finishLine();
    if (result == 2 && status.interrupted()) {
      err_ << "batchwright: cancelled\n";
      return kExitCancelled;
    }
    if (result == 2) {
      err_ << "batchwright: the results of step " << command.step << " were not written\n";
      printCause(mark);
      return kExitNotWritten;
    }
    if (result != 0) {
      err_ << "batchwright: step " << command.step << " was not simulated\n";
      printCause(mark);
      return kExitFailed;
    }
    report(command.step, *row);
    return kExitOk;
  }

  // The failure that ended the run, as the last line.
  void printCause(unsigned long mark) {
    if (const std::optional<std::string> cause = failureCause(mark)) err_ << "batchwright: " << *cause << "\n";
  }

  void report(long stepID, const StepRow& row) {
    out_ << "Step " << stepID << " " << row.name << " (" << row.version << ")";
    const long stopped = entry_.getSimulationStoppedRecipeSequenceNumber(stepID);
    if (stopped != 0)
      out_ << ": stopped at recipe line " << stopped << "\n";
    else
      out_ << ": simulated\n";
    out_ << "  batch size        " << formatFixed(entry_.getCurrentBatchSizeInKg(stepID), 3) << " kg\n";
    out_ << "  results database  " << entry_.getSimulationObject(stepID)->getResultsDatabasePath().string() << "\n";
    out_ << "  run files         " << getOriginalProjectDirectory() << Simulation::getRunFileBaseName("step", stepID)
         << ".*\n";
  }

  int check(const Command& command) {
    Array<long> stepIDs;
    Array<long> modifiedIDs;
    const long id = command.isPlan ? command.plan : command.process;
    const bool goOn = entry_.checkStepsUnsimulatedOrModified(&entry_, id, stepIDs, modifiedIDs, command.isPlan);
    printIds(out_, "steps", stepIDs);
    printIds(out_, "modified steps", modifiedIDs);
    return goOn ? kExitOk : kExitFailed;
  }

  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  EngineEntry entry_;
};

// The host's services for the time of one call: messages and questions go to `err`, Ctrl-C
// becomes a cancel request; everything is restored afterwards.
class HostScope {
 public:
  HostScope(const Globals& globals, std::ostream& err) {
    previousSink_ = setMessageSink([&err](const std::string& text) {
      StatusScope::endLine();
      err << text << "\n";
    });
    previousAnswers_ = setAnswerSource([&err, yes = globals.yes](const std::string& question) {
      StatusScope::endLine();
      const bool answer = question == kCancelQuestion || yes;
      err << "batchwright: question: " << question << "\n"
          << "batchwright: answered " << (answer ? "Yes" : "No") << "\n";
      return answer;
    });
    interruptRequested = 0;
    struct sigaction action {};
    action.sa_handler = [](int) { interruptRequested = 1; };
    sigemptyset(&action.sa_mask);
    // A second Ctrl-C finds the default handler and ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previousAction_);
  }
  ~HostScope() {
    sigaction(SIGINT, &previousAction_, nullptr);
    CDBConnectionMngr::Destroy();
    setAnswerSource(previousAnswers_);
    setMessageSink(previousSink_);
  }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  MessageSink previousSink_;
  AnswerSource previousAnswers_;
  struct sigaction previousAction_ {};
};

}  // namespace

std::string versionText() { return std::string("batchwright ") + BW_VERSION; }

int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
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

  HostScope scope(globals, err);
  Session session(out, err, errIsTerminal);
  session.initialize(original, *project, *databases);
  return session.run(commands);
}

}  // namespace bw::host
