/*
 * Builds the form of three path edits that both setup dialogs share and moves their text to and
 * from m_paths by control id. The public constructors hand their dialog id and message to one
 * protected constructor, which does the layout.
 */
#include "interp/ui/InterSetupDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppStrings.h"

namespace {

// "Unable to find the interpreter startup file ..."
constexpr uint32_t kStartupMessageId = 1005;

// The edit is created empty and is reached later only through its id, so the id must be one that
// DoDataExchange names.
QLineEdit* PathEdit(QWidget* dialog, int32_t id)
{
    auto* edit = new QLineEdit(dialog);
    edit->setMinimumWidth(360);
    quillon::SetControlId(edit, id);
    return edit;
}

}  // namespace

// The empty message leaves out the label above the fields.
CInterSetupDlg::CInterSetupDlg(InterPaths paths, QWidget* parent)
    : CInterSetupDlg(IDD, QString(), std::move(paths), parent)
{
}

CInterSetupDlg::CInterSetupDlg(int32_t templateId, const QString& message, InterPaths paths, QWidget* parent)
    : quillon::Dialog(templateId, parent), m_paths(std::move(paths))
{
    setWindowTitle(QStringLiteral("Setup"));
    auto* layout = new QVBoxLayout(this);
    // A control with IDC_MESSAGE exists only when there is a message.
    if (!message.isEmpty())
        layout->addWidget(quillon::BindControl(new QLabel(message, this), CInterStartupDlg::IDC_MESSAGE));
    auto* fields = new QFormLayout;
    // addRow makes the edit the buddy of its label, so Alt with the letter after the ampersand
    // moves the focus to the edit.
    fields->addRow(QStringLiteral("Interpreter &startup file:"), PathEdit(this, IDC_STARTUP_FILE));
    fields->addRow(QStringLiteral("&Help files path:"), PathEdit(this, IDC_HELP_PATH));
    fields->addRow(QStringLiteral("&Image files path:"), PathEdit(this, IDC_IMAGE_PATH));
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    quillon::BindControl(buttons->button(QDialogButtonBox::Ok), IDOK);
    quillon::BindControl(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    layout->addWidget(buttons);
}

void CInterSetupDlg::DoDataExchange(quillon::DataExchange& dx)
{
    quillon::DDX_Text(dx, IDC_STARTUP_FILE, m_paths.startupFile);
    quillon::DDX_Text(dx, IDC_HELP_PATH, m_paths.helpFolder);
    quillon::DDX_Text(dx, IDC_IMAGE_PATH, m_paths.imageFolder);
}

// IDD here is this class's own 124, which hides the 106 of the base class.
CInterStartupDlg::CInterStartupDlg(InterPaths paths, QWidget* parent)
    : CInterSetupDlg(IDD, QString::fromStdString(AppString(kStartupMessageId)), std::move(paths), parent)
{
}
