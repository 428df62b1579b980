/*
 * Edits a rectangle of an image as origin and size, though it is stored as left, top, right and
 * bottom. The constructor lays out the controls and reads the image's size, OnInitDialog fills
 * them, and OnFullSize switches the edits between the whole image and the values kept in m_kept.
 * OnOK writes m_area, which GetArea returns, only after all four checks pass, so a cancelled
 * dialog still answers the area it was given.
 */
#include "app/ui/ChildAreaDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "platform/qt/ControlId.h"

namespace {

constexpr uint32_t kPositionInvalidId = 1115;
constexpr uint32_t kSizeInvalidId = 1116;
constexpr uint32_t kSignedId = 1425;
constexpr uint32_t kUnsignedId = 1426;
// Upper end of the spin boxes whatever the image's size; the tighter limits are applied in OnOK.
constexpr int32_t kLargestValue = 65535;

// "Disp Grab Proc" for the attribute bits present.
QString AttributeText(int32_t attribute)
{
    // The bits are tested one by one, so several words can follow each other; with none of them
    // set the text is empty.
    QString text;
    if (attribute & Q_DISP) text += QString::fromStdString(AppString(1427)) + " ";
    if (attribute & Q_GRAB) text += QString::fromStdString(AppString(1428)) + " ";
    if (attribute & Q_PROC) text += QString::fromStdString(AppString(1429));
    return text;
}

}  // namespace

CChildAreaDlg::CChildAreaDlg(CImageDoc& document, const ImageRect& area, QWidget* parent)
    : CBaseDialog(IDD, parent), m_document(document), m_area(area), m_kept(area)
{
    setWindowTitle(tr("Image Child Area"));
    document.GetImageSize(m_sizeX, m_sizeY);
    auto* form = new QFormLayout;
    const std::pair<int32_t, const char*> infos[] = {
        {IDC_SIZE_X, "Size X:"}, {IDC_SIZE_Y, "Size Y:"}, {IDC_BANDS, "Bands:"},    {IDC_BITS, "Bits:"},
        {IDC_TYPE, "Type:"},     {IDC_ATTRIBUTE, "Attribute:"}, {IDC_SYSTEM, "System:"},
    };
    for (const auto& [id, label] : infos) form->addRow(tr(label), quillon::BindControl(new QLabel(this), id));
    m_fullSize = quillon::BindControl(new QCheckBox(tr("Full size of image"), this), IDC_FULL_SIZE);
    form->addRow(m_fullSize);
    const std::pair<int32_t, const char*> edits[] = {
        {IDC_X_START, "X Start position"}, {IDC_Y_START, "Y Start position"}, {IDC_X_SIZE, "X Size"}, {IDC_Y_SIZE, "Y Size"}};
    for (const auto& [id, label] : edits) {
        auto* edit = quillon::BindControl(new QSpinBox(this), id);
        // Needed before OnInitDialog sets the values: a QSpinBox ends at 99 by default and would
        // clamp larger ones.
        edit->setRange(0, kLargestValue);
        form->addRow(tr(label), edit);
    }
    auto* mouse = quillon::BindControl(new QPushButton(tr("&Mouse controls..."), this), IDC_MOUSE_CONTROLS);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mouse);
    buttons->addStretch();
    auto* ok = quillon::BindControl(new QPushButton(tr("OK"), this), IDOK);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(quillon::BindControl(new QPushButton(tr("Cancel"), this), IDCANCEL));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The cast is unchecked, so only the ids of the four spin boxes may be passed.
QSpinBox* CChildAreaDlg::Edit(int32_t id) const { return static_cast<QSpinBox*>(GetDlgItem(id)); }

bool CChildAreaDlg::OnInitDialog()
{
    const QID buffer = m_document.GetImageBuffer();
    const int32_t type = QbufInquire(buffer, Q_TYPE, nullptr);
    auto show = [this](int32_t id, const QString& text) { static_cast<QLabel*>(GetDlgItem(id))->setText(text); };
    show(IDC_SIZE_X, QString::number(m_sizeX));
    show(IDC_SIZE_Y, QString::number(m_sizeY));
    show(IDC_BANDS, QString::number(m_document.GetBandCount()));
    // The low byte of the type is the depth and its sign bit marks signed data: a negative type
    // with low byte 16 shows 16 and the signed text.
    show(IDC_BITS, QString::number(type & 0xFF));
    show(IDC_TYPE, QString::fromStdString(AppString(type < 0 ? kSignedId : kUnsignedId)));
    show(IDC_ATTRIBUTE, AttributeText(m_document.GetAttribute()));
    CSystemManager& manager = m_document.GetSystemManager();
    // The setting decides which system is named, the one the image was created on or the one it is
    // attached to; a null system leaves the field blank.
    const CSystem* system = manager.GetSetting(Setting::CompensatedImageOnVirtualDevice) != 0
                                ? m_document.GetCreationSystem()
                                : m_document.GetAttachedSystem();
    show(IDC_SYSTEM, system ? QString::fromStdString(system->GetLabel(true)) : QString());
    // The area {10, 20, 110, 70} appears as start 10, 20 and size 100, 50.
    Edit(IDC_X_START)->setValue(m_area.left);
    Edit(IDC_Y_START)->setValue(m_area.top);
    Edit(IDC_X_SIZE)->setValue(m_area.Width());
    Edit(IDC_Y_SIZE)->setValue(m_area.Height());
    return CBaseDialog::OnInitDialog();
}

