/*
 * Builds a grid with a picture button and a line edit for each entry of m_lines, and moves text
 * between the edits and that array through DoDataExchange. The control ids tie the steps together:
 * the constructor numbers the controls from two base ids, and the later methods find them again by
 * the same arithmetic.
 */
#include "interp/ui/InterButtonsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/AppResources.h"
#include "app/ui/PrefInterPage.h"

CInterButtonsDlg::CInterButtonsDlg(std::array<std::string, 3> lines, QWidget* parent)
    : quillon::Dialog(IDD, parent), m_lines(std::move(lines))
{
    setWindowTitle(QStringLiteral("User Defined QOR Interpreter Command Buttons"));
    setWindowIcon(ApplicationIcon());
    auto* grid = new QGridLayout;
    for (int n = 0; n < static_cast<int>(m_lines.size()); ++n) {
        // The button's pictures are named by its caption.
        auto* picture = new CBitmapButton(QStringLiteral("USER%1").arg(n), this);
        // Keeps Tab and clicks from giving the picture the focus.
        picture->setFocusPolicy(Qt::NoFocus);
        // Row 2 gets picture id 1517 and edit id 1513. A fifth row would give its edit 1515, the
        // id of the first picture.
        quillon::SetControlId(picture, IDC_FIRST_BUTTON + n);
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(kMaxLine);
        edit->setMinimumWidth(360);
        quillon::SetControlId(edit, IDC_FIRST_LINE + n);
        grid->addWidget(picture, n, 0);
        grid->addWidget(edit, n, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    quillon::BindControl(buttons->button(QDialogButtonBox::Ok), IDOK);
    quillon::BindControl(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

bool CInterButtonsDlg::OnInitDialog()
{
    // The cast relies on the constructor having put a CBitmapButton under each of these ids.
    for (int n = 0; n < static_cast<int>(m_lines.size()); ++n)
        static_cast<CBitmapButton*>(GetDlgItem(IDC_FIRST_BUTTON + n))->LoadBitmaps();
    return quillon::Dialog::OnInitDialog();
}

void CInterButtonsDlg::DoDataExchange(quillon::DataExchange& dx)
{
    for (int n = 0; n < static_cast<int>(m_lines.size()); ++n)
        quillon::DDX_Text(dx, IDC_FIRST_LINE + n, m_lines[static_cast<size_t>(n)]);
}
