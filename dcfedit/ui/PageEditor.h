#pragma once
// CPageEditor: the base of every page that edits the general parameters of
// a DCF, the program's category pages and the board pages of the plug-ins
// alike (dcfedit/DcfEditorExports.h tells what a page derives and calls).
//
// A page binds its controls to general parameters by identifier in its
// DoDataExchange, shows each parameter in its control, and turns every user
// change of a bound control into a text the parameter validates. After a
// valid edit it computes the registers, tells its DCF view (the 0xCAFEFADE
// notice, which hands the DCF to the live digitizer), publishes the DCF
// state and has the document's other views refresh. It also gives derived
// pages typed access to the engine (parameters, members, board options) and
// to the document's board files, and answers context menu and help.
//
// A page lives in a DCF view (CDcfView), which deletes it. A built-in page
// gets its view at construction, a plug-in page from SetParentView before
// the view adds it. The engine is the view's, taken on first use.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/PropertyPage.h"

class CAutoCorrectHint;
class CButtonGroup;
class CDcfDoc;
class CGenParamHandler;
class CImagingEdit;
class CNewGenParam;
class CView;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class brd_opt_clss;
class gen_par_clss;

// The text window that shows a slider's position. The page holds one per
// slider with a buddy and hands it to DDX_PE_SliderBuddy and
// DDV_PE_SliderBuddy; it starts zero-filled and belongs to the page.
struct PE_SliderBuddy {
    QWidget* buddy = nullptr;     // the text control
    QSlider* slider = nullptr;    // the slider it belongs to
    const char* format = nullptr; // printf format of the shown number ("%d"); must outlive the page
    int32_t updateStyle = 0;      // PE_BUDDY_*; 0 when none was given
    int32_t ddxDone = 0;
    int32_t ddvDone = 0;
};

// When a buddy shows the slider's position and when the slider validates.
inline constexpr int32_t PE_BUDDY_LIVE = 1;      // shown and validated at every move
inline constexpr int32_t PE_BUDDY_LIVEHIDE = 2;  // shown while dragged, validated and hidden at the end
inline constexpr int32_t PE_BUDDY_END = 3;       // validated at the end of the scroll only

// One bound control.
struct PE_Data {
    QWidget* control = nullptr;          // null for a control of a class that cannot be bound
    CNewGenParam* parameter = nullptr;   // null when the engine has no parameter of the identifier
    PE_SliderBuddy* sliderBuddy = nullptr;
    int32_t kind = 0;                    // PE_KIND_*
};

inline constexpr int32_t PE_KIND_OTHER = 0;
inline constexpr int32_t PE_KIND_COMBO = 1;
inline constexpr int32_t PE_KIND_BUTTON = 2;
inline constexpr int32_t PE_KIND_IMAGINGEDIT = 3;
inline constexpr int32_t PE_KIND_SLIDER = 4;

// Notification codes of a slider (OnHScroll).
inline constexpr uint32_t SB_LINELEFT = 0;
inline constexpr uint32_t SB_LINERIGHT = 1;
inline constexpr uint32_t SB_PAGELEFT = 2;
inline constexpr uint32_t SB_PAGERIGHT = 3;
inline constexpr uint32_t SB_THUMBPOSITION = 4;
inline constexpr uint32_t SB_THUMBTRACK = 5;
inline constexpr uint32_t SB_LEFT = 6;
inline constexpr uint32_t SB_RIGHT = 7;
inline constexpr uint32_t SB_ENDSCROLL = 8;

// The notice a page sends its DCF view when the registers were computed.
inline constexpr uintptr_t DCF_REGISTERS_COMPUTED_NOTICE = 0xCAFEFADE;

class CPageEditor : public quillon::PropertyPage {
    Q_OBJECT

public:
    // The page template id 0xFFFFFFFF.
    CPageEditor();
    // A plug-in's page: its view comes from SetParentView.
    explicit CPageEditor(int32_t templateId, const QString& caption = {});
    // A built-in page of view.
    CPageEditor(CView* parentView, int32_t templateId, const QString& caption = {});
    ~CPageEditor() override;

