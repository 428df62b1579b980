/*
 * Keeps the tree's rows in sorted sibling lists, each list owning its rows and each row pointing
 * back to its parent. Insertion and deletion both reach the right list through ChildrenOf, where a
 * null parent means the top level.
 */
#include "app/core/SystemTreeModel.h"

#include <algorithm>

#include "platform/NoCase.h"

namespace {

bool SortsBefore(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return quillon::LowerAscii(x) < quillon::LowerAscii(y);
    });
}

SystemTreeRow* FindIn(const std::vector<std::unique_ptr<SystemTreeRow>>& rows, const CSystem* system)
{
    for (const auto& row : rows) {
        // The image test passes over a driver row that carries the same system with a lower image;
        // its children are still searched next.
        if (row->system == system && row->image > 3) return row.get();
        if (SystemTreeRow* found = FindIn(row->children, system)) return found;
    }
    return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<SystemTreeRow>>& CSystemTreeModel::ChildrenOf(SystemTreeRow* parent)
{
    return parent ? parent->children : m_roots;
}

SystemTreeRow* CSystemTreeModel::InsertSorted(SystemTreeRow* parent, std::string text, int32_t image,
                                              int32_t selectedImage, CSystem* system)
{
    auto row = std::make_unique<SystemTreeRow>();
    row->text = std::move(text);
    row->image = image;
    row->selectedImage = selectedImage;
    row->system = system;
    row->parent = parent;
    auto& rows = ChildrenOf(parent);
    // upper_bound lands after equal texts: "b" goes between "B" and "c". The row is moved only
    // after the search has used its text.
    auto at = std::upper_bound(rows.begin(), rows.end(), row->text,
                               [](const std::string& text, const auto& other) { return SortsBefore(text, other->text); });
    return rows.insert(at, std::move(row))->get();
}

SystemTreeRow* CSystemTreeModel::FindSystemRow(const CSystem* system) const { return FindIn(m_roots, system); }

bool CSystemTreeModel::DeleteRow(SystemTreeRow* row)
{
    if (!row) return false;
    auto& rows = ChildrenOf(row->parent);
    auto it = std::find_if(rows.begin(), rows.end(), [row](const auto& r) { return r.get() == row; });
    if (it == rows.end()) return false;
    // Destroys the row and everything below it, so pointers to any of them must be dropped.
    rows.erase(it);
    return true;
}

int CSystemTreeModel::Level(const SystemTreeRow* row)
{
    // Starting at -1 makes a top row 0, its child 1 and a null row -1.
    int level = -1;
    for (; row; row = row->parent) ++level;
    return level;
}
