#pragma once
// The step's streams by their (start, end) times, so that finding the stream that stands for
// a transfer does not walk every stream of the step. Its answer is always that of the walk:
// the first stream in list order that runs between the two units over the same times.
// Units are compared at lookup only, since a stream's source and destination follow the
// selection priorities of its units' lists.
//
// The index follows the list at each lookup: streams appended since are added; streams it
// keeps report changes of their times to its watch (Stream::watchTimes), by whatever path
// they change, and are keyed again; a stream another index watches already (the step's
// copies share their streams) is checked on every lookup instead. A list that lost or
// replaced streams must be reported through invalidate(); one found shorter, or holding
// another stream where a kept one was, is indexed afresh.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bw {

class IEquipmentUnit;
class Stream;
struct StreamTimesWatch;

class StepStreamIndex {
 public:
  using StreamList = std::vector<std::shared_ptr<Stream>>;

  StepStreamIndex() = default;
  // A copy starts empty: its list's streams are watched by the original's index.
  StepStreamIndex(const StepStreamIndex&) {}
  StepStreamIndex& operator=(const StepStreamIndex&) {
    invalidate();
    return *this;
  }

  Stream* find(const StreamList& streams, const IEquipmentUnit* from, const IEquipmentUnit* to, double start,
               double end);
  void invalidate() { built_ = false; }

 private:
  struct Times {
    double start;
    double end;
    bool operator==(const Times& other) const { return start == other.start && end == other.end; }
  };
  struct TimesHash {
    std::size_t operator()(const Times& t) const;
  };
  struct Entry {
    std::size_t position;
    Stream* stream;
  };
  // How the stream at each position is kept.
  struct Kept {
    Times key{0.0, 0.0};
    bool keyed = false;  // in byTimes_ under key
  };

  void rebuild();
  // Brings the index up to the list; false when it found the list changed behind it.
  bool follow(const StreamList& streams);
  void add(const StreamList& streams);
  void keyAgain(std::size_t position, Stream* stream);
  static Stream* walk(const StreamList& streams, const IEquipmentUnit* from, const IEquipmentUnit* to, double start,
                      double end);

  std::shared_ptr<StreamTimesWatch> watch_;
  std::unordered_multimap<Times, Entry, TimesHash> byTimes_;
  std::vector<Kept> kept_;
  std::vector<std::size_t> unwatched_;  // ascending positions
  bool built_ = false;
};

}  // namespace bw
