/*
 * Keeps the process-wide table of writers, one slot per RunFile value. Opening closes whatever the
 * slot held, prepares a named writer and only then puts it in the slot; closing completes the
 * writer and empties the slot, so later lookups get null. The slots own the writers, so a pointer
 * obtained earlier dangles once its file is closed or reopened.
 */
#include "foundation/RunFiles.h"

#include <array>
#include <memory>

#include "platform/host/MessageSink.h"

namespace bw {
namespace {

std::array<std::unique_ptr<Utf16TextStream>, kRunFileCount>& registry() {
  static std::array<std::unique_ptr<Utf16TextStream>, kRunFileCount> files;
  return files;
}

std::unique_ptr<Utf16TextStream>& slot(RunFile file) { return registry()[static_cast<std::size_t>(file)]; }

constexpr RunFile kCloseOrder[] = {RunFile::DBG, RunFile::SEQ, RunFile::TIM, RunFile::STR,   RunFile::MAT,
                                   RunFile::EQP, RunFile::CON, RunFile::DATA1, RunFile::DATA2, RunFile::LOG,
                                   RunFile::UTL, RunFile::AIR, RunFile::DES, RunFile::DSU,   RunFile::CMP,
                                   RunFile::RXN, RunFile::ADG, RunFile::RES, RunFile::OPS};
// Checks the length only; a file listed twice in place of another would still compile and leave
// that other one open.
static_assert(std::size(kCloseOrder) == kRunFileCount);

// The report names, in the order of RunFile: what the errors about a report's values call it.
constexpr const char* kReportNames[] = {"SEQ", "LOG", "DBG", "ADG", "CON", "STR", "UTL", "AIR", "TIM", "MAT",
                                        "EQP", "CMP", "RXN", "DATA1", "DATA2", "DES", "DSU", "RES", "OPS"};
static_assert(std::size(kReportNames) == kRunFileCount);

const char* reportNameOf(RunFile file) { return kReportNames[static_cast<std::size_t>(file)]; }

}  // namespace

Utf16TextStream* getRunFile(RunFile file) { return slot(file).get(); }

Utf16TextStream* openRunFile(RunFile file, const std::filesystem::path& path, std::string* error) {
  closeRunFile(file);
  auto stream = std::make_unique<Utf16TextStream>();
  stream->setReportName(reportNameOf(file));
  std::string reason;
  if (!stream->openFile(path, &reason)) {
    showMessage("Cannot create the run file " + path.string() + ": " + reason);
    if (error) *error = reason;
  }
  slot(file) = std::move(stream);
  return slot(file).get();
}

Utf16TextStream* openRunFileInMemory(RunFile file) {
  closeRunFile(file);
  auto stream = std::make_unique<Utf16TextStream>();
  stream->setReportName(reportNameOf(file));
  stream->openMemory();
  slot(file) = std::move(stream);
  return slot(file).get();
}

bool closeRunFile(RunFile file) {
  std::unique_ptr<Utf16TextStream>& stream = slot(file);
  if (!stream) return true;
  // Taken before close, which ends the open state. Writers in memory, and those whose file was
  // never created, therefore fail without a message here.
  const bool wasFile = stream->isOpen() && !stream->path().empty();
  std::string reason;
  const bool completed = stream->close(&reason);
  if (!completed && wasFile)
    showMessage("Cannot complete the run file " + stream->path().string() + ": " +
                (reason.empty() ? "a write failed" : reason));
  // Comes after the message, which still reads the writer's path; stream refers to the slot
  // itself, so this empties the registry entry.
  stream.reset();
  return completed;
}

bool closeRunFiles() {
  bool completed = true;
  // The close stands left of &&, so an earlier failure does not skip the remaining files.
  for (RunFile file : kCloseOrder) completed = closeRunFile(file) && completed;
  return completed;
}

}  // namespace bw
