/*
 * Edits the format of a new image, with m_format as the state between the system manager and the
 * controls. AskDefaults fills it, DoDataExchange copies it to the controls and, when saving,
 * checks them and copies them back. OnOK then stores it as the defaults, and GetNewDocumentResult
 * hands it to the new document. While the fill box is checked the other inputs are locked.
 */
#include "platform/qt/QorHeader.h"

#include "app/ui/NewImage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/AppStrings.h"
#include "app/core/SystemManager.h"
#include "platform/Format.h"
#include "platform/WindowIds.h"
#include "platform/qt/MessageBox.h"

namespace {

constexpr int32_t kAllUses = CNewImage::kDisplay | CNewImage::kGrab | CNewImage::kProcess;

// The range is only a first limit. It lets through values such as 2 bands or 12 bits, which
// DoDataExchange refuses later.
QSpinBox* NumberBox(QWidget* parent, int32_t id, int minimum, int maximum)
{
    auto* box = quillon::BindControl(new QSpinBox(parent), id);
    box->setRange(minimum, maximum);
    return box;
}

}  // namespace

CNewImage::CNewImage(CDynViewDocTemplate& owner, CSystemManager& manager)
    : CBasePropertyPage(IDD, tr("Image"), owner),
      m_manager(manager),
      m_sizeX(NumberBox(this, IDC_SIZE_X, 1, 32767)),
      m_sizeY(NumberBox(this, IDC_SIZE_Y, 1, 32767)),
      m_bands(NumberBox(this, IDC_BANDS, 1, 3)),
      m_bits(NumberBox(this, IDC_BITS, 1, 32)),
      m_forDisplay(quillon::BindControl(new QCheckBox(tr("For display"), this), IDC_FOR_DISPLAY)),
      m_forGrabbing(quillon::BindControl(new QCheckBox(tr("For grabbing"), this), IDC_FOR_GRABBING)),
      m_forProcessing(quillon::BindControl(new QCheckBox(tr("For processing"), this), IDC_FOR_PROCESSING)),
      m_unsigned(quillon::BindControl(new QRadioButton(tr("Unsigned"), this), IDC_UNSIGNED)),
      m_signed(quillon::BindControl(new QRadioButton(tr("Signed"), this), IDC_SIGNED)),
      m_fillBox(quillon::BindControl(new QCheckBox(tr("Fill with current digitizer sizes"), this), IDC_FILL))
{
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QFormLayout;
    sizes->addRow(tr("Size X:"), m_sizeX);
    sizes->addRow(tr("Size Y:"), m_sizeY);
    sizes->addRow(tr("Bands:"), m_bands);
    sizes->addRow(tr("Bits:"), m_bits);
    layout->addLayout(sizes);
    auto* sign = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other in Qt, so checking one of this pair
    // clears the other.
    sign->addWidget(m_unsigned);
    sign->addWidget(m_signed);
    layout->addLayout(sign);
    for (QCheckBox* use : {m_forDisplay, m_forGrabbing, m_forProcessing}) layout->addWidget(use);
    layout->addWidget(m_fillBox);
}

bool CNewImage::OnInitDialog()
{
    m_allowed = m_manager.GetAllowedBufferAttributes();
    AskDefaults(true);
    // Drops uses the system does not allow: 0x38 without kDisplay becomes 0x18. Processing has no
    // such limit.
    if (!(m_allowed & kDisplay)) m_format.attribute &= ~kDisplay;
    if (!(m_allowed & kGrab)) m_format.attribute &= ~kGrab;
    // Without a digitizer's answer there is nothing to fill from.
    const bool fromDigitizer = m_fill;
    m_fillBox->setEnabled(fromDigitizer);
    m_fillBox->setVisible(fromDigitizer);
    // Must run before UpdateControlStates, which reads the fill box that this call sets from
    // m_fill.
    UpdateData(false);
    UpdateControlStates();
    return true;
}

void CNewImage::AskDefaults(bool fromDigitizer)
{
    // Only a return of 1 checks the fill box; any other value leaves the inputs open for editing.
    m_fill = m_manager.GetDefaultImageFormat(fromDigitizer, m_format) == 1;
}

