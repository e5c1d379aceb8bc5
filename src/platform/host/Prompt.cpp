/*
 * Passes each question to the installed answer source, or shows it and answers No; installing
 * swaps the one process-wide source and hands back the earlier one.
 */
#include "platform/host/Prompt.h"

#include <utility>

#include "platform/host/MessageSink.h"

namespace bw {
namespace {

AnswerSource& installedSource() {
  static AnswerSource source;
  return source;
}

}  // namespace

bool askYesNo(const std::string& question) {
  if (const AnswerSource& source = installedSource()) return source(question);
  showMessage(question + " [answered No]");
  return false;
}

AnswerSource setAnswerSource(AnswerSource source) {
  return std::exchange(installedSource(), std::move(source));
}

}  // namespace bw
