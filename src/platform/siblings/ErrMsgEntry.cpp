#include "platform/siblings/ErrMsgEntry.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <vector>

#include "BuildPaths.h"
#include "foundation/TextHelpers.h"
#include "platform/host/Settings.h"

namespace bw {
namespace {

struct MessageRow {
  std::string type;
  bool visible = true;
  std::string text;
};
using MessageTable = std::unordered_map<long, MessageRow>;

namespace fs = std::filesystem;

// The texts an installed copy carries, found from where the library and the program were
// loaded (BW_MESSAGES_FROM_LIBDIR and _BINDIR: the install layout, set by the build).
std::optional<fs::path> installedMessagesFile() {
  std::vector<fs::path> candidates;
  Dl_info library{};
  if (dladdr(reinterpret_cast<void*>(&installedMessagesFile), &library) != 0 && library.dli_fname)
    candidates.push_back(fs::path(library.dli_fname).parent_path() / BW_MESSAGES_FROM_LIBDIR / "messages.tsv");
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) candidates.push_back(program.parent_path() / BW_MESSAGES_FROM_BINDIR / "messages.tsv");
  for (const fs::path& candidate : candidates)
    if (fs::is_regular_file(candidate, error)) return candidate;
  return std::nullopt;
}

// The setting first, then an installed copy, then the source tree the library was built from.
std::string messagesFilePath() {
  if (const auto path = getSetting("MessagesFile"); path && !trim(*path).empty()) return trim(*path);
  if (const auto installed = installedMessagesFile()) return installed->string();
  return std::string(BW_SOURCE_DIR) + "/db/messages.tsv";
}

bool isHidden(const std::string& visibility) {
  return visibility == "0" || equalsIgnoreCase(visibility, "no") || equalsIgnoreCase(visibility, "false");
}

// One "number<TAB>type<TAB>visibility<TAB>text" line; nullopt for the header and for
// anything else that does not parse. The text is the rest of the line, tabs included.
std::optional<std::pair<long, MessageRow>> parseLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::string_view fields[3];
  for (std::string_view& field : fields) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    field = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  const auto number = parseLong(fields[0]);
  if (!number) return std::nullopt;
  MessageRow row;
  row.type = trim(fields[1]);
  row.visible = !isHidden(trim(fields[2]));
  row.text = std::string(line);
  return std::make_pair(*number, std::move(row));
}

MessageTable readMessages(const std::string& path) {
  MessageTable table;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    first = false;
    // The first row of a number holds; later repeats are ignored.
    if (auto entry = parseLine(line)) table.emplace(std::move(*entry));
  }
  return table;
}

std::optional<MessageTable>& loadedMessages() {
  static std::optional<MessageTable> table;
  return table;
}

const MessageRow* findMessage(long messageID) {
  auto& table = loadedMessages();
  if (!table) table = readMessages(messagesFilePath());
  const auto it = table->find(messageID);
  return it == table->end() ? nullptr : &it->second;
}

// formatErrorMessage looks numbers up through the foundation's interface; install this
// library there when the engine loads.
struct LibraryInstaller {
  CErrMsgEntry library;
  LibraryInstaller() { setErrorMessageLibrary(&library); }
  ~LibraryInstaller() {
    if (getErrorMessageLibrary() == &library) setErrorMessageLibrary(nullptr);
  }
} installer;

}  // namespace

bool CErrMsgEntry::getErrorMessage(long messageID, std::string& typeText, std::string& formatText) const {
  const MessageRow* row = findMessage(messageID);
  if (!row) return false;
  typeText = row->type;
  formatText = row->text;
  return true;
}

std::string CErrMsgEntry::getMessageType(long messageID) const {
  const MessageRow* row = findMessage(messageID);
  return row ? row->type : std::string();
}

bool CErrMsgEntry::errMsgVisable(long messageID) const {
  const MessageRow* row = findMessage(messageID);
  return row ? row->visible : true;
}

void CErrMsgEntry::reloadMessages() { loadedMessages().reset(); }

}  // namespace bw
