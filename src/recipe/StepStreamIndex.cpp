/*
 * Finds the stream that runs between two units over given times through a hash multimap keyed by
 * the (start, end) pair. Each find first has follow key the streams whose times changed again and
 * take in appended ones, then compares candidates with the list before using their pointers. Where
 * list and index disagree, a plain walk gives the answer and the cleared built_ makes the next
 * lookup rebuild.
 */
#include "recipe/StepStreamIndex.h"

#include <functional>
#include <utility>

#include "foundation/Stream.h"

namespace bw {

namespace {

// -0.0 and 0.0 are the same time.
double normalized(double t) { return t == 0.0 ? 0.0 : t; }

// A NaN time matches nothing, so a stream with one is kept under no key.
bool isTime(double t) { return t == t; }

}  // namespace

// Keys that operator== calls equal, such as (-0.0, 5) and (0.0, 5), must hash alike or the
// multimap would miss one of them.
std::size_t StepStreamIndex::TimesHash::operator()(const Times& t) const {
  const std::size_t a = std::hash<double>{}(normalized(t.start));
  const std::size_t b = std::hash<double>{}(normalized(t.end));
  return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

void StepStreamIndex::rebuild() {
  // A new watch: the streams the old one watched are free to be watched again.
  watch_ = std::make_shared<StreamTimesWatch>();
  byTimes_.clear();
  kept_.clear();
  unwatched_.clear();
  built_ = true;
}

void StepStreamIndex::add(const StreamList& streams) {
  // The size of kept_ is the count of positions already taken in: with 3 kept and 5 listed, only
  // positions 3 and 4 are visited. A null stream still gets its slot, which keeps both numberings
  // equal.
  while (kept_.size() < streams.size()) {
    const std::size_t position = kept_.size();
    kept_.emplace_back();
    Stream* stream = streams[position].get();
    if (!stream) continue;
    if (!stream->watchTimes(watch_, position)) {
      unwatched_.push_back(position);
      continue;
    }
    keyAgain(position, stream);
  }
}

void StepStreamIndex::keyAgain(std::size_t position, Stream* stream) {
  Kept& kept = kept_[position];
  if (kept.keyed) {
    const auto [begin, end] = byTimes_.equal_range(kept.key);
    for (auto it = begin; it != end; ++it) {
      // Several streams can share the same times, so the position picks out the one entry to drop.
      if (it->second.position == position) {
        byTimes_.erase(it);
        break;
      }
    }
    kept.keyed = false;
  }
  const double start = stream->getStartTime();
  const double end = stream->getEndTime();
  if (!isTime(start) || !isTime(end)) return;
  kept.key = Times{start, end};
  kept.keyed = true;
  byTimes_.emplace(kept.key, Entry{position, stream});
}

bool StepStreamIndex::follow(const StreamList& streams) {
  if (!built_ || streams.size() < kept_.size() || watch_->overflowed) rebuild();
  std::vector<std::pair<std::size_t, Stream*>> changed;
  changed.swap(watch_->changed);
  for (const auto& [position, stream] : changed) {
    // The reported pointer is compared with the list before keyAgain reads through it.
    if (position >= kept_.size() || streams[position].get() != stream) {
      invalidate();
      return false;
    }
    keyAgain(position, stream);
  }
  add(streams);
  return true;
}

Stream* StepStreamIndex::walk(const StreamList& streams, const IEquipmentUnit* from, const IEquipmentUnit* to,
                              double start, double end) {
  for (const auto& stream : streams) {
    if (stream && stream->runsBetween(from, to, start, end)) return stream.get();
  }
  return nullptr;
}

Stream* StepStreamIndex::find(const StreamList& streams, const IEquipmentUnit* from, const IEquipmentUnit* to,
                              double start, double end) {
  if (!isTime(start) || !isTime(end)) return nullptr;
  // The list changed behind the index: answer by walking it; the next lookup rebuilds.
  if (!follow(streams)) return walk(streams, from, to, start, end);
  Stream* first = nullptr;
  std::size_t firstPosition = 0;
  const auto [begin, last] = byTimes_.equal_range(Times{start, end});
  for (auto it = begin; it != last; ++it) {
    const Entry& entry = it->second;
    if (entry.position >= streams.size() || streams[entry.position].get() != entry.stream) {
      invalidate();
      return walk(streams, from, to, start, end);
    }
    // Entries under one key come in no useful order, so the lowest position is kept to match the
    // walk.
    if ((!first || entry.position < firstPosition) && entry.stream->runsBetween(from, to, start, end)) {
      first = entry.stream;
      firstPosition = entry.position;
    }
  }
  for (std::size_t position : unwatched_) {
    // Positions ascend, so with a hit at 4 an unwatched 2 is still tried, while 7 ends the search.
    if (first && position > firstPosition) break;
    Stream* stream = streams[position].get();
    if (stream && stream->runsBetween(from, to, start, end)) return stream;
  }
  return first;
}

}  // namespace bw
