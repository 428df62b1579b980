/*
 * Lets the user edit the interpreter's three command lines, its two folders and its startup file.
 * At initialisation the page copies these values into the members of its children, DoDataExchange
 * moves them between members and fields, and OnOK hands the members back. The interpreter thus
 * sees no change while the user is typing. Without an interpreter the page has no children.
 */
#include "app/ui/PrefInterPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/core/InterpreterHost.h"
#include "app/core/SystemManager.h"

using quillon::BindControl;

namespace {

constexpr int32_t IDC_BUTTON_LINE_0 = 1511;
constexpr int32_t IDC_STARTUP_FILE = 1514;
constexpr int32_t IDC_USER_BUTTON_0 = 1515;
// This and the next number are also those of the first two user buttons (1515 + 0 and 1515 + 1).
// They stay apart because the controls sit in different child dialogs, so the two sets must not be
// put into one dialog.
constexpr int32_t IDC_HELP_PATH = 1515;
constexpr int32_t IDC_IMAGE_PATH = 1516;
constexpr int kLineLength = 256;

// The default length is the limit a QLineEdit has anyway; only the command lines pass a shorter
// one.
QLineEdit* Edit(QWidget* dialog, int32_t id, int maxLength = 32767)
{
    auto* edit = BindControl(new QLineEdit(dialog), id);
    edit->setMaxLength(maxLength);
    return edit;
}

void AddLabelledEdit(QWidget* dialog, QGridLayout* grid, int row, const char* label, int32_t id)
{
    grid->addWidget(new QLabel(QObject::tr(label), dialog), row, 0);
    grid->addWidget(Edit(dialog, id), row, 1);
}

}  // namespace

// Bitmap buttons -------------------------------------------------------------------

bool CBitmapButton::LoadBitmaps()
{
    // The caption names the pictures: "USER0" gives :/app/USER0U.bmp and :/app/USER0D.bmp. It must
    // be read before setText clears it, so the method is meant to run once per button.
    const QString name = text();
    m_up = QPixmap(QStringLiteral(":/app/%1U.bmp").arg(name));
    m_down = QPixmap(QStringLiteral(":/app/%1D.bmp").arg(name));
    // Leaves before the look of the button is touched. A missing down picture is milder: the up
    // picture stands in, and pressing then shows no change.
    if (m_up.isNull()) return false;
    if (m_down.isNull()) m_down = m_up;
    setText({});
    setFixedSize(m_up.size());
    setIconSize(m_up.size());
    setFlat(true);
    ShowPicture(false);
    // With the button itself as context, the connections end when it is destroyed.
    connect(this, &QPushButton::pressed, this, [this] { ShowPicture(true); });
    connect(this, &QPushButton::released, this, [this] { ShowPicture(false); });
    return true;
}

void CBitmapButton::ShowPicture(bool down) { setIcon(QIcon(down ? m_down : m_up)); }

// Children ---------------------------------------------------------------------------

CPrefInterButtonsDlg::CPrefInterButtonsDlg(QWidget* parent) : CCategoryChildDlg(140, parent)
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        // Row i pairs picture button 1515 + i with line field 1511 + i, so row 2 has 1517 and
        // 1513.
        auto* button = BindControl(new CBitmapButton(QStringLiteral("USER%1").arg(i), this), IDC_USER_BUTTON_0 + i);
        grid->addWidget(button, i, 0);
        grid->addWidget(Edit(this, IDC_BUTTON_LINE_0 + i, kLineLength), i, 1);
    }
}

bool CPrefInterButtonsDlg::OnInitDialog()
{
    // The cast relies on the constructor having bound a CBitmapButton to each of these
    // identifiers. The result is ignored: a button without pictures simply keeps its caption.
    for (int i = 0; i < 3; ++i) static_cast<CBitmapButton*>(GetDlgItem(IDC_USER_BUTTON_0 + i))->LoadBitmaps();
    return CCategoryChildDlg::OnInitDialog();
}

