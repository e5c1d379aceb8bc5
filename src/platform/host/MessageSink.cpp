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

}  // namespace bw
