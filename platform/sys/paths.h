// File names as the program writes them, mapped onto a Linux file system: "\" is accepted as
// a folder separator, names are looked up without regard to ASCII case (tables written by
// other programs may be upper-case), and files the program creates get lower-case names.
//
// Paths are UTF-8 everywhere on Linux, in this layer and in everything that names a file;
// texts inside the program (screens, tables, memos, stored texts) are CP852. A path crosses
// between the two only where it is shown or typed: it is converted there (OEMTOUTF8 on the
// way in from what the user typed or a table holds, UTF8TOOEM on the way out to the screen),
// and never reaches a file call in CP852.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemo::sys {

// "\" becomes "/"; runs of separators collapse to one.
std::string normalizeSeparators(std::string_view path);

// Folder and name joined with one "/" (the folder may be empty: the name alone).
std::string joinPath(std::string_view folder, std::string_view name);

// The existing file or folder whose path equals this one when ASCII case is ignored, each
// component looked up in its folder (an exact match wins); nullopt when there is none.
std::optional<std::string> findPath(std::string_view path);

// The path to use for a file that may not exist yet: the existing match when there is one,
// otherwise the folders resolved as findPath does and the last component in lower case.
std::string resolvePath(std::string_view path);

// Split helpers on a normalized path.
std::string folderOf(std::string_view path);    // "" when there is no folder part
std::string fileNameOf(std::string_view path);  // last component
std::string stemOf(std::string_view path);      // file name without its last extension
// The file beside path of the same stem with another extension (".cdx", ".fpt"): the path
// joinPath(folderOf(path), stemOf(path) + extension) names.
std::string sameStem(std::string_view path, std::string_view extension);

// A path in the system's temporary folder (TMPDIR, else /tmp) for a new file: the prefix,
// this process's id and a counter; no file with the path plus extension exists yet.
std::string newTempPath(std::string_view prefix, std::string_view extension);

bool fileExists(std::string_view path);  // a regular file, case ignored
bool removeFile(std::string_view path);  // false when there was nothing to remove
// Renames over an existing target (atomic on one file system).
bool renameFile(std::string_view from, std::string_view to);

}  // namespace vemo::sys
