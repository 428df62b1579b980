/*
 * Keeps two free text controls in step with the engine's camera name and comments, while the base
 * class handles the four bound camera parameters. Data goes out through Show and ShowTexts, and
 * comes back when the name edit loses focus or the comments change. Both ways back compare with
 * the engine first, so an unchanged text neither updates the other pages nor marks the document as
 * modified.
 */
#include "dcfedit/ui/pages/DcfCameraPage.h"

#include "platform/qt/QorHeader.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/DcfText.h"
#include "engine/GenParamHandler.h"
#include "platform/qt/MessageBox.h"

using namespace pagecontrols;

namespace {

constexpr int32_t kNameEdit = 6137, kCommentsEdit = 6135;

// The engine keeps comments with CR LF line ends; the edit shows LF ones.
QString CommentsForEdit(const std::string& comments)
{
    return QString::fromStdString(comments).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

CDcfCameraPage::CDcfCameraPage(CView* view) : CPageEditor(view, IDD_DCF_CAMERA_PAGE, QStringLiteral("Camera"))
{
    auto* grid = new QGridLayout(this);
    m_pName = Edit(this, kNameEdit);
    Row(grid, 0, QStringLiteral("Camera name:"), m_pName);
    m_pComments = new QPlainTextEdit(this);
    quillon::SetControlId(m_pComments, kCommentsEdit);
    Row(grid, 1, QStringLiteral("Comments:"), m_pComments);
    QGridLayout* camera = GridOf(Group(grid, {}, 2, 0, 2));
    Row(camera, 0, QStringLiteral("Type:"), Combo(this, 6136));
    Row(camera, 1, QStringLiteral("Number of taps:"), Combo(this, 6139));
    Row(camera, 2, QStringLiteral("Number of cameras:"), Combo(this, 6140));
    camera->addWidget(Check(this, 6164, QStringLiteral("&Convention inverted")), 3, 0, 1, 2);
    connect(m_pComments, &QPlainTextEdit::textChanged, this, [this] { OnCommentsChanged(); });
}

void CDcfCameraPage::DoDataExchange(quillon::DataExchange& dx)
{
    CPageEditor::DoDataExchange(dx);
    // The name and comments edits are left out because ShowTexts, OnCameraNameLeft and
    // OnCommentsChanged carry their texts.
    BindParameters(*this, dx,
                   {{6139, "GCT_CAMERA_TAPS"},
                    {6136, "GCT_CAMERA_TYPE"},
                    {6164, "GCT_CAMERA_CONVENTION"},
                    {6140, "GCT_CAMERA_NUMBER"}});
}

void CDcfCameraPage::Show()
{
    CPageEditor::Show();
    ShowTexts();
}

bool CDcfCameraPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    const bool result = CPageEditor::OnCommand(id, code, control);
    // Runs after the base class has handled the command, and leaves the base's result as the
    // return value.
    if (id == kNameEdit && code == EN_KILLFOCUS) OnCameraNameLeft();
    return result;
}

// Each text is shown from the engine only when it differs.
void CDcfCameraPage::ShowTexts()
{
    CGenParamHandler* engine = GetHandler();
    if (!engine) return;
    const QString name = QString::fromStdString(engine->data.cameraName);
    if (m_pName->text() != name) m_pName->SetWindowText(name);
    // Replacing the whole text would move the cursor to the start and drop the undo history, so
    // text that normalises to the stored comments is left as typed. The blocker keeps setPlainText
    // from calling OnCommentsChanged.
    if (!CommentsShown()) {
        const QSignalBlocker blocker(m_pComments);
        m_pComments->setPlainText(CommentsForEdit(engine->data.comments));
    }
}

// The edit shows the engine's comments when its text is kept as them.
bool CDcfCameraPage::CommentsShown()
{
    // Callers check for a null engine first, since it is dereferenced here.
    CGenParamHandler* engine = GetHandler();
    return NormalizeDcfComments(m_pComments->toPlainText().toStdString()) == engine->data.comments;
}

void CDcfCameraPage::OnCameraNameLeft()
{
    CGenParamHandler* engine = GetHandler();
    const std::string text = m_pName->text().toStdString();
    if (!engine || text == engine->data.cameraName) return;
    std::string problem;
    const bool taken = engine->SetCameraName(text, &problem);
    if (!taken) quillon::MessageBox(problem, {}, quillon::BoxButtons::Ok, quillon::BoxIcon::Warning);
    SynchronizeOtherPages();
    // After a refusal this puts the engine's name back in the edit; the return below then keeps
    // the document from being marked as modified.
    ShowTexts();
    if (!taken) return;
    if (CDcfDoc* document = GetDcfDocument()) document->SetModifiedFlag(true);
}

void CDcfCameraPage::OnCommentsChanged()
{
    CGenParamHandler* engine = GetHandler();
    if (!engine || CommentsShown()) return;
    engine->SetComments(m_pComments->toPlainText().toStdString());
    SynchronizeOtherPages();
    if (CDcfDoc* document = GetDcfDocument()) document->SetModifiedFlag(true);
}
