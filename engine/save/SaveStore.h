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
// when something changed since the last write. A write creates SaveFile.json.tmp afresh (opened
// exclusively and never through a symbolic link; a stale one in its way is removed), syncs
// it, keeps the current SaveFile.json as SaveFile.json.bak, and renames the temporary file over it
// (then syncs the folder), so a crash at any point leaves either the old file or the new one. The
// rename happens only while SaveFile.json.tmp is still the very file written, never a link put in
// its place meanwhile.
//
// A file that cannot be used (not JSON, not a flat object, a value that is not an int32 or a
// boolean, a key twice, bad UTF-8, ...) is moved aside, and one line on stderr says what was wrong.
// The store then continues from SaveFile.json.bak when that file is good (it is linked back as
// SaveFile.json, so the next write keeps it as the backup), and starts empty otherwise.
//
// Moved-aside files are never replaced: the first is SaveFile.json.bad, later ones
// SaveFile.json.bad.1, SaveFile.json.bad.2, ... up to kMaxBadFiles names; they are left for a
// person to look at and never read back.
//
// A file that exists but cannot be read (permission denied, an I/O error), or a corrupt one that
// cannot be moved aside, is left where it is: one line on stderr says so, the store starts empty,
// and for the rest of the run it writes and deletes nothing (readOnly()), so the file survives.
//
// A write that fails is said once on stderr; the store tries again at the next change and says
// nothing more until a write has succeeded.
//
// Checks of meaning belong to the game: after reading its values it calls RejectLoaded when one is
// out of its range, and the store treats the file as corrupt (see RejectLoaded).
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
  static constexpr int kMaxBadFiles = 100;  // names for moved-aside files; past them a bad file stays put

  explicit SaveStore(std::filesystem::path folder);
  ~SaveStore();  // writes what is still pending
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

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
  // to write. Quiet when there is no file. A read-only store only forgets.
  void DeleteFile();

  // The game found a loaded value outside what it can produce (`problem` names it, for the
  // stderr line). Call it right after reading, before saving anything: every value in memory is
  // dropped. A file read from SaveFile.json is moved aside like a corrupt one, and the store
  // continues from the backup when that parses: then it returns true and the caller reads and
  // checks its values again. Values that already came from the backup move the backup aside
  // (the restored SaveFile.json, a copy of it, goes) and it returns false: the store is empty.
  // Returns false, and does nothing but forget, when nothing was loaded.
  bool RejectLoaded(const std::string& problem);
  bool loadedFromBackup() const { return source_ == Source::Backup; }
  // The save could not be read or moved aside: this run leaves the folder as it is.
  bool readOnly() const { return readOnly_; }
  // Called at the end of every frame. After a failed write the store does not retry every frame:
  // the next change (or the destructor) tries again, and writes every value.
  void FlushIfDirty();

  bool dirty() const { return dirty_; }
  std::size_t size() const { return values_.size(); }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path tempPath() const { return Sibling(".tmp"); }
  std::filesystem::path backupPath() const { return Sibling(".bak"); }
  std::filesystem::path badPath(int n = 0) const;  // 0: SaveFile.json.bad, n: SaveFile.json.bad.n

  // For tests of crash safety: the next write stops after this step as if the process had died
  // there, leaving its files as they are.
  enum class StopAt { Never, AfterTempFile, AfterBackup };
  void StopNextWriteForTest(StopAt at) { stopAt_ = at; }
  // For tests of a file system without hard links (a browser's storage): every link fails.
  static void UseHardLinksForTest(bool use);

 private:
  struct Entry {
    bool isBool;
    int value;
    mutable bool reported = false;  // a bad read of this key was already reported
  };
  using Values = std::map<std::string, Entry, std::less<>>;

  enum class Source { None, File, Backup };  // where the values in memory came from

  std::filesystem::path Sibling(const char* suffix) const;
  void Load();
  // Moves `file` to the first free .bad name; false (and `where` says why) when it stays put.
  bool MoveAside(const std::filesystem::path& file, std::string& where);
  // Moves the save aside for `problem` and continues from the backup if it parses; one line.
  void SetAsideAndFallBack(const std::string& problem);
  void LeaveAlone(const std::string& line);
  void ReportWriteFailure(const std::string& line);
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
  bool writeFailureSaid_ = false;  // a failed write was reported; quiet until one succeeds
  bool readOnly_ = false;
  // SaveFile.json and its backup may be one file (restored by a link, or a write died between
  // its backup and its rename; unknown at the start): the backup's spare name then stays after
  // its rename and must go.
  bool backupMaybeSave_ = true;
  bool folderEmpty_ = false;  // DeleteFile removed every name and nothing was written since
  Source source_ = Source::None;
  StopAt stopAt_ = StopAt::Never;
};

}  // namespace eng
