// Low-level file handles, the FOPEN / FREAD / FSEEK / FCLOSE family that stored expressions
// and the text-file routines use. A handle is a number that this module handed out: a
// made-up or already closed number reaches no file (EBADF), so an expression cannot close or
// read the program's own descriptors. "\" in a path is taken as "/".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vemo::sys {

// FOPEN modes: the low two bits (read, write, read-write); the sharing bits above them are
// accepted and ignored (locks are the table engine's).
enum FileMode : int { kFileRead = 0, kFileWrite = 1, kFileReadWrite = 2 };
enum SeekOrigin : int { kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2 };

int fileOpen(std::string_view path, int mode);  // the handle, or -1 (fileError() says why)
int fileCreate(std::string_view path);          // created or emptied, opened read-write
// Up to n bytes appended to out (read in chunks, so a huge n costs only what the file holds);
// the count read, or -1 on error.
int64_t fileRead(int handle, std::string& out, size_t n);
int64_t fileWrite(int handle, std::string_view data);  // bytes written, or -1
int64_t fileSeek(int handle, int64_t offset, int origin);  // the new position, or -1
bool fileClose(int handle);
int fileError();  // errno of the last operation, 0 after a success

// The absolute, lexically normalised form of a path ("." and ".." resolved, links not).
std::string absolutePath(std::string_view path);

}  // namespace vemo::sys