    void SetParentView(CView* view) { m_pParentView = view; }
    CView* GetParentView() const { return m_pParentView; }
    // Update ran since the last Show.
    bool ShowNeeded() const { return m_nShowNeeded != 0; }
    void ShowDone() { m_nShowNeeded = 0; }
    // Set by the view for a page it took from a plug-in: its help is the
    // board's help file.
    void SetPlugInPage(bool plugIn) { m_bPlugInPage = plugIn; }
    bool IsPlugInPage() const { return m_bPlugInPage; }
    // The bound controls, in binding order.
    const std::vector<PE_Data>& GetDataElements() const { return m_Data; }
    // The result of the last Valid or ValidAll.
    bool GetLastResult() const { return m_nLastResult != 0; }

    // The framework's hooks.
    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    // Shows every bound parameter in its control.
    virtual void Show();
    // Recomputes every bound parameter from its members; first is TRUE only
    // from OnInitDialog (the base ignores it).
    virtual void Update(int32_t first);

    // A control's value as the text its parameter validates.
    virtual bool Valid(CNewGenParam* param, QSlider* slider, CAutoCorrectHint* hint);
    virtual bool Valid(CNewGenParam* param, CButtonGroup* group, CAutoCorrectHint* hint);
    // Only a modified text is validated (TRUE at once otherwise); the
    // modified flag is cleared afterwards.
    virtual bool Valid(CNewGenParam* param, CImagingEdit* edit, CAutoCorrectHint* hint);
    virtual bool Valid(CNewGenParam* param, QLineEdit* edit, CAutoCorrectHint* hint);
    // "yes" checked, "no" unchecked, empty when disabled.
    virtual bool Valid(CNewGenParam* param, QAbstractButton* button, CAutoCorrectHint* hint);
    virtual bool Valid(CNewGenParam* param, QComboBox* combo, CAutoCorrectHint* hint);
    virtual bool Valid(CNewGenParam* param, QSpinBox* spin, CAutoCorrectHint* hint);
    // The central validation of an edited text and the rest of the edit's
    // road: register computation, the notice to the view, the DCF state,
    // the Error Report window and the other views.
    virtual bool Valid(CNewGenParam* param, std::string& text, CAutoCorrectHint* hint);
    // Checks every bound parameter (stopping at the first error); TRUE when
    // none has one.
    virtual bool ValidAll();

    // The engine of the parent view's document; null without one.
    virtual CGenParamHandler* GetHandler();
    virtual bool IsDevelopperMode() const;
    // The document's working folder; empty without view or document.
    virtual std::string GetWorkingDir();
    // The system's board infofile, board picture and help file; the text
    // is left as it is without a document.
    virtual void GetDcfInfofile(std::string& out);
    virtual void GetBitmapFile(std::string& out);
    virtual void GetHelpfile(std::string& out);

    // The engine's parameters, members and board options, by name or by
    // index (an index must be within the engine's table). Unknown names
    // give null (in developer mode after a message); without engine
    // everything is 0 or null.
    virtual CNewGenParam* GetGenParam(const char* identifier);
    virtual CNewGenParam* GetGenParam(int32_t index);
    virtual uint32_t GetGenParamValue(const char* identifier);
    virtual uint32_t GetGenParamValue(int32_t index);
    // Without validation and without flags.
    virtual void SetGenParamValue(const char* identifier, uint32_t value);
    virtual void SetGenParamValue(int32_t index, uint32_t value);
    virtual gen_par_clss* GetMember(const char* name);
    virtual gen_par_clss* GetMember(int32_t index);
    virtual uint32_t GetMemberValue(const char* name);
    virtual uint32_t GetMemberValue(int32_t index);
    // Writes the value and marks the member set.
    virtual void SetMemberValue(const char* name, uint32_t value);
    virtual void SetMemberValue(int32_t index, uint32_t value);
    virtual brd_opt_clss* GetBoardOption(const char* name);
    virtual brd_opt_clss* GetBoardOption(int32_t index);
    // Element 0: the option's value (an equation option's computed);
    // element i: the i-th value of its array, 0 past the array's count.
    virtual uint32_t GetBoardOptionValue(const char* name, int32_t element);
    virtual uint32_t GetBoardOptionValue(int32_t index, int32_t element);
    virtual uint32_t GetBoardOptionValue(brd_opt_clss* option, int32_t element);

