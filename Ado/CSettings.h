#pragma once
// A small INI settings file ("Zel.ini" beside "Zel.acs"): string values by key, with defaults.
// Keys are "Section/name"; a key without '/' lives in [General]. Saving writes a new file and
// renames it over the old one, readable by the owner only (it holds the database password).
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CSettings {
 public:
  explicit CSettings(std::string path = {});

  // A missing file loads as empty (true); an unreadable one gives false and keeps nothing.
  bool Load();
  bool Save() const;

  std::string Value(std::string_view key, std::string_view fallback = {}) const;
  void SetValue(std::string_view key, std::string_view value);
  bool Contains(std::string_view key) const;
  void Remove(std::string_view key);

  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  // "dir/Zel.acs" -> "dir/Zel.ini".
  static std::string FileBeside(const std::string& databasePath);

 private:
  std::string path_;
  std::map<std::string, std::string> values_;  // "Section/name" -> value
};

// The key this layer owns; other layers add their own keys (interface language, serial ports).
constexpr char kSettingDatabasePassword[] = "DatabasePassword";
