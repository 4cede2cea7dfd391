// WorkArea navigation: top, bottom, skip and goto in natural or index order, seeks, scopes,
// the filter and SET DELETED, relations to child areas, LOCATE and CONTINUE.
//
// A move first writes the record buffer back, then walks raw records (stepRaw) and passes
// over those that are not visible (settle). A record is visible unless SET DELETED hides
// it or the filter is false; children of relations follow every move of their parent.
#include <cstring>
#include <utility>

#include "platform/table/areas.h"
#include "platform/table/index_key.h"
#include "platform/table/table_error.h"
#include "platform/table/work_area.h"
#include "platform/values/settings.h"

namespace vemo::table {
namespace {

bool hasPrefix(const std::string& entry, const std::string& prefix) {
    return entry.size() >= prefix.size() && std::memcmp(entry.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

bool WorkArea::visible() {
    if (eof_) return true;
    if (record_[0] == kDeletedFlag && settings().deleted) return false;
    if (filter_.empty()) return true;
    if (!relations_.empty()) syncChildren();
    return evalHere(filter_).asLogical(true);
}

bool WorkArea::inScope(const std::string& entry) const {
    if (!scopeTop_.empty() &&
        std::memcmp(entry.data(), scopeTop_.data(), std::min(entry.size(), scopeTop_.size())) < 0)
        return false;
    return scopeBottom_.empty() ||
           std::memcmp(entry.data(), scopeBottom_.data(), std::min(entry.size(), scopeBottom_.size())) <= 0;
}

bool WorkArea::positionOnEntry(TreeCursor&& c) {
    const uint32_t recno = Btree::recnoOf(c.entry);
    if (recno == 0 || (recno > dbf_->recordCount() && recno > dbf_->refreshCount()))
        throw IndexDamaged("index entry for a record past the end of the table");
    // In a whole-table read run the records come from the run's window (DbfFile::setRunWindow).
    load(recno, wholeTableRuns_ > 0);
    cursor_ = std::move(c);
    return true;
}

// The cursor a walk moves on: the area's own, taken out of it (its entry's buffer serves the
// next entry, nothing is copied or allocated per step). A step that fails half-way leaves the
// area none, and the next step walks on from the record's own key.
TreeCursor WorkArea::takeCursor() { return std::exchange(cursor_, {}); }

bool WorkArea::firstRaw(bool last) {
    if (!order_) {
        // A pass from an end sees what other workstations wrote since the last one: the count
        // and the records are read again (but for the open's own pass, see opening_).
        const uint32_t count = opening_ ? dbf_->recordCount() : dbf_->refreshCount();
        if (count == 0) {
            loadPhantom();
            return false;
        }
        if (!dbf_->exclusive() && !opening_) dbf_->dropWindow();
        load(last ? count : 1, !last);
        cursor_ = {};
        return true;
    }
    return withIndexRetry([&] {
        IndexFile::ReadScope read(*index_);
        Btree tree(*index_, order_ - 1);
        TreeCursor c = takeCursor();
        bool ok = last ? (scopeBottom_.empty() ? tree.last(&c) : tree.seekLast(scopeBottom_, &c))
                       : (scopeTop_.empty() ? tree.first(&c) : tree.seek(scopeTop_, &c));
        if (!ok || !inScope(c.entry)) {
            loadPhantom();
            return false;
        }
        return positionOnEntry(std::move(c));
    });
}

bool WorkArea::stepRaw(int direction) {
    if (!order_) {
        if (direction > 0) {
            if (eof_ || (recno_ >= dbf_->recordCount() && recno_ >= dbf_->refreshCount())) return false;
            load(recno_ + 1, true);
            return true;
        }
        if (eof_) {
            const uint32_t count = dbf_->refreshCount();
            if (count == 0) return false;
            load(count, false);
            return true;
        }
        if (recno_ <= 1) return false;
        load(recno_ - 1, false);
        return true;
    }
    return withIndexRetry([&] {
        IndexFile::ReadScope read(*index_);
        Btree tree(*index_, order_ - 1);
        TreeCursor c = takeCursor();
        bool ok;
        if (eof_) {
            ok = direction < 0 && (scopeBottom_.empty() ? tree.last(&c) : tree.seekLast(scopeBottom_, &c));
        } else {
            if (c.entry.empty()) c = {currentEntry(), 0, 0, 0};  // walk on from this record's own key
            ok = direction > 0 ? tree.next(&c) : tree.prev(&c);
        }
        if (!ok || !inScope(c.entry)) return false;
        return positionOnEntry(std::move(c));
    });
}

bool WorkArea::settle(int direction) {
    while (!eof_ && !visible())
        if (!stepRaw(direction)) return false;
    return true;
}

void WorkArea::topVisible() {
    if (!firstRaw(false) || !settle(+1)) loadPhantom();
}

void WorkArea::afterMove() {
    if (!relations_.empty()) syncChildren();
}

void WorkArea::goTo(uint32_t recno) { moveTo(recno, false); }
void WorkArea::goToAhead(uint32_t recno) { moveTo(recno, true); }

void WorkArea::moveTo(uint32_t recno, bool ahead) {
    flush();
    found_ = bof_ = false;
    if (recno >= 1 && (recno <= dbf_->recordCount() || recno <= dbf_->refreshCount())) {
        load(recno, ahead);
        cursor_ = {};
    } else {
        loadPhantom();
    }
    afterMove();
}

void WorkArea::goTop() {
    flush();
    found_ = bof_ = false;
    topVisible();
    bof_ = eof_;
    afterMove();
}

void WorkArea::goBottom() {
    flush();
    found_ = bof_ = false;
    if (!firstRaw(true) || !settle(-1)) loadPhantom();
    bof_ = eof_;
    afterMove();
}

void WorkArea::skip(long n) {
    flush();
    found_ = false;
    if (n == 0) {
        if (!eof_) load(recno_, false);  // SKIP 0 shows what others wrote meanwhile
        afterMove();
        return;
    }
    bof_ = false;
    if (n > 0) {
        for (long i = 0; i < n && !eof_; ++i)
            if (!stepRaw(+1) || !settle(+1)) loadPhantom();
    } else {
        for (long i = 0; i < -n; ++i) {
            if (!stepRaw(-1) || !settle(-1)) {
                // Past the first record: the first visible one, with BOF set.
                topVisible();
                bof_ = true;
                break;
            }
        }
    }
    afterMove();
}

uint32_t WorkArea::lastRec() { return dbf_->refreshCount(); }

bool WorkArea::seek(const Value& key, bool soft, bool last) {
    flush();
    found_ = bof_ = false;
    if (!order_) raiseFatal(EG_NOORDER, 1201, path(), "DBSEEK", "Workarea not indexed");
    const TagDef& tag = index_->tags().at(order_ - 1);
    std::string prefix;
    if (!encodeSeek(key, tag.keyType, tag.keyLength, tag.descending, &prefix))
        raiseFatal(EG_DATATYPE, 1020, path(), "DBSEEK",
                   std::string("Data type error: key of type ") + key.typeLetter() + " for an order of type " +
                       static_cast<char>(tag.keyType));
    bool found = withIndexRetry([&] {
        IndexFile::ReadScope read(*index_);
        Btree tree(*index_, order_ - 1);
        TreeCursor c = takeCursor();
        if (last && tree.seekLast(prefix, &c) && inScope(c.entry) && hasPrefix(c.entry, prefix))
            return positionOnEntry(std::move(c));
        const std::string from = !scopeTop_.empty() && prefix < scopeTop_ ? scopeTop_ : prefix;
        if (!tree.seek(from, &c) || !inScope(c.entry)) {
            loadPhantom();
            return false;
        }
        const bool exact = !last && hasPrefix(c.entry, prefix);
        if (!exact && !soft) {
            loadPhantom();
            return false;
        }
        positionOnEntry(std::move(c));
        return exact;
    });
    // A hidden record: move on to a visible one, whose key decides FOUND.
    if (!eof_ && !visible()) {
        if (!settle(last && found ? -1 : +1)) loadPhantom();
        found = !eof_ && hasPrefix(cursor_.entry, prefix);
        if (!found && !soft) loadPhantom();
    }
    found_ = found;
    afterMove();
    return found;
}

void WorkArea::setScope(int which, const Value& v) {
    flush();
    std::string& scope = which == 0 ? scopeTop_ : scopeBottom_;
    Value& shown = which == 0 ? scopeTopValue_ : scopeBottomValue_;
    scope.clear();
    shown = Value();
    if (v.isNil() || !order_) return;
    const TagDef& tag = index_->tags().at(order_ - 1);
    if (!encodeSeek(v, tag.keyType, tag.keyLength, tag.descending, &scope))
        raiseFatal(EG_DATATYPE, 1020, path(), "ORDSCOPE", "Data type error: scope of another type than the order");
    shown = v;
}

Value WorkArea::scope(int which) const { return which == 0 ? scopeTopValue_ : scopeBottomValue_; }

void WorkArea::setFilter(const AreaExpr& filter) {
    filter_ = compiled(filter);
}

void WorkArea::addRelation(int childArea, const AreaExpr& key) {
    relations_.push_back({childArea, compiled(key)});
}

void WorkArea::syncChildren() {
    for (const Relation& rel : relations_) {
        WorkArea* child = areas().area(rel.childArea);
        if (!child || child == this) continue;
        if (eof_) {
            child->goTo(0);
            continue;
        }
        const Value key = evalHere(rel.key);
        if (child->order_) child->seek(key, false, false);
        else child->goTo(key.isNumber() && key.num() >= 1 ? static_cast<uint32_t>(key.num()) : 0);
    }
}

bool WorkArea::locate(const AreaExpr& forCond, const AreaExpr& whileCond, bool rest) {
    locateFor_ = compiled(forCond);
    locateWhile_ = compiled(whileCond);
    if (!rest) goTop();
    return locateFrom();
}

bool WorkArea::continueLocate() {
    if (locateFor_.empty()) return false;
    skip(1);
    return locateFrom();
}

bool WorkArea::locateFrom() {
    for (; !eof_; skip(1)) {
        if (!holdsHere(locateWhile_)) break;
        if (holdsHere(locateFor_)) {
            found_ = true;
            return true;
        }
    }
    found_ = false;
    return false;
}

}  // namespace vemo::table
