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

// A message of a run that reaches the terminal. `key` names what it tells (the text itself
// when empty): a host may show the first message of a key in a call and count the repeats a
// plan's batches tell. Without a run-message sink it is shown as showMessage shows it.
using RunMessageSink = std::function<void(const std::string& text, const std::string& key)>;
void showRunMessage(const std::string& text, const std::string& key = {});

// Installs a run-message sink and returns the one it replaces; an empty one restores showMessage.
RunMessageSink setRunMessageSink(RunMessageSink sink);

}  // namespace bw
