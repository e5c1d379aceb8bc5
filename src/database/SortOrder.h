#pragma once
// The order in which a shared parameter-store set delivers its rows: its stored query's own
// order (by key), or one column offered by the set, then the key. Any other sort text is
// refused with a message, so no text ever reaches SQL.

#include <string>

namespace bw {

namespace dao {
class Database;
}

class SortOrder {
 public:
  // `query` is the stored query without brackets; `column` the one column a reader may sort
  // by; `key` the column that orders equal values and the unsorted rows.
  SortOrder(const char* query, const char* column, const char* key);

  // Takes `text` ("" or the offered column) and answers true; any other text shows a
  // message, changes nothing and answers false.
  bool set(const std::string& text);
  const std::string& text() const { return text_; }

  // The SQL to open with: "[Query]" unsorted; sorted, the stored query's rows ordered by
  // the column. "[Query]" too when the database holds no such query, so that the open
  // reports it.
  std::string sql(dao::Database* database) const;

  // Whether the set's open statement was made for another order than the current one.
  bool differsFromOpened() const { return opened_ != text_; }
  void markOpened() { opened_ = text_; }

 private:
  const char* query_;
  const char* column_;
  const char* key_;
  std::string text_;
  std::string opened_;
};

}  // namespace bw
