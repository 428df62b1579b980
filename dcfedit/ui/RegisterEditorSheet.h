#pragma once
// The register editor: a modal sheet over a copy of a DCF's registers,
// one page per run of registers whose names share a prefix. A page lists
// value, computed value, name and width of each register; a value is
// edited in place, a multi-field register field by field in the Field
// Editor, and Overwrite puts the computed value back. With live apply the
// sheet hands the copy's registers to the digitizer when it opens and on
// Apply; the document takes them only on OK.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/ui/KorvanePropertySheet.h"
#include "engine/HwRegister.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/PropertyPage.h"

class CDcfDoc;
class CGenParamHandler;
class CImagingEdit;
class CListCtrlEx;
class CRegisterEditorSheet;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidgetItem;

class CRegisterEditorPage : public quillon::PropertyPage {
    Q_OBJECT

public:
    static constexpr int32_t kTemplateId = 6003;
    static constexpr int32_t kListId = 6001, kBaseId = 6191, kOverwriteId = 6192, kStatusId = 6193,
                             kDescriptionId = 6172;

    CRegisterEditorPage(CRegisterEditorSheet& sheet, CGenParamHandler& copy, CGenParamHandler& engine,
                        const QString& title, int first, int last);
    ~CRegisterEditorPage() override;

    int GetFirst() const { return m_first; }
    int GetLast() const { return m_last; }
    int GetBase() const { return m_base; }
    CListCtrlEx& GetList() const { return *m_list; }
    QLabel& GetStatus() const { return *m_status; }
    QPushButton& GetOverwrite() const { return *m_overwrite; }

    // The edit of a value in the list's value column ended with text.
    void OnEndLabelEdit(int row, const QString& text);
    // Double click on the row selected last.
    void OnDblClk();
    void OnOverwrite();
    void ToggleBase();

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    bool OnSetActive() override;
    bool OnApply() override;

protected:
    bool OnInitDialog() override;

private:
    void FillRow(int row);
    void RefreshRow(int row);
    void UpdateStatus(int index);
    void Changed(int index);
    void OpenFieldEditor(int index);

    CRegisterEditorSheet& m_sheet;
    CGenParamHandler& m_copy;
    CGenParamHandler& m_engine;
    int m_first;
    int m_last;
    int m_base = 16;
    CListCtrlEx* m_list;
    QLabel* m_status;
    QLabel* m_description;
    QPushButton* m_overwrite;
};

class CRegisterEditorSheet : public CKorvanePropertySheet {
    Q_OBJECT

public:
    CRegisterEditorSheet(CGenParamHandler& copy, CGenParamHandler& engine, CDcfDoc& document, bool liveApply,
                         QWidget* parent = nullptr);
    ~CRegisterEditorSheet() override;

    const std::vector<std::unique_ptr<CRegisterEditorPage>>& GetPages() const { return m_pages; }
    bool IsLiveApply() const { return m_liveApply; }
    // The copy's registers as a memory DCF to the digitizer; false without
    // live apply or when it cannot be made.
    bool ApplyRegisters();

protected:
    bool OnInitDialog() override;

private:
    CGenParamHandler& m_copy;
    CDcfDoc& m_document;
    bool m_liveApply;
    std::vector<std::unique_ptr<CRegisterEditorPage>> m_pages;
};

// The Field Editor: the fields of one register, each edited by its define
// value or as a number. Changes go to the register's fields at once; the
// caller composes the value on OK.
class CFieldEditorDlg : public quillon::Dialog {
    Q_OBJECT

public:
    static constexpr int32_t kTemplateId = 2506;
    static constexpr int32_t kFieldsId = 6002, kValueEditId = 6057, kValuesId = 6121, kNameId = 6120,
                             kValueId = 6124, kDescriptionId = 6185;

    CFieldEditorDlg(const hw_reg_view_clss& view, int index, QWidget* parent = nullptr);
    ~CFieldEditorDlg() override;

    // Shows the register with field selected.
    void Refresh(int field);
    void OnSelectField(int field);
    void OnSelectDefineValue(int line);
    // The value edit was left (or Enter): a hexadecimal value within the
    // field's width is taken.
    void OnValueEditLeft();

    QListWidget& GetFields() const { return *m_fields; }
    QListWidget& GetValues() const { return *m_values; }
    CImagingEdit& GetValueEdit() const { return *m_edit; }
    QLabel& GetValueText() const { return *m_value; }

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;

protected:
    bool OnInitDialog() override;

private:
    hw_field_clss* Field(int field) const;
    int SelectedField() const;

    hw_reg_view_clss m_view;
    int m_index;
    std::vector<uint32_t> m_maxima;
    bool m_refreshing = false;
    QListWidget* m_fields;
    QListWidget* m_values;
    CImagingEdit* m_edit;
    QLabel* m_name;
    QLabel* m_value;
    QLabel* m_description;
};
