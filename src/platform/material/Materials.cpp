/*
 * Answers pure-component data by material id from a cache that is filled through one replaceable
 * source. The cache key pairs the source's path with the id, so entries from two databases are
 * kept apart. The same object remembers which messages and correlation faults have been told, and
 * clearing for a new run drops that memory together with the data. A fault goes to the innermost
 * live watch if there is one, and otherwise waits in a list until it is taken.
 */
#include "platform/material/Materials.h"

#include <algorithm>

#include "platform/host/MessageSink.h"
#include "platform/material/MaterialsDatabaseSource.h"

namespace bw {

Materials* Materials::Instance() {
  static Materials instance;
  return &instance;
}

PureComponentDataSource* Materials::source() {
  // Created on first need, so a source installed earlier through setDataSource is used instead.
  // Installing null brings the database source back at the next lookup.
  if (!source_) source_ = std::make_unique<MaterialsDatabaseSource>();
  return source_.get();
}

std::shared_ptr<const PureComponentData> Materials::GetPureComponentData(long materialID) {
  // 0 names no material, and the queries take -1 for "every material". Other ids below 0
  // are real: the ids drawn for new materials may be negative.
  if (materialID == 0 || materialID == -1) return nullptr;
  PureComponentDataSource* from = source();
  if (!from) return nullptr;
  // The path is asked for at each lookup, so once the project's database changes, entries read
  // from the former one no longer match.
  const auto key = std::make_pair(from->getPath(), materialID);
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;
  // An unknown id is remembered too, so it costs one query per run.
  auto data = from->load(materialID);
  cache_.emplace(key, data);
  return data;
}

std::optional<long> Materials::materialTypeOf(long materialID) {
  if (materialID == 0 || materialID == -1) return std::nullopt;
  PureComponentDataSource* from = source();
  if (!from) return std::nullopt;
  auto key = std::make_pair(from->getPath(), materialID);
  std::optional<long> type;
  if (const auto found = cache_.find(key); found != cache_.end()) {
    // A cached null leaves the type empty, which is the answer for an unknown material.
    if (found->second) type = found->second->materialTypeID;
  } else if (from->masterType(materialID, type)) {
    // An unknown id is remembered as a load remembers it, so that a later load answers alike.
    if (!type) cache_.emplace(std::move(key), nullptr);
  } else if (const auto data = GetPureComponentData(materialID)) {
    type = data->materialTypeID;
  }
  return type;
}

namespace {

// Hands out the pointer by reference because the watch's constructor and destructor assign through
// it.
CorrelationFaultWatch*& innermostWatch() {
  static CorrelationFaultWatch* watch = nullptr;
  return watch;
}

// The value is left out, so one property failing at two temperatures counts as one fault.
bool sameFault(const CorrelationFault& a, const CorrelationFault& b) {
  return a.materialID == b.materialID && a.property == b.property;
}

}  // namespace

std::string correlationFaultSubject(const CorrelationFault& fault) {
  return "the " + fault.property + " of " + (fault.material.empty() ? "" : fault.material + " ") + "(material " +
         std::to_string(fault.materialID) + ")";
}

CorrelationFaultWatch::CorrelationFaultWatch() : outer_(innermostWatch()) { innermostWatch() = this; }

// Restoring outer_ is right only if watches end in the reverse order of their creation, as scoped
// locals do.
CorrelationFaultWatch::~CorrelationFaultWatch() { innermostWatch() = outer_; }

void Materials::noteCorrelationFault(CorrelationFault fault) {
  const auto untold = [&] {
    return std::find_if(faultsUntold_.begin(), faultsUntold_.end(),
                        [&](const CorrelationFault& known) { return sameFault(known, fault); });
  };
  if (CorrelationFaultWatch* watch = innermostWatch()) {
    faultsTold_.insert({fault.materialID, fault.property});
    // A fault queued before this watch began is told through the watch now, so it must not be
    // handed out a second time.
    if (const auto kept = untold(); kept != faultsUntold_.end()) faultsUntold_.erase(kept);
    const bool listed = std::any_of(watch->faults_.begin(), watch->faults_.end(),
                                    [&](const CorrelationFault& known) { return sameFault(known, fault); });
    if (!listed) watch->faults_.push_back(std::move(fault));
    return;
  }
  if (faultsTold_.contains({fault.materialID, fault.property}) || untold() != faultsUntold_.end()) return;
  faultsUntold_.push_back(std::move(fault));
}

std::vector<CorrelationFault> Materials::takeUntoldCorrelationFaults() {
  for (const CorrelationFault& fault : faultsUntold_) faultsTold_.insert({fault.materialID, fault.property});
  return std::exchange(faultsUntold_, {});
}

void Materials::CleanUpPureComponentArray() {
  ++generation_;
  cache_.clear();
  reported_.clear();
  faultsTold_.clear();
  faultsUntold_.clear();
  if (source_) source_->reset();
}

void Materials::releasePureComponentSource() {
  CleanUpPureComponentArray();
  if (source_) source_->release();
}

void Materials::forgetMaterial(long materialID) {
  // Raised even if nothing was cached under this id, since others may still hold data derived from
  // it.
  ++generation_;
  std::erase_if(cache_, [materialID](const auto& entry) { return entry.first.second == materialID; });
}

std::unique_ptr<PureComponentDataSource> Materials::setDataSource(std::unique_ptr<PureComponentDataSource> source) {
  // Runs before the swap, so it is the outgoing source that gets reset.
  CleanUpPureComponentArray();
  std::swap(source_, source);
  return source;
}

namespace {
Materials::MissingFigureTeller& missingFigureTeller() {
  static Materials::MissingFigureTeller teller = nullptr;
  return teller;
}
}  // namespace

Materials::MissingFigureTeller Materials::setMissingFigureTeller(MissingFigureTeller teller) {
  const MissingFigureTeller before = missingFigureTeller();
  missingFigureTeller() = teller;
  return before;
}

void Materials::reportOnce(long materialID, DataTopic topic, const std::string& text) {
  // The pair is recorded before anything is shown; a failed insert means that this topic was
  // already reported for this material.
  if (!reported_.insert({materialID, topic}).second) return;
  if (topic != DataTopic::Identity && missingFigureTeller())
    missingFigureTeller()(text);
  else
    showMessage(text);
}

}  // namespace bw
