/*
 * Holds a set's sort text and builds the SQL to open it with. Because set admits only the empty
 * text or the offered column, sql can write ORDER BY from the constructor's names alone.
 */
#include "database/SortOrder.h"

#include <optional>

#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"

namespace bw {

// The pointers are kept, not copied, so the texts must outlive this object.
SortOrder::SortOrder(const char* query, const char* column, const char* key)
    : query_(query), column_(column), key_(key) {}

bool SortOrder::set(const std::string& text) {
  if (!text.empty() && text != column_) {
    showMessage(std::string("Rows of [") + query_ + "] can be sorted by \"" + column_ + "\" only, not by \"" + text +
                "\".");
    return false;
  }
  text_ = text;
  return true;
}

std::string SortOrder::sql(dao::Database* database) const {
  const std::string byName = std::string("[") + query_ + "]";
  if (text_.empty() || !database || !database->IsOpen()) return byName;
  const std::optional<std::string> stored = database->findStoredQuery(query_);
  if (!stored) return byName;
  std::string inner = *stored;
  // Inside the parentheses a closing semicolon would break the statement, so "SELECT 1; " is cut
  // to "SELECT 1".
  while (!inner.empty() && (inner.back() == ';' || inner.back() == ' ' || inner.back() == '\n' || inner.back() == '\t' ||
                            inner.back() == '\r'))
    inner.pop_back();
  return "SELECT * FROM (" + inner + ") ORDER BY " + column_ + ", " + key_;
}

}  // namespace bw
