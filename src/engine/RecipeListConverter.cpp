// Turns a linear recipe list with parallel ("Start Parallel" ... "End Parallel") and
// alternative ("Start Or" ... "End Or") blocks, each branch opened by "Series", into the
// from/to pairs of the chart's transitions, checking the list against the sequential
// function chart rules.

#include <set>
#include <string>
#include <vector>

#include "database/RecipeChartSets.h"
#include "engine/Simulation.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

// These words serve twice: they are matched against the list without regard to case, and all but
// the two end-or-start distinctions are also written as the kind of a transition, so a changed
// spelling alters both input and output.
constexpr char kStartParallel[] = "Start Parallel";
constexpr char kEndParallel[] = "End Parallel";
constexpr char kStartOr[] = "Start Or";
constexpr char kEndOr[] = "End Or";
constexpr char kSeries[] = "Series";

constexpr char kUnbalanced[] = "Unbalanced Start and End in Text Recipe";
constexpr char kSeriesMissing[] = "Some Series statements are missing";
constexpr char kStartParallelNotPreceded[] =
    "Text Recipe has entries not allowed by IEC 1131-3 Standard. StartParallel keyword must be preceded by an "
    "Operation or Unit Procedure, or it must begin the Unit Procedure";
constexpr char kStartOrNotPreceded[] =
    "Text Recipe has entries not allowed by IEC 1131-3 Standard. StartOr keyword must be preceded by an Operation "
    "or Unit Procedure, or it must begin the Unit Procedure";
constexpr char kSeriesNotFollowed[] =
    "Text Recipe has entries not allowed by IEC 1131-3 Standard. Series keyword must be followed by an Operation or "
    "Unit Procedure";
constexpr char kEndParallelNotFollowed[] =
    "Text Recipe has entries not allowed by IEC 1131-3 Standard. EndParallel keyword must be followed by either an "
    "Operation or a Unit Procedure, or it must end the Unit Procedure";
constexpr char kEndOrNotFollowed[] =
    "Text Recipe has entries not allowed by IEC 1131-3 Standard.\nEndOr keyword must be followed by either an "
    "Operation or a Unit Procedure, \nor it must end the Unit Procedure";
constexpr char kGuidFailed[] = "Error creating Globally Unique ID";

// A label must be new: an empty or repeated one would merge unrelated pairs into one
// transition, so a few more are drawn before giving up.
constexpr int kLabelDraws = 16;

bool isType(const SequenceEntry& entry, const char* type) { return equalsIgnoreCase(entry.type, type); }
bool isStart(const SequenceEntry& entry) { return isType(entry, kStartParallel) || isType(entry, kStartOr); }

// Pairs each start keyword with its end keyword, parallel blocks first, then alternative
// ones; -1 for a keyword left without a partner. False at an end without a start.
bool matchBlocks(const std::vector<SequenceEntry>& list, std::vector<int>& match, bool report) {
  // Partners point at each other, so a start has a match above its own index and an end one below
  // it; later passes tell the two apart that way.
  match.assign(list.size(), -1);
  const char* pairs[2][2] = {{kStartParallel, kEndParallel}, {kStartOr, kEndOr}};
  for (const auto& pair : pairs) {
    // Each kind has its own stack, and an end takes the nearest open start. Starts at 0 and 2 with
    // ends at 5 and 7 pair as 2 with 5 and 0 with 7.
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      if (isType(list[i], pair[0])) {
        open.push_back(i);
      } else if (isType(list[i], pair[1])) {
        if (open.empty()) {
          if (report) showMessage(kUnbalanced);
          return false;
        }
        match[open.back()] = i;
        match[i] = open.back();
        open.pop_back();
      }
    }
    // A start left open does not fail the pairing: it keeps -1, and the later passes skip it.
    if (!open.empty() && report) showMessage(kUnbalanced);
  }
  return true;
}

// 1 plus the number of blocks whose range, keywords included, holds the position.
std::vector<int> blockLevels(const std::vector<SequenceEntry>& list, const std::vector<int>& match) {
  std::vector<int> level(list.size(), 1);
  for (std::size_t s = 0; s < list.size(); ++s) {
    // The test for -1 must come before the cast below, which would turn it into a huge bound.
    if (!isStart(list[s]) || match[s] < 0) continue;
    // A block outside any other has level 2 throughout, and a block nested in it has level 3, its
    // keywords included. A "Series" therefore belongs directly to a block exactly when its level
    // equals that of the block's start.
    for (std::size_t p = s; p <= static_cast<std::size_t>(match[s]); ++p) ++level[p];
  }
  return level;
}

