/*
 * Lets the user pick a digitizer format or a DCF file and turns the pick into the name for a new
 * document. Each activation rebuilds the list from the system manager's formats and the paths kept
 * in m_browsed. OnOK converts the current row into m_result, which GetNewDocumentResult hands out,
 * so the result is empty until OnOK has run.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/NewDCF.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "platform/WindowIds.h"
#include "platform/qt/PropertySheet.h"

namespace {

// FillList strips this prefix with a fixed length of 2 and OnOK puts it back, so a prefix of
// another length needs changes there.
constexpr const char* kFormatPrefix = "Q_";

bool TakesDcfFiles(const CSystemManager& manager)
{
    const CSystem* system = manager.GetActiveSystem();
    return system && system->GetBoardMode() != 0;
}

}  // namespace

CNewDCF::CNewDCF(CDynViewDocTemplate& owner, CSystemManager& manager, BrowseFunction browse)
    : CBasePropertyPage(IDD, tr("Digitizer Configuration Format"), owner),
      m_manager(manager),
      m_browse(std::move(browse)),
      m_list(quillon::BindControl(new QListWidget(this), IDC_FORMAT_LIST)),
      m_browseButton(quillon::BindControl(new QPushButton(tr("&Browse..."), this), IDC_BROWSE))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_browseButton);
    layout->addLayout(buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // The sheet's OK, as if its button were pressed.
        quillon::PropertySheet* sheet = GetSheet();
        // Queued, so the sheet handles OK only after the list has finished with its double click.
        // With the sheet as receiver, Qt drops the call if the sheet is destroyed first.
        if (sheet) QMetaObject::invokeMethod(sheet, [sheet] { sheet->OnCommand(IDOK, BN_CLICKED, nullptr); }, Qt::QueuedConnection);
    });
}

// The list is made anew each time: the active system may have changed.
bool CNewDCF::OnSetActive()
{
    CBasePropertyPage::OnSetActive();
    SetModified(false);
    SetSheetCaption(IDS_CAPTION);
    FillList();
    return true;
}

void CNewDCF::FillList()
{
    const bool takesDcf = TakesDcfFiles(m_manager);
    m_browseButton->setVisible(takesDcf);
    std::vector<std::string> formats;
    m_manager.GetDigitizerFormats(formats);
    m_list->clear();
    for (const std::string& format : formats) {
        // Names without the prefix are left out; "Q_ABC" is listed as "ABC".
        if (format.compare(0, 2, kFormatPrefix) == 0) m_list->addItem(QString::fromStdString(format.substr(2)));
    }
    // Browsed paths stay in m_browsed while the active system takes no DCF files, and show again
    // once one does.
    if (takesDcf) m_list->addItems(m_browsed);
    if (m_list->count() > 0) m_list->setCurrentRow(0);
}

bool CNewDCF::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id == IDC_BROWSE && code == BN_CLICKED) {
        OnBrowse();
        return true;
    }
    return CBasePropertyPage::OnCommand(id, code, control);
}

void CNewDCF::OnBrowse()
{
    std::string path;
    // A missing callback, a cancelled dialog and an empty path all leave the list as it was.
    if (!m_browse || !m_browse(path) || path.empty()) return;
    const QString text = QString::fromStdString(path);
    if (!m_browsed.contains(text)) m_browsed << text;
    m_list->addItem(text);
    // Makes the new file the current row, which is the one OnOK reads.
    m_list->setCurrentRow(m_list->count() - 1);
}

void CNewDCF::OnOK()
{
    const QListWidgetItem* selected = m_list->currentItem();
    // A DCF file keeps its path as chosen (file names have case here); a format name is upper case.
    const QString text = selected ? selected->text() : QString();
    // Text with ".DCF" in it, in any case, counts as a path; anything else is a format name, so
    // "abc" becomes "Q_ABC". This must come before the base OnOK, so that the result is ready by
    // then.
    m_result = text.contains(".DCF", Qt::CaseInsensitive) ? text.toStdString() : kFormatPrefix + text.toUpper().toStdString();
    CBasePropertyPage::OnOK();
}

bool CNewDCF::GetNewDocumentResult(NewDocumentChoice& choice)
{
    choice.dcfName = m_result;
    return true;
}
