#include "Host.h"

#include <iomanip>
#include <optional>
#include <ostream>

#include "database/DatabaseLocator.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"

namespace bw::host {
namespace {

struct Options {
  std::string project;
  std::string databases;
  std::string original;
  std::vector<unsigned long> steps;
};

std::optional<unsigned long> parseStepId(const std::string& text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const unsigned long long id = std::stoull(text);
  if (id > 0xFFFFFFFFULL) return std::nullopt;
  return static_cast<unsigned long>(id);
}

// Parses the options; on a bad command line answers nullopt and says why in `why`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& why) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--project" || arg == "--databases" || arg == "--original" || arg == "--step";
    if (!takesValue) {
      why = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      why = "'" + arg + "' needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (arg == "--project") options.project = value;
    if (arg == "--databases") options.databases = value;
    if (arg == "--original") options.original = value;
    if (arg == "--step") {
      const std::optional<unsigned long> id = parseStepId(value);
      if (!id) {
        why = "'" + value + "' is not a step id";
        return std::nullopt;
      }
      options.steps.push_back(*id);
    }
  }
  if (options.project.empty() || options.databases.empty()) {
    why = "--project and --databases are both needed";
    return std::nullopt;
  }
  return options;
}

void printLine(std::ostream& out, const std::string& label, const std::string& text) {
  out << "  " << std::left << std::setw(30) << label << text << "\n";
}

// A database the engine opens itself: whether the file opens as a database.
std::string checked(const std::string& path) {
  if (path.empty()) return "(not known)";
  dao::Database db;
  try {
    db.Open(path, true);
  } catch (const dao::DaoException& e) {
    return path + " (" + e.description() + ")";
  }
  return path + " (found)";
}

std::string opened(const std::string& path, const dao::Database* db) {
  if (path.empty()) return "(not found)";
  return path + (db ? " (opened)" : " (could not be opened)");
}

int openProject(const Options& options, std::ostream& out) {
  // The connection manager's calls of the host's Initialize.
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  if (!options.original.empty()) manager->SetOriginalProjectPath(options.original);
  manager->SetProjectPath(options.project);
  manager->SetDatabaseDirPath(options.databases);

  out << "Project " << getProjectName() << "\n";
  printLine(out, "project directory", getProjectDirectory());
  printLine(out, "original project directory", getOriginalProjectDirectory());
  const dao::Database* project = getProjectDB();
  printLine(out, "project database", opened(getDBPath(), project));
  for (unsigned long step : options.steps) {
    const dao::Database* db = getStepDB(step);
    printLine(out, "step " + std::to_string(step) + " database", db ? opened(getStepDBPath(step), db) : "(not found)");
  }
  printLine(out, "equipment database", checked(getEquipDBPath()));
  printLine(out, "catalog equipment database", checked(getCatEquipDBPath()));
  printLine(out, "catalog utility database", checked(getCatalogUtilityDBPath()));
  printLine(out, "materials database", checked(getMaterialsDBPath()));
  printLine(out, "regulatory-category database", checked(getRegulatoryCategoryDBPath()));
  printLine(out, "recipe-language database", opened(manager->GetRecipeLanguageDBPath(), getRecipeLanguageDB()));
  printLine(out, "results template", checked(getResultsDBPath()));
  return project ? kExitOk : kExitNoInput;
}

}  // namespace

std::string versionText() { return std::string("batchwright ") + BW_VERSION; }

std::string usageText() {
  return "Usage: batchwright [--help] [--version]\n"
         "       batchwright --project DIR --databases DIR [--original DIR] [--step ID]...\n"
         "\n"
         "Batchwright simulates batch process recipes: steps, production plans and\n"
         "processes, their scale-up and equipment design.\n"
         "\n"
         "Options:\n"
         "  --help           show this text and exit\n"
         "  --version        show the version and exit\n"
         "  --project DIR    the project directory (project.db, step_<id>.db)\n"
         "  --databases DIR  the database directory (equipment.db, ..., results_template.db)\n"
         "  --original DIR   the original project's directory (default: the project directory)\n"
         "  --step ID        open the database of step ID too (may be repeated)\n"
         "\n"
         "With --project and --databases it opens the project and reports where each\n"
         "database was found.\n"
         "\n"
         "Exit codes:\n"
         "  0   success\n"
         "  64  bad command line\n"
         "  66  the project database could not be opened\n";
}

int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    out << versionText() << "\n\n" << usageText();
    return kExitOk;
  }
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << usageText();
      return kExitOk;
    }
    if (arg == "--version") {
      out << versionText() << "\n";
      return kExitOk;
    }
  }
  std::string why;
  const std::optional<Options> options = parseOptions(args, why);
  if (!options) {
    err << "batchwright: " << why << "\n\n" << usageText();
    return kExitUsage;
  }
  // The engine's messages go to `err` until the host returns.
  struct SinkScope {
    MessageSink previous;
    ~SinkScope() {
      CDBConnectionMngr::Destroy();
      setMessageSink(previous);
    }
  } scope{setMessageSink([&err](const std::string& text) { err << text << "\n"; })};
  out << versionText() << "\n";
  return openProject(*options, out);
}

}  // namespace bw::host
