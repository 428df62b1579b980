/*
 * Shows and changes the registers of a working copy, while a second handler supplies the computed
 * values they are compared with. A page turns a list row into a register index by adding its first
 * index, and fetches the register's view anew for each action; writes through the view's pointers
 * land in the copy. A change accepted on a page is stored first and then goes through Changed,
 * which brings row, Apply state and status line up to date. Code changes the same widgets as the
 * user, so signal blockers on the page and m_refreshing in the field dialog keep its changes from
 * being taken for edits.
 */
#include "dcfedit/ui/RegisterEditorSheet.h"

#include "platform/qt/QorHeader.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/core/DcfDoc.h"
#include "dcfedit/core/DcfStrings.h"
#include "dcfedit/core/RegisterEditorModel.h"
#include "dcfedit/ui/ListCtrlEx.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"
#include "platform/Numbers.h"
#include "platform/qt/ControlId.h"

namespace {

constexpr uint32_t kCaptionId = 2694;  // "Register Editor"
constexpr int kImageOneField = 0, kImageFields = 1;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

template <class Control>
Control* Make(Control* control, int32_t id)
{
    return quillon::BindControl(control, id);
}

}  // namespace

// The page -------------------------------------------------------------------

CRegisterEditorPage::CRegisterEditorPage(CRegisterEditorSheet& sheet, CGenParamHandler& copy,
                                         CGenParamHandler& engine, const QString& title, int first, int last)
    : quillon::PropertyPage(kTemplateId, title),
      m_sheet(sheet),
      m_copy(copy),
      m_engine(engine),
      m_first(first),
      m_last(last),
      m_list(Make(new CListCtrlEx(this), kListId)),
      m_status(Make(new QLabel(this), kStatusId)),
      m_description(Make(new QLabel(this), kDescriptionId)),
      m_overwrite(Make(new QPushButton(QStringLiteral("&Overwrite"), this), kOverwriteId))
{
    auto* base = Make(new QPushButton(QStringLiteral("Dec/Hex "), this), kBaseId);
    m_description->setWordWrap(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0, 1, 3);
    layout->addWidget(m_description, 1, 0, 1, 3);
    layout->addWidget(m_status, 2, 0);
    layout->addWidget(base, 2, 1);
    layout->addWidget(m_overwrite, 2, 2);
    // No click or key starts an edit by itself. OnDblClk alone opens the cell editor, after it has
    // checked that the register is not a multi-field one.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnDblClk(); });
    // The current item is null when the list loses its current row, and then the old status stays.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current) UpdateStatus(m_first + m_list->indexOfTopLevelItem(current));
    });
    // A finished cell edit arrives here as a change of column 0. Code that writes to the list must
    // block its signals, or its own text would come back as user input and mark the register as
    // altered by hand.
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0) OnEndLabelEdit(m_list->indexOfTopLevelItem(item), item->text(0));
    });
}

CRegisterEditorPage::~CRegisterEditorPage() = default;

bool CRegisterEditorPage::OnInitDialog()
{
    quillon::PropertyPage::OnInitDialog();
    const char* titles[] = {"Value", "Computed", "Register Name", "Width"};
    for (int column = 0; column < 4; ++column) m_list->InsertColumnAuto(QString::fromLatin1(titles[column]), column);
    const QFontMetrics metrics = m_list->fontMetrics();
    const int value = metrics.horizontalAdvance("0x00000000") + 16;
    const int computed = metrics.horizontalAdvance("Computed__");
    const int width = metrics.horizontalAdvance("Width__");
    m_list->SetColumnWidth(0, value);
    m_list->SetColumnWidth(1, computed);
    m_list->SetColumnWidth(3, width);
    // The name column takes what the other three columns, the scroll bar and a margin of 20 leave
    // over, but at least 40. If the rest comes to 25, for example, the column still gets 40.
    m_list->SetColumnWidth(2, std::max(40, m_list->width() - value - computed - width -
                                                  m_list->verticalScrollBar()->sizeHint().width() - 20));
    m_list->SetImageList(ReportImages(2524));
    for (int index = m_first; index <= m_last; ++index) FillRow(index - m_first);
    return true;
}

