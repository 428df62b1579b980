/*
 * A tree widget set up as a flat report list. Each row keeps its image index as item data beside
 * the icon, because an index cannot be read back from an icon. Icons are looked up when a row's
 * image is set, so the image list must be given before the rows; a later SetImageList does not
 * repaint them. Columns likewise come before rows.
 */
#include "dcfedit/ui/ListCtrlEx.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kImageSize = 16;

QIcon Mark(const QColor& colour, bool square)
{
    QPixmap picture(kImageSize, kImageSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    if (square) painter.drawRect(3, 3, 10, 10);
    else painter.drawEllipse(2, 2, 12, 12);
    return QIcon(picture);
}

}  // namespace

std::vector<QIcon> ReportImages(int pictureId)
{
    switch (pictureId) {
    case 130: return {Mark(QColor(0, 128, 255), false), Mark(Qt::red, false)};  // to another page, on this page
    case 2524: return {Mark(Qt::lightGray, true), Mark(Qt::darkCyan, true)};     // one field, several fields
    default: return {Mark(Qt::darkGreen, true), Mark(Qt::gray, true)};
    }
}

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A tree widget starts with one column; from zero, the first InsertColumnAuto makes column 0.
    setColumnCount(0);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // With no current item, as after clearing the list, the last row number stays.
        if (current) m_selectedRow = indexOfTopLevelItem(current);
    });
}

CListCtrlEx::~CListCtrlEx() = default;

// Setting header labels replaces them from the first on, so the titles are collected and written
// back whole. Inserting C at 1 into A, B gives A, C, B. Only titles shift: cells and widths of
// existing columns keep their numbers.
void CListCtrlEx::InsertColumnAuto(const QString& title, int column)
{
    QStringList titles;
    for (int i = 0; i < columnCount(); ++i) titles << headerItem()->text(i);
    titles.insert(std::min(column, static_cast<int>(titles.size())), title);
    setColumnCount(static_cast<int>(titles.size()));
    setHeaderLabels(titles);
    setColumnWidth(column, fontMetrics().horizontalAdvance(title) + 15);
}

void CListCtrlEx::SetImage(QTreeWidgetItem& row, int image)
{
    if (image < 0) return;
    row.setData(0, kImageRole, image);
    // An index beyond the image list shows an empty icon, yet GetItemImage still returns that
    // index.
    row.setIcon(0, static_cast<size_t>(image) < m_images.size() ? m_images[static_cast<size_t>(image)] : QIcon());
}

void CListCtrlEx::SetItemTextImage(int item, int column, const QString& text, int image)
{
    if (column == 0) {
        auto* row = new QTreeWidgetItem;
        row->setText(0, text);
        SetImage(*row, image);
        // Column 0 never overwrites a row. The index is clamped, so item 7 in a list of 3 rows is
        // appended as row 3. The tree owns the row from here on.
        insertTopLevelItem(std::clamp(item, 0, topLevelItemCount()), row);
        return;
    }
    SetItemEx(item, column, &text, image);
}

void CListCtrlEx::SetItemEx(int item, int column, const QString* text, int image)
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row) return;
    if (text) row->setText(column, *text);
    // The image belongs to the row and shows in column 0, whichever column got the text.
    SetImage(*row, image);
}

QString CListCtrlEx::GetItemText(int item, int column) const
{
    const QTreeWidgetItem* row = topLevelItem(item);
    return row ? row->text(column) : QString();
}

int CListCtrlEx::GetItemImage(int item) const
{
    const QTreeWidgetItem* row = topLevelItem(item);
    const QVariant image = row ? row->data(0, kImageRole) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

void CListCtrlEx::DeleteItem(int item)
{
    // Taking the item passes its ownership to this call. A row number out of range gives null,
    // which delete ignores.
    delete takeTopLevelItem(item);
}

void CListCtrlEx::SelectRow(int item)
{
    if (QTreeWidgetItem* row = topLevelItem(item)) setCurrentItem(row);
}