bool CChildAreaDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id == IDC_FULL_SIZE && code == BN_CLICKED) {
        OnFullSize();
        return true;
    }
    if (id == IDC_MOUSE_CONTROLS && code == BN_CLICKED) {
        CMouseControlsDlg(this).DoModal();
        return true;
    }
    return CBaseDialog::OnCommand(id, code, control);
}

void CChildAreaDlg::OnFullSize()
{
    const bool full = m_fullSize->isChecked();
    const int32_t x = Edit(IDC_X_START)->value();
    const int32_t y = Edit(IDC_Y_START)->value();
    // Kept only when the box is ticked, and without checks. On a 640 x 480 image, edits of 10, 20,
    // 100, 50 are kept as {10, 20, 110, 70} while 0, 0, 640, 480 is shown; clearing the box brings
    // back 10, 20, 100, 50.
    if (full) m_kept = {x, y, x + Edit(IDC_X_SIZE)->value(), y + Edit(IDC_Y_SIZE)->value()};
    const ImageRect shown = full ? ImageRect{0, 0, m_sizeX, m_sizeY} : m_kept;
    Edit(IDC_X_START)->setValue(shown.left);
    Edit(IDC_Y_START)->setValue(shown.top);
    Edit(IDC_X_SIZE)->setValue(shown.Width());
    Edit(IDC_Y_SIZE)->setValue(shown.Height());
    // The edits are locked while the whole image is shown, so nothing typed is lost when the box
    // is cleared and m_kept replaces them.
    for (int32_t id : {IDC_X_START, IDC_Y_START, IDC_X_SIZE, IDC_Y_SIZE}) Edit(id)->setEnabled(!full);
}

bool CChildAreaDlg::Check(int32_t id, int32_t value, int32_t lowest, int32_t highest, uint32_t messageId)
{
    if (value >= lowest && value <= highest) return true;
    m_document.GetSystemManager().ShowBox(AppString(messageId), quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK,
                                          messageId);
    // Done after the message has been shown, so that the refused value is selected and can be
    // typed over.
    Edit(id)->setFocus();
    Edit(id)->selectAll();
    return false;
}

void CChildAreaDlg::OnOK()
{
    const int32_t x = Edit(IDC_X_START)->value();
    const int32_t y = Edit(IDC_Y_START)->value();
    const int32_t width = Edit(IDC_X_SIZE)->value();
    const int32_t height = Edit(IDC_Y_SIZE)->value();
    // The first failure ends the chain, so one message appears at most. Positions come first
    // because the size limits depend on them: with m_sizeX 640 and x 600 the width may be 1 to 40.
    // A start equal to the image's size passes its own check, but leaves 0 as the highest size and
    // is refused there.
    if (!Check(IDC_X_START, x, 0, m_sizeX, kPositionInvalidId) || !Check(IDC_Y_START, y, 0, m_sizeY, kPositionInvalidId) ||
        !Check(IDC_X_SIZE, width, 1, m_sizeX - x, kSizeInvalidId) ||
        !Check(IDC_Y_SIZE, height, 1, m_sizeY - y, kSizeInvalidId))
        return;
    // Right and bottom lie one past the last pixel: x 600 with width 40 gives right 640, the
    // image's width.
    m_area = {x, y, x + width, y + height};
    EndDialog(IDOK);
}

CMouseControlsDlg::CMouseControlsDlg(QWidget* parent) : CBaseDialog(IDD, parent)
{
    setWindowTitle(tr("Mouse Controls"));
    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"The mouse cursor may be used to specify the region used for child area operations.",
                             "Usage of left mouse button:",
                             "Double click and drag in the client area of the image to define a new child area.",
                             "Usage of child area stretching handles:",
                             "Single click and drag the handle to stretch the child area"}) {
        auto* label = new QLabel(tr(text), this);
        // Lets the long sentences break instead of forcing the dialog to their full width.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* ok = quillon::BindControl(new QPushButton(tr("OK"), this), IDOK);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
}