bool CNewImage::OnSetActive()
{
    CBasePropertyPage::OnSetActive();
    SetModified(true);
    SetSheetCaption(IDS_CAPTION);
    return true;
}

bool CNewImage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id != IDC_FILL || code != BN_CLICKED) return CBasePropertyPage::OnCommand(id, code, control);
    // The box's new state says where the values come from.
    AskDefaults(m_fillBox->isChecked());
    UpdateData(false);
    UpdateControlStates();
    return true;
}

// Locks the inputs while the fill box is checked. Display and grabbing also need their bit in
// m_allowed, so they can stay disabled when the rest is open.
void CNewImage::UpdateControlStates()
{
    const bool free = !m_fillBox->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_sizeX, m_sizeY, m_bands, m_bits, m_forProcessing,
                                                           m_unsigned, m_signed})
        control->setEnabled(free);
    m_forDisplay->setEnabled(free && (m_allowed & kDisplay));
    m_forGrabbing->setEnabled(free && (m_allowed & kGrab));
}

// Shows the message, then puts the focus on the faulty control and marks the exchange as failed.
// It returns false in every case, and its callers here discard that.
bool CNewImage::Refuse(quillon::DataExchange& dx, uint32_t stringId, QWidget* control) const
{
    quillon::MessageBox(AppString(stringId), {}, quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK, stringId);
    control->setFocus();
    dx.failed = true;
    return false;
}

void CNewImage::DoDataExchange(quillon::DataExchange& dx)
{
    if (!dx.saveAndValidate) {
        const bool all = m_fill;
        m_sizeX->setValue(m_format.sizeX);
        m_sizeY->setValue(m_format.sizeY);
        m_bands->setValue(m_format.bands);
        m_bits->setValue(m_format.bits);
        // With the fill box on, all three uses show as checked whatever the attribute bits say,
        // matching the kAllUses that saving writes.
        m_forDisplay->setChecked(all || (m_format.attribute & kDisplay));
        m_forGrabbing->setChecked(all || (m_format.attribute & kGrab));
        m_forProcessing->setChecked(all || (m_format.attribute & kProcess));
        (m_format.type == Q_SIGNED ? m_signed : m_unsigned)->setChecked(true);
        m_fillBox->setChecked(m_fill);
        return;
    }
    // All checks come before the first write, so a refused input leaves m_format and m_fill
    // unchanged. A size of 20000 fits the spin box but stops here, being over 16384.
    for (QSpinBox* size : {m_sizeX, m_sizeY}) {
        if (size->value() > kMaxSize) {
            const std::string text = quillon::Format("Please enter an integer between 0 and %d.", kMaxSize);
            quillon::MessageBox(text, {}, quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK, 0);
            size->setFocus();
            dx.failed = true;
            return;
        }
    }
    const int bands = m_bands->value();
    if (bands != 1 && bands != 3) return void(Refuse(dx, IDS_BAD_BANDS, m_bands));
    const int bits = m_bits->value();
    if (bits != 8 && bits != 16) return void(Refuse(dx, IDS_BAD_BITS, m_bits));
    m_fill = m_fillBox->isChecked();
    m_format.sizeX = m_sizeX->value();
    m_format.sizeY = m_sizeY->value();
    m_format.bands = bands;
    m_format.bits = bits;
    m_format.type = m_signed->isChecked() ? Q_SIGNED : 0;
    // With the fill box on, the attribute is 0x20 + 0x08 + 0x10 = 0x38. Otherwise the checked uses
    // are combined: display and grabbing give 0x28.
    m_format.attribute = m_fill ? kAllUses
                                : (m_forDisplay->isChecked() ? kDisplay : 0) | (m_forGrabbing->isChecked() ? kGrab : 0) |
                                      (m_forProcessing->isChecked() ? kProcess : 0);
}

void CNewImage::OnOK()
{
    // Keeps a page that is not showing from storing its values as the new defaults.
    if (!IsShownPage()) return;
    CBasePropertyPage::OnOK();
    m_manager.SetDefaultImageFormat(m_format);
}

// Sets only the image part of the choice, from m_format as last saved or loaded, not from the
// controls.
bool CNewImage::GetNewDocumentResult(NewDocumentChoice& choice)
{
    choice.image = m_format;
    return true;
}
