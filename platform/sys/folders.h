// Folders as the program makes and tests them (their listing is in dirs.h): names are looked
// up without regard to ASCII case, as every other path.
#pragma once

#include <string_view>

namespace vemo::sys {

bool folderExists(std::string_view path);
// Creates the folder and any missing parent, named as given (existing parents are found
// without regard to case); true when it exists afterwards.
bool makeFolder(std::string_view path);
// Creates one folder (its parent must exist) and only when nothing of that name is there, in
// any case: true only for the caller that created it, so two processes never both own it.
bool makeFolderExclusive(std::string_view path);
// Removes an empty folder; false when it is missing or not empty.
bool removeEmptyFolder(std::string_view path);
// Swaps the names of two existing folders in one step, so that each name always names a whole
// folder. False (nothing changed) when the file system cannot do that: the caller then renames
// them one after the other.
bool exchangeFolders(std::string_view a, std::string_view b);
// Writes everything written to the file system that holds the folder to the disk in one step
// (the files' data and the folders' entries): many files made without a flush of their own are
// then as durable as if each had been flushed. False when the folder is missing or the flush
// failed.
bool flushFileSystemOf(std::string_view folder);

}  // namespace vemo::sys
