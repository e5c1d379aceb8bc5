/*
 * Plays a spreadsheet program in memory: the application hands out workbooks, these hand out
 * worksheets, and those hand out ranges, with each handle sharing ownership of the server and of
 * the data it works on. Opening a path makes a private working copy, which cells and macros
 * change; only a save clones it back into the server's files and writes a marker file on disk.
 * Handles report misuse by throwing SpreadsheetError, and they write what was asked of them, and
 * their own release, to the server's log.
 */
#include "support/MemorySpreadsheet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace bw::test {

namespace {

// Characters go through unsigned char because std::tolower is undefined for negative values other
// than EOF.
bool sameSheetName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// A cell name the program accepts: one to three letters, then a row from 1.
bool validCellName(const std::string& name) {
  std::size_t letters = 0;
  while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters]))) ++letters;
  // The size test comes before name[letters] is read as the first row digit. "C5" and "ABC10"
  // pass; "C", "ABCD1" and "A01" do not.
  if (letters == 0 || letters > 3 || letters == name.size() || name[letters] == '0') return false;
  return std::all_of(name.begin() + static_cast<long>(letters), name.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Flushing before the test makes a failed write show up here; otherwise it could surface only in
// the destructor, which does not throw.
void writeMarkerFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "in-memory workbook\n";
  out.flush();
  if (!out) throw SpreadsheetError("cannot write " + path);
}

using ServerPtr = std::shared_ptr<MemorySpreadsheetServer>;

// State of one opened workbook, shared by its handles and the application's list. Closing only
// sets the flag, so handles that are still held find the book closed instead of dangling.
struct OpenBook {
  std::string path;
  std::unique_ptr<MemoryWorkbook> working;
  bool closed = false;
};
using OpenBooks = std::vector<std::shared_ptr<OpenBook>>;

// Logs its release under its kind when destroyed.
class Released {
 public:
  Released(ServerPtr server, const char* kind) : server_(std::move(server)), kind_(kind) {}
  // Runs after the members of the derived handle are destroyed, while server_ is still held, so
  // the log can be written even by the last owner of the server.
  ~Released() { server_->log().released.push_back(kind_); }
  Released(const Released&) = delete;
  Released& operator=(const Released&) = delete;

 protected:
  ServerPtr server_;

 private:
  const char* kind_;
};

// A range keeps its two corner names as text and looks the cell up on each access, so it sees
// values written through other handles. Values can be read or written only when both corners are
// the same cell.
class MemRange : public SpreadsheetRange, private Released {
 public:
  MemRange(ServerPtr server, std::shared_ptr<MemorySheet> sheet, std::string cell1, std::string cell2, bool columns)
      : Released(std::move(server), "range"),
        sheet_(std::move(sheet)),
        cell1_(std::move(cell1)),
        cell2_(std::move(cell2)),
        columns_(columns) {}

  // Numbers come back as reals, whatever integer type wrote them, as the program does.
  SpreadsheetCell getValue() override {
    // Works on a copy, so an int16 5 is returned as 5.0 while the sheet still holds the int16 for
    // cellInteger to find.
    SpreadsheetCell value = sheet().cell(singleCell());
    if (const auto* small = std::get_if<std::int16_t>(&value)) return static_cast<double>(*small);
    if (const auto* large = std::get_if<std::int32_t>(&value)) return static_cast<double>(*large);
    return value;
  }
  void setValue(const SpreadsheetCell& value) override { sheet().set(singleCell(), value); }
  std::unique_ptr<SpreadsheetRange> getColumns() override {
    // Same corners, but marked as columns, which autoFit requires.
    return std::make_unique<MemRange>(server_, sheet_, cell1_, cell2_, true);
  }
  void autoFit() override {
    if (!columns_) throw SpreadsheetError("AutoFit applies to columns");
    server_->log().autoFitted.push_back(sheet().name + "!" + cell1_ + ":" + cell2_);
  }

