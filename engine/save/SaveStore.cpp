#include "engine/save/SaveStore.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/save/FileIo.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVersionKey = "_version";

bool gHardLinks = true;  // off in tests, to play a file system without them natively

// A second name for `from` (a browser's storage has none to give: EMLINK).
int Link(const fs::path& from, const fs::path& to, int flags) {
  if (!gHardLinks) {
    errno = EMLINK;
    return -1;
  }
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

// Where no second name can be had, the bytes of `from` are written into `to`, whole or not at
// all, as any save is. `why` says what failed.
enum class Copied { Yes, NoSource, Failed };
Copied CopyWhole(const fs::path& from, const fs::path& to, std::string& why) {
  ReadResult read = ReadRegularFile(from, SaveStore::kMaxFileBytes, FollowLinks::Yes);
  if (read.status == ReadResult::Status::Absent) return Copied::NoSource;
  if (!read.ok()) {
    why = from.filename().string() + " " + read.Describe();
    return Copied::Failed;
  }
  return WriteFileAtomically(to, read.bytes, &why) ? Copied::Yes : Copied::Failed;
}

// Text from the file goes into one stderr line: keep it printable, on one line, and short.
std::string Printable(std::string_view s, std::size_t max = 160) {
  std::string out;
  for (unsigned char c : s) {
    if (out.size() >= max) {
      out += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

std::string Quoted(std::string_view key) { return "\"" + Printable(key, 40) + "\""; }

bool ValidUtf8(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xc2 && c <= 0xdf) extra = 1, cp = c & 0x1f;
    else if (c >= 0xe0 && c <= 0xef) extra = 2, cp = c & 0x0f;
    else if (c >= 0xf0 && c <= 0xf4) extra = 3, cp = c & 0x07;
    else return false;
    if (n - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
        (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += extra + 1;
  }
  return true;
}

bool ValidGameKey(std::string_view key) { return !key.empty() && key[0] != '_' && ValidUtf8(key); }

// Reads the file as a flat object through nlohmann's event interface: no tree is built, and the
// first nested '{' or '[' stops the parse, so depth can never matter. (The parser keeps its own
// nesting on the heap, not the stack, and rejects invalid UTF-8 in every string.)
struct FlatObjectReader {
  struct Value {
    bool isBool;
    int value;
  };
  std::map<std::string, Value, std::less<>> values;
  std::string error;  // the first problem found
  int depth = 0;
  bool sawVersion = false;
  std::string current;  // the key whose value comes next

  bool Fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return false;
  }
  bool Reject(const std::string& what) {
    if (depth == 0) return Fail("the top level is " + what + ", not an object");
    return Fail("key " + Quoted(current) + " holds " + what + "; only 32-bit integers and booleans are kept");
  }
  bool Accept(const char* what, Value v) {
    if (depth == 0) return Reject(what);
    if (current == kVersionKey) {
      if (v.isBool || v.value != SaveStore::kVersion)
        return Fail("unsupported _version (this build reads version " + std::to_string(SaveStore::kVersion) + ")");
      return true;
    }
    values.emplace(current, v);
    return true;
  }

  bool null() { return Reject("null"); }
  bool boolean(bool b) { return Accept("a boolean", Value{true, b ? 1 : 0}); }
  bool number_integer(int64_t n) {
    if (n < INT_MIN || n > INT_MAX) return Reject("the integer " + std::to_string(n));
    return Accept("an integer", Value{false, static_cast<int>(n)});
  }
  bool number_unsigned(uint64_t n) {
    if (n > static_cast<uint64_t>(INT_MAX)) return Reject("the integer " + std::to_string(n));
    return Accept("an integer", Value{false, static_cast<int>(n)});
  }
  bool number_float(double, const std::string& text) { return Reject("the real number " + Printable(text, 40)); }
  bool string(std::string&) { return Reject("a string"); }
  bool binary(nlohmann::json::binary_t&) { return Reject("binary data"); }
  bool start_object(std::size_t) {
    if (depth > 0) return Reject("an object");
    ++depth;
    return true;
  }
  bool end_object() {
    --depth;
    return true;
  }
  bool start_array(std::size_t) { return Reject("a list"); }
  bool end_array() { return true; }  // never reached: every list is rejected where it starts
  bool key(std::string& k) {
    if (k.empty()) return Fail("a key is empty");
    if (k == kVersionKey ? sawVersion : values.count(k) != 0) return Fail("key " + Quoted(k) + " appears twice");
    if (k == kVersionKey) sawVersion = true;
    else if (k[0] == '_') return Fail("key " + Quoted(k) + " is not one of the store's own keys");
    current = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
    std::string_view what = e.what();
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != what.npos)
      what.remove_prefix(close + 2);
    return Fail("not valid JSON: " + Printable(what));
  }
};

// What reading one file gave.
enum class ReadOutcome { Missing, Loaded, Unreadable, Corrupt };

template <class Values>
ReadOutcome ReadValues(const fs::path& path, Values& values, std::string& problem) {
  // Links are followed: a save has always been readable through one. A FIFO opens without
  // blocking and is refused with the folder and the device.
  ReadResult read = ReadRegularFile(path, SaveStore::kMaxFileBytes, FollowLinks::Yes);
  switch (read.status) {
    case ReadResult::Status::Ok: break;
    case ReadResult::Status::Absent: return ReadOutcome::Missing;
    case ReadResult::Status::Unreadable:
      problem = read.Describe();
      return ReadOutcome::Unreadable;
    case ReadResult::Status::NotRegular:
    case ReadResult::Status::Link:
      problem = "is not a regular file";
      return ReadOutcome::Corrupt;
    case ReadResult::Status::TooBig:
      problem = read.Describe();
      return ReadOutcome::Corrupt;
  }
  const std::string& text = read.bytes;
  if (text.empty()) {
    problem = "is empty";
    return ReadOutcome::Corrupt;
  }
  // nlohmann's lexer takes a NUL byte for the end of the input, so "{...}\0anything" would pass.
  // JSON text never holds a raw NUL, in a string or out of one.
  if (auto nul = text.find('\0'); nul != text.npos) {
    problem = "not valid JSON: a NUL byte at byte " + std::to_string(nul);
    return ReadOutcome::Corrupt;
  }
  FlatObjectReader reader;
  bool ok = nlohmann::json::sax_parse(text, &reader);
  if (!ok || !reader.error.empty()) {
    problem = reader.error.empty() ? "could not be parsed" : reader.error;
    return ReadOutcome::Corrupt;
  }
  values.clear();
  for (auto& [k, v] : reader.values) values.emplace(k, typename Values::mapped_type{v.isBool, v.value});
  return ReadOutcome::Loaded;
}

}  // namespace

SaveStore::SaveStore(fs::path folder) : folder_(std::move(folder)), path_(folder_ / kFileName) {
  try {
    Load();
  } catch (const std::exception& e) {
    values_.clear();
    source_ = Source::None;
    onDisk_ = false;
    LeaveAlone("save: " + path_.string() + ": cannot be loaded (" + e.what() + ")");
  }
}

SaveStore::~SaveStore() {
  retryBlocked_ = false;
  FlushIfDirty();
}

void SaveStore::UseHardLinksForTest(bool use) { gHardLinks = use; }

fs::path SaveStore::Sibling(const char* suffix) const {
  fs::path p = path_;
  p += suffix;
  return p;
}

fs::path SaveStore::badPath(int n) const {
  fs::path p = Sibling(".bad");
  if (n > 0) p += "." + std::to_string(n);
  return p;
}

void SaveStore::Report(const std::string& line) const { std::fprintf(stderr, "%s\n", line.c_str()); }

void SaveStore::LeaveAlone(const std::string& line) {
  readOnly_ = true;
  Report(line + "; left as it is, and this run saves nothing");
}

void SaveStore::Load() {
  std::string problem;
  switch (ReadValues(path_, values_, problem)) {
    case ReadOutcome::Missing: return;
    case ReadOutcome::Loaded:
      source_ = Source::File;
      onDisk_ = true;
      return;
    case ReadOutcome::Unreadable: return LeaveAlone("save: " + path_.string() + ": " + problem);
    case ReadOutcome::Corrupt: return SetAsideAndFallBack(problem);
  }
}

bool SaveStore::MoveAside(const fs::path& file, std::string& where) {
  for (int n = 0; n < kMaxBadFiles; ++n) {
    fs::path bad = badPath(n);
    std::error_code ec;
    if (fs::symlink_status(bad, ec).type() != fs::file_type::not_found) continue;
    fs::rename(file, bad, ec);
    if (ec) {
      where = "could not move it aside (" + ec.message() + ")";
      return false;
    }
    SyncFolder(folder_);
    where = "moved to " + bad.filename().string();
    return true;
  }
  where = "could not move it aside (" + std::to_string(kMaxBadFiles) + " moved-aside files are there already)";
  return false;
}

void SaveStore::SetAsideAndFallBack(const std::string& problem) {
  values_.clear();
  source_ = Source::None;
  onDisk_ = false;
  std::string line = "save: " + path_.string() + ": " + problem + "; ", where;
  if (!MoveAside(path_, where)) return LeaveAlone(line + where);
  line += where;

  std::string backupProblem;
  switch (ReadValues(backupPath(), values_, backupProblem)) {
    case ReadOutcome::Missing: return Report(line + ", starting without a save");
    case ReadOutcome::Unreadable:
    case ReadOutcome::Corrupt:
      values_.clear();
      return Report(line + "; the backup " + backupPath().filename().string() + " " + backupProblem +
                    ", starting without a save");
    case ReadOutcome::Loaded: break;
  }
  // Back in the save's place as a second name of the backup's file (never of a link): the next
  // write then keeps the backup as it is, and a crash before that write still finds the values.
  std::string why;
  const bool restored = Link(backupPath(), path_, AT_SYMLINK_FOLLOW) == 0 ||
                        CopyWhole(backupPath(), path_, why) == Copied::Yes;
  if (restored) SyncFolder(folder_);
  source_ = Source::Backup;
  onDisk_ = restored;
  backupMaybeSave_ = true;
  dirty_ = !restored;  // not restored on disk: the first write puts it there
  Report(line + ", continuing from the backup " + backupPath().filename().string());
}

bool SaveStore::RejectLoaded(const std::string& problem) {
  Source was = source_;
  values_.clear();
  source_ = Source::None;
  dirty_ = false;
  if (readOnly_ || was == Source::None) return false;
  if (was == Source::File) {
    SetAsideAndFallBack(problem);
    return source_ == Source::Backup;
  }
  // The restored save is a copy of the backup: the backup goes aside, the copy goes.
  std::string line = "save: " + backupPath().string() + ": " + problem + "; ", where;
  if (!MoveAside(backupPath(), where)) {
    LeaveAlone(line + where);
    return false;
  }
  ::unlink(path_.c_str());
  SyncFolder(folder_);
  onDisk_ = false;
  Report(line + where + ", starting without a save");
  return false;
}

const SaveStore::Entry* SaveStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool SaveStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int SaveStore::LoadInt(std::string_view key, int fallback) const {
  const Entry* e = Find(key);
  if (!e) return fallback;
  if (e->isBool) {
    if (!e->reported) Report("save: key " + Quoted(key) + " holds a boolean, read as an integer; using " + std::to_string(fallback));
    e->reported = true;
    return fallback;
  }
  return e->value;
}

int SaveStore::LoadInt(std::string_view key, int fallback, int lo, int hi) const {
  assert(lo <= hi);
  const Entry* e = Find(key);
  if (!e || e->isBool) return LoadInt(key, fallback);
  if (e->value < lo || e->value > hi) {
    if (!e->reported)
      Report("save: key " + Quoted(key) + " holds " + std::to_string(e->value) + ", outside " + std::to_string(lo) +
             ".." + std::to_string(hi) + "; using " + std::to_string(fallback));
    e->reported = true;
    return fallback;
  }
  return e->value;
}

bool SaveStore::LoadBool(std::string_view key, bool fallback) const {
  const Entry* e = Find(key);
  if (!e) return fallback;
  if (!e->isBool) {
    if (!e->reported)
      Report("save: key " + Quoted(key) + " holds an integer, read as a boolean; using " + (fallback ? "true" : "false"));
    e->reported = true;
    return fallback;
  }
  return e->value != 0;
}

void SaveStore::Put(std::string_view key, Entry e) {
  assert(ValidGameKey(key) && "a save key is non-empty UTF-8 and does not start with '_'");
  if (!ValidGameKey(key)) {
    Report("save: cannot save key " + Quoted(key) + ": a key is non-empty UTF-8 and does not start with '_'");
    return;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), e);
  } else {
    if (it->second.isBool == e.isBool && it->second.value == e.value) return;  // nothing changed
    it->second = e;
  }
  dirty_ = true;
  retryBlocked_ = false;
}

