#pragma once
// A board plug-in's choice dialog as the program shows it: one group of
// radio buttons, a check box and a single OK button (the Halvik board type).
// OK writes the chosen button (0 onwards, -1 for none) and the check box
// into the plug-in's dialog; Esc or the close button end it without.

#include <vector>

#include "platform/qt/Dialog.h"

struct CUIChoiceDialog;
class QCheckBox;
class QRadioButton;

class CPlugInChoiceDlg : public quillon::Dialog {
    Q_OBJECT

public:
    CPlugInChoiceDlg(CUIChoiceDialog& dialog, QWidget* parent);

protected:
    void DoDataExchange(quillon::DataExchange& dx) override;

private:
    int32_t CheckedChoice() const;

    CUIChoiceDialog& m_dialog;
    std::vector<QRadioButton*> m_choices;
    QCheckBox* m_check;
};
