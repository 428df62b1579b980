#pragma once
// CHistoryCombo: a toolbar combo box. With an edit part (the interpreter's
// command box) its CHistoryEdit keeps a history: Enter puts the typed text
// at the top of the list and notifies the combo's owner with the code
// 0x1000 (CMDBOX_ENTER); the Enter key itself goes nowhere. Without an edit
// part (the "Active System" list) it is a plain drop-down list that
// notifies CBN_SELENDOK when the user picks a row.

#include <QComboBox>
#include <QLineEdit>
#include <cstdint>

class CHistoryEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CHistoryEdit(QComboBox* combo);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The edit wants every key (Tab too).
    bool focusNextPrevChild(bool next) override { return false; }

private:
    QComboBox* m_combo;
};

class CHistoryCombo : public QComboBox {
    Q_OBJECT

public:
    // withEdit: a drop-down combo with an edit part, else a drop-down list.
    CHistoryCombo(int32_t id, bool withEdit, QWidget* parent);

    CHistoryEdit* GetHistoryEdit() const { return m_edit; }

private:
    CHistoryEdit* m_edit = nullptr;
};