// Sets the parts of a row that stay the same, name and width, together with the picture, then
// leaves value and computed value to RefreshRow. The blocker there nests inside this one: it
// restores the blocked state it found, so the signals stay off until this method ends.
void CRegisterEditorPage::FillRow(int row)
{
    const hw_reg_view_clss reg = m_copy.GetRegisterInfo(m_first + row);
    // The list's change signals are the user's edits only.
    const QSignalBlocker quiet(m_list);
    m_list->SetItemTextImage(row, 0, Text(RegisterValueText(*reg.value, 16)),
                             reg.fieldCount > 1 ? kImageFields : kImageOneField);
    m_list->SetItemTextImage(row, 2, Text(reg.name));
    m_list->SetItemTextImage(row, 3, QStringLiteral("<%1>").arg(reg.width));
    RefreshRow(row);
}

// Rewrites the two number cells from the copy in the current base. It also serves to undo a
// refused entry, since the copy still holds the old value then. The computed cell is filled only
// for a register altered by hand and is otherwise emptied.
void CRegisterEditorPage::RefreshRow(int row)
{
    const int index = m_first + row;
    const hw_reg_view_clss reg = m_copy.GetRegisterInfo(index);
    const QString value = Text(RegisterValueText(*reg.value, m_base));
    const QString computed =
        *reg.manuallyAltered ? Text(RegisterValueText(m_engine.ComputeRegisterPreview(index), m_base)) : QString();
    const QSignalBlocker quiet(m_list);
    m_list->SetItemEx(row, 0, &value);
    m_list->SetItemEx(row, 1, &computed);
}

// Takes a register index, not a row. The value is compared with a freshly computed one, so a
// register altered by hand can still be reported as not different when both happen to agree.
// Overwrite is enabled by the manual mark alone, whatever that comparison gives.
void CRegisterEditorPage::UpdateStatus(int index)
{
    const hw_reg_view_clss reg = m_copy.GetRegisterInfo(index);
    if (reg.IsEmpty()) return;
    const bool multi = reg.fieldCount > 1;
    const bool manual = *reg.manuallyAltered;
    const bool different = *reg.value != m_engine.ComputeRegisterPreview(index);
    m_description->setText(Text(reg.info ? reg.info : ""));
    m_overwrite->setEnabled(manual);
    const QSignalBlocker quiet(m_list);
    m_list->SetItemEx(index - m_first, 0, nullptr, multi ? kImageFields : kImageOneField);
    m_status->setText(Text(RegisterStatusText(multi, manual, different)));
}

// Call this after the copy has been written, because both the row and the status are read back
// from it.
void CRegisterEditorPage::Changed(int index)
{
    RefreshRow(index - m_first);
    // Apply is offered only where the registers can be tried live.
    if (m_sheet.IsLiveApply()) SetModified(true);
    UpdateStatus(index);
}

// Reads the text in the base now shown and refuses a number that does not fit the register's
// width. Nothing is written before both checks pass, so RefreshRow can bring the old value back.
// An accepted entry sets the manual mark even if the number equals the old one.
void CRegisterEditorPage::OnEndLabelEdit(int row, const QString& text)
{
    if (row < 0 || text.isEmpty()) return;
    const int index = m_first + row;
    hw_reg_view_clss reg = m_copy.GetRegisterInfo(index);
    uint32_t value = 0;
    if (!ParseRegisterValue(text.toStdString(), m_base, value) || value > WidthMask(reg.width)) {
        m_copy.data.errorList.ShowTextStr("Bad parameter value!", MSG_FORCE | MSG_IN_BOX);
        RefreshRow(row);
        return;
    }
    *reg.value = value;
    *reg.manuallyAltered = true;
    Changed(index);
}

void CRegisterEditorPage::OnDblClk()
{
    const int row = m_list->GetSelectedRow();
    const int index = m_first + row;
    const hw_reg_view_clss reg = m_copy.GetRegisterInfo(index);
    if (reg.IsEmpty()) return;
    if (reg.fieldCount < 2) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        {
            // New flags count as a change of the item, so the signals are held back while they are
            // set. The block ends before the editor opens, so that the user's own edit is
            // reported.
            const QSignalBlocker quiet(m_list);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        m_list->editItem(item, 0);
        return;
    }
    OpenFieldEditor(index);
}

// The value is split over the register's fields first, so the dialog starts from what the list
// shows. Only OK composes the fields back into the value. After Cancel the value is as before, and
// the next opening splits it over the fields again.
void CRegisterEditorPage::OpenFieldEditor(int index)
{
    hw_reg_view_clss reg = m_copy.GetRegisterInfo(index);
    m_copy.SplitRegisterValue(*reg.value, index);
    CFieldEditorDlg dialog(reg, index, this);
    if (dialog.DoModal() != IDOK) return;
    m_copy.ComposeRegisterValue(reg.value, index);
    Changed(index);
}

