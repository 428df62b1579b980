#pragma once
// CListCtrlEx: the report list of the DCF windows (Error Report, Auto
// Correction Report, report view, register editor): rows of texts in
// columns, an image per row from the list's images, single selection, and
// the row that was selected last.

#include <QIcon>
#include <QString>
#include <QTreeWidget>
#include <cstdint>
#include <vector>

class CListCtrlEx : public QTreeWidget {
    Q_OBJECT

public:
    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    // A column as wide as its title plus 15 pixels, at index column.
    void InsertColumnAuto(const QString& title, int column);
    void SetColumnWidth(int column, int width) { setColumnWidth(column, width); }
    // The images rows name by index.
    void SetImageList(std::vector<QIcon> images) { m_images = std::move(images); }

    // Column 0 inserts a row at index item; another column sets that cell
    // of an existing row. image -1 leaves the image as it is.
    void SetItemTextImage(int item, int column, const QString& text, int image = -1);
    // Changes an existing row's text (when text is given) and image.
    void SetItemEx(int item, int column, const QString* text, int image = -1);
    int GetItemCount() const { return topLevelItemCount(); }
    QString GetItemText(int item, int column) const;
    // The image index of a row, -1 when it has none.
    int GetItemImage(int item) const;
    void DeleteItem(int item);
    void DeleteAllItems() { clear(); }
    // The row that most recently became selected (0 at first).
    int GetSelectedRow() const { return m_selectedRow; }
    void SelectRow(int item);

private:
    void SetImage(QTreeWidgetItem& row, int image);

    int m_selectedRow = 0;
    std::vector<QIcon> m_images;
};

// The small images of a report list: a picture id of the old resources
// (130, 2524, 2525, 2527) gives two 16-pixel images.
std::vector<QIcon> ReportImages(int pictureId);
