#pragma once
// The base of the program's dialogs, in the manner of the old framework:
// built with the id of its layout (which is also its help id), its controls
// found by id, its fields exchanged with them by DoDataExchange, initialised
// once by OnInitDialog before it is first shown, and ended with an answer id.
//
// OK (IDOK) and Cancel (IDCANCEL, Esc, the close button) go through the
// virtual OnOK and OnCancel. F1 sends WM_HELP to the dialog and a right
// click WM_CONTEXTMENU (the window under the mouse and the screen point);
// by default help opens the program's help at the dialog's topic.

#include <QDialog>
#include <cstdint>

#include "platform/qt/ControlId.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/WindowTarget.h"

namespace quillon {

class Dialog : public QDialog, public CommandTarget, public WindowTarget {
    Q_OBJECT

public:
    Dialog(int32_t templateId, QWidget* parent);

    int32_t GetTemplateId() const { return m_templateId; }
    // Runs the dialog modally; the answer given to EndDialog (IDOK, IDCANCEL).
    virtual int32_t DoModal();
    void EndDialog(int32_t result);

    // Shows the fields in the controls (false) or reads them back (true);
    // false when a field was refused.
    bool UpdateData(bool saveAndValidate = true);
    QWidget* GetDlgItem(int32_t id) const { return quillon::GetDlgItem(this, id); }
    // Runs OnInitDialog unless it ran already (a dialog made as a child
    // window is initialised when it is made, not when first shown).
    void EnsureInitialised();

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    LResult OnMessage(uint32_t msg, WParam wParam, LParam lParam) override;

protected:
    // Once, before the dialog is first shown: loads the fields into the
    // controls. True lets the dialog put the focus on its first control.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx) {}
    // Reads the fields back and ends with IDOK; stays open when refused.
    virtual void OnOK();
    virtual void OnCancel();
    // WM_COMMANDHELP: opens the program's help at the dialog's topic.
    virtual LResult OnCommandHelp();

    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    const int32_t m_templateId;
    bool m_initialised = false;
};

}  // namespace quillon
