#pragma once
// The run's text files: one process-wide UTF-16 writer per file, null while the file is not
// open. Every writer of the engine reaches a file through its pointer here, so a run's output
// goes wherever the pointers point when the writer runs; a file that could not be created
// is still registered, closed, and takes nothing. A file that cannot be created, or whose
// last output cannot be written when it is closed, is shown once with its path and the
// reason, and the run goes on.

#include <filesystem>
#include <string>

#include "foundation/Utf16TextStream.h"

namespace bw {

enum class RunFile {
  SEQ,    // run history and calculation sequence
  LOG,    // chart traces, errors of continuous units
  DBG,    // diagnostics
  ADG,    // air-emission diagnostics
  CON,    // contents histories
  STR,    // streams
  UTL,    // utility streams
  AIR,    // air-emission streams
  TIM,    // time summary
  MAT,    // material balance
  EQP,    // equipment capacity
  CMP,    // component properties
  RXN,    // reactions
  DATA1,  // storage holdups, first pass
  DATA2,  // storage holdups, second pass
  DES,    // design reports
  DSU,
  RES,    // schedule chart
  OPS,    // schedule chart
};
inline constexpr int kRunFileCount = 19;

// The file's writer; null while it is not open.
Utf16TextStream* getRunFile(RunFile file);
// Opens the file for writing (created or truncated, byte-order mark first), closing a file
// still open in that slot first. Returns the writer, also when the file could not be
// created (it then stays closed and discards what it is given; `error` says why).
Utf16TextStream* openRunFile(RunFile file, const std::filesystem::path& path, std::string* error = nullptr);
// The same writing into memory, for texts checked before they reach a file.
Utf16TextStream* openRunFileInMemory(RunFile file);
// Closes the file and forgets its writer; false (after the message) when it could not be
// completed.
bool closeRunFile(RunFile file);
// Closes every open file in the order DBG, SEQ, TIM, STR, MAT, EQP, CON, DATA1, DATA2, LOG,
// UTL, AIR, DES, DSU, CMP, RXN, ADG, RES, OPS; false when one could not be completed.
bool closeRunFiles();

// The writers by their usual names; null while closed.
inline Utf16TextStream* streamsResultFile() { return getRunFile(RunFile::STR); }
inline Utf16TextStream* airEmissionsResultFile() { return getRunFile(RunFile::AIR); }
inline Utf16TextStream* contentsResultFile() { return getRunFile(RunFile::CON); }
inline Utf16TextStream* diagnosticsResultFile() { return getRunFile(RunFile::DBG); }
inline Utf16TextStream* logResultFile() { return getRunFile(RunFile::LOG); }
inline Utf16TextStream* sequenceResultFile() { return getRunFile(RunFile::SEQ); }
inline Utf16TextStream* utilitiesResultFile() { return getRunFile(RunFile::UTL); }
// index 0: DATA1, 1: DATA2; null for any other index.
inline Utf16TextStream* dataResultFile(int index) {
  return index == 0 ? getRunFile(RunFile::DATA1) : index == 1 ? getRunFile(RunFile::DATA2) : nullptr;
}
// Appends the text to the file while it is open; nothing otherwise.
inline void writeToRunFile(RunFile file, const std::string& text) {
  if (Utf16TextStream* out = getRunFile(file)) *out << text;
}

// Appends a whole line, its line end included, at the start of a line of the file: one told
// while another line is being written waits for that line's end.
inline void writeLineToRunFile(RunFile file, const std::string& line) {
  if (Utf16TextStream* out = getRunFile(file)) out->writeLineApart(line);
}

}  // namespace bw
