/*
 * Builds the About box in its constructor: icon on the left, product and version lines beside it,
 * the Ok button below.
 */
#include "app/ui/AboutDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/AppResources.h"

CAboutDlg::CAboutDlg() : CBaseDialog(IDD, nullptr)
{
    setWindowTitle(tr("About Quillon"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(32, 32));
    auto* version = quillon::BindControl(new QLabel(tr("Version %1").arg(QUILLON_VERSION), this), IDC_VERSION);
    auto* ok = quillon::BindControl(new QPushButton(tr("&Ok"), this), IDOK);
    // Lets the Enter key press Ok.
    ok->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(tr("Korvane Quillon for Windows"), this));
    texts->addWidget(version);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts);
    // Given the dialog as parent, this layout is installed on it and takes ownership of the
    // parentless ones added to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setWindowIcon(ApplicationIcon());
}
