/*
 * Lets the user grab the full camera image or a window of it. The page holds the camera size, the
 * window and the choice; clicks and typed numbers change them through OnControl and go out with
 * SetControl, while Refresh takes the sizes and offsets in from the digitizer. Size and offset are
 * sent in an order that depends on the method, so that their sum does not pass the camera's side
 * midway. CDigPPWindowTar adds its colour mode rule after the common Refresh.
 */
#include "knobset/ui/WindowPages.h"

#include <QLabel>
#include <QLineEdit>

#include "knobset/ui/PageBuilder.h"
#include "platform/qt/QorHeader.h"

CDigPPWindow::CDigPPWindow() : CDigPP(230, "Input Region")
{
    CPageBuilder b(this);
    b.Radio(IDC_FULL_SIZE, "full size of camera:");
    b.Text("(XXX*YYY)", IDC_CAMERA_SIZE);
    b.NextRow();
    b.Radio(IDC_WINDOW, "window of the camera:");
    b.NextRow();
    b.Text("Offset X:");
    b.Edit(IDC_OFFSET_X, 4);
    b.Text("Offset Y:");
    b.Edit(IDC_OFFSET_Y, 4);
    b.NextRow();
    b.Text("Size X:");
    b.Edit(IDC_SIZE_X, 4);
    b.Text("Size Y:");
    b.Edit(IDC_SIZE_Y, 4);
}

bool CDigPPWindow::OnInitDialog()
{
    if (GetDigitizer()) {
        m_cameraWidth = static_cast<uint32_t>(Inquire(Q_SIZE_X));
        m_cameraHeight = static_cast<uint32_t>(Inquire(Q_SIZE_Y));
    }
    UpdateControls();
    ShowCameraSize();
    return true;
}

void CDigPPWindow::Refresh()
{
    const uint32_t width = static_cast<uint32_t>(Inquire(Q_SIZE_X));
    const uint32_t height = static_cast<uint32_t>(Inquire(Q_SIZE_Y));
    // The camera size is taken first because the full-size test below compares with it.
    if (width != m_cameraWidth || height != m_cameraHeight) {
        m_cameraWidth = width;
        m_cameraHeight = height;
        ShowCameraSize();
    }
    const uint32_t offsetX = static_cast<uint32_t>(Inquire(Q_SOURCE_OFFSET_X));
    const uint32_t offsetY = static_cast<uint32_t>(Inquire(Q_SOURCE_OFFSET_Y));
    const uint32_t sizeX = static_cast<uint32_t>(Inquire(Q_SOURCE_SIZE_X));
    const uint32_t sizeY = static_cast<uint32_t>(Inquire(Q_SOURCE_SIZE_Y));
    const bool decided = m_choice != -1;
    // The choice is derived only on the first refresh. For a 640*480 camera, offsets 0 and size
    // 640*480 give full size, and a size of 320*480 gives a window. Later refreshes leave it alone
    // here, so a chosen window that covers the whole camera remains a window.
    if (!decided) {
        const bool whole = offsetX == 0 && offsetY == 0 && sizeX == m_cameraWidth && sizeY == m_cameraHeight;
        m_choice = whole ? 0 : 1;
    }
    if (!decided || offsetX != m_offsetX || offsetY != m_offsetY || sizeX != m_sizeX || sizeY != m_sizeY) {
        m_offsetX = offsetX;
        m_offsetY = offsetY;
        m_sizeX = sizeX;
        m_sizeY = sizeY;
        UpdateControls();
    }
    EnableWindowEdits(m_choice == 1);
}

bool CDigPPWindow::OnControl(int32_t id, uint32_t code, QWidget*)
{
    if (code == BN_CLICKED && id == IDC_FULL_SIZE) OnFullSize();
    else if (code == BN_CLICKED && id == IDC_WINDOW) OnWindow();
    else if (code == EN_CHANGE && (id == IDC_OFFSET_X || id == IDC_OFFSET_Y)) OnOffsetChanged(id == IDC_OFFSET_X);
    else if (code == EN_CHANGE && (id == IDC_SIZE_X || id == IDC_SIZE_Y)) OnSizeChanged(id == IDC_SIZE_X);
    else return false;
    return true;
}

void CDigPPWindow::OnFullSize()
{
    m_choice = 0;
    EnableWindowEdits(false);
    // The offsets go first: with offset 100 and size 540 on a side of 640, sending size 640 first
    // would reach to 740.
    SetControl(Q_SOURCE_OFFSET_X, 0);
    SetControl(Q_SOURCE_OFFSET_Y, 0);
    SetControl(Q_SOURCE_SIZE_X, m_cameraWidth);
    SetControl(Q_SOURCE_SIZE_Y, m_cameraHeight);
}

