#pragma once
// The Preferences "Images" page (134) and its three children: the child
// area (155: "View Area", "Grab In Child Area", "Area Point Width", "Area
// Width", "Area Color"), the 16-bit display (146: "Display 16 to 8" and its
// bit shift) and the image frames (158: "Frame Width" as 0 or 1, "Frame
// Colour"). The values are the system manager's settings; the colours are
// stored as soon as they are chosen, the others on OK.

#include "app/ui/CategoryParentPage.h"
#include "app/ui/ColorChooser.h"

class CColorSample;
class CSystemManager;
class QSpinBox;

class CPrefChildAreaDlg : public CCategoryChildDlg {
    Q_OBJECT

public:
    CPrefChildAreaDlg(CSystemManager& manager, QWidget* parent = nullptr);
    void Apply() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    // The custom colours of its colour dialog, kept for the program's life.
    static CustomColors& CustomColorTable();

protected:
    bool OnInitDialog() override;

private:
    CSystemManager& m_manager;
    QSpinBox* m_trackerWidth;
    QSpinBox* m_borderWidth;
    CColorSample* m_sample;
};

class CPrefDisplay16Dlg : public CCategoryChildDlg {
    Q_OBJECT

public:
    CPrefDisplay16Dlg(CSystemManager& manager, QWidget* parent = nullptr);
    void Apply() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    void EnableShift();

    CSystemManager& m_manager;
    int32_t m_mode = 0;
    int32_t m_shift = 0;
    QSpinBox* m_shiftControl;
};

class CPrefFramesDlg : public CCategoryChildDlg {
    Q_OBJECT

public:
    CPrefFramesDlg(CSystemManager& manager, QWidget* parent = nullptr);
    void Apply() override;
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

    static CustomColors& CustomColorTable();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    CSystemManager& m_manager;
    int32_t m_enable = 0;
    CColorSample* m_sample;
};

class CPrefImagePage : public CCategoryParentPage {
    Q_OBJECT

public:
    explicit CPrefImagePage(CSystemManager& manager);

    CPrefChildAreaDlg* m_pChildArea = nullptr;
    CPrefDisplay16Dlg* m_pDisplay16 = nullptr;
    CPrefFramesDlg* m_pFrames = nullptr;

protected:
    bool OnInitDialog() override;

private:
    CSystemManager& m_manager;
};
