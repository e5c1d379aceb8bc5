#pragma once
// The spreadsheet program as the engine drives it through automation: only the object-model
// operations the custom operation uses, nothing more. An instance is created by ProgID from a
// process-wide list of automation servers. No server is registered here, so the ProgID is not
// found and the custom operation takes its "not installed" road; a host that has the program,
// or a test, registers one.
//
// Every handle below is an owned dispatch driver: destroying it releases the object. A call
// the program refuses or that fails inside it throws SpreadsheetError.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace bw {

// A cell value: empty, text, 8-byte real, 16-bit or 32-bit integer.
using SpreadsheetCell = std::variant<std::monostate, std::string, double, std::int16_t, std::int32_t>;

// Window states of the application window.
inline constexpr int kSpreadsheetWindowMaximized = -4137;
inline constexpr int kSpreadsheetWindowMinimized = -4140;
inline constexpr int kSpreadsheetWindowNormal = -4143;

// An error the program raised during an automation call.
class SpreadsheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One object of the program as its automation interface hands it out.
class SpreadsheetDispatch {
 public:
  virtual ~SpreadsheetDispatch() = default;
};

class SpreadsheetRange : public SpreadsheetDispatch {
 public:
  virtual SpreadsheetCell getValue() = 0;
  virtual void setValue(const SpreadsheetCell& value) = 0;
  // The range's columns, as a range of their own.
  virtual std::unique_ptr<SpreadsheetRange> getColumns() = 0;
  // Fits the width of the range's columns to their contents.
  virtual void autoFit() = 0;
};

class SpreadsheetWorksheet : public SpreadsheetDispatch {
 public:
  virtual std::string getName() = 0;
  virtual void setName(const std::string& name) = 0;
  // Removes the sheet from its workbook.
  virtual void deleteSheet() = 0;
  // The range from cell1 to cell2 (names like "A1").
  virtual std::unique_ptr<SpreadsheetRange> getRange(const std::string& cell1, const std::string& cell2) = 0;
};

class SpreadsheetWorksheets : public SpreadsheetDispatch {
 public:
  virtual int getCount() = 0;
  // By position, 1 to getCount().
  virtual std::unique_ptr<SpreadsheetWorksheet> getItem(int index) = 0;
  // By name, without regard to case.
  virtual std::unique_ptr<SpreadsheetWorksheet> getItem(const std::string& name) = 0;
  // A new sheet with the program's own name and place.
  virtual std::unique_ptr<SpreadsheetWorksheet> add() = 0;
};

class SpreadsheetWorkbook : public SpreadsheetDispatch {
 public:
  virtual void saveCopyAs(const std::string& path) = 0;
  virtual void close() = 0;
  virtual void save() = 0;
  virtual std::unique_ptr<SpreadsheetWorksheets> getWorksheets() = 0;
};

class SpreadsheetWorkbooks : public SpreadsheetDispatch {
 public:
  virtual std::unique_ptr<SpreadsheetWorkbook> open(const std::string& path) = 0;
};

class SpreadsheetApplication : public SpreadsheetDispatch {
 public:
  virtual std::unique_ptr<SpreadsheetWorkbooks> getWorkbooks() = 0;
  virtual void setDisplayAlerts(bool display) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setWindowState(int state) = 0;
  // Runs a macro of the open workbooks by name, without arguments.
  virtual void run(const std::string& macro) = 0;
  virtual void quit() = 0;
};

// Makes application instances for the ProgID it is registered under.
class AutomationServer {
 public:
  virtual ~AutomationServer() = default;
  // The ProgID the server's class gives for itself; it may carry a version.
  virtual std::string getClassProgId() const = 0;
  // A new, running instance; throws SpreadsheetError when it cannot start.
  virtual std::unique_ptr<SpreadsheetApplication> createInstance() = 0;
};

// The process-wide list of automation servers by ProgID (exact names). Registering under a
// ProgID replaces the server held for it; a null server removes it.
void registerAutomationServer(const std::string& progId, std::shared_ptr<AutomationServer> server);
// The server registered for the ProgID; null when there is none.
std::shared_ptr<AutomationServer> findAutomationServer(const std::string& progId);

}  // namespace bw