void CPrefInterButtonsDlg::DoDataExchange(quillon::DataExchange& dx)
{
    for (int i = 0; i < 3; ++i) quillon::DDX_Text(dx, IDC_BUTTON_LINE_0 + i, m_lines[static_cast<size_t>(i)]);
}

CPrefInterPathsDlg::CPrefInterPathsDlg(std::string helpFolder, std::string imageFolder, QWidget* parent)
    : CCategoryChildDlg(139, parent), m_helpFolder(std::move(helpFolder)), m_imageFolder(std::move(imageFolder))
{
    auto* grid = new QGridLayout(this);
    AddLabelledEdit(this, grid, 0, "Help files path", IDC_HELP_PATH);
    AddLabelledEdit(this, grid, 1, "Image files path", IDC_IMAGE_PATH);
}

void CPrefInterPathsDlg::DoDataExchange(quillon::DataExchange& dx)
{
    quillon::DDX_Text(dx, IDC_HELP_PATH, m_helpFolder);
    quillon::DDX_Text(dx, IDC_IMAGE_PATH, m_imageFolder);
}

CPrefInterStartupDlg::CPrefInterStartupDlg(std::string startupFile, QWidget* parent)
    : CCategoryChildDlg(141, parent), m_startupFile(std::move(startupFile))
{
    auto* grid = new QGridLayout(this);
    AddLabelledEdit(this, grid, 0, "Startup file", IDC_STARTUP_FILE);
}

void CPrefInterStartupDlg::DoDataExchange(quillon::DataExchange& dx)
{
    quillon::DDX_Text(dx, IDC_STARTUP_FILE, m_startupFile);
}

// The page ---------------------------------------------------------------------------

CPrefInterPage::CPrefInterPage(IInterpreterHost& interpreter)
    : CCategoryParentPage(137, QObject::tr("Interpreter"),
                          {QObject::tr("Command buttons"), QObject::tr("File path information"),
                           QObject::tr("Startup file")},
                          true),
      m_interpreter(interpreter)
{
}

bool CPrefInterPage::OnInitDialog()
{
    if (m_interpreter.Exists()) {
        auto buttons = std::make_unique<CPrefInterButtonsDlg>();
        // The lines are filled in before AddChild, since the move leaves this pointer empty and
        // the dialog should start with its values in place.
        for (int i = 0; i < 3; ++i) buttons->m_lines[static_cast<size_t>(i)] = m_interpreter.GetCommandLine(i);
        m_pButtons = static_cast<CPrefInterButtonsDlg*>(AddChild(std::move(buttons)));
        const InterpreterPaths paths = m_interpreter.GetPaths();
        m_pPaths = static_cast<CPrefInterPathsDlg*>(
            AddChild(std::make_unique<CPrefInterPathsDlg>(paths.helpFolder, paths.imageFolder)));
        m_pStartup =
            static_cast<CPrefInterStartupDlg*>(AddChild(std::make_unique<CPrefInterStartupDlg>(paths.startupFile)));
    }
    return CCategoryParentPage::OnInitDialog();
}

void CPrefInterPage::OnOK()
{
    // Runs first, so that whatever it saves from the children is in their members before these are
    // read below.
    CCategoryParentPage::OnOK();
    // The interpreter is asked again, as its state may differ from that at initialisation. The
    // pointers are null if there was none then.
    if (!m_interpreter.Exists() || !m_pButtons || !m_pPaths || !m_pStartup) return;
    // Filled by position: startup file, help folder, image folder. This is not the order of the
    // children on the page.
    m_interpreter.SetPaths({m_pStartup->m_startupFile, m_pPaths->m_helpFolder, m_pPaths->m_imageFolder});
    for (int i = 0; i < 3; ++i) m_interpreter.SetCommandLine(i, m_pButtons->m_lines[static_cast<size_t>(i)]);
}
