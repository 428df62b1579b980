#pragma once
// The Image Child Area dialog: the image's size, bands, depth, type,
// attribute and system, and the child area as origin and size, checked
// against the image when OK is pressed ("Full size of image" puts the whole
// image and gives the earlier values back when cleared). The Mouse Controls
// dialog tells how the mouse draws a child area.

#include "platform/qt/QorHeader.h"

#include <cstdint>

#include "app/core/ImageDoc.h"
#include "app/ui/BaseDialog.h"

class QCheckBox;
class QSpinBox;

class CChildAreaDlg : public CBaseDialog {
    Q_OBJECT

public:
    enum { IDD = 107 };
    enum : int32_t {
        IDC_SIZE_X = 1508,
        IDC_SIZE_Y = 1509,
        IDC_BANDS = 1510,
        IDC_BITS = 1511,
        IDC_TYPE = 1512,
        IDC_ATTRIBUTE = 2001,
        IDC_SYSTEM = 1518,
        IDC_FULL_SIZE = 2006,
        IDC_X_START = 1519,
        IDC_Y_START = 1520,
        IDC_X_SIZE = 1521,
        IDC_Y_SIZE = 1522,
        IDC_MOUSE_CONTROLS = 1523,
    };

    CChildAreaDlg(CImageDoc& document, const ImageRect& area, QWidget* parent);

    // The area chosen (after OK).
    ImageRect GetArea() const { return m_area; }
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QSpinBox* Edit(int32_t id) const;
    // False (with the message, the focus on that edit) for a value outside
    // the image.
    bool Check(int32_t id, int32_t value, int32_t lowest, int32_t highest, uint32_t messageId);
    void OnFullSize();

    CImageDoc& m_document;
    ImageRect m_area;
    ImageRect m_kept;  // the values "Full size of image" replaced
    int32_t m_sizeX = 0;
    int32_t m_sizeY = 0;
    QCheckBox* m_fullSize;
};

class CMouseControlsDlg : public CBaseDialog {
    Q_OBJECT

public:
    enum { IDD = 108 };
    explicit CMouseControlsDlg(QWidget* parent);
};
