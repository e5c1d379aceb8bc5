#pragma once
// What a reader made of the rows of a few selects, kept for the process while the selects
// read the very same cells again (each cell's type and value, in the order read): a map the
// step database holds is read by every run, on a new connection to a file each run writes,
// so neither a connection nor the file's stamps can tell that the map itself stayed as it
// was; its cells can. Reading them costs a scan, far less than making the record again.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/CheckRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"

namespace bw {

// The cells one select read, row after row.
struct SelectedCells {
  std::size_t columns = 0;
  std::vector<dao::Value> cells;
  std::size_t rows() const { return columns == 0 ? 0 : cells.size() / columns; }
  const dao::Value& at(std::size_t row, std::size_t column) const { return cells[row * columns + column]; }
  // The same cells to the bit: a real's sign of 0 and its NaNs too, as a reader may show them.
  friend bool operator==(const SelectedCells& a, const SelectedCells& b);
};

// Throws DaoException when a select fails.
std::vector<SelectedCells> selectCells(dao::Database& database, const std::vector<std::string>& selects);

template <class T>
class HeldByRows {
 public:
  // What `make` made of the cells the selects read now: the one made before when they read the
  // same cells then. `make` answers a shared record, or throws (nothing is kept then).
  template <class Make>
  std::shared_ptr<const T> of(dao::Database& database, const std::vector<std::string>& selects, Make&& make) {
    std::vector<SelectedCells> read = selectCells(database, selects);
    if (held_ && selects == selects_ && read == cells_) return held_;
    std::shared_ptr<const T> made = make(static_cast<const std::vector<SelectedCells>&>(read));
    held_ = made;
    selects_ = selects;
    cells_ = std::move(read);
    return made;
  }

 private:
  std::vector<std::string> selects_;
  std::vector<SelectedCells> cells_;
  std::shared_ptr<const T> held_;
};

}  // namespace bw