// Collects the pairs of one conversion. It holds references to the caller's two lists and must not
// outlive them. Pairs that share a label belong to one transition, so the labels already in both
// lists are reserved first.
class TransitionBuilder {
 public:
  TransitionBuilder(long ownerId, std::vector<TransitionRecord>& keep, std::vector<TransitionRecord>& install)
      : ownerId_(ownerId), keep_(keep), install_(install) {
    for (const TransitionRecord& record : keep) used_.insert(record.label);
    for (const TransitionRecord& record : install) used_.insert(record.label);
  }

  // False after the message when no new label could be drawn.
  bool newLabel(std::string& label) {
    for (int draw = 0; draw < kLabelDraws; ++draw) {
      std::string text;
      // The insertion comes last, so only a usable text is reserved, and a text already taken
      // costs one draw. The caller's label stays unchanged on failure.
      if (tryCreateShortUniqueText(text) && !text.empty() && used_.insert(text).second) {
        label = text;
        return true;
      }
    }
    showMessage(kGuidFailed);
    return false;
  }

  void add(const std::string& label, const char* kind, const SequenceEntry& from, const SequenceEntry& to) {
    TransitionRecord record;
    record.label = label;
    record.kind = kind;
    record.ownerId = ownerId_;
    record.fromId = from.id;
    record.fromInterleaved = from.interleaved;
    record.fromStepId = from.ownStepId;
    record.fromUnitProcedureId = from.ownUnitProcedureId;
    record.fromBatch = from.ownBatch;
    record.toId = to.id;
    record.toInterleaved = to.interleaved;
    record.toStepId = to.ownStepId;
    record.toUnitProcedureId = to.ownUnitProcedureId;
    record.toBatch = to.ownBatch;
    // Both lists receive the same record, so each pair made here appears in both.
    keep_.push_back(record);
    install_.push_back(record);
  }

 private:
  long ownerId_;
  std::vector<TransitionRecord>& keep_;
  std::vector<TransitionRecord>& install_;
  std::set<std::string> used_;
};

// The list without the "Series" keywords that stand outside every block.
std::vector<SequenceEntry> withoutOuterSeries(const std::vector<SequenceEntry>& list, const std::vector<int>& match) {
  std::vector<SequenceEntry> kept;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A matched block is copied whole, with the "Series" keywords that open its branches, and the
    // index jumps to its end keyword.
    if (isStart(list[i]) && match[i] > static_cast<int>(i)) {
      for (std::size_t j = i; j <= static_cast<std::size_t>(match[i]); ++j) kept.push_back(list[j]);
      i = static_cast<std::size_t>(match[i]);
    } else if (!isType(list[i], kSeries)) {
      kept.push_back(list[i]);
    }
  }
  return kept;
}

void writeSequenceNumbers(const std::vector<SequenceEntry>& list, long stepId) {
  for (const SequenceEntry& entry : list) {
    if (!isType(entry, "Operation")) continue;
    COperationSet row;
    // An operation without a row for this step is passed over silently.
    if (row.OpenSet(static_cast<unsigned long>(stepId), entry.id) && !row.IsEOF()) {
      guardDao([&] {
        // DAO needs Edit before the fields are assigned, and Update to store them.
        row.Edit();
        row.m_UnitProcedureSequenceNumber = entry.unitProcedureNumber;
        row.m_OperationSequenceNumber = entry.operationNumber;
        row.Update();
      });
    }
    row.CloseSet();
  }
}

}  // namespace

