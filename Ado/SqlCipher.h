#pragma once
// The SQLCipher build of SQLite, with its key functions.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include <string>
#include <string_view>

// Pages of an encrypted file are 4096 bytes: the engine's own default size, and four times
// fewer cipher operations than SQLCipher 3's 1024. Every opener of a keyed file must say so
// (PRAGMA cipher_page_size = 4096 right after PRAGMA key).
constexpr int kCipherPageSize = 4096;

// Keys a freshly opened handle (nothing for an empty password); SQLITE_OK on success.
int AdoApplyKey(sqlite3* db, const std::string& password);

// A table or column name as an SQL identifier in double quotes (inner quotes doubled).
std::string AdoQuoteIdent(std::string_view name);