// Does nothing for a register without the manual mark. With the mark cleared, Changed empties the
// computed cell and disables the Overwrite button.
void CRegisterEditorPage::OnOverwrite()
{
    const int index = m_first + m_list->GetSelectedRow();
    hw_reg_view_clss reg = m_copy.GetRegisterInfo(index);
    if (reg.IsEmpty() || !*reg.manuallyAltered) return;
    *reg.manuallyAltered = false;
    *reg.value = m_engine.ComputeRegisterPreview(index);
    Changed(index);
}

// Changes how numbers are shown and how typed ones are read; the registers themselves are
// untouched.
void CRegisterEditorPage::ToggleBase()
{
    m_base = m_base == 16 ? 10 : 16;
    for (int row = 0; row <= m_last - m_first; ++row) RefreshRow(row);
}

bool CRegisterEditorPage::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (code == BN_CLICKED && id == kBaseId) ToggleBase();
    else if (code == BN_CLICKED && id == kOverwriteId) OnOverwrite();
    else return quillon::PropertyPage::OnCommand(id, code, control);
    return true;
}

bool CRegisterEditorPage::OnSetActive()
{
    m_list->SelectRow(m_list->GetSelectedRow());
    return quillon::PropertyPage::OnSetActive();
}

bool CRegisterEditorPage::OnApply()
{
    m_sheet.ApplyRegisters();
    return quillon::PropertyPage::OnApply();
}

// The sheet ------------------------------------------------------------------

CRegisterEditorSheet::CRegisterEditorSheet(CGenParamHandler& copy, CGenParamHandler& engine, CDcfDoc& document,
                                           bool liveApply, QWidget* parent)
    : CKorvanePropertySheet(Text(DcfString(kCaptionId) + " (" + document.GetPlainTitle() + ")"), parent),
      m_copy(copy),
      m_document(document),
      m_liveApply(liveApply)
{
    for (const RegisterEditorPageRange& range : BuildRegisterPages(copy)) {
        // The sheet owns its pages through m_pages, and AddPage gets only a plain pointer.
        m_pages.push_back(std::make_unique<CRegisterEditorPage>(*this, copy, engine, Text(range.prefix), range.first,
                                                                range.last));
        AddPage(m_pages.back().get());
    }
}

CRegisterEditorSheet::~CRegisterEditorSheet()
{
    // The pages leave the sheet before they go.
    for (auto& page : m_pages) RemovePage(page.get());
}

bool CRegisterEditorSheet::OnInitDialog()
{
    CKorvanePropertySheet::OnInitDialog();
    if (m_liveApply) ApplyRegisters();
    return true;
}

// Writes the whole copy as configuration text into a string and hands that to the document. A
// result of 0 from save_conf_file means success; with any other the document is not called.
bool CRegisterEditorSheet::ApplyRegisters()
{
    if (!m_liveApply) return false;
    std::string buffer;
    if (m_copy.save_conf_file(buffer) != 0) return false;
    return m_document.ApplyMemoryDCF(buffer);
}

// The Field Editor -------------------------------------------------------------

CFieldEditorDlg::CFieldEditorDlg(const hw_reg_view_clss& view, int index, QWidget* parent)
    : quillon::Dialog(kTemplateId, parent),
      m_view(view),
      m_index(index),
      m_fields(Make(new QListWidget(this), kFieldsId)),
      m_values(Make(new QListWidget(this), kValuesId)),
      m_edit(Make(new CImagingEdit(this), kValueEditId)),
      m_name(Make(new QLabel(this), kNameId)),
      m_value(Make(new QLabel(this), kValueId)),
      m_description(Make(new QLabel(this), kDescriptionId))
{
    setWindowTitle(QStringLiteral("Field Editor"));
    m_description->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    quillon::BindControl(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), IDOK);
    quillon::BindControl(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_name, 0, 0);
    layout->addWidget(m_value, 0, 1);
    layout->addWidget(m_fields, 1, 0, 1, 2);
    layout->addWidget(m_values, 2, 0);
    layout->addWidget(m_edit, 2, 1);
    layout->addWidget(m_description, 3, 0, 1, 2);
    layout->addWidget(buttons, 4, 0, 1, 2);
    connect(m_fields, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_refreshing && row >= 0) OnSelectField(row);
    });
    connect(m_values, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_refreshing && row >= 0) OnSelectDefineValue(row);
    });
}

CFieldEditorDlg::~CFieldEditorDlg() = default;

