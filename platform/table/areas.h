// Areas: the numbered work areas of the process, their aliases and the selected one, and
// USE with its sharing rules (a sharing violation sets NETERR through the error handler).
// Area numbers start at 1; an area may be selected while nothing is open in it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/context.h"
#include "platform/table/work_area.h"

namespace vemo::table {

struct UseOptions {
    std::string file;   // table name or path; ".dbf" is added when it has no extension
    std::string alias;  // empty: the file name without extension, upper case
    bool newArea = false;
    std::optional<bool> exclusive;  // default: SET EXCLUSIVE
    bool readOnly = false;
    bool readRun = false;  // the area comes back in a read run (OpenOptions::readRun)
    bool positionAtTop = true;  // OpenOptions::positionAtTop
    // A table that is nowhere is no error: use returns false (NETERR clear), the area empty.
    bool mayBeMissing = false;
};

inline constexpr int kMaxAreas = 65534;

class Areas final : public expr::WorkAreas {
public:
    WorkArea* current() override { return area(selected_); }
    int selected() const override { return selected_; }
    void select(int n) override { selected_ = n; }
    WorkArea* area(int n) override;
    // The area of an alias (case ignored), 0 when none.
    int aliasArea(std::string_view alias) const override;
    // The lowest area with nothing open (SELECT 0).
    int freeArea() const;
    std::vector<int> openAreas() const;

    // USE. False with NETERR set when another process's use prevents the mode and the
    // handler lets the open fail; a missing file (unless mayBeMissing) or a damaged table
    // raises.
    bool use(const UseOptions& options);
    void close(int n);
    void closeAll();

private:
    std::vector<std::unique_ptr<WorkArea>> areas_;  // index n - 1
    int selected_ = 1;
};

// The process's work areas; expressions read fields through them from the first call on.
Areas& areas();

// The selected area's table; raises "work area not in use" (EG_NOTABLE) naming the
// operation when nothing is open there.
WorkArea& selectedArea(std::string_view operation);

// The file a table name stands for: an existing file found without regard to case in the
// given folder, else in SET DEFAULT and then the SET PATH folders; nullopt when none.
std::optional<std::string> findTableFile(std::string_view name, std::string_view extension);
// The path for a new table file (SET DEFAULT when the name has no folder; lower case).
std::string newTablePath(std::string_view name, std::string_view extension);

// Selects an area for the life of the object (the expressions of that area see its fields).
class AreaSelection {
public:
    explicit AreaSelection(int n) : saved_(areas().selected()) { areas().select(n); }
    ~AreaSelection() { areas().select(saved_); }
    AreaSelection(const AreaSelection&) = delete;
    AreaSelection& operator=(const AreaSelection&) = delete;

private:
    int saved_;
};

// Holds a read run (WorkArea::beginReadRun) on an area for the life of the object; closing
// the area meanwhile ends the run with its index. wholeTable: the run's records are read from
// one read of the whole table (WorkArea::beginReadRun).
class ReadRun {
public:
    explicit ReadRun(int n, bool wholeTable = false) : n_(n), area_(areas().area(n)), wholeTable_(wholeTable) {
        if (area_) area_->beginReadRun(wholeTable_);
    }
    ~ReadRun() {
        if (area_ && areas().area(n_) == area_) area_->endReadRun(wholeTable_);
    }
    ReadRun(const ReadRun&) = delete;
    ReadRun& operator=(const ReadRun&) = delete;

private:
    int n_;
    WorkArea* area_;
    bool wholeTable_;
};

}  // namespace vemo::table