void CDigPPWindow::OnWindow()
{
    m_choice = 1;
    EnableWindowEdits(true);
    // Here the size goes first: coming from full size, offset 440 before size 200 would reach 440
    // + 640 = 1080 on a side of 640.
    SetControl(Q_SOURCE_SIZE_X, m_sizeX);
    SetControl(Q_SOURCE_SIZE_Y, m_sizeY);
    SetControl(Q_SOURCE_OFFSET_X, m_offsetX);
    SetControl(Q_SOURCE_OFFSET_Y, m_offsetY);
}

// A larger offset shrinks the window so that it stays inside the camera.
void CDigPPWindow::OnOffsetChanged(bool x)
{
    uint32_t& offset = x ? m_offsetX : m_offsetY;
    uint32_t& size = x ? m_sizeX : m_sizeY;
    const uint32_t side = x ? m_cameraWidth : m_cameraHeight;
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(x ? IDC_OFFSET_X : IDC_OFFSET_Y));
    const uint32_t value = ClampIntEdit(edit, 0, side, &offset);
    if (value == offset) return;
    offset = value;
    // On a side of 640 with size 540, an offset of 200 gives 740, so the size is cut to 440 and
    // sent before the offset moves. The 64-bit sum cannot wrap around.
    if (static_cast<uint64_t>(offset) + size > side) {
        size = side - offset;
        // The new size is already stored, so if this text comes back as an edit change,
        // OnSizeChanged finds no difference and sends nothing.
        SetEditText(qobject_cast<QLineEdit*>(GetDlgItem(x ? IDC_SIZE_X : IDC_SIZE_Y)), QString::number(size));
        SetControl(x ? Q_SOURCE_SIZE_X : Q_SOURCE_SIZE_Y, size);
    }
    SetControl(x ? Q_SOURCE_OFFSET_X : Q_SOURCE_OFFSET_Y, offset);
}

void CDigPPWindow::OnSizeChanged(bool x)
{
    uint32_t& size = x ? m_sizeX : m_sizeY;
    const uint32_t room = (x ? m_cameraWidth : m_cameraHeight) - (x ? m_offsetX : m_offsetY);
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(x ? IDC_SIZE_X : IDC_SIZE_Y));
    const uint32_t value = ClampIntEdit(edit, 1, room, &size);
    if (value == 0 || value == size) return;
    size = value;
    SetControl(x ? Q_SOURCE_SIZE_X : Q_SOURCE_SIZE_Y, size);
}

void CDigPPWindow::EnableWindowEdits(bool enable)
{
    for (int32_t id : {IDC_OFFSET_X, IDC_OFFSET_Y, IDC_SIZE_X, IDC_SIZE_Y}) EnableControl(id, enable);
}

void CDigPPWindow::ShowCameraSize()
{
    if (auto* label = qobject_cast<QLabel*>(GetDlgItem(IDC_CAMERA_SIZE)))
        label->setText(QString("(%1*%2)").arg(m_cameraWidth).arg(m_cameraHeight));
}

void CDigPPWindow::UpdateControls()
{
    CheckRadio({IDC_FULL_SIZE, IDC_WINDOW}, m_choice);
    const std::pair<int32_t, uint32_t> values[] = {
        {IDC_OFFSET_X, m_offsetX}, {IDC_OFFSET_Y, m_offsetY}, {IDC_SIZE_X, m_sizeX}, {IDC_SIZE_Y, m_sizeY}};
    for (auto [id, value] : values) SetEditText(qobject_cast<QLineEdit*>(GetDlgItem(id)), QString::number(value));
}

// In RGB colour mode the digitizer grabs the whole camera: a window choice
// becomes full size, and the full size reaches the digitizer although the
// page is refreshing itself.
void CDigPPWindowTar::Refresh()
{
    CDigPPWindow::Refresh();
    const bool rgb = Inquire(Q_COLOR_MODE) == Q_RGB;
    // The base has settled the choice by now. OnFullSize sets it to 0, so later refreshes skip
    // this block until a window is chosen again.
    if (rgb && GetChoice() == 1) {
        CheckRadio({IDC_FULL_SIZE, IDC_WINDOW}, 0);
        RunRecorded([this] { OnFullSize(); });
    }
    // Leaving RGB only gives the button back; the choice stays at full size.
    EnableControl(IDC_WINDOW, !rgb);
}
