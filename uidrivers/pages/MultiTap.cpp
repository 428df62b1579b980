/*
 * Lets the user pick tap destinations in a grid of check boxes and previews the outcome in four
 * picture buttons. m_selection holds the mask: OnInitDialog loads it from TAP_CONFIG, OnTapClicked
 * passes clicks through it and sends its text to Valid, and ShowPreview reads it. The boxes merely
 * display that mask. OnInitDialog sets their ticks through m_tapBoxes, so DoDataExchange must have
 * filled that array first.
 */
#include "uidrivers/pages/MultiTap.h"

#include <QCheckBox>
#include <QGridLayout>

#include "platform/qt/ControlId.h"
#include "uidrivers/pages/PagePicture.h"

CMultiTap::CMultiTap() : CBoardFormPage(MultiTapLayout())
{
    BuildTapGrid();
}

// The grid comes before the preview. Its dead boxes are disabled and never
// used; they carry no id.
void CMultiTap::BuildTapGrid()
{
    // The base constructor has already added the preview group, so position 0 is what puts the
    // grid above it.
    QGridLayout* grid = InsertGroup(0, QStringLiteral("Tap Destination(s)"));
    QWidget* group = grid->parentWidget();
    for (int32_t row = 0; row < kTapGridSize; ++row) {
        for (int32_t column = 0; column < kTapGridSize; ++column) {
            auto* box = new QCheckBox(group);
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (const TapBox* live = FindTapBoxAt(row, column)) quillon::BindControl(box, live->id);
            else box->setEnabled(false);
            grid->addWidget(box, row, column);
        }
    }
}

void CMultiTap::DoDataExchange(quillon::DataExchange& dx)
{
    CBoardFormPage::DoDataExchange(dx);
    // The tap boxes are attached, not bound: the page drives them itself.
    for (const TapBox& box : kTapBoxes) m_tapBoxes[box.bit] = qobject_cast<QAbstractButton*>(GetDlgItem(box.id));
}

bool CMultiTap::OnInitDialog()
{
    OnInitDialogNoUpdate();
    for (size_t i = 0; i < kTapDestinationIds.size(); ++i) {
        m_destinations[i] = qobject_cast<CBitmapButton*>(GetDlgItem(kTapDestinationIds[i]));
        if (m_destinations[i]) m_destinations[i]->LoadDefaultBitmap();
    }
    m_selection.Reset(GetMemberValue("TAP_CONFIG"));
    for (const TapBox& box : kTapBoxes) {
        quillon::SetCheck(m_tapBoxes[box.bit], m_selection.IsSet(box.bit) ? quillon::BST_CHECKED : quillon::BST_UNCHECKED);
    }
    Update(1);
    Show();
    return true;
}

bool CMultiTap::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    const bool result = CBoardFormPage::OnCommand(id, code, control);
    if (code != BN_CLICKED) return result;
    if (const TapBox* box = FindTapBoxById(id)) OnTapClicked(*box);
    return result;
}

void CMultiTap::OnTapClicked(const TapBox& box)
{
    QAbstractButton* button = m_tapBoxes[box.bit];
    if (!button) return;
    const bool nowChecked = quillon::GetCheck(button) == quillon::BST_CHECKED;
    const CTapSelection::ClickResult click = m_selection.Click(box.bit, nowChecked, GetMemberValue("CT_TAPS"));
    // The button has already toggled itself when the click arrives. The selection may answer
    // differently, so its result is written back to the box.
    quillon::SetCheck(button, click.checked ? quillon::BST_CHECKED : quillon::BST_UNCHECKED);
    // Without a request to validate, the click ends here and Valid is not called.
    if (!click.validate) return;
    std::string text = m_selection.MaskText();
    Valid(GetGenParam("GTAP_CONFIGURATION"), text, nullptr);
}

void CMultiTap::Show()
{
    CBoardFormPage::Show();
    ShowPreview();
}

// Runs only from Show, so a click reaches the pictures with the next call of Show.
void CMultiTap::ShowPreview()
{
    TapPreviewInput input;
    input.mask = m_selection.Mask();
    input.width = GetGenParamValue("GVDC_VID_WIDTH");
    input.camera = GetMemberValue("CT_CAMERA");
    input.analogChannel = GetGenParamValue("GVDC_ANA_VID_CH");
    m_pictures = ComputeTapPreview(input);
    for (size_t i = 0; i < m_destinations.size(); ++i) {
        if (m_destinations[i]) m_destinations[i]->LoadBitmap(m_pictures[i]);
    }
}
