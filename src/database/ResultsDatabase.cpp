/*
 * Keeps one results database per process and holds a transaction open on it from open to close.
 * Instance creates it, makes it current and opens the file; commit ends one transaction and starts
 * the next; Destroy closes it, withdraws it as current and frees it.
 */
#include "database/ResultsDatabase.h"

#include <new>

#include "database/EngineRecordset.h"
#include "platform/dao/Database.h"

namespace bw {

namespace {

std::unique_ptr<ResultsDatabase>& holder() {
  static std::unique_ptr<ResultsDatabase> instance;
  return instance;
}

}  // namespace

ResultsDatabase* ResultsDatabase::Instance(const std::string& path) {
  // A failed open still fills the holder, so later calls return that unopened database whatever
  // their path; trying again needs Destroy first.
  if (!holder() && !path.empty()) {
    std::unique_ptr<ResultsDatabase> created(new (std::nothrow) ResultsDatabase());
    if (!created) return nullptr;
    holder() = std::move(created);
    IResultsDatabase::setCurrent(holder().get());
    holder()->open(path);
  }
  return holder().get();
}

void ResultsDatabase::Destroy() {
  if (!holder()) return;
  holder()->close();
  if (IResultsDatabase::getCurrent() == holder().get()) IResultsDatabase::setCurrent(nullptr);
  holder().reset();
}

ResultsDatabase::~ResultsDatabase() {
  close();
  if (IResultsDatabase::getCurrent() == this) IResultsDatabase::setCurrent(nullptr);
}

int ResultsDatabase::open(const std::string& path) {
  close();
  database_.reset(new (std::nothrow) dao::Database());
  if (!database_) {
    showMessage(kNotEnoughMemory);
    return 0;
  }
  return guardDao([&] {
           database_->Open(path, false);
           database_->BeginTrans();
         })
             ? 1
             : 0;
}

bool ResultsDatabase::commit() {
  if (!database_ || !database_->IsOpen()) {
    showMessage(kNotOpenedYet);
    return false;
  }
  // The loop commits nested levels too, running until the depth is 0, and BeginTrans then opens
  // one fresh level for later rows.
  return guardDao([&] {
    while (database_->GetTransactionDepth() > 0) database_->CommitTrans();
    database_->BeginTrans();
  });
}

void ResultsDatabase::close() {
  if (database_ && database_->IsOpen()) database_->Close();
  database_.reset();
}

}  // namespace bw
