#pragma once
// CNewImage: the New page of image documents ("Image"): size, bands, bits,
// sign and the buffer's uses, or "Fill with current digitizer sizes" for
// the digitizer's format with every use. Its OK makes the image and keeps
// the choice as the defaults of new images.

#include "platform/qt/QorHeader.h"

#include "app/core/System.h"
#include "app/ui/BasePropertyPage.h"

class CSystemManager;
class QCheckBox;
class QRadioButton;
class QSpinBox;

class CNewImage : public CBasePropertyPage {
    Q_OBJECT

public:
    static constexpr int32_t IDD = 110;
    static constexpr int32_t IDC_FILL = 1527;
    static constexpr int32_t IDC_SIZE_X = 1508;
    static constexpr int32_t IDC_SIZE_Y = 1509;
    static constexpr int32_t IDC_BANDS = 1510;
    static constexpr int32_t IDC_BITS = 1511;
    static constexpr int32_t IDC_SIGNED = 1531;
    static constexpr int32_t IDC_UNSIGNED = 1532;
    static constexpr int32_t IDC_FOR_PROCESSING = 1533;
    static constexpr int32_t IDC_FOR_GRABBING = 1534;
    static constexpr int32_t IDC_FOR_DISPLAY = 1535;
    static constexpr uint32_t IDS_CAPTION = 1422;
    static constexpr uint32_t IDS_BAD_BANDS = 1121;
    static constexpr uint32_t IDS_BAD_BITS = 1122;
    static constexpr int32_t kMaxSize = 16384;
    static constexpr int32_t kDisplay = 0x20;
    static constexpr int32_t kGrab = 0x08;
    static constexpr int32_t kProcess = 0x10;

    CNewImage(CDynViewDocTemplate& owner, CSystemManager& manager);

    bool GetNewDocumentResult(NewDocumentChoice& choice) override;
    const ImageFormat& GetFormat() const { return m_format; }
    bool IsFilledFromDigitizer() const { return m_fill; }

    bool OnSetActive() override;
    void OnOK() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    // The defaults: the digitizer's format (fromDigitizer) or the stored
    // ones; the box is checked when the digitizer answered.
    void AskDefaults(bool fromDigitizer);
    void UpdateControlStates();
    bool Refuse(quillon::DataExchange& dx, uint32_t stringId, QWidget* control) const;

    CSystemManager& m_manager;
    ImageFormat m_format;
    bool m_fill = true;
    int32_t m_allowed = 0;
    QSpinBox* m_sizeX;
    QSpinBox* m_sizeY;
    QSpinBox* m_bands;
    QSpinBox* m_bits;
    QCheckBox* m_forDisplay;
    QCheckBox* m_forGrabbing;
    QCheckBox* m_forProcessing;
    QRadioButton* m_unsigned;
    QRadioButton* m_signed;
    QCheckBox* m_fillBox;
};
