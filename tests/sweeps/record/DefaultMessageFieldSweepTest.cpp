// Every message of type 'Default' (a value the run takes where none was given) names the field
// it stands in for: the engine's sources emit such a code only through the calls that name the
// field (Model::addDefaultMessage, Model::defaultMessageText), never through addMessage or a
// bare formatErrorMessage. The sweep reads the codes' types from the message table and every
// call site from the sources, so a new 'Default' message or a new call is judged as it lands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"

namespace bw::default_message_field {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The codes whose type the message table gives as 'Default'.
std::set<std::string> defaultCodes() {
  std::set<std::string> codes;
  std::istringstream lines(fileText(fs::path(BW_SOURCE_DIR) / "db" / "messages.tsv"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    if (line.compare(tab + 1, 8, "Default\t") == 0) codes.insert(line.substr(0, tab));
  }
  return codes;
}

// The text with its comments blanked (line breaks kept, so that lines still count).
std::string withoutComments(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '"') {
      for (++i; i < out.size() && out[i] != '"'; ++i)
        if (out[i] == '\\') ++i;
    } else if (out[i] == '/' && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out[i] == '/' && out[i + 1] == '*') {
      for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
        if (out[i] != '\n') out[i] = ' ';
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
    }
  }
  return out;
}

// The words (names and numbers) of a text.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text + ' ') {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The first argument of the call whose '(' is at `open`.
std::string firstArgument(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '{' || c == '[') ++depth;
    if ((c == ')' || c == '}' || c == ']') && depth-- == 0) return text.substr(open + 1, i - open - 1);
    if (c == ',' && depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return text.substr(open + 1);
}

// The calls of one source that emit a 'Default' code without naming its field, as
// "file:line: call".
std::vector<std::string> unnamedDefaults(const fs::path& path, const std::set<std::string>& codes) {
  const std::string text = withoutComments(fileText(path));
  // The file's names for the codes: "constexpr long NAME = CODE;".
  std::set<std::string> names;
  for (std::size_t at = text.find("constexpr long "); at != std::string::npos;
       at = text.find("constexpr long ", at + 1)) {
    const std::vector<std::string> parts = wordsOf(text.substr(at, text.find(';', at) - at));
    if (parts.size() == 4 && codes.count(parts[3])) names.insert(parts[2]);
  }
  std::vector<std::string> found;
  for (const std::string call : {"addMessage", "formatErrorMessage"}) {
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      // The whole name, then its call.
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
      std::size_t open = at + call.size();
      while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
      if (open >= text.size() || text[open] != '(') continue;
      const std::string argument = firstArgument(text, open);
      bool emitsDefault = false;
      for (const std::string& word : wordsOf(argument))
        if (codes.count(word) || names.count(word)) emitsDefault = true;
      if (!emitsDefault) continue;
      const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
      found.push_back(path.lexically_relative(BW_SOURCE_DIR).string() + ":" + std::to_string(line) + ": " + call +
                      "(" + argument + ")");
    }
  }
  return found;
}

TEST(DefaultMessageFieldSweepTest, EveryDefaultMessageOfTheSourcesNamesItsField) {
  const std::set<std::string> codes = defaultCodes();
  ASSERT_GT(codes.size(), 50u) << "the message table's 'Default' codes were not read";
  std::vector<std::string> unnamed;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(BW_SOURCE_DIR) / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    ++files;
    // The one route of a unit's or catalog item's own figures: its text names the unit and the
    // property by its arguments (EquipmentUnitReadTest pins it).
    if (entry.path().lexically_relative(BW_SOURCE_DIR) == fs::path("src/equipment/NamedProperties.cpp")) continue;
    for (const std::string& site : unnamedDefaults(entry.path(), codes)) unnamed.push_back(site);
  }
  std::printf("[ sweep    ] %zu 'Default' messages, %d source files\n", codes.size(), files);
  EXPECT_EQ(unnamed, std::vector<std::string>{});
}

// The sweep sees what it is to see: a call through addMessage of a code, by its number or by
// the file's name for it, and not one through addDefaultMessage or of another type's code.
TEST(DefaultMessageFieldSweepTest, ItFindsABareCallByNumberAndByName) {
  const fs::path dir = fs::temp_directory_path() / ("default_message_sweep_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "Probe.cpp";
  {
    std::ofstream out(file);
    out << "constexpr long kTaken = 10000007;\n"
           "constexpr long kWarned = 10000025;\n"
           "void a() { addMessage(kTaken); }\n"
           "void b() { owner_.addMessage(10000009); }\n"
           "void c() { addDefaultMessage({200018, {100068}}, kTaken); }\n"
           "void d() { addMessage(kWarned); }\n"
           "// addMessage(kTaken) in a comment\n"
           "void e() { text = formatErrorMessage(flag ? kTaken : kWarned, what); }\n";
  }
  const std::set<std::string> codes = defaultCodes();
  ASSERT_TRUE(codes.count("10000007") && codes.count("10000009") && !codes.count("10000025"));
  const std::vector<std::string> found = unnamedDefaults(file, codes);
  fs::remove_all(dir);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NE(found[0].find(":3: addMessage(kTaken)"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find(":4: addMessage(10000009)"), std::string::npos) << found[1];
  EXPECT_NE(found[2].find(":8: formatErrorMessage("), std::string::npos) << found[2];
}

}  // namespace bw::default_message_field