 private:
  MemorySheet& sheet() {
    // The shared pointer keeps a deleted sheet's memory alive, so this flag is what tells the
    // range that its sheet has gone.
    if (sheet_->deleted) throw SpreadsheetError("the sheet was deleted");
    return *sheet_;
  }
  const std::string& singleCell() const {
    if (cell1_ != cell2_) throw SpreadsheetError("a value of several cells");
    return cell1_;
  }

  std::shared_ptr<MemorySheet> sheet_;
  std::string cell1_;
  std::string cell2_;
  bool columns_;
};

class MemWorksheet : public SpreadsheetWorksheet, private Released {
 public:
  MemWorksheet(ServerPtr server, std::shared_ptr<OpenBook> book, std::shared_ptr<MemorySheet> sheet)
      : Released(std::move(server), "worksheet"), book_(std::move(book)), sheet_(std::move(sheet)) {}

  std::string getName() override { return live().name; }
  void setName(const std::string& name) override {
    MemorySheet* other = book_->working->find(name);
    // The search ignores case and may find this very sheet, so changing "sheet1" to "Sheet1" is
    // allowed while taking another sheet's name is not.
    if (other != nullptr && other != sheet_.get()) throw SpreadsheetError("a sheet named " + name + " exists");
    live().name = name;
  }
  void deleteSheet() override {
    // The flag must be set as well as the sheet erased: other worksheet and range handles still
    // own the sheet and learn of the deletion only from it.
    live().deleted = true;
    auto& sheets = book_->working->sheets;
    sheets.erase(std::remove(sheets.begin(), sheets.end(), sheet_), sheets.end());
  }
  std::unique_ptr<SpreadsheetRange> getRange(const std::string& cell1, const std::string& cell2) override {
    // Called for its check alone, so a deleted sheet or closed workbook is reported before a bad
    // cell name.
    live();
    if (!validCellName(cell1) || !validCellName(cell2)) throw SpreadsheetError("no range " + cell1 + ":" + cell2);
    return std::make_unique<MemRange>(server_, sheet_, cell1, cell2, false);
  }

 private:
  MemorySheet& live() {
    if (sheet_->deleted || book_->closed) throw SpreadsheetError("the sheet is gone");
    return *sheet_;
  }

  std::shared_ptr<OpenBook> book_;
  std::shared_ptr<MemorySheet> sheet_;
};

class MemWorksheets : public SpreadsheetWorksheets, private Released {
 public:
  MemWorksheets(ServerPtr server, std::shared_ptr<OpenBook> book)
      : Released(std::move(server), "worksheets"), book_(std::move(book)) {}

  int getCount() override { return static_cast<int>(sheets().size()); }
  std::unique_ptr<SpreadsheetWorksheet> getItem(int index) override {
    // Indexes count from 1, as in the spreadsheet program's own collections; 0 and getCount() + 1
    // both throw.
    if (index < 1 || index > getCount()) throw SpreadsheetError("no sheet at " + std::to_string(index));
    return handle(sheets()[static_cast<std::size_t>(index - 1)]);
  }
  std::unique_ptr<SpreadsheetWorksheet> getItem(const std::string& name) override {
    for (const auto& sheet : sheets())
      if (sameSheetName(sheet->name, name)) return handle(sheet);
    throw SpreadsheetError("no sheet " + name);
  }
  std::unique_ptr<SpreadsheetWorksheet> add() override {
    std::string name;
    // The empty name forces a first pass. With only "Sheet1" present, n = 1 gives a name that is
    // taken and n = 2 gives "Sheet2", which ends the loop.
    for (int n = 1; name.empty() || book_->working->find(name) != nullptr; ++n) name = "Sheet" + std::to_string(n);
    auto sheet = std::make_shared<MemorySheet>();
    sheet->name = name;
    // The new sheet goes in front, so it becomes item 1 and the indexes of the others move up by
    // one.
    sheets().insert(sheets().begin(), sheet);
    return handle(sheet);
  }

 private:
  std::vector<std::shared_ptr<MemorySheet>>& sheets() {
    if (book_->closed) throw SpreadsheetError("the workbook is closed");
    return book_->working->sheets;
  }
  std::unique_ptr<SpreadsheetWorksheet> handle(std::shared_ptr<MemorySheet> sheet) {
    return std::make_unique<MemWorksheet>(server_, book_, std::move(sheet));
  }

