#pragma once
// The engine's yes/no questions. Nothing ever waits for input: the answer comes from an
// installed answer source (a script in tests, a command-line choice in the host).

#include <functional>
#include <string>

namespace bw {

using AnswerSource = std::function<bool(const std::string& question)>;

// Asks a question; true means Yes. Without an answer source the question and the answer
// "No" go to the message sink.
bool askYesNo(const std::string& question);

// Installs an answer source and returns the one it replaces; empty restores the default.
AnswerSource setAnswerSource(AnswerSource source);

}  // namespace bw
