// B+-tree walks, inserts, removals and bulk loads over index pages.
#include "platform/table/btree.h"

#include <cstring>
#include <vector>

#include "platform/table/bytes.h"

namespace vemo::table {
namespace {

// memcmp order, eight bytes at a time: keys are short, and a seek makes some twenty of
// these comparisons, where calling the library's memcmp costs more than the bytes.
int compare(const char* a, std::string_view b) {
    const char* p = b.data();
    size_t n = b.size();
    for (; n >= 8; a += 8, p += 8, n -= 8) {
        const uint64_t x = getBe64(a), y = getBe64(p);
        if (x != y) return x < y ? -1 : 1;
    }
    for (; n > 0; ++a, ++p, --n)
        if (*a != *p) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*p) ? -1 : 1;
    return 0;
}

// Along a tag entries only ever grow. A step that finds them otherwise (a damaged page, a
// sibling link that turns back) would send a scan round for ever: the index is damaged.
void checkStep(std::string_view to, std::string_view from, int direction) {
    const int c = compare(to.data(), from);
    if (direction > 0 ? c <= 0 : c >= 0) throw IndexDamaged("index entries out of order");
}

// Entries of a tag have one size: a walk's cursor takes the next one into its buffer as it is.
void placeEntry(const char* entry, size_t size, TreeCursor* c) {
    if (c->entry.size() == size) std::memcpy(c->entry.data(), entry, size);
    else c->entry.assign(entry, size);
}

}  // namespace

// A node page seen through its layout.
struct Btree::Node {
    char* p = nullptr;
    uint32_t page = 0;
    size_t width = 0;  // bytes per slot: entry, plus the child page in a branch
    size_t capacity = 0;

    bool leaf() const { return p[0] == kLeaf; }
    uint16_t count() const { return getLe16(p + 2); }
    void setCount(size_t n) { putLe16(p + 2, static_cast<uint16_t>(n)); }
    uint32_t left() const { return getLe32(p + 4); }
    uint32_t right() const { return getLe32(p + 8); }
    void setLeft(uint32_t n) { putLe32(p + 4, n); }
    void setRight(uint32_t n) { putLe32(p + 8, n); }
    char* slot(size_t i) const { return p + kNodeHeader + i * width; }
    uint32_t child(size_t i, size_t entrySize) const { return getLe32(slot(i) + entrySize); }

