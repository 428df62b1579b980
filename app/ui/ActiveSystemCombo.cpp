/*
 * Keeps each system's address in the item data of its combo row, as an integer, so that rows are
 * found by pointer and not by label. The combo is the only store: rows, order and selection are
 * read from it on each call.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/ActiveSystemCombo.h"

#include <QComboBox>
#include <QVariant>

namespace {

CSystem* SystemOf(const QVariant& data) { return reinterpret_cast<CSystem*>(data.value<quintptr>()); }

}  // namespace

void CActiveSystemCombo::Clear() { m_combo.clear(); }

// Sorted as a sorted list sorts: letter case ignored, after equal texts.
void CActiveSystemCombo::AddRow(const std::string& label, CSystem* system)
{
    const QString text = QString::fromStdString(label);
    // The row goes before the first text that sorts after it: with rows "A" and "C", "b" stops at
    // index 1 and lands between them.
    int at = 0;
    while (at < m_combo.count() && QString::compare(m_combo.itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
    m_combo.insertItem(at, text, QVariant::fromValue(reinterpret_cast<quintptr>(system)));
}

bool CActiveSystemCombo::HasRow(const std::string& label) const
{
    const QString text = QString::fromStdString(label);
    for (int row = 0; row < m_combo.count(); ++row) {
        // Letter case counts here, though it does not for the order in AddRow.
        if (m_combo.itemText(row) == text) return true;
    }
    return false;
}

int CActiveSystemCombo::FindRow(const CSystem* system) const
{
    for (int row = 0; row < m_combo.count(); ++row) {
        if (SystemOf(m_combo.itemData(row)) == system) return row;
    }
    return -1;
}

void CActiveSystemCombo::RemoveRow(CSystem* system)
{
    const int row = FindRow(system);
    if (row >= 0) m_combo.removeItem(row);
}

// A system without a row gives -1 from FindRow, which clears the selection just as null does.
void CActiveSystemCombo::Select(CSystem* system) { m_combo.setCurrentIndex(system ? FindRow(system) : -1); }

CSystem* CActiveSystemCombo::GetSelected() const
{
    const int row = m_combo.currentIndex();
    return row < 0 ? nullptr : SystemOf(m_combo.itemData(row));
}