  std::shared_ptr<OpenBook> book_;
};

class MemWorkbook : public SpreadsheetWorkbook, private Released {
 public:
  MemWorkbook(ServerPtr server, std::shared_ptr<OpenBook> book)
      : Released(std::move(server), "workbook"), book_(std::move(book)) {}

  // Saving a copy over an existing file fails: the program would ask before replacing it.
  void saveCopyAs(const std::string& path) override {
    open();
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) throw SpreadsheetError(path + " exists");
    // The disk write comes first: if it throws, neither the saved files nor the log records a
    // copy. The book keeps its own path, so a later save() still goes to the original.
    writeMarkerFile(path);
    server_->files()[path] = book_->working->clone();
    server_->log().savedCopies.push_back(path);
  }
  void close() override {
    open();
    book_->closed = true;
  }
  void save() override {
    open();
    writeMarkerFile(book_->path);
    // A clone is stored so that edits made after the save stay out of the saved workbook until the
    // next one.
    server_->files()[book_->path] = book_->working->clone();
  }
  std::unique_ptr<SpreadsheetWorksheets> getWorksheets() override {
    open();
    return std::make_unique<MemWorksheets>(server_, book_);
  }

 private:
  void open() const {
    if (book_->closed) throw SpreadsheetError("the workbook is closed");
  }

  std::shared_ptr<OpenBook> book_;
};

class MemWorkbooks : public SpreadsheetWorkbooks, private Released {
 public:
  MemWorkbooks(ServerPtr server, std::shared_ptr<OpenBooks> books)
      : Released(std::move(server), "workbooks"), books_(std::move(books)) {}

  std::unique_ptr<SpreadsheetWorkbook> open(const std::string& path) override {
    // Logged before the checks, so failed attempts to open are listed too.
    server_->log().opened.push_back(path);
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) throw SpreadsheetError("cannot open " + path);
    auto book = std::make_shared<OpenBook>();
    book->path = path;
    // The disk file only has to exist; its content is not read. A path with no workbook in memory
    // opens with one empty "Sheet1", which reaches the server's files only when saved.
    if (MemoryWorkbook* saved = server_->file(path)) {
      book->working = saved->clone();
    } else {
      book->working = std::make_unique<MemoryWorkbook>();
      book->working->sheet("Sheet1");
    }
    books_->push_back(book);
    return std::make_unique<MemWorkbook>(server_, book);
  }

 private:
  std::shared_ptr<OpenBooks> books_;
};

// Each workbooks handle from one application shares the same list of books, which is how run()
// finds a workbook opened through another handle.
class MemApplication : public SpreadsheetApplication, private Released {
 public:
  explicit MemApplication(ServerPtr server)
      : Released(std::move(server), "application"), books_(std::make_shared<OpenBooks>()) {}

  std::unique_ptr<SpreadsheetWorkbooks> getWorkbooks() override {
    return std::make_unique<MemWorkbooks>(server_, books_);
  }
  void setDisplayAlerts(bool display) override { server_->log().displayAlerts = display; }
  void setVisible(bool visible) override { server_->log().visible = visible; }
  void setWindowState(int state) override { server_->log().windowState = state; }
  void run(const std::string& macro) override {
    server_->log().macrosRun.push_back(macro);
    if (macro != "VNMain") throw SpreadsheetError("no macro " + macro);
    // Searches from the newest book back and skips closed ones: if A and then B were opened and B
    // is closed, the macro gets A. It changes the working copy, so its results need a save to be
    // kept, and what it throws passes to the caller. With no macro set, the run succeeds without
    // effect.
    for (auto book = books_->rbegin(); book != books_->rend(); ++book) {
      if ((*book)->closed) continue;
      if (server_->macro()) server_->macro()(*(*book)->working);
      return;
    }
    throw SpreadsheetError("no open workbook");
  }
  // Only counted; open books stay open and usable.
  void quit() override { ++server_->log().quits; }

