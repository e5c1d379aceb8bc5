#pragma once
// What a reader made of a few databases' files, each kept while its file holds what it held
// when it was made: found by the connection's change stamp, and, since that stamp moves with
// every transaction (each batch of a plan), by the file's content stamp.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"

namespace bw {

template <class T>
class HeldPerDatabase {
 public:
  // A run reads one step, a plan a handful.
  explicit HeldPerDatabase(std::size_t kept = 8) : kept_(kept) {}

  // What `make` made of the database's file as it holds it now: made again when the file
  // changed. `make` answers null when there is nothing to make, and that is kept too.
  template <class Make>
  const T* of(dao::Database& database, Make&& make) {
    const auto same = [&](const Entry& e) { return e.database == &database; };
    auto found = std::find_if(entries_.begin(), entries_.end(), same);
    const dao::Database::ChangeStamp now = database.GetChangeStamp();
    if (found != entries_.end() && found->stamp == now) return found->held.get();
    std::optional<dao::Database::ContentStamp> content;
    try {
      content = database.GetContentStamp();
    } catch (const dao::DaoException&) {
      // Made again, as when the content changed.
    }
    if (found != entries_.end()) {
      if (content && found->content == *content) {
        found->stamp = now;
        return found->held.get();
      }
      entries_.erase(found);
    }
    std::unique_ptr<T> held = make(database);
    if (entries_.size() >= kept_) entries_.erase(entries_.begin());
    // Without a content stamp the entry lasts only while the change stamp stays.
    entries_.push_back(Entry{&database, now, content, std::move(held)});
    return entries_.back().held.get();
  }

  void clear() { entries_.clear(); }

 private:
  struct Entry {
    const dao::Database* database;
    dao::Database::ChangeStamp stamp;
    std::optional<dao::Database::ContentStamp> content;  // none when it could not be read
    std::unique_ptr<T> held;                             // null: nothing made at that stamp
  };
  std::size_t kept_;
  std::vector<Entry> entries_;
};

}  // namespace bw
