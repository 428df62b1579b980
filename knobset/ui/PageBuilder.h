#pragma once
// Builds a page's controls in code, with the ids of its layout: controls go
// into rows, a group box holds its own rows (and makes its radio buttons
// one group). Each control reports to the page as its layout's control did:
// buttons BN_CLICKED, combo boxes CBN_SELCHANGE when the user picks an
// entry, edits EN_CHANGE whenever their text changes, sliders through the
// page's OnHScroll.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class CDigPP;
class CImagingEdit;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

// An up-down control beside an edit (its buddy): its arrows step the
// decimal number the edit shows within the range and write it back.
class CUpDownCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CUpDownCtrl(QWidget* parent = nullptr);
    void SetRange(int32_t lower, int32_t upper);
    int32_t GetLower() const { return m_lower; }
    int32_t GetUpper() const { return m_upper; }
    void SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    void Step(int32_t delta);

private:
    QLineEdit* m_buddy = nullptr;
    int32_t m_lower = 0, m_upper = 100, m_pos = 0;
};

class CPageBuilder {
public:
    explicit CPageBuilder(CDigPP* page);
    ~CPageBuilder();
    CPageBuilder(const CPageBuilder&) = delete;
    CPageBuilder& operator=(const CPageBuilder&) = delete;

    // A label; id 0 for plain text.
    QLabel* Text(const QString& text, int32_t id = 0);
    QComboBox* Combo(int32_t id);
    QRadioButton* Radio(int32_t id, const QString& text);
    QCheckBox* Check(int32_t id, const QString& text);
    QPushButton* Button(int32_t id, const QString& text);
    QLineEdit* Edit(int32_t id, int maxLength = 0);
    CImagingEdit* ImagingEdit(int32_t id, int maxLength = 0);
    QSlider* Slider(int32_t id);
    CUpDownCtrl* UpDown(int32_t id);
    // The label, slider and edit of one level, on a row of their own.
    struct SliderControls {
        QLabel* label;
        QSlider* slider;
        QLineEdit* edit;
    };
    SliderControls SliderRow(const QString& label, int32_t sliderId, int32_t editId);

    QGroupBox* BeginGroup(const QString& title, int32_t id = 0);
    void EndGroup();
    void NextRow();

private:
    QWidget* Container() const { return m_containers.back(); }
    QBoxLayout* Rows() const { return m_rows.back(); }
    template <class Control>
    Control* Place(Control* control, int32_t id);

    CDigPP* m_page;
    std::vector<QWidget*> m_containers;
    std::vector<QBoxLayout*> m_rows;
    QBoxLayout* m_row = nullptr;
};
