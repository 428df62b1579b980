/*
 * Adds a live picture preview to a page built from its layout. ComputePreview collects parameter
 * values and the state of the two enable boxes and lets ComputeClConfigurationPreview decide what
 * to display; ShowPreview pushes the result into the pictures, the channel controls and the bus
 * text. No preview is stored: each Show, paint or click on an enable box computes it again.
 */
#include "uidrivers/pages/ClConfiguration.h"

#include <QLabel>

#include "platform/qt/ControlId.h"
#include "uidrivers/pages/PagePicture.h"

CClConfiguration::CClConfiguration() : CBoardFormPage(ClConfigurationLayout()) {}

bool CClConfiguration::OnInitDialog()
{
    OnInitDialogNoUpdate();
    Update(1);
    Show();
    return true;
}

void CClConfiguration::Show()
{
    CBoardFormPage::Show();
    ShowPreview();
}

bool CClConfiguration::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    const bool result = CBoardFormPage::OnCommand(id, code, control);
    // The base handles the click first, so the preview is computed from the state it leaves
    // behind.
    if (code == BN_CLICKED && (id == IDC_CL_CH0_ENABLE || id == IDC_CL_CH1_ENABLE)) ShowPreview();
    return result;
}

void CClConfiguration::paintEvent(QPaintEvent* event)
{
    // The preview is part of the page's picture: parameters changed
    // elsewhere show when the page is painted. Controls are set only when
    // they change, so painting asks for no further paint of the page.
    ShowPreview();
    CBoardFormPage::paintEvent(event);
}

ClConfigurationPreview CClConfiguration::ComputePreview()
{
    ClConfigurationInput input;
    input.configuration = GetGenParamValue("GCL_CONFIG_MODE");
    input.modeCh0 = GetGenParamValue("GCL_MODE_CH0");
    input.modeCh1 = GetGenParamValue("GCL_MODE_CH1");
    // Taken from the boxes and not from GCL_ACTIVE_CH0 and GCL_ACTIVE_CH1, so the preview follows
    // the ticks on screen.
    input.ch0Checked = quillon::GetCheck(GetDlgItem(IDC_CL_CH0_ENABLE)) == quillon::BST_CHECKED;
    input.ch1Checked = quillon::GetCheck(GetDlgItem(IDC_CL_CH1_ENABLE)) == quillon::BST_CHECKED;
    input.modeBase = GetBoardOptionValue("CLC_MODE_BASE", 0);
    return ComputeClConfigurationPreview(input);
}

void CClConfiguration::ShowPreview()
{
    // Gives null for a missing control and for one that is not a CPagePicture; the uses below then
    // skip it.
    auto picture = [this](int32_t id) { return qobject_cast<CPagePicture*>(GetDlgItem(id)); };
    auto enable = [this](int32_t id, bool enabled) {
        if (QWidget* control = GetDlgItem(id)) control->setEnabled(enabled);
    };
    const ClConfigurationPreview preview = ComputePreview();
    if (CPagePicture* type = picture(IDC_CL_CONFIG_PICTURE)) type->SetPicture(preview.configurationPicture);
    if (CPagePicture* ch0 = picture(IDC_CL_CH0_PICTURE)) {
        ch0->SetPicture(preview.channel0.picture);
        ch0->setVisible(preview.channel0.shown);
    }
    // Disabling leaves the chosen mode and the tick as they are and only stops the user from
    // changing them.
    enable(IDC_CL_CH0_MODE, preview.channel0.enabled);
    enable(IDC_CL_CH0_ENABLE, preview.channel0.enabled);
    if (CPagePicture* ch1 = picture(IDC_CL_CH1_PICTURE)) {
        ch1->SetPicture(preview.channel1.picture);
        ch1->setVisible(preview.channel1.shown);
    }
    enable(IDC_CL_CH1_MODE, preview.channel1.enabled);
    enable(IDC_CL_CH1_ENABLE, preview.channel1.enabled);
    if (CPagePicture* bus = picture(IDC_CL_BUS_PICTURE)) bus->SetPicture(preview.busPicture);
    if (auto* text = qobject_cast<QLabel*>(GetDlgItem(IDC_CL_BUS_TEXT))) {
        const QString busText = QString::fromUtf8(preview.busText);
        if (text->text() != busText) text->setText(busText);
    }
}
