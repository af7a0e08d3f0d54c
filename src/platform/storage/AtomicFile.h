#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace railslide::platform {

// Replaces `file` with `contents` so that a reader, or the file after a crash, sees either the
// old contents or the new ones, never a torn mix: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over `file`. An existing
// file's permissions are kept. On failure `file` is untouched, the temporary file is removed,
// and `error` (when given) gets one line naming the file and the reason, `cause` (when given)
// the reason alone, as the system words it ("Permission denied").
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error,
                         std::string* cause = nullptr);

// Called after every successful atomic write, with the file written. A browser keeps files in
// memory until they are copied to its own storage; its host copies them from here. Null: none.
using AfterWriteHook = void (*)(const std::filesystem::path& file);
void SetAfterWriteHook(AfterWriteHook hook);

// Removes the temporary files that writes of `file` by a process that is gone left behind
// (".NAME.tmp.PID.N", of our own naming only); a live writer's file is left alone. Returns how
// many went.
int RemoveStaleTemporaryFiles(const std::filesystem::path& file);

}  // namespace railslide::platform
