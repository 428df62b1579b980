/*
 * Builds a radio-button dialog from a plug-in's description and carries the answer back into it.
 * The constructor creates one button per choice text, and DoDataExchange works both ways on the
 * referenced CUIChoiceDialog, which must outlive the window. A choice is known by its position in
 * m_choices, so the buttons must keep the order of the texts.
 */
#include "app/ui/PlugInChoiceDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "uidrivers/common/UIDriverUi.h"

using quillon::BindControl;

CPlugInChoiceDlg::CPlugInChoiceDlg(CUIChoiceDialog& dialog, QWidget* parent)
    : quillon::Dialog(static_cast<int32_t>(dialog.templateId), parent), m_dialog(dialog)
{
    setWindowTitle(QString::fromStdString(dialog.caption));
    auto* group = new QGroupBox(QString::fromStdString(dialog.groupText), this);
    auto* choices = new QVBoxLayout(group);
    // Buttons of one parent exclude each other: one group.
    for (size_t i = 0; i < dialog.choices.size(); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(dialog.choices[i]), group);
        // Identifiers may run out before the texts do. With 3 texts and 2 identifiers, button 2 is
        // left unbound but still counts as choice 2.
        if (i < dialog.choiceIds.size()) BindControl(button, dialog.choiceIds[i]);
        m_choices.push_back(button);
        choices->addWidget(button);
    }
    m_check = BindControl(new QCheckBox(QString::fromStdString(dialog.checkText), this), dialog.checkId);
    auto* ok = BindControl(new QPushButton(tr("&Ok"), this), IDOK);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_check);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

int32_t CPlugInChoiceDlg::CheckedChoice() const
{
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i]->isChecked()) return static_cast<int32_t>(i);
    }
    return -1;
}

void CPlugInChoiceDlg::DoDataExchange(quillon::DataExchange& dx)
{
    if (dx.saveAndValidate) {
        m_dialog.choice = CheckedChoice();
        m_dialog.checked = m_check->isChecked();
        return;
    }
    // A stored -1 equals no index, so no button is switched on.
    for (size_t i = 0; i < m_choices.size(); ++i) m_choices[i]->setChecked(static_cast<int32_t>(i) == m_dialog.choice);
    m_check->setChecked(m_dialog.checked);
}