 private:
  std::shared_ptr<OpenBooks> books_;
};

}  // namespace

SpreadsheetCell MemorySheet::cell(const std::string& name) const {
  // Names match exactly, so "c5" does not find "C5". Using find instead of operator[] keeps a read
  // from creating the cell.
  const auto found = cells.find(name);
  return found == cells.end() ? SpreadsheetCell{} : found->second;
}

MemorySheet* MemoryWorkbook::find(const std::string& name) const {
  for (const auto& sheet : sheets)
    if (sameSheetName(sheet->name, name)) return sheet.get();
  return nullptr;
}

MemorySheet& MemoryWorkbook::sheet(const std::string& name) {
  if (MemorySheet* found = find(name)) return *found;
  // Appended at the end, unlike the program's own add(), which inserts in front.
  sheets.push_back(std::make_shared<MemorySheet>());
  sheets.back()->name = name;
  return *sheets.back();
}

std::unique_ptr<MemoryWorkbook> MemoryWorkbook::clone() const {
  auto copy = std::make_unique<MemoryWorkbook>();
  // Each sheet is copied into a new object; copying the vector alone would leave both workbooks
  // sharing the same sheets.
  for (const auto& sheet : sheets) copy->sheets.push_back(std::make_shared<MemorySheet>(*sheet));
  return copy;
}

MemorySpreadsheetServer::MemorySpreadsheetServer(std::string classProgId) : classProgId_(std::move(classProgId)) {}

std::unique_ptr<SpreadsheetApplication> MemorySpreadsheetServer::createInstance() {
  if (failStart_) throw SpreadsheetError("the program did not start");
  ++log_.instances;
  // shared_from_this() requires the server to be owned by a shared_ptr, as ScopedSpreadsheetServer
  // does; a server on the stack would throw here.
  return std::make_unique<MemApplication>(shared_from_this());
}

void MemorySpreadsheetServer::addFile(const std::string& path, std::unique_ptr<MemoryWorkbook> workbook) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) writeMarkerFile(path);
  if (!workbook) {
    workbook = std::make_unique<MemoryWorkbook>();
    workbook->sheet("Sheet1");
  }
  // Replaces a workbook already stored at the path, even though an existing disk file is left
  // untouched.
  files_[path] = std::move(workbook);
}

// The map owns the result. Saving or adding at the same path destroys that workbook, so fetch the
// pointer again afterwards.
MemoryWorkbook* MemorySpreadsheetServer::file(const std::string& path) {
  const auto found = files_.find(path);
  return found == files_.end() ? nullptr : found->second.get();
}

ScopedSpreadsheetServer::ScopedSpreadsheetServer(std::string classProgId)
    : server_(std::make_shared<MemorySpreadsheetServer>(std::move(classProgId))) {
  // The registered name is fixed; classProgId changes only what the server reports as its own id.
  registerAutomationServer("Excel.Application", server_);
}

ScopedSpreadsheetServer::~ScopedSpreadsheetServer() { registerAutomationServer("Excel.Application", nullptr); }

// Reads the stored type without conversion: a cell written as an int16 gives nullopt here,
// although a range would return it as a real.
std::optional<double> cellDouble(const MemorySheet& sheet, const std::string& cell) {
  const SpreadsheetCell value = sheet.cell(cell);
  if (const double* number = std::get_if<double>(&value)) return *number;
  return std::nullopt;
}

std::optional<std::string> cellText(const MemorySheet& sheet, const std::string& cell) {
  const SpreadsheetCell value = sheet.cell(cell);
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

// The width must match the type that was written: an int32 5 read with bits = 16 gives nullopt, as
// does a width other than 16 or 32.
std::optional<long> cellInteger(const MemorySheet& sheet, const std::string& cell, int bits) {
  const SpreadsheetCell value = sheet.cell(cell);
  if (bits == 16)
    if (const std::int16_t* number = std::get_if<std::int16_t>(&value)) return *number;
  if (bits == 32)
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) return *number;
  return std::nullopt;
}

}  // namespace bw::test
