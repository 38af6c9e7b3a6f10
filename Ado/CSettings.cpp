/*
 * Keeps settings in one sorted map from full key to string, and converts that map to and from INI
 * text. Lookups and changes touch only the map, after FullKey has completed the key, so nothing
 * reaches the disk until Save. Load replaces the map with the file's content, dropping unsaved
 * changes. QuoteIfNeeded and Unquote form a pair: what one escapes on saving, the other must
 * restore on loading.
 */
#include "Ado/CSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr char kGeneral[] = "General";

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// "Port" becomes "General/Port", while "Serial/Port" stays as it is.
std::string FullKey(std::string_view key) {
  if (key.find('/') != std::string_view::npos) return std::string(key);
  return std::string(kGeneral) + "/" + std::string(key);
}

std::string Unquote(const std::string& raw) {
  // Text without an opening quote is taken literally, so backslashes in it are not treated as
  // escapes.
  if (raw.size() < 2 || raw.front() != '"') return raw;
  std::string out;
  for (size_t i = 1; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') break;
    if (c == '\\' && i + 1 < raw.size()) {
      const char n = raw[++i];
      out += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
    } else {
      out += c;
    }
  }
  return out;
}

std::string QuoteIfNeeded(const std::string& v) {
  // Outer blanks force quotes because Load trims the raw value. A value of a"b is written as
  // "a\"b".
  const bool plain = Trim(v) == v && v.find_first_of(";#\"\\\n\r\t") == std::string::npos;
  if (plain) return v;
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out + "\"";
}

}  // namespace

CSettings::CSettings(std::string path) : path_(std::move(path)) {}

std::string CSettings::FileBeside(const std::string& databasePath) {
  const size_t slash = databasePath.find_last_of('/');
  const std::string dir =
      slash == std::string::npos ? std::string() : databasePath.substr(0, slash + 1);
  return dir + "Zel.ini";
}

bool CSettings::Load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    struct stat st {};
    // Only a file that does not exist counts as empty settings; any other open failure returns
    // false with the map unchanged.
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) {
      values_.clear();
      return true;
    }
    return false;
  }
  // Filled separately and moved in at the end, so a read error halfway leaves the earlier settings
  // in place.
  std::map<std::string, std::string> values;
  std::string section = kGeneral;
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      section = Trim(std::string_view(t).substr(1, t.size() - 2));
      continue;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(std::string_view(t).substr(0, eq));
    if (key.empty()) continue;
    // Splitting at the first '=' lets values contain more of them, and a repeated key keeps its
    // last value.
    values[section + "/" + key] = Unquote(Trim(std::string_view(t).substr(eq + 1)));
  }
  if (in.bad()) return false;
  values_ = std::move(values);
  return true;
}

bool CSettings::Save() const {
  if (path_.empty()) return false;
  std::ostringstream out;
  // [General] first, then the other sections in name order.
  auto writeSection = [&](const std::string& section) {
    bool header = false;
    const std::string prefix = section + "/";
    for (const auto& [key, value] : values_) {
      if (key.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string name = key.substr(prefix.size());
      // The rest of the key holds another '/', so it belongs to a deeper section: "A/B/c" is
      // written under [A/B], not [A].
      if (name.find('/') != std::string::npos) continue;
      if (!header) {
        out << "[" << section << "]\n";
        header = true;
      }
      out << name << "=" << QuoteIfNeeded(value) << "\n";
    }
    if (header) out << "\n";
  };
  writeSection(kGeneral);
  std::string last;
  for (const auto& [key, value] : values_) {
    const std::string section = key.substr(0, key.find_last_of('/'));
    if (section != kGeneral && section != last) {
      writeSection(section);
      last = section;
    }
  }
  const std::string text = out.str();
  const std::string tmp = path_ + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  // The call stands before "&& ok" so that it runs even after a failed write, and likewise close
  // below. Syncing before the rename keeps the new name from pointing at data not yet on disk.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // The temporary file lies in the same directory, so rename replaces the old file in one step and
  // readers see either the old or the new content.
  if (ok && std::rename(tmp.c_str(), path_.c_str()) == 0) return true;
  ::unlink(tmp.c_str());
  return false;
}

std::string CSettings::Value(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(FullKey(key));
  return it == values_.end() ? std::string(fallback) : it->second;
}

void CSettings::SetValue(std::string_view key, std::string_view value) {
  values_[FullKey(key)] = std::string(value);
}

bool CSettings::Contains(std::string_view key) const { return values_.count(FullKey(key)) != 0; }

void CSettings::Remove(std::string_view key) { values_.erase(FullKey(key)); }
