/*
 * Passes message texts to an installed sink or, without one, to standard error, and tells the
 * fault-text observer of each text first. Run messages prefer their own sink and otherwise take
 * the ordinary path.
 */
#include "platform/host/MessageSink.h"

#include <cstdio>
#include <utility>

#include "platform/host/NameWatch.h"

namespace bw {
namespace {

MessageSink& installedSink() {
  static MessageSink sink;
  return sink;
}

RunMessageSink& installedRunSink() {
  static RunMessageSink sink;
  return sink;
}

}  // namespace

void showMessage(const std::string& text) {
  notifyFaultText(text);
  if (const MessageSink& sink = installedSink()) {
    sink(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

MessageSink setMessageSink(MessageSink sink) {
  return std::exchange(installedSink(), std::move(sink));
}

void showRunMessage(const std::string& text, const std::string& key) {
  if (const RunMessageSink& sink = installedRunSink()) {
    notifyFaultText(text);
    sink(text, key.empty() ? text : key);
    return;
  }
  // showMessage notifies the observer itself, so notifying before the branch above would report
  // this text twice.
  showMessage(text);
}

RunMessageSink setRunMessageSink(RunMessageSink sink) {
  return std::exchange(installedRunSink(), std::move(sink));
}

}  // namespace bw
