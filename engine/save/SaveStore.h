#pragma once
// The key-value save file: SaveFile.json in the save folder, one flat JSON object of integers and
// booleans, for example
//   {
//     "_version": 1,
//     "best": 12,
//     "sound": true
//   }
// Keys starting with '_' belong to the store itself; game keys are written sorted by byte value
// after "_version", so the file reads the same from one write to the next.
//
// Values live in memory. The constructor reads the file once; only FlushIfDirty writes, and only
// when something changed since the last write. A write goes to SaveFile.json.tmp, is synced, the
// current SaveFile.json is kept as SaveFile.json.bak, and the new file is renamed over it (then
// the folder is synced), so a crash at any point leaves either the old file or the new one.
// The backup is never read back by the store: it is there for a person to recover by hand.
//
// A file that cannot be used (not JSON, not a flat object, a value that is not an int32 or a
// boolean, a key twice, bad UTF-8, ...) is moved to SaveFile.json.bad with one line on stderr,
// and the store starts empty as if there were no file.
//
// Reading a key of the other kind (LoadBool of an int, LoadInt of a bool) gives the fallback, with
// one line on stderr the first time for that key. A colour is an int; LoadColor and LoadInt read
// the same values.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class SaveStore {
 public:
  static constexpr std::string_view kFileName = "SaveFile.json";
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxFileBytes = 16u << 20;  // far above any real save; stops a runaway read

  explicit SaveStore(std::filesystem::path folder);
  ~SaveStore();  // writes what is still pending
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // The user's data folder for the program (SDL_GetPrefPath, which creates it). When SDL cannot
  // give one, says so on stderr and answers the current folder.
  static std::filesystem::path DefaultFolder(const char* org = "Fateroll", const char* app = "Fateroll");

  bool HasKey(std::string_view key) const;
  int LoadInt(std::string_view key, int fallback = 0) const;
  // A stored value outside [lo, hi] is not used: the fallback is, with one line on stderr.
  int LoadInt(std::string_view key, int fallback, int lo, int hi) const;
  int LoadColor(std::string_view key, int fallback = 0) const { return LoadInt(key, fallback); }
  bool LoadBool(std::string_view key, bool fallback = false) const;
  // An enumeration stored as its int, checked against [0, count).
  template <class E>
  E LoadEnum(std::string_view key, E fallback, int count) const {
    static_assert(std::is_enum_v<E>);
    return static_cast<E>(LoadInt(key, static_cast<int>(fallback), 0, count - 1));
  }

  // A key is non-empty UTF-8 and does not start with '_'; anything else is a programmer's mistake.
  void SaveInt(std::string_view key, int value);
  void SaveColor(std::string_view key, int value) { SaveInt(key, value); }
  void SaveBool(std::string_view key, bool value);
  template <class E>
  void SaveEnum(std::string_view key, E value) {
    static_assert(std::is_enum_v<E>);
    SaveInt(key, static_cast<int>(value));
  }

  // The file is on disk, or values are waiting to be written.
  bool FileExists() const { return onDisk_ || dirty_; }
  // Removes the file, its backup and any temporary file, and forgets every value; nothing is left
  // to write. Quiet when there is no file.
  void DeleteFile();
  // Called at the end of every frame. After a failed write the store does not retry every frame:
  // the next change (or the destructor) tries again, and writes every value.
  void FlushIfDirty();

  bool dirty() const { return dirty_; }
  std::size_t size() const { return values_.size(); }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path tempPath() const { return Sibling(".tmp"); }
  std::filesystem::path backupPath() const { return Sibling(".bak"); }
  std::filesystem::path badPath() const { return Sibling(".bad"); }

  // For tests of crash safety: the next write stops after this step as if the process had died
  // there, leaving its files as they are.
  enum class StopAt { Never, AfterTempFile, AfterBackup };
  void StopNextWriteForTest(StopAt at) { stopAt_ = at; }

 private:
  struct Entry {
    bool isBool;
    int value;
    mutable bool reported = false;  // a bad read of this key was already reported
  };
  using Values = std::map<std::string, Entry, std::less<>>;

  std::filesystem::path Sibling(const char* suffix) const;
  void Load();
  void MoveAside(const std::string& problem);
  const Entry* Find(std::string_view key) const;
  void Put(std::string_view key, Entry e);
  std::string Serialize() const;
  bool Write();
  void Report(const std::string& line) const;

  std::filesystem::path folder_, path_;
  Values values_;
  bool onDisk_ = false;       // SaveFile.json holds what the store loaded or last wrote
  bool dirty_ = false;        // memory differs from the file
  bool retryBlocked_ = false; // the last write failed; wait for a change before trying again
  StopAt stopAt_ = StopAt::Never;
};

}  // namespace eng
