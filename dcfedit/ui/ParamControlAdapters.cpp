/*
 * Lets engine code read and change Qt widgets through its own control interfaces. Each adapter
 * keeps a plain pointer to a widget it does not own, so the widget must outlive it, and the calls
 * go straight to the widget with nothing cached. The button and combo box adapters also hand their
 * widget to the text adapter base, which does enabling and text through CParamWidget; the slider
 * does its own enabling.
 */
#include "dcfedit/ui/ParamControlAdapters.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>

#include "dcfedit/controls/ImagingEdit.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/DataExchange.h"

bool CParamWidget::IsEnabled() const
{
    return m_widget->isEnabled();
}

void CParamWidget::Enable(bool enable)
{
    m_widget->setEnabled(enable);
}

std::string CParamWidget::Text() const
{
    return quillon::GetWindowText(m_widget).toStdString();
}

void CParamWidget::SetText(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    if (auto* edit = qobject_cast<CImagingEdit*>(m_widget)) edit->SetWindowText(shown);
    else quillon::SetWindowText(m_widget, shown);
}

CParamButtonAdapter::CParamButtonAdapter(QAbstractButton* button) : CParamTextAdapter(button), m_button(button) {}

int CParamButtonAdapter::GetCheck() const
{
    return quillon::GetCheck(m_button);
}

void CParamButtonAdapter::SetCheck(int check)
{
    quillon::SetCheck(m_button, check);
}

CParamSliderAdapter::CParamSliderAdapter(QAbstractSlider* slider) : m_slider(slider) {}

bool CParamSliderAdapter::IsWindowEnabled() const
{
    return m_slider->isEnabled();
}

void CParamSliderAdapter::EnableWindow(bool enable)
{
    m_slider->setEnabled(enable);
}

int CParamSliderAdapter::GetPos() const
{
    return m_slider->value();
}

// The redraw flag is ignored, as Qt repaints the slider itself. setValue moves a position outside
// the range to the nearest end.
void CParamSliderAdapter::SetPos(int position, bool)
{
    m_slider->setValue(position);
}

CParamComboAdapter::CParamComboAdapter(QComboBox* combo) : CParamTextAdapter(combo), m_combo(combo) {}

int CParamComboAdapter::GetCount() const
{
    return m_combo->count();
}

std::string CParamComboAdapter::GetLBText(int item) const
{
    return m_combo->itemText(item).toStdString();
}

void CParamComboAdapter::ResetContent()
{
    m_combo->clear();
}

void CParamComboAdapter::AddString(const std::string& text)
{
    m_combo->addItem(QString::fromStdString(text));
}

int CParamComboAdapter::GetCurSel() const
{
    return m_combo->currentIndex();
}

// The item at after is tried last: with 3 items and after 1 the order is 2, 0, 1, with after -1 it
// is 0, 1, 2. An empty list skips the loop, so the remainder is never taken by zero. Without a
// match the selection stays as it was.
int CParamComboAdapter::SelectString(int after, const std::string& text)
{
    const QString prefix = QString::fromStdString(text);
    const int count = m_combo->count();
    for (int step = 1; step <= count; ++step) {
        const int item = (after + step) % count;
        if (item < 0 || !m_combo->itemText(item).startsWith(prefix, Qt::CaseInsensitive)) continue;
        m_combo->setCurrentIndex(item);
        return item;
    }
    return -1;
}