void SaveStore::SaveInt(std::string_view key, int value) { Put(key, Entry{false, value}); }

void SaveStore::SaveBool(std::string_view key, bool value) { Put(key, Entry{true, value ? 1 : 0}); }

std::string SaveStore::Serialize() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j[std::string(kVersionKey)] = kVersion;
  for (const auto& [k, e] : values_) {
    if (e.isBool) j[k] = e.value != 0;
    else j[k] = e.value;
  }
  // Keys were checked as UTF-8 when saved; `replace` only makes sure dump can never throw.
  return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void SaveStore::ReportWriteFailure(const std::string& line) {
  if (!writeFailureSaid_) Report(line);
  writeFailureSaid_ = true;
}

void SaveStore::FlushIfDirty() {
  if (!dirty_ || retryBlocked_ || readOnly_) return;
  bool ok = false;
  try {
    ok = Write();
  } catch (const std::exception& e) {
    ReportWriteFailure("save: " + path_.string() + ": cannot be written (" + e.what() + ")");
  }
  if (ok) {
    dirty_ = false;
    writeFailureSaid_ = false;
  } else {
    retryBlocked_ = true;
  }
}

bool SaveStore::Write() {
  auto fail = [&](const std::string& what, int err) {
    ReportWriteFailure("save: " + path_.string() + ": cannot be written (" + what + ": " + ErrnoText(err) + ")");
    return false;
  };
  std::error_code ec;
  if (!folder_.empty()) fs::create_directories(folder_, ec);
  if (ec) return fail("folder " + folder_.string(), ec.value());

  const std::string text = Serialize();
  const fs::path tmp = tempPath();
  folderEmpty_ = false;
  // Made afresh: a file left by a write that died half-way goes, and whatever is found in its
  // place (a link planted to make us write elsewhere) is neither followed nor reused.
  int fd = CreateFresh(tmp);
  if (fd < 0) return fail(tmp.filename().string(), errno);
  struct stat written {};
  bool wrote = WriteAll(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &written) == 0;
  int err = errno;
  if (::close(fd) != 0 && wrote) wrote = false, err = errno;
  if (!wrote) {
    ::unlink(tmp.c_str());
    return fail(tmp.filename().string(), err);
  }
  if (stopAt_ == StopAt::AfterTempFile) {
    stopAt_ = StopAt::Never;
    return true;
  }

  // The backup: a second name for the current file, made under a temporary name and renamed
  // over the old backup, so an older backup survives until a newer one is complete.
  const fs::path bak = backupPath(), bakTmp = Sibling(".bak.tmp");
  bool spare = Link(path_, bakTmp, 0) == 0;
  if (!spare && errno == EEXIST) {  // left by a write that died at this step
    ::unlink(bakTmp.c_str());
    spare = Link(path_, bakTmp, 0) == 0;
  }
  if (!spare && errno != ENOENT) {
    // No hard links on this file system: a whole copy, written as any file is (under the same
    // temporary name, renamed over the backup), so a copy cut short never becomes the backup.
    std::string why;
    if (CopyWhole(path_, bak, why) == Copied::Failed) Report("save: " + bak.string() + ": backup not kept (" + why + ")");
  }
  if (spare && ::rename(bakTmp.c_str(), bak.c_str()) != 0) {
    Report("save: " + bak.string() + ": backup not kept (" + ErrnoText(errno) + ")");
    ::unlink(bakTmp.c_str());
  } else if (spare && backupMaybeSave_) {
    // The backup already was the current file (restored from it, or a write died past this
    // step), and rename between two names of one file does nothing: drop the spare name.
    ::unlink(bakTmp.c_str());
  }
  if (stopAt_ == StopAt::AfterBackup) {
    stopAt_ = StopAt::Never;
    backupMaybeSave_ = true;
    return true;
  }

  // Only the file written above goes into the save's place, never what was swapped in for it.
  struct stat now {};
  if (::lstat(tmp.c_str(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != written.st_ino ||
      now.st_dev != written.st_dev) {
    ::unlink(tmp.c_str());
    return fail(tmp.filename().string(), EEXIST);
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return fail("rename", err);
  }
  SyncFolder(folder_);
  onDisk_ = true;
  backupMaybeSave_ = false;  // the save is now the file just written, the backup an older one
  return true;
}

void SaveStore::DeleteFile() {
  values_.clear();
  source_ = Source::None;
  dirty_ = false;
  retryBlocked_ = false;
  if (readOnly_ || folderEmpty_) {
    onDisk_ = false;
    return;
  }
  bool removed = false, allGone = true;
  for (const fs::path& p : {path_, backupPath(), Sibling(".bak.tmp"), tempPath()}) {
    if (::unlink(p.c_str()) == 0) {
      removed = true;
    } else if (errno != ENOENT) {
      allGone = false;
      Report("save: " + p.string() + ": cannot be deleted (" + ErrnoText(errno) + ")");
    }
  }
  if (removed) SyncFolder(folder_);
  onDisk_ = false;
  folderEmpty_ = allGone;  // only this store writes these names while it holds the folder
}

}  // namespace eng
