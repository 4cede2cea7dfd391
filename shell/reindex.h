// Rebuilding index files from the catalogue: the shared tables of the program, standard and
// template folders, every company or one company-period; and deleting every work table of
// the installation. Each table is opened exclusively (waiting for other workstations), its
// index file deleted and its tags created anew.
#pragma once

#include <functional>
#include <string>

namespace vemo {

// what: -1 the shared tables; 0 every company after a question; -2 every company without
// asking; a partner record number: that company-period.
void INDEXEK(int what);
// No other workstation has the program folder's register open (the caller must not either): an
// exclusive open that is closed at once proves it. The selected work area stays selected.
bool registerFreeForUs();
// Deletes the work tables (MN0*.dbf, .cdx, .fpt) of the program folder and every company folder.
void MUNKAFILETOROL();

// The shared tables' index files (catalogue classes 1 to 3) under a program folder and its
// standard folder; progress(done, total) after each table.
void reindexSharedTables(const std::string& programFolder, const std::string& standardFolder,
                         const std::function<void(int done, int total)>& progress = {});

}  // namespace vemo
