#pragma once
// An in-memory spreadsheet program for tests, registered as an automation server. Workbooks
// live in memory by path; a workbook opens only when a file exists at its path, and saving
// writes a small file there, so that what the engine does with paths is what happens on disk.
// Saving a copy over an existing file fails (the program would ask first). Numbers read back
// as reals, whatever type wrote them; the sheets keep the written type for the tests to see.
// Running the macro "VNMain" calls the test's macro function on the workbook opened last;
// a macro that throws SpreadsheetError plays one that raises an error.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/siblings/SpreadsheetDispatch.h"

namespace bw::test {

struct MemorySheet {
  std::string name;
  std::map<std::string, SpreadsheetCell> cells;  // by cell name, "C5"
  bool deleted = false;

  // The cell's value; empty when never written.
  SpreadsheetCell cell(const std::string& name) const;
  void set(const std::string& name, SpreadsheetCell value) { cells[name] = std::move(value); }
};

struct MemoryWorkbook {
  std::vector<std::shared_ptr<MemorySheet>> sheets;  // deleted sheets are removed

  // The sheet of that name without regard to case; null when none.
  MemorySheet* find(const std::string& name) const;
  // The sheet of that name, added when missing.
  MemorySheet& sheet(const std::string& name);
  std::unique_ptr<MemoryWorkbook> clone() const;
};

using MacroFunction = std::function<void(MemoryWorkbook& workbook)>;

// What the program was asked to do, for the tests to check.
struct SpreadsheetLog {
  std::optional<bool> displayAlerts;
  std::optional<bool> visible;
  std::optional<int> windowState;
  std::vector<std::string> macrosRun;
  std::vector<std::string> opened;  // paths, in order
  std::vector<std::string> savedCopies;
  std::vector<std::string> autoFitted;  // "sheet!A1:B1"
  std::vector<std::string> released;  // handle kinds, in the order they were released
  int instances = 0;
  int quits = 0;
};

class MemorySpreadsheetServer : public AutomationServer, public std::enable_shared_from_this<MemorySpreadsheetServer> {
 public:
  explicit MemorySpreadsheetServer(std::string classProgId = "Excel.Application.16");

  std::string getClassProgId() const override { return classProgId_; }
  std::unique_ptr<SpreadsheetApplication> createInstance() override;

  // The workbooks as they were last saved, by path.
  std::map<std::string, std::unique_ptr<MemoryWorkbook>>& files() { return files_; }
  // Puts a workbook at a path, in memory and on disk (an existing file is kept as it is).
  void addFile(const std::string& path, std::unique_ptr<MemoryWorkbook> workbook = nullptr);
  // The saved workbook at a path; null when none.
  MemoryWorkbook* file(const std::string& path);

  void setMacro(MacroFunction macro) { macro_ = std::move(macro); }
  const MacroFunction& macro() const { return macro_; }
  // Makes the next createInstance throw, as a program that fails to start.
  void failStart(bool fail) { failStart_ = fail; }
  bool startFails() const { return failStart_; }

  SpreadsheetLog& log() { return log_; }

 private:
  std::string classProgId_;
  std::map<std::string, std::unique_ptr<MemoryWorkbook>> files_;
  MacroFunction macro_;
  bool failStart_ = false;
  SpreadsheetLog log_;
};

// Registers a server under "Excel.Application" for the life of the object and removes it
// again afterwards.
class ScopedSpreadsheetServer {
 public:
  explicit ScopedSpreadsheetServer(std::string classProgId = "Excel.Application.16");
  ~ScopedSpreadsheetServer();
  ScopedSpreadsheetServer(const ScopedSpreadsheetServer&) = delete;
  ScopedSpreadsheetServer& operator=(const ScopedSpreadsheetServer&) = delete;

  MemorySpreadsheetServer& operator*() const { return *server_; }
  MemorySpreadsheetServer* operator->() const { return server_.get(); }

 private:
  std::shared_ptr<MemorySpreadsheetServer> server_;
};

// Cell values read for checks: the double, text, or integer the cell holds, nullopt otherwise.
std::optional<double> cellDouble(const MemorySheet& sheet, const std::string& cell);
std::optional<std::string> cellText(const MemorySheet& sheet, const std::string& cell);
std::optional<long> cellInteger(const MemorySheet& sheet, const std::string& cell, int bits);

}  // namespace bw::test
