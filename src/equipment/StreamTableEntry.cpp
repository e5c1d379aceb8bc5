/*
 * Keeps one recorded stream together with where and when it was recorded, and prints it. The
 * stream is owned and deep-copied, while the unit procedure and step are plain pointers that
 * copies share and never delete, so those objects must outlive the entry. setStream() and set()
 * fill separate halves in either order, but print() needs the stream.
 */
#include "equipment/StreamTableEntry.h"

#include <iomanip>

#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"

namespace bw {

StreamTableEntry::StreamTableEntry() = default;

StreamTableEntry::StreamTableEntry(const StreamTableEntry& other)
    : stream_(other.stream_ ? std::make_unique<Stream>(*other.stream_) : nullptr),
      unitProcedure_(other.unitProcedure_),
      step_(other.step_),
      batchNumber_(other.batchNumber_),
      direction_(other.direction_) {}

StreamTableEntry& StreamTableEntry::operator=(const StreamTableEntry& other) {
  if (this == &other) return *this;
  // The new copy is complete before the old stream is released, so an exception while copying
  // leaves the entry as it was.
  stream_ = other.stream_ ? std::make_unique<Stream>(*other.stream_) : nullptr;
  unitProcedure_ = other.unitProcedure_;
  step_ = other.step_;
  batchNumber_ = other.batchNumber_;
  direction_ = other.direction_;
  return *this;
}

// Defined here because deleting the stream needs the complete Stream type, which the header only
// declares.
StreamTableEntry::~StreamTableEntry() = default;

void StreamTableEntry::setStream(const Stream& s) { stream_ = std::make_unique<Stream>(s); }

void StreamTableEntry::set(IUnitProcedure* unitProcedure, IStep* step, int batchNumber, int direction) {
  unitProcedure_ = unitProcedure;
  step_ = step;
  batchNumber_ = batchNumber;
  direction_ = direction;
}

void StreamTableEntry::print() const {
  Utf16TextStream* out = contentsResultFile();
  // Without a stream nothing is printed, even when set() has filled the other fields.
  if (!out || !stream_) return;
  const std::string upName = unitProcedure_ ? unitProcedure_->getName() : " ";
  const std::string stepName = step_ ? step_->getName() : " ";
  *out << std::right << std::setw(8) << stream_->getStreamID() << std::setw(14)
       << formatGeneral(stream_->getStartTime()) << std::setw(14) << formatGeneral(stream_->getEndTime())
       << std::setw(6) << batchNumber_ << std::setw(4) << direction_ << "  " << std::left << std::setw(20) << upName
       << std::setw(20) << stepName << std::right << "\r\n";
  stream_->printComposition(*out);
  *out << "Total Mole Flow " << formatGeneral(stream_->getMoleFlowRate()) << "\r\n"
       << "\r\n";
}

}  // namespace bw
