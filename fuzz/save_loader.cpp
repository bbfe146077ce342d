// Arbitrary bytes as SaveFile.json. The loader must not crash, hang or leak; it must accept
// exactly the flat objects of 32-bit integers and booleans (checked against nlohmann's own tree
// parser), and what it accepts must come back unchanged after a write and a reload.
//
// Build with the whole engine instrumented, so the fuzzer sees the loader's branches:
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFATEROLL_WERROR=OFF \
//     -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address
//   cmake --build build-fuzz --target fuzz_save_loader
//   build-fuzz/fuzz_save_loader -close_fd_mask=2 fuzz/corpus/save_loader
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/SaveStore.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

fs::path gDir;

void Check(bool ok, const char* what) { fuzz::Check("save_loader", ok, what); }

// What the store should make of `text`, by a second reading through nlohmann's tree parser.
bool ShouldAccept(const std::string& text, json& dom) {
  if (text.empty() || text.find('\0') != std::string::npos) return false;
  std::size_t keyEvents = 0;
  dom = json::parse(
      text,
      [&](int depth, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::key && depth == 1) ++keyEvents;
        return true;
      },
      false);
  if (dom.is_discarded() || !dom.is_object()) return false;
  if (keyEvents != dom.size()) return false;  // a key appears twice
  for (auto& [k, v] : dom.items()) {
    if (k.empty()) return false;
    if (k == "_version") {
      if (!v.is_number_integer() || v.get<int64_t>() != 1) return false;
      continue;
    }
    if (k[0] == '_') return false;
    if (v.is_boolean()) continue;
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() ? v.get<uint64_t>() > INT_MAX : (v.get<int64_t>() < INT_MIN || v.get<int64_t>() > INT_MAX))
      return false;
  }
  return true;
}

// Every game value of `dom` is in the store, with its kind and value.
void CheckHolds(const eng::SaveStore& s, const json& dom, std::size_t extra) {
  std::size_t game = 0;
  for (auto& [k, v] : dom.items()) {
    if (k == "_version") continue;
    ++game;
    Check(s.HasKey(k), "an accepted key is missing");
    if (v.is_boolean()) {
      bool b = v.get<bool>();
      Check(s.LoadBool(k, !b) == b, "a boolean changed");
    } else {
      int n = static_cast<int>(v.get<int64_t>());
      Check(s.LoadInt(k, n == 0 ? 1 : 0) == n, "an integer changed");
    }
  }
  Check(s.size() == game + extra, "the store holds keys the file did not");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzz::ScratchFolder("save");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(gDir, ec)) fs::remove_all(entry.path(), ec);
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(gDir / "SaveFile.json", std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  json dom;
  const bool accept = ShouldAccept(text, dom);
  const int marker = static_cast<int>(size);
  {
    eng::SaveStore s(gDir);
    Check(s.FileExists() == accept, accept ? "a good file was rejected" : "a bad file was accepted");
    if (accept) {
      CheckHolds(s, dom, 0);
    } else {
      Check(s.size() == 0, "a rejected file left values");
      Check(!fs::exists(s.path()), "a rejected file was not moved aside");
    }
    // The game's calls on whatever came in, including reads of the wrong kind.
    s.LoadInt("a", 3);
    s.LoadBool("a", true);
    s.LoadColor("b", 1);
    s.LoadInt("b", 0, 0, 4);
    s.HasKey("");
    s.SaveInt("fuzz", marker);
    s.FlushIfDirty();
    Check(!s.dirty(), "the write failed");
  }

  eng::SaveStore again(gDir);
  Check(again.FileExists(), "the written file did not load");
  Check(again.LoadInt("fuzz", -1) == marker, "the new value did not come back");
  if (accept) {
    dom.erase("fuzz");
    CheckHolds(again, dom, 1);
  } else {
    Check(again.size() == 1, "values of a rejected file came back");
  }
  return 0;
}
