#pragma once
// The Preferences pages of their own: "DCF Editor" (133) and "Register
// Compute" (135) over the DCF option word, and "System" (136) over the
// interpreter-used flag, the application's large-toolbar flag, the error
// flash settings and the overlay keying colour.

#include <cstdint>

#include "platform/qt/PropertyPage.h"

class CColorSample;
class CSystemManager;
class QSpinBox;

class CPrefDcfPage : public quillon::PropertyPage {
    Q_OBJECT

public:
    // The word is the application's (not owned).
    explicit CPrefDcfPage(int32_t* optionWord);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int32_t* m_optionWord;
};

class CPrefHwedPage : public quillon::PropertyPage {
    Q_OBJECT

public:
    explicit CPrefHwedPage(int32_t* optionWord);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int32_t* m_optionWord;
};

class CPrefSysPage : public quillon::PropertyPage {
    Q_OBJECT

public:
    // largeToolbar: the application's flag (not owned).
    CPrefSysPage(CSystemManager& manager, bool* largeToolbar);

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ChooseKeyingColor();

    CSystemManager& m_manager;
    bool* m_largeToolbar;
    QSpinBox* m_flashTime;
    QSpinBox* m_flashCount;
    CColorSample* m_sample;
};