    virtual CDcfDoc* GetDcfDocument();
    virtual void UpdateGenParam(CNewGenParam* param);
    virtual void ShowGenParam(CNewGenParam* param, CButtonGroup* group);
    virtual void ShowGenParam(CNewGenParam* param, QSlider* slider);
    virtual void ShowGenParam(CNewGenParam* param, QWidget* window);
    virtual void ShowGenParam(CNewGenParam* param, QAbstractButton* button);
    virtual void ShowGenParam(CNewGenParam* param, QComboBox* combo);
    virtual void ShowGenParam(CNewGenParam* param, QLineEdit* edit);
    // The document's DCF state is recomputed and published.
    virtual void UpdateDocumentDCFState();
    // Every other view of the document refreshes its active page.
    virtual void SynchronizeOtherPages();

    // Binding, in a derived DoDataExchange after the base's: for each
    // control DDX_PageEditor, then DDV_PageEditor (DDV_PE_Slider for a
    // slider); for a slider's text window DDX_PE_SliderBuddy, then
    // DDV_PE_SliderBuddy, after its slider. Bindings are made once.
    // The dialog item of the id.
    virtual void DDX_PageEditor(quillon::DataExchange& dx, int32_t id, QWidget*& control);
    template <class Control>
    void DDX_PageEditor(quillon::DataExchange& dx, int32_t id, Control*& control);
    // Binds the control to the parameter of identifier; FALSE while the
    // dialog's data is saved and for a control bound already.
    virtual bool DDV_PageEditor(quillon::DataExchange& dx, QWidget* control, const char* identifier);
    // Binds a slider and sets its range from "minimum/maximum/step", each
    // a decimal number or "BO_" and a board option's name (GetSliderValue).
    virtual void DDV_PE_Slider(quillon::DataExchange& dx, QSlider* slider, const char* identifier,
                               const char* range);
    // The text window of the id shows the slider before it in the tab order.
    virtual void DDX_PE_SliderBuddy(quillon::DataExchange& dx, int32_t id, PE_SliderBuddy& buddy);
    // style: "LIVE", "LIVEHIDE" or "END".
    virtual void DDV_PE_SliderBuddy(quillon::DataExchange& dx, PE_SliderBuddy& buddy, const char* format,
                                    const char* style);
    // 0 for null; a decimal number; "BO_NAME" the board option NAME,
    // "BO_NAME[i]" element i of it.
    virtual int32_t GetSliderValue(const char* token);
    // OnInitDialog without the Update.
    virtual bool OnInitDialogNoUpdate();

    // A slider's notification (SB_* code, position).
    virtual void OnHScroll(uint32_t code, int32_t position, QSlider* slider);

protected:
    // Takes the engine, binds the controls (the data exchange), then Update (1).
    bool OnInitDialog() override;
    void DoDataExchange(quillon::DataExchange& dx) override {}
    quillon::LResult OnContextMenu(QWidget* window, QPoint screenPos) override;
    // A plug-in page opens the board's help file at its help id + 0x20000.
    quillon::LResult OnCommandHelp() override;

private:
    PE_Data* FindDataElement(const QWidget* control);
    void ConnectSlider(QSlider* slider);
    void DevModeMessage(const std::string& text) const;
    void ComputeAfterValidEdit();
    bool HasEngine() { return GetHandler() != nullptr; }

    CView* m_pParentView = nullptr;
    CGenParamHandler* m_pHandler = nullptr;
    int32_t m_nLastResult = 1;
    int32_t m_nValidateOnLeave = 1;
    int32_t m_nRefreshOnActivate = 1;
    bool m_bDevMode = false;
    bool m_bBusy = false;
    int32_t m_nShowNeeded = 0;
    bool m_bPlugInPage = false;
    std::vector<PE_Data> m_Data;
};

template <class Control>
void CPageEditor::DDX_PageEditor(quillon::DataExchange& dx, int32_t id, Control*& control)
{
    QWidget* window = nullptr;
    DDX_PageEditor(dx, id, window);
    control = qobject_cast<Control*>(window);
}