// Checks the block structure first, then makes the pairs in one forward walk. False always follows
// a message, but it does not undo pairs added before the failing entry: they remain in both lists.
bool Simulation::convertRecipeListToTransitions(const std::string& elementType, std::vector<SequenceEntry> list,
                                                long stepId, long ownerId, long startId,
                                                std::vector<TransitionRecord>& keep,
                                                std::vector<TransitionRecord>& install) {
  if (list.empty()) return true;
  std::vector<int> match;
  if (!matchBlocks(list, match, true)) return false;
  std::vector<int> level = blockLevels(list, match);
  for (std::size_t s = 0; s < list.size(); ++s) {
    if (!isStart(list[s]) || match[s] < 0) continue;
    int series = 0;
    // Counts the branches of this block alone, since those of a nested block lie at a higher
    // level. Fewer than two means a branch was not opened by its keyword.
    for (int p = static_cast<int>(s); p < match[s]; ++p)
      if (isType(list[p], kSeries) && level[p] == level[s]) ++series;
    if (series < 2) {
      showMessage(kSeriesMissing);
      return false;
    }
  }

  // Removing entries shifts the positions, so the matches and levels must be rebuilt before the
  // walk. The second matching is silent because the first has already reported any imbalance.
  list = withoutOuterSeries(list, match);
  matchBlocks(list, match, false);
  level = blockLevels(list, match);

  // Out-of-range positions answer false, so the walk can ask about c - 1, c + 1 and j + 1 without
  // checking the ends of the list.
  const auto isElement = [&](int i) {
    return i >= 0 && i < static_cast<int>(list.size()) && equalsIgnoreCase(list[i].type, elementType);
  };
  const auto fail = [](const char* text) {
    showMessage(text);
    return false;
  };
  TransitionBuilder builder(ownerId, keep, install);
  std::string label;

  if (isElement(0)) {
    if (!builder.newLabel(label)) return false;
    // The opening pair runs from the chart's start to the first element. It keeps that element's
    // step, unit procedure and batch; only the id and the interleaved mark are replaced.
    SequenceEntry start = list[0];
    start.id = startId;
    start.interleaved = false;
    builder.add(label, kSeries, start, list[0]);
  }

  // Stands in as the source when a block opens the list and no element precedes it.
  SequenceEntry chartStart;
  chartStart.id = startId;
  const int count = static_cast<int>(list.size());
  // The last entry has nothing after it and makes no pair, so a list may end in an end keyword
  // without failing the check on what follows.
  for (int c = 0; c + 1 < count; ++c) {
    const SequenceEntry& entry = list[c];
    if (isElement(c)) {
      // An element before a keyword makes no pair here; the start or end keyword makes it.
      if (!isElement(c + 1)) continue;
      if (!builder.newLabel(label)) return false;
      builder.add(label, kSeries, entry, list[c + 1]);
    } else if (isStart(entry) && match[c] > c) {
      const bool parallel = isType(entry, kStartParallel);
      // A parallel split is one transition, so its branches share this label, while each
      // alternative branch draws its own below. For A, Start Parallel, Series, B, Series, C the
      // pairs A to B and A to C have one label; with Start Or they have two.
      if (parallel && !builder.newLabel(label)) return false;
      for (int j = c + 1; j < match[c]; ++j) {
        if (!isType(list[j], kSeries) || level[j] != level[c]) continue;
        if (c > 0 && !isElement(c - 1)) return fail(parallel ? kStartParallelNotPreceded : kStartOrNotPreceded);
        if (!isElement(j + 1)) return fail(kSeriesNotFollowed);
        if (!parallel && !builder.newLabel(label)) return false;
        builder.add(label, parallel ? kStartParallel : kStartOr, c == 0 ? chartStart : list[c - 1], list[j + 1]);
      }
    } else if ((isType(entry, kEndParallel) || isType(entry, kEndOr)) && match[c] >= 0 && match[c] < c) {
      const bool parallel = isType(entry, kEndParallel);
      if (parallel && !builder.newLabel(label)) return false;
      if (!isElement(c + 1)) return fail(parallel ? kEndParallelNotFollowed : kEndOrNotFollowed);
      // A branch ends just before the next "Series" of its block or before the end keyword. The
      // walk begins two past the start because the first "Series" closes no branch. With A at 0,
      // the start at 1, B at 3, C at 5, the end at 6 and D at 7, position 4 gives B to D and
      // position 6 gives C to D.
      for (int l = match[c] + 2; l <= c; ++l) {
        const SequenceEntry& closing = list[l];
        // Keywords of nested blocks lie deeper and must not close a branch of this one.
        if (level[l] != level[c]) continue;
        // Each branch's closing "Series" and the end keyword itself.
        if (!isType(closing, kSeries) && !isType(closing, kEndParallel) && !isType(closing, kEndOr) &&
            !isType(closing, kStartOr) && !isType(closing, kStartParallel))
          continue;
        if (!parallel && !builder.newLabel(label)) return false;
        builder.add(label, parallel ? kEndParallel : kEndOr, list[l - 1], list[c + 1]);
      }
    }
  }

  // Reached only when the whole list converted, so a failed conversion leaves the stored sequence
  // numbers alone.
  if (equalsIgnoreCase(elementType, "Operation")) writeSequenceNumbers(list, stepId);
  return true;
}

}  // namespace bw
