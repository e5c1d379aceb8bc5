#pragma once
// The pattern every recordset class of the engine follows: how its OpenSet finds and opens
// its database, and how a failure becomes one message and a 0 instead of an exception.
//
// A class derives from EngineRecordset, binds its members in DoFieldExchange (see
// platform/dao/Recordset.h), answers its table or stored query in GetDefaultSQL, and writes
// OpenSet with one of the open helpers:
//
//   class CProjectStepSet : public EngineRecordset, public SharedSet<CProjectStepSet> {
//    public:
//     CProjectStepSet() : EngineRecordset(NotOpenedText::Opend) {}
//     long m_StepID = 0;
//     std::string GetDefaultSQL() const override { return "[ProjectStep]"; }
//     void DoFieldExchange(dao::FieldExchange& fx) override { DFX_Long(fx, "[StepID]", m_StepID); }
//     bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
//   };
//
// Every helper answers true when the set is open and positioned, false otherwise; none
// throws. A missing handle answers false silently; a handle that is not open shows the
// class's "not opened" text; a DaoException shows its description once.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/MessageSink.h"

namespace bw {

inline constexpr char kNotOpenedYet[] = "Database file is not opened yet!";
inline constexpr char kNotOpendYet[] = "Database file is not opend yet!";
inline constexpr char kNotEnoughMemory[] = "This is not enough memory! Close some running application, and try again.";
inline constexpr char kNotEnoughMemoryPlease[] =
    "There is not enough memory! Please close some running applications, and try again.";

// Runs `work`: answers true, or false after showing the error's description once.
// For a class's own editing wrappers as much as for opening.
template <class Work>
bool guardDao(Work&& work) {
  try {
    work();
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  } catch (const std::exception& e) {
    showMessage(e.what());
  }
  return false;
}

// The process-wide object of a shared recordset class, created on the first Instance and
// deleted by Destroy (the run-end clean-up), so each run reopens it on its own databases.
template <class Set>
class SharedSet {
 public:
  static Set* Instance() {
    if (!object()) object() = std::make_unique<Set>();
    return object().get();
  }
  static void Destroy() { object().reset(); }

 private:
  static std::unique_ptr<Set>& object() {
    static std::unique_ptr<Set> set;
    return set;
  }
};

class EngineRecordset : public dao::Recordset {
 public:
  // Which spelling of "Database file is not opened yet!" the class shows.
  enum class NotOpenedText { Opened, Opend };
  // What an open helper does when the set is already open.
  enum class WhenOpen {
    AnswerAtOnce,     // answer true without moving; new parameters are ignored (close first)
    Requery,          // set the parameters and re-query
    RequeryOrReopen,  // re-query when the set can restart, else close and open again
  };

  // Answers an open connection to `path` (read-only or not) that others may share; throws
  // DaoException when it cannot be opened.
  using Connect = std::function<std::shared_ptr<dao::Database>(const std::string& path, bool readOnly)>;

  ~EngineRecordset() override;

  // Closes the set when it is open, and closes a database it owns. Shared sets that stay
  // open between uses override it to do nothing.
  virtual void CloseSet();
  // The file an own-file set opened ("" for the others).
  const std::string& GetOwnFilePath() const { return ownPath_; }
  // The current row's value of the named column as the file holds it (a text where a number
  // is bound, say); null when the set has no such column or no current row.
  dao::Value GetStoredValue(std::string_view column) const;

 protected:
  explicit EngineRecordset(NotOpenedText text = NotOpenedText::Opened);

  // Sets the parameter members; runs only when the set is about to open or re-query.
  using SetParams = std::function<void()>;

  // The project database (getProjectDB).
  bool openOnProject(WhenOpen whenOpen, const SetParams& setParams = {});
  // A step database (getStepDB), for a set used once and closed by its user.
  bool openOnStep(unsigned long stepID, WhenOpen whenOpen, const SetParams& setParams = {});
  // A step database, for a shared set that stays open: for the step it is open on it
  // re-queries; for another step it closes and opens on that step's database.
  bool openSharedOnStep(unsigned long stepID, const SetParams& setParams = {});
  // A file the set opens itself and owns (or, with `connect`, holds a share of). The same
  // path re-queries; another path closes and lets go of the old database first.
  // `memoryText` is the class's out-of-memory message.
  bool openOnFile(const std::string& path, bool readOnly, const SetParams& setParams = {},
                  const char* memoryText = kNotEnoughMemory, const Connect& connect = {});
  // The run's results database; when open, true at once.
  bool openOnResults(dao::Database* results);
  // A connection another set holds open (not owned), so that the sets of one read share it
  // instead of each opening the file: on the one it is open on it re-queries, else it closes
  // first. A null connection answers false; one that is not open shows the "not opened" text.
  bool openOnConnection(dao::Database* database, const SetParams& setParams = {});

  // Makes the helpers open through the stored query `name` with these parameter values
  // ("[OPID]", 7) instead of the default SQL.
  void setQueryDef(std::string name, std::vector<std::pair<std::string, dao::Value>> params = {});
  // Walks from the first row to the first row for which `matches` holds and answers true
  // there; false past the last row, or without moving when the set is empty (or closed).
  bool findFromFirst(const std::function<bool()>& matches);
  // The step an open shared step set is on.
  unsigned long openStepID() const { return stepID_; }
  // Opens on `database` with the default SQL or the query definition; throws DaoException.
  void openNow(dao::Database* database);
  // Shows the class's "not opened" text.
  void showNotOpened() const;

 private:
  bool whenAlreadyOpen(WhenOpen whenOpen, const SetParams& setParams, bool& answer);
  bool openOnHandle(dao::Database* database, const SetParams& setParams);

  const char* notOpenedText_;
  unsigned long stepID_ = 0;
  std::string queryName_;
  std::vector<std::pair<std::string, dao::Value>> queryParams_;
  std::shared_ptr<dao::Database> ownDb_;
  std::string ownPath_;
};

// The intermediate base of a set opened on a handle its caller passes: on the handle it is
// open on it re-queries, on another it closes first; a null handle or one that is not
// open answers false.
class CVNDaoRecordset : public EngineRecordset {
 public:
  // `database` (not owned) is the handle the set takes until an OpenSet names one.
  explicit CVNDaoRecordset(dao::Database* database = nullptr);
  virtual bool OpenSet(dao::Database* database);
};

}  // namespace bw
