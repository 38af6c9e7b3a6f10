#pragma once
// Reading a file the operator chose, for an import: only a regular file is opened (a pipe, a
// device or a folder is refused without waiting for it), and the limit holds for the bytes
// actually read, not for the size the file system reports (a device says 0, a file may grow).
#include <cstddef>
#include <string>

enum class RegularFileRead { Ok, CannotOpen, NotRegularFile, TooLarge, ReadFailed };

// The whole file into out (cleared first); out holds at most limit bytes.
RegularFileRead ReadRegularFile(const std::string& path, std::size_t limit, std::string& out);
// A short English reason for a refusal ("" for Ok).
const char* RegularFileReadText(RegularFileRead result);