    // First slot whose leading bytes compare >= target (> target when strict).
    int bound(std::string_view target, bool strict) const {
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const int c = compare(slot(mid), target);
            if (c < 0 || (strict && c == 0)) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    void insertSlot(size_t i, const char* item) {
        std::memmove(slot(i + 1), slot(i), (count() - i) * width);
        std::memcpy(slot(i), item, width);
        setCount(count() + 1);
    }
    void eraseSlot(size_t i) {
        std::memmove(slot(i), slot(i + 1), (count() - i - 1) * width);
        setCount(count() - 1);
    }
};

Btree::Btree(IndexFile& file, int tag)
    : file_(file), tag_(tag), keyLength_(file.tags().at(tag).keyLength), entrySize_(keyLength_ + 4u) {}

uint32_t Btree::readRecno(const char* p) { return getBe32(p); }

std::string Btree::makeEntry(std::string_view key, uint32_t recno) const {
    std::string e(entrySize_, '\0');
    std::memcpy(e.data(), key.data(), std::min<size_t>(key.size(), keyLength_));
    putBe32(e.data() + keyLength_, recno);
    return e;
}

uint32_t Btree::root() const { return file_.tags().at(tag_).root; }
void Btree::setRoot(uint32_t page) { file_.setRoot(tag_, page); }

Btree::Node Btree::node(uint32_t page, bool write) {
    Node n;
    n.page = page;
    n.p = write ? file_.pageForWrite(page) : const_cast<char*>(file_.page(page));
    if (n.p[0] != kLeaf && n.p[0] != kBranch) throw IndexDamaged("index page of no known kind");
    n.width = n.leaf() ? entrySize_ : entrySize_ + 4;
    n.capacity = n.leaf() ? leafCapacity(keyLength_) : branchCapacity(keyLength_);
    if (n.count() > n.capacity || (!n.leaf() && n.count() == 0)) throw IndexDamaged("index page with a wrong entry count");
    return n;
}

Btree::Node Btree::newNode(uint8_t kind) {
    Node n;
    n.page = file_.allocPage();
    n.p = file_.pageForWrite(n.page);
    n.p[0] = static_cast<char>(kind);
    n.width = kind == kLeaf ? entrySize_ : entrySize_ + 4;
    n.capacity = kind == kLeaf ? leafCapacity(keyLength_) : branchCapacity(keyLength_);
    return n;
}

bool Btree::leafPosition(uint32_t page, int slot, TreeCursor* c) {
    Node n = node(page);
    if (!n.leaf()) throw IndexDamaged("branch where a leaf belongs");
    if (slot >= n.count()) return firstFrom(n.right(), c);
    placeEntry(n.slot(slot), entrySize_, c);
    c->page = page;
    c->slot = static_cast<uint16_t>(slot);
    c->generation = file_.generation();
    return true;
}

bool Btree::firstFrom(uint32_t page, TreeCursor* c) {
    for (uint32_t steps = 0; page && steps < file_.pageCount(); ++steps) {
        Node n = node(page);
        if (!n.leaf()) throw IndexDamaged("branch in the leaf chain");
        if (n.count()) return leafPosition(page, 0, c);
        page = n.right();
    }
    c->entry.clear();
    return false;
}

bool Btree::lastFrom(uint32_t page, TreeCursor* c) {
    for (uint32_t steps = 0; page && steps < file_.pageCount(); ++steps) {
        Node n = node(page);
        if (!n.leaf()) throw IndexDamaged("branch in the leaf chain");
        if (n.count()) return leafPosition(page, n.count() - 1, c);
        page = n.left();
    }
    c->entry.clear();
    return false;
}

bool Btree::seek(std::string_view bytes, TreeCursor* c) {
    uint32_t page = root();
    for (int depth = 0; page && depth < kMaxDepth; ++depth) {
        Node n = node(page);
        const int i = n.bound(bytes, false);
        if (n.leaf()) return leafPosition(page, i, c);
        if (i == n.count()) {  // every entry is lower
            c->entry.clear();
            return false;
        }
        page = n.child(i, entrySize_);
    }
    if (page) throw IndexDamaged("index deeper than possible");
    c->entry.clear();
    return false;
}

bool Btree::seekLast(std::string_view bytes, TreeCursor* c) {
    uint32_t page = root();
    for (int depth = 0; page && depth < kMaxDepth; ++depth) {
        Node n = node(page);
        const int i = n.bound(bytes, true);
        if (n.leaf()) return i > 0 ? leafPosition(page, i - 1, c) : lastFrom(n.left(), c);
        if (i == n.count()) return last(c);  // every entry is lower or equal
        page = n.child(i, entrySize_);
    }
    if (page) throw IndexDamaged("index deeper than possible");
    c->entry.clear();
    return false;
}

bool Btree::first(TreeCursor* c) {
    uint32_t page = root();
    for (int depth = 0; page && depth < kMaxDepth; ++depth) {
        Node n = node(page);
        if (n.leaf()) return firstFrom(page, c);
        page = n.child(0, entrySize_);
    }
    if (page) throw IndexDamaged("index deeper than possible");
    c->entry.clear();
    return false;
}

bool Btree::last(TreeCursor* c) {
    uint32_t page = root();
    for (int depth = 0; page && depth < kMaxDepth; ++depth) {
        Node n = node(page);
        if (n.leaf()) return lastFrom(page, c);
        page = n.child(n.count() - 1, entrySize_);
    }
    if (page) throw IndexDamaged("index deeper than possible");
    c->entry.clear();
    return false;
}

bool Btree::hintValid(const TreeCursor& c, Node* n) {
    if (c.generation != file_.generation() || c.page == 0) return false;
    *n = node(c.page);
    return n->leaf() && c.slot < n->count() && std::memcmp(n->slot(c.slot), c.entry.data(), entrySize_) == 0;
}

// A step to another slot of the leaf the cursor's valid hint names: page and generation stay,
// the entry is written over in place.
void Btree::stepWithin(const Node& leaf, int slot, TreeCursor* c, int direction) {
    checkStep({leaf.slot(slot), entrySize_}, c->entry, direction);
    placeEntry(leaf.slot(slot), entrySize_, c);
    c->slot = static_cast<uint16_t>(slot);
}


bool Btree::next(TreeCursor* c) {
    if (c->entry.empty()) return false;
    Node n;
    if (!hintValid(*c, &n)) {
        const std::string was = c->entry;
        if (!seek(was, c)) return false;
        if (c->entry == was) return next(c);
        checkStep(c->entry, was, +1);
        return true;  // the old entry is gone: this is the next one
    }
    if (c->slot + 1 < n.count()) {
        stepWithin(n, c->slot + 1, c, +1);
        return true;
    }
    TreeCursor to;
    if (!firstFrom(n.right(), &to)) {
        c->entry.clear();
        return false;
    }
    checkStep(to.entry, c->entry, +1);
    *c = std::move(to);
    return true;
}

bool Btree::prev(TreeCursor* c) {
    if (c->entry.empty()) return false;
    Node n;
    if (!hintValid(*c, &n)) {
        const std::string was = c->entry;
        if (!seek(was, c)) {  // the old entry was the last one, and is gone
            if (last(c)) checkStep(c->entry, was, -1);
            return !c->entry.empty();
        }
        if (!prev(c)) return false;
        checkStep(c->entry, was, -1);
        return true;
    }
    if (c->slot > 0) {
        stepWithin(n, c->slot - 1, c, -1);
        return true;
    }
    TreeCursor to;
    if (!lastFrom(n.left(), &to)) {
        c->entry.clear();
        return false;
    }
    checkStep(to.entry, c->entry, -1);
    *c = std::move(to);
    return true;
}

void Btree::insert(std::string_view entry) {
    if (!root()) {
        Node n = newNode(kLeaf);
        n.insertSlot(0, entry.data());
        setRoot(n.page);
        return;
    }
    Path path;
    const uint32_t leaf = descendForInsert(entry, path);
    if (leaf) insertAndCarry(leaf, entry, path);
}

// From the root to the leaf where the entry belongs, raising the upper bound of the last
// branch item on the way when the entry is a new highest one; the branch items passed are
// the path. 0 when the entry is there already.
uint32_t Btree::descendForInsert(std::string_view entry, Path& path) {
    uint32_t page = root();
    for (;;) {
        if (path.full()) throw IndexDamaged("index deeper than possible");
        Node n = node(page);
        int i = n.bound(entry, false);
        if (n.leaf()) return i < n.count() && compare(n.slot(i), entry) == 0 ? 0 : page;
        if (i == n.count()) {
            i = n.count() - 1;
            std::memcpy(node(page, true).slot(i), entry.data(), entrySize_);
        }
        path.push({page, i});
        page = n.child(i, entrySize_);
    }
}

// Inserts the entry into the leaf; while a node overflows, splits it and carries the new
// right half up the path as one more item of the parent (a new root when the root splits).
void Btree::insertAndCarry(uint32_t leaf, std::string_view entry, Path& path) {
    char item[kMaxKeyLength + 8];  // a leaf entry, then a branch item (entry + child page)
    std::memcpy(item, entry.data(), entrySize_);
    Node n = node(leaf, true);
    int pos = n.bound(entry, false);
    for (;;) {
        if (n.count() < n.capacity) {
            n.insertSlot(pos, item);
            return;
        }
        // Overflow: the old items plus the new one, split in two. Appending at the right
        // edge keeps the left node full, so ascending inserts fill their pages.
        const size_t total = n.count() + size_t{1};
        std::string all(total * n.width, '\0');
        std::memcpy(all.data(), n.slot(0), pos * n.width);
        std::memcpy(all.data() + pos * n.width, item, n.width);
        std::memcpy(all.data() + (pos + 1) * n.width, n.slot(pos), (n.count() - pos) * n.width);
        const bool rightEdge = static_cast<size_t>(pos) == n.count() && n.right() == 0;
        const size_t leftCount = rightEdge ? n.count() : total / 2;

        Node r = newNode(static_cast<uint8_t>(n.p[0]));
        const uint32_t rightPage = r.page;
        std::memcpy(n.slot(0), all.data(), leftCount * n.width);
        n.setCount(leftCount);
        std::memcpy(r.slot(0), all.data() + leftCount * n.width, (total - leftCount) * n.width);
        r.setCount(total - leftCount);
        if (n.leaf()) {
            r.setLeft(n.page);
            r.setRight(n.right());
            if (n.right()) node(n.right(), true).setLeft(rightPage);
            n.setRight(rightPage);
        }
        const std::string leftMax(n.slot(leftCount - 1), entrySize_);
        const std::string rightMax(r.slot(r.count() - 1), entrySize_);

        std::string rightItem = rightMax + std::string(4, '\0');
        putLe32(rightItem.data() + entrySize_, rightPage);
        if (path.empty()) {  // the root split: a new root above both halves
            Node top = newNode(kBranch);
            std::string leftItem = leftMax + std::string(4, '\0');
            putLe32(leftItem.data() + entrySize_, n.page);
            top.insertSlot(0, leftItem.data());
            top.insertSlot(1, rightItem.data());
            setRoot(top.page);
            return;
        }
        const Step up = path.pop();
        Node parent = node(up.page, true);
        std::memcpy(parent.slot(up.slot), leftMax.data(), entrySize_);
        n = parent;
        pos = up.slot + 1;
        std::memcpy(item, rightItem.data(), rightItem.size());
    }
}

bool Btree::remove(std::string_view entry) {
    Path path;
    uint32_t page = root();
    if (!page) return false;
    for (;;) {
        if (path.full()) throw IndexDamaged("index deeper than possible");
        Node n = node(page);
        const int i = n.bound(entry, false);
        if (i == n.count() || (n.leaf() && compare(n.slot(i), entry) != 0)) return false;
        if (n.leaf()) {
            Node w = node(page, true);
            w.eraseSlot(i);
            if (w.count() > 0) return true;
            break;
        }
        path.push({page, i});
        page = n.child(i, entrySize_);
    }
    // The leaf is empty: unlink it, then drop its slot from the branches above.
    Node leaf = node(page, true);
    if (leaf.left()) node(leaf.left(), true).setRight(leaf.right());
    if (leaf.right()) node(leaf.right(), true).setLeft(leaf.left());
    file_.freePage(page);
    while (!path.empty()) {
        const Step up = path.pop();
        Node b = node(up.page, true);
        if (b.count() > 1) {
            b.eraseSlot(up.slot);
            break;
        }
        file_.freePage(up.page);  // its only child went: the branch goes too
        if (path.empty()) {
            setRoot(0);
            return true;
        }
    }
    if (path.empty() && root() == page) setRoot(0);
    // A root branch with a single child hands the root down.
    for (uint32_t r = root(); r;) {
        Node top = node(r);
        if (top.leaf() || top.count() != 1) break;
        const uint32_t child = top.child(0, entrySize_);
        file_.freePage(r);
        setRoot(child);
        r = child;
    }
    return true;
}

void Btree::build(const char* entries, size_t count) {
    setRoot(0);
    if (count == 0) return;
    // Leaves, left to right, full.
    std::vector<std::string> items;  // one item per node of the level just built: max entry + page
    const size_t perLeaf = leafCapacity(keyLength_);
    uint32_t previous = 0;
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(perLeaf, count - done);
        Node leaf = newNode(kLeaf);
        const uint32_t page = leaf.page;
        leaf.setCount(n);
        leaf.setLeft(previous);
        std::memcpy(leaf.slot(0), entries + done * entrySize_, n * entrySize_);
        if (previous) node(previous, true).setRight(page);
        done += n;
        std::string item(entries + (done - 1) * entrySize_, entrySize_);
        item.resize(entrySize_ + 4);
        putLe32(item.data() + entrySize_, page);
        items.push_back(std::move(item));
        previous = page;
    }
    // Branch levels until one node is left.
    const size_t perBranch = branchCapacity(keyLength_);
    while (items.size() > 1) {
        std::vector<std::string> upper;
        for (size_t done = 0; done < items.size();) {
            const size_t n = std::min(perBranch, items.size() - done);
            Node branch = newNode(kBranch);
            const uint32_t page = branch.page;
            branch.setCount(n);
            for (size_t i = 0; i < n; ++i) std::memcpy(branch.slot(i), items[done + i].data(), branch.width);
            std::string item(items[done + n - 1].data(), entrySize_);
            item.resize(entrySize_ + 4);
            putLe32(item.data() + entrySize_, page);
            upper.push_back(std::move(item));
            done += n;
        }
        items = std::move(upper);
    }
    setRoot(getLe32(items[0].data() + entrySize_));
}

size_t Btree::count() {
    TreeCursor c;
    if (!first(&c)) return 0;
    size_t total = 0;
    uint32_t page = c.page;
    for (uint32_t steps = 0; page && steps < file_.pageCount(); ++steps) {
        Node n = node(page);
        total += n.count();
        page = n.right();
    }
    return total;
}

}  // namespace vemo::table
