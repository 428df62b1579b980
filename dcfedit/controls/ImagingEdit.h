#pragma once
// CImagingEdit: an edit control whose text its page validates when the user
// presses Enter, tabs away or moves the focus elsewhere, and which remembers
// whether the user modified the text since it was last set, validated or
// reset.
//
// Leaving the control (or Enter, which validates without moving the focus)
// notifies the page with EN_KILLFOCUS, while the modified flag still tells
// whether there is anything to validate; the flag is cleared afterwards. A
// loss of focus that happens while any CImagingEdit is being handled (a
// message box or focus move caused by the validation) sends no second
// notice, and leaves that control's flag as it is.
//
// The class is self-contained in this header and its source, so that the
// digitizer-control library can build its own copy.

#include <QLineEdit>

class CImagingEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CImagingEdit(QWidget* parent = nullptr);
    ~CImagingEdit() override;

    // Sets the text; text set by code never counts as a user change.
    void SetWindowText(const QString& text);
    bool IsModified() const { return m_bModified; }
    void ResetModified() { m_bModified = false; }

    // The control loses the focus to the window that gains it; the page
    // names the control itself to have a modified text validated while the
    // focus stays.
    void OnKillFocus(QWidget* gaining);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnChangeText();
    bool TakesTabAndEnter() const { return m_bTabMovesFocus || m_bEnterValidates; }

    bool m_bTabMovesFocus = false;
    bool m_bEnterValidates = true;
    bool m_bModified = false;
};
