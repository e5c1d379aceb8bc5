#pragma once
// Where the engine's OK-only messages go. The engine never blocks on a message:
// by default it is written to standard error; a host or a test installs its own sink.

#include <functional>
#include <string>

namespace bw {

using MessageSink = std::function<void(const std::string& text)>;

// Shows one message. Texts are passed on exactly as given.
void showMessage(const std::string& text);

// Installs a sink and returns the one it replaces; an empty sink restores standard error.
MessageSink setMessageSink(MessageSink sink);

}  // namespace bw
