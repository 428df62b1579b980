/*
 * Shows the caller's texts in a list and gives the choice back as an index in m_nSelection. The
 * constructor only builds the controls; OnInitDialog copies the public fields into them, so the
 * caller must fill those fields before the dialog is initialised. OK and Default both end with
 * IDOK and differ only in the index they store.
 */
#include "app/ui/BoardValueDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/WindowIds.h"

namespace {

QLabel* AddStatic(QWidget* parent, int32_t id)
{
    auto* label = quillon::BindControl(new QLabel(parent), id);
    // Without this QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The lookup and the cast are unchecked: the id must be that of a label made by AddStatic.
void SetStatic(const quillon::Dialog& dialog, int32_t id, const std::string& text)
{
    static_cast<QLabel*>(dialog.GetDlgItem(id))->setText(QString::fromStdString(text));
}

}  // namespace

CBoardValueDlg::CBoardValueDlg(QWidget* parent)
    : quillon::Dialog(IDD, parent),
      m_list(quillon::BindControl(new QListWidget(this), IDC_LIST)),
      m_default(quillon::BindControl(new QPushButton(tr("&Default"), this), IDC_DEFAULT))
{
    setWindowTitle(QStringLiteral("Korvane Quillon"));
    QLabel* explanation = AddStatic(this, IDC_EXPLANATION);
    explanation->setWordWrap(true);
    auto* name = new QHBoxLayout;
    name->addWidget(AddStatic(this, IDC_LABEL));
    name->addWidget(AddStatic(this, IDC_PARAMETER_NAME), 1);
    auto* ok = quillon::BindControl(new QPushButton(tr("OK"), this), IDOK);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_default);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(name);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

bool CBoardValueDlg::OnInitDialog()
{
    SetStatic(*this, IDC_EXPLANATION, m_strExplanation);
    SetStatic(*this, IDC_LABEL, m_strLabel);
    SetStatic(*this, IDC_PARAMETER_NAME, m_strParameterName);
    m_default->setVisible(m_bShowDefaultButton);
    for (const std::string& text : m_texts) m_list->addItem(QString::fromStdString(text));
    // Has to follow the filling of the list, since a row can be made current only once it exists.
    if (m_nDefaultLine != -1) m_list->setCurrentRow(m_nDefaultLine);
    return quillon::Dialog::OnInitDialog();
}

void CBoardValueDlg::OnOK()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    m_nSelection = selected.isEmpty() ? -1 : m_list->row(selected.first());
    EndDialog(IDOK);
}

bool CBoardValueDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id != IDC_DEFAULT || code != BN_CLICKED) return quillon::Dialog::OnCommand(id, code, control);
    // The list's own selection is ignored here; without a default line the result is -1.
    m_nSelection = m_nDefaultLine;
    EndDialog(IDOK);
    return true;
}
