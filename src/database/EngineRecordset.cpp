/*
 * Gives recordsets their ways to open: on the project, a step, a results database, a borrowed
 * connection or a file of their own. Each either re-queries an open set or ends in openNow, with
 * the parameters stored beforehand. guardDao turns a database exception into a false answer. Only
 * openOnFile fills ownDb_; databases from the other routes are borrowed and are not released here.
 */
#include "database/EngineRecordset.h"

#include <new>

#include "database/DatabaseLocator.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/QueryDef.h"

namespace bw {

EngineRecordset::EngineRecordset(NotOpenedText text)
    : notOpenedText_(text == NotOpenedText::Opend ? kNotOpendYet : kNotOpenedYet) {}

EngineRecordset::~EngineRecordset() {
  // Before the owned database goes, so the set never points at it.
  Close();
  SetDatabase(nullptr);
}

// A borrowed database stays attached. An owned one is detached before its reference goes, and the
// cleared path makes the next openOnFile connect again.
void EngineRecordset::CloseSet() {
  Close();
  if (ownDb_) {
    SetDatabase(nullptr);
    ownDb_.reset();
  }
  ownPath_.clear();
}

// Only stores the query; openNow reads it at the next open.
void EngineRecordset::setQueryDef(std::string name, std::vector<std::pair<std::string, dao::Value>> params) {
  queryName_ = std::move(name);
  queryParams_ = std::move(params);
}

void EngineRecordset::showNotOpened() const { showMessage(notOpenedText_); }

// Without a query name the set opens from its own SQL and field exchange, otherwise from the named
// query with its stored values. Either way may throw, so call it inside guardDao.
void EngineRecordset::openNow(dao::Database* database) {
  if (queryName_.empty()) {
    SetDatabase(database);
    Open();
    return;
  }
  dao::QueryDef query(database);
  query.Open(queryName_);
  for (const auto& [name, value] : queryParams_) query.SetParamValue(name, value);
  Open(query, dao::OpenType::Dynaset);
}

// True means the call is settled and `answer` holds the result; false means the caller must still
// open. AnswerAtOnce ignores the new parameters, and RequeryOrReopen closes a set that cannot
// restart.
bool EngineRecordset::whenAlreadyOpen(WhenOpen whenOpen, const SetParams& setParams, bool& answer) {
  if (!IsOpen()) return false;
  if (whenOpen == WhenOpen::AnswerAtOnce) {
    answer = true;
    return true;
  }
  if (whenOpen == WhenOpen::RequeryOrReopen && !CanRestart()) {
    Close();
    return false;
  }
  if (setParams) setParams();
  answer = guardDao([this] { Requery(); });
  return true;
}

// A null database answers false silently, whereas a closed one also shows the not-opened text.
bool EngineRecordset::openOnHandle(dao::Database* database, const SetParams& setParams) {
  if (!database) return false;
  if (!database->IsOpen()) {
    showNotOpened();
    return false;
  }
  if (setParams) setParams();
  return guardDao([&] { openNow(database); });
}

bool EngineRecordset::openOnProject(WhenOpen whenOpen, const SetParams& setParams) {
  bool answer = false;
  if (whenAlreadyOpen(whenOpen, setParams, answer)) return answer;
  return openOnHandle(getProjectDB(), setParams);
}

bool EngineRecordset::openOnStep(unsigned long stepID, WhenOpen whenOpen, const SetParams& setParams) {
  bool answer = false;
  if (whenAlreadyOpen(whenOpen, setParams, answer)) return answer;
  return openOnHandle(getStepDB(stepID), setParams);
}

// Step 4 asked for twice re-queries; step 5 after it closes the set and opens it on that step's
// database.
bool EngineRecordset::openSharedOnStep(unsigned long stepID, const SetParams& setParams) {
  if (IsOpen() && stepID_ == stepID) {
    if (setParams) setParams();
    return guardDao([this] { Requery(); });
  }
  Close();
  stepID_ = stepID;
  return openOnHandle(getStepDB(stepID), setParams);
}

// When the same path is asked for but the set cannot restart, setParams runs twice, so it should
// do no more than assign parameters.
bool EngineRecordset::openOnFile(const std::string& path, bool readOnly, const SetParams& setParams,
                                 const char* memoryText, const Connect& connect) {
  if (IsOpen() && ownDb_ && path == ownPath_) {
    if (setParams) setParams();
    if (CanRestart()) return guardDao([this] { Requery(); });
    Close();
  }
  // Not the class's own CloseSet: a shared set's does nothing, and the set must not stay
  // open on the database deleted here.
  EngineRecordset::CloseSet();
  try {
    // With a connect function the database arrives later, inside the guarded block, so memoryText
    // covers only the set's own allocation.
    if (!connect) ownDb_ = std::make_shared<dao::Database>();
  } catch (const std::bad_alloc&) {
    showMessage(memoryText);
    return false;
  }
  ownPath_ = path;
  if (setParams) setParams();
  // Only the project's own file is written through an own-file set: the reference databases
  // are shared (often installed read-only) and are never changed or switched to WAL.
  const bool writable = !readOnly && path == getDBPath();
  return guardDao([&] {
    try {
      if (connect)
        ownDb_ = connect(path, !writable);
      else
        ownDb_->Open(path, !writable);
    } catch (const dao::DaoException& e) {
      // Names the query in the shown error, since a failed connection alone would not tell which
      // set wanted it. Errors from openNow pass without this addition.
      const std::string source = queryName_.empty() ? GetDefaultSQL() : "[" + queryName_ + "]";
      throw dao::DaoException(e.description() + " (opening " + source + ")", e.code(), e.file(), e.reason());
    }
    openNow(ownDb_.get());
  });
}

bool EngineRecordset::openOnResults(dao::Database* results) {
  if (IsOpen()) return true;
  return openOnHandle(results, {});
}

bool EngineRecordset::openOnConnection(dao::Database* database, const SetParams& setParams) {
  // Re-queries only on the same borrowed connection; a set holding its own database is closed
  // first.
  if (IsOpen() && !ownDb_ && GetDatabase() == database && CanRestart()) {
    if (setParams) setParams();
    return guardDao([this] { Requery(); });
  }
  EngineRecordset::CloseSet();
  return openOnHandle(database, setParams);
}

// On a match the cursor stays on that row, so the caller can read its bound fields. An empty set
// or a database failure answers false.
bool EngineRecordset::findFromFirst(const std::function<bool()>& matches) {
  if (IsEOF() && IsBOF()) return false;
  bool found = false;
  guardDao([&] {
    for (MoveFirst(); !IsEOF(); MoveNext()) {
      if (matches()) {
        found = true;
        return;
      }
    }
  });
  return found;
}

CVNDaoRecordset::CVNDaoRecordset(dao::Database* database) {
  SetDefaultType(dao::OpenType::Dynaset);
  SetDatabase(database);
}

// Unlike openOnHandle, this shows no text for a closed database.
bool CVNDaoRecordset::OpenSet(dao::Database* database) {
  if (IsOpen() && GetDatabase() == database) return guardDao([this] { Requery(); });
  Close();
  if (!database || !database->IsOpen()) return false;
  return guardDao([&] { openNow(database); });
}

// An empty value stands for a closed set, no current row or an unknown column.
dao::Value EngineRecordset::GetStoredValue(std::string_view column) const {
  if (!IsOpen() || IsEOF() || IsBOF()) return {};
  const std::vector<std::string>& names = GetColumnNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (equalsIgnoreCase(names[i], column)) return GetFieldValue(static_cast<int>(i));
  return {};
}

}  // namespace bw
