#pragma once
// A page of a property sheet, in the manner of the old framework: a widget
// with the id of its layout (also its help id) and a caption (the tab's
// text), controls found by id, data exchange, and the page hooks the sheet
// calls:
// - OnInitDialog, once, before the page is first shown;
// - OnSetActive when it becomes the shown page; OnKillActive when another
//   page is chosen or the sheet's OK or Apply is pressed (false keeps the
//   page shown and the sheet open);
// - OnApply on OK and Apply for every page that has been shown (false keeps
//   the sheet open on that page); OnReset on Cancel.
// The page is a message target: WM_CONTEXTMENU (the window in wParam, the
// screen point packed in lParam), WM_COMMANDHELP and WM_HELPHITTEST reach
// OnContextMenu, OnCommandHelp and OnHelpHitTest.
//
// The sheet does not own its pages: whoever adds a page deletes it, before
// or after the sheet.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "platform/qt/ControlId.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/WindowTarget.h"

namespace quillon {

class PropertySheet;

class PropertyPage : public QWidget, public CommandTarget, public WindowTarget {
    Q_OBJECT

public:
    explicit PropertyPage(int32_t templateId, const QString& caption = {}, QWidget* parent = nullptr);
    ~PropertyPage() override;

    int32_t GetTemplateId() const { return m_templateId; }
    QString GetCaption() const { return m_caption; }
    // The tab's text.
    void SetCaption(const QString& caption);
    PropertySheet* GetSheet() const { return m_sheet; }
    bool IsInitialised() const { return m_initialised; }

    QWidget* GetDlgItem(int32_t id) const { return quillon::GetDlgItem(this, id); }
    bool UpdateData(bool saveAndValidate = true);
    // Marks the page changed (the sheet enables Apply) or unchanged.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_modified; }

    // The hooks. The defaults: OnSetActive true; OnKillActive reads the
    // fields back (UpdateData); OnApply runs OnOK and answers true; OnReset
    // runs OnCancel.
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    virtual bool OnApply();
    virtual void OnReset();
    virtual void OnOK() {}
    virtual void OnCancel() {}

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override;
    LResult OnMessage(uint32_t msg, WParam wParam, LParam lParam) override;

    // Runs OnInitDialog unless it ran already; the sheet calls it.
    void EnsureInitialised();

protected:
    // Loads the fields into the controls; true.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx) {}
    // 0 by default: nothing shown.
    virtual LResult OnContextMenu(QWidget* window, QPoint screenPos);
    // Opens the program's help at the page's topic; 1.
    virtual LResult OnCommandHelp();
    // The page's help context.
    virtual LResult OnHelpHitTest();

    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class PropertySheet;

    const int32_t m_templateId;
    QString m_caption;
    PropertySheet* m_sheet = nullptr;
    bool m_initialised = false;
    bool m_modified = false;
};

}  // namespace quillon
