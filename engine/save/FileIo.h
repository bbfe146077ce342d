#pragma once
// The one way the game reads and writes its files. A file the game owns may have been replaced by
// anything a hostile or broken disk holds: a FIFO (which blocks a plain open for ever), a device,
// a folder, a link to somewhere else, or something huge. So:
//   - reading opens without blocking and without following a final link, checks that what it
//     opened is a regular file, and reads no more than a bound given per kind of file;
//   - writing makes a fresh temporary file beside the target (created exclusively, never through
//     a link; a stale one found in its way is removed), syncs it, renames it into place
//     and syncs the folder, so a crash leaves the old file or the new one;
//   - appending a line cuts a short write back off, so a half line never stays.
// An output the user names on the command line (a report, a recording, a screenshot) may also be
// a FIFO or a character device (`--report /dev/stdout`), as long as it opens without blocking.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Whether a read follows a link in the file's own place. The game's own files never do; a file
// the user named, or one whose readers always have, may.
enum class FollowLinks { No, Yes };

struct ReadResult {
  enum class Status {
    Ok,          // `bytes` holds the whole file
    Absent,      // nothing by that name (or a dangling link, when links are followed)
    NotRegular,  // a FIFO, a device, a socket or a folder (`kind` says which)
    Link,        // a symbolic link, not followed
    TooBig,      // more than the bound
    Unreadable,  // open or read failed (`error` holds errno)
  };
  Status status = Status::Absent;
  std::string bytes;
  std::string kind;          // NotRegular: "a FIFO", "a folder", "a device", "a socket"
  int error = 0;             // Unreadable: the errno
  std::size_t maxBytes = 0;  // the bound it was read with

  bool ok() const { return status == Status::Ok; }
  // What follows the file's path in the one stderr line: "is a FIFO, not a regular file",
  // "is larger than 1 MiB", "cannot be read (Permission denied)", ...
  std::string Describe() const;
};

ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                           FollowLinks follow = FollowLinks::No);

// `path` + ".tmp": the temporary file WriteFileAtomically writes before renaming it into place.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path);

// Writes `bytes` as the whole of `path` (see above). A link in the target's place is replaced,
// never written through. On failure returns false, leaves no temporary file, and `why` (when
// given) says what failed in a few words: "settings.json.tmp: No space left on device".
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

// Appends `line` and a newline to `path` (created when absent), which must be a regular file,
// never a link. A write that stops short is cut back off, so the file holds whole lines only;
// when the file's last line was left unfinished (a writer killed mid-line), a newline goes first.
bool AppendLine(const std::filesystem::path& path, std::string_view line, std::string* why = nullptr);

// Outputs named on the command line. CheckOutput, at the start of a run, decides whether `path`
// can receive the output: a regular file or nothing (its folder must exist), or a FIFO or a
// character device that opens without blocking now. Such a FIFO or device is held open for the
// run (so a reader sees one stream, not an early end). Returns one line's worth of reason
// ("is a FIFO that nobody reads") when it cannot, else empty.
std::string CheckOutput(const std::filesystem::path& path);
// Writes the output once: to the FIFO or device held by CheckOutput (or opened now without
// blocking), else through WriteFileAtomically.
bool WriteOutput(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);
// Closes every output held by CheckOutput (for tests; the process's end closes them too).
void ReleaseOutputs();

// Called with the folder once a change in it is durable (a file renamed into place, a line
// appended, a file deleted), on the thread that wrote it. A file system that keeps its lasting
// copy elsewhere (a browser's storage) hears from it when to write that copy. Null: no call.
using WrittenThroughHook = void (*)(const std::filesystem::path& folder);
void SetWrittenThroughHook(WrittenThroughHook hook);

// The pieces the save store shares: every byte written (EINTR retried), and a folder synced so a
// rename or unlink in it is durable (and the hook above called).
bool WriteAll(int fd, std::string_view bytes);
// Creates `path` afresh for writing (mode 0644): exclusively, never through a link, never reusing
// what is there. A name left by a write that died half-way (or a link planted there) is removed
// when the first try finds it, then the file is made once more; -1 with errno on failure.
int CreateFresh(const std::filesystem::path& path);
void SyncFolder(const std::filesystem::path& folder);
std::string ErrnoText(int err);
// What a file that is not a regular one is, for a line: "a folder", "a FIFO", "a device", ...
// (`mode` as stat gives it).
const char* FileKindName(unsigned mode);

}  // namespace eng