bool CFieldEditorDlg::OnInitDialog()
{
    quillon::Dialog::OnInitDialog();
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed font is the fallback if the first family is not installed. The size is
    // taken from the list's own font.
    fixed.setFamilies({QStringLiteral("Ovalis_Fixed_Pitch_Font"), fixed.family()});
    fixed.setPointSize(m_fields->font().pointSize());
    m_fields->setFont(fixed);
    Refresh(0);
    return true;
}

// Gives null for an index out of range or a register without fields, so callers must test the
// result. The field stays owned by the register.
hw_field_clss* CFieldEditorDlg::Field(int field) const
{
    if (field < 0 || field >= m_view.fieldCount || !m_view.fields) return nullptr;
    return (*m_view.fields)[static_cast<size_t>(field)].get();
}

// Without a current row, which Qt reports as -1, the first field counts as selected.
int CFieldEditorDlg::SelectedField() const
{
    return std::max(0, m_fields->currentRow());
}

void CFieldEditorDlg::Refresh(int field)
{
    // Clearing the list and setting its row both send currentRowChanged. The flag keeps those from
    // running OnSelectField on a half-filled list, which is why it is called directly at the end.
    m_refreshing = true;
    m_name->setText(Text(m_view.name ? m_view.name : ""));
    uint32_t value = 0;
    // The value shown is composed from the fields into a local variable, so it follows each edit
    // while the register's stored value stays unchanged.
    m_view.ComposeValue(&value);
    m_value->setText(Text(quillon::Format("0x%x", value)));
    m_fields->clear();
    m_maxima.clear();
    for (int i = 0; i < m_view.fieldCount; ++i) {
        const hw_field_clss* entry = Field(i);
        if (!entry) continue;
        m_fields->addItem(Text(FieldLineText(entry->name, entry->width, entry->value)));
        m_maxima.push_back(WidthMask(entry->width));
    }
    m_fields->setCurrentRow(field);
    m_refreshing = false;
    OnSelectField(field);
}

void CFieldEditorDlg::OnSelectField(int field)
{
    const hw_field_clss* entry = Field(field);
    if (!entry) return;
    m_refreshing = true;
    m_values->clear();
    m_description->setText(Text(entry->info));
    // A regular field with define texts is chosen from the list, a regular one without them is
    // typed in, and for any other field both controls are disabled.
    const bool defines = entry->regular && !entry->defineValueTexts.empty();
    m_values->setEnabled(defines);
    m_edit->setEnabled(entry->regular && !defines);
    if (defines) {
        // The first 11 characters of a define text are left out: one of 14 characters shows its
        // last 3, and one of 11 or fewer gives an empty line. The line is still added, because its
        // row number stands for the value.
        for (const std::string& text : entry->defineValueTexts) m_values->addItem(Text(text.size() > 11 ? text.substr(11) : ""));
        m_values->setCurrentRow(static_cast<int>(entry->value));
    } else if (entry->regular) {
        m_edit->SetWindowText(Text(quillon::Format("%x", entry->value)));
    }
    m_refreshing = false;
}

// The line number is the new value, so the third line gives 2. The comparison must come before the
// assignment, as picking the value already set does not mark the register.
void CFieldEditorDlg::OnSelectDefineValue(int line)
{
    const int field = SelectedField();
    hw_field_clss* entry = Field(field);
    if (!entry) return;
    if (entry->value != static_cast<uint32_t>(line)) *m_view.manuallyAltered = true;
    entry->value = static_cast<uint32_t>(line);
    Refresh(field);
}

// Text that is no hexadecimal number, or one above the field's maximum, is dropped, and Refresh
// puts the old value back. With a maximum of 7, "a" reads as 10 and is refused, while "5" is
// stored.
void CFieldEditorDlg::OnValueEditLeft()
{
    const int field = SelectedField();
    hw_field_clss* entry = Field(field);
    if (!entry) return;
    uint32_t value = 0;
    const std::string text = m_edit->text().toStdString();
    const bool read = quillon::ParseUInt32(text, value, quillon::IntBase::Hex) == quillon::NumberStatus::Ok;
    if (read && value <= m_maxima[static_cast<size_t>(field)]) {
        if (entry->value != value) *m_view.manuallyAltered = true;
        entry->value = value;
    }
    Refresh(field);
}

bool CFieldEditorDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id == kValueEditId && code == EN_KILLFOCUS) {
        OnValueEditLeft();
        return true;
    }
    return quillon::Dialog::OnCommand(id, code, control);
}
