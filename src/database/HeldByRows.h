#pragma once
// What a reader made of the rows of a few selects, kept for the process while the selects
// read the very same cells again (each cell's type and value, in the order read): a map the
// step database holds is read by every run, on a new connection to a file each run writes,
// so neither a connection nor the file's stamps can tell that the map itself stayed as it
// was; its cells can. Reading them costs a scan that builds nothing, far less than making the record again.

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

// One row of them, read as a statement's row (column(i)) or a selected row (row[i]) is.
struct SelectedRow {
  const SelectedCells& cells;
  std::size_t row;
  const dao::Value& column(int index) const { return cells.at(row, static_cast<std::size_t>(index)); }
  const dao::Value& operator[](std::size_t index) const { return cells.at(row, index); }
  std::size_t size() const { return cells.columns; }
};

template <class Each>
void forEachSelectedRow(const SelectedCells& cells, Each&& each) {
  for (std::size_t row = 0; row < cells.rows(); ++row) each(SelectedRow{cells, row});
}

// Throws DaoException when a select fails.
std::vector<SelectedCells> selectCells(dao::Database& database, const std::vector<std::string>& selects);
// Whether the selects read the very cells held (as operator== compares them), judged straight
// off each row: a run that finds them the same makes no Value of them. Throws DaoException
// when a select fails.
bool selectsRead(dao::Database& database, const std::vector<std::string>& selects,
                 const std::vector<SelectedCells>& held);

template <class T>
class HeldByRows {
 public:
  // What `make` made of the cells the selects read now: the one made before when they read the
  // same cells then. `make` answers a shared record, or throws (nothing is kept then).
  template <class Make>
  std::shared_ptr<const T> of(dao::Database& database, const std::vector<std::string>& selects, Make&& make) {
    if (held_ && selects == selects_ && selectsRead(database, selects, cells_)) return held_;
    std::vector<SelectedCells> read = selectCells(database, selects);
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

// The holder of T's record for the process, never destroyed: the process's end frees its
// cells at once, where destroying them one by one would cost every run's exit.
template <class T>
HeldByRows<T>& processHeld() {
  static HeldByRows<T>* const held = new HeldByRows<T>();
  return *held;
}

}  // namespace bw
