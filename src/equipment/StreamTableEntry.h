#pragma once
// One stream that went into (+1) or out of (-1) a continuous unit or buffer tank, as the
// unit recorded it: the unit's own copy of the stream, with the unit procedure and step of
// the run that recorded it and the batch it belongs to (0 for a continuous draw from a
// tank). Later changes of the recorded stream never reach the copy; a time shift of the
// unit moves the copy alone.

#include <memory>

#include "foundation/neighbours.h"

namespace bw {

class Stream;

class StreamTableEntry {
 public:
  StreamTableEntry();
  // Takes its own copy of the other's stream; unit procedure and step are shared.
  StreamTableEntry(const StreamTableEntry& other);
  StreamTableEntry& operator=(const StreamTableEntry& other);
  ~StreamTableEntry();

  // Replaces the held copy by a copy of s.
  void setStream(const Stream& s);
  void set(IUnitProcedure* unitProcedure, IStep* step, int batchNumber, int direction);

  // The held copy; never null for an entry that a unit recorded.
  Stream* getStream() const { return stream_.get(); }
  IUnitProcedure* getUnitProcedure() const { return unitProcedure_; }
  IStep* getStep() const { return step_; }
  int getBatchNumber() const { return batchNumber_; }
  // +1 into the unit, -1 out of it.
  int getDirection() const { return direction_; }

  // Appends the entry to the run's contents file: one line of stream ID, start and end
  // time, batch, direction, unit procedure and step names, then the stream's composition
  // and its mole flow; nothing while the file is closed.
  void print() const;

 private:
  std::unique_ptr<Stream> stream_;
  IUnitProcedure* unitProcedure_ = nullptr;
  IStep* step_ = nullptr;
  int batchNumber_ = 0;
  int direction_ = 0;
};

}  // namespace bw
