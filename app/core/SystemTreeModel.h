#pragma once
// The rows of the System Selection dialog's tree, without a toolkit: each
// row has a text, an image index and a selected image index (into the
// manager's image list, six images per level), the system it stands for (or
// none) and its child rows, kept sorted by text. The dialog shows the model;
// the drivers and systems fill it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSystem;

struct SystemTreeRow {
    std::string text;
    int32_t image = 0;
    int32_t selectedImage = 1;
    CSystem* system = nullptr;  // the row's item data
    SystemTreeRow* parent = nullptr;
    std::vector<std::unique_ptr<SystemTreeRow>> children;
};

class CSystemTreeModel {
public:
    // Inserts a row below the parent (null: at the top), sorted by text
    // (letter case ignored; a row goes after those of equal text).
    SystemTreeRow* InsertSorted(SystemTreeRow* parent, std::string text, int32_t image, int32_t selectedImage,
                                CSystem* system);
    // The system's own row: depth first, the first row with that item data
    // and an image index above 3 (a driver row carries its virtual system
    // as item data too, with a lower image). Null when none.
    SystemTreeRow* FindSystemRow(const CSystem* system) const;
    // Deletes the row with its children; false when it is not in the model.
    bool DeleteRow(SystemTreeRow* row);
    void Clear() { m_roots.clear(); }

    const std::vector<std::unique_ptr<SystemTreeRow>>& Roots() const { return m_roots; }
    // The level of a row: 0 at the top.
    static int Level(const SystemTreeRow* row);

private:
    std::vector<std::unique_ptr<SystemTreeRow>>& ChildrenOf(SystemTreeRow* parent);

    std::vector<std::unique_ptr<SystemTreeRow>> m_roots;
};
