#pragma once
// The DCF windows' tests: a DCF document on the test plug-in's board with a
// real engine (DcfRun), a parameter that records what it is asked to
// validate, and a page that binds a control of each kind.

#include "platform/qt/QorHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DcfDocTestSupport.h"
#include "dcfedit/controls/ImagingEdit.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/PageEditor.h"
#include "engine/NewGenParam.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/DataExchange.h"

namespace dcfuitest {

using Journal = std::vector<std::string>;

// A general parameter whose validation answers as told and writes what it
// was asked into the journal ("valid <id>: <text>", "all <id>").
class RecordingParam : public CNewGenParam {
public:
    RecordingParam(CGenParamHandler* engine, const char* identifier, Journal& journal)
        : CNewGenParam(engine, GEN_PARAM_INDEX_PLACEHOLDER, identifier, 0u), m_journal(journal), m_id(identifier)
    {
    }
    bool ValidEditor(std::string& text, bool, CAutoCorrectHint*) override
    {
        m_journal.push_back("valid " + m_id + ": " + text);
        if (onValid) onValid();
        return answer;
    }
    int ValidAll(bool, CAutoCorrectHint*) override
    {
        m_journal.push_back("all " + m_id);
        return allAnswer;
    }
    int Update(int, bool) override
    {
        ++updates;
        return 0;
    }
    bool Show(IParamComboBox*) override { return Shown("combo"); }
    bool Show(IParamButton*) override { return Shown("button"); }
    bool Show(IParamEdit*) override { return Shown("edit"); }
    bool Show(IParamSlider*) override { return Shown("slider"); }
    bool Show(IParamWindow*) override { return Shown("window"); }

    bool answer = true;
    int allAnswer = 0;
    int updates = 0;
    std::vector<std::string> shows;
    std::function<void()> onValid;

private:
    bool Shown(const char* kind)
    {
        shows.push_back(kind);
        return true;
    }
    Journal& m_journal;
    std::string m_id;
};

// Control ids of BoundPage.
inline constexpr int32_t kComboId = 1001, kCheckId = 1002, kEditId = 1003, kSliderId = 1004, kBuddyId = 1005,
                         kLabelId = 1006;

// A page with a combo box, a check box, an edit, a slider with its buddy
// and a plain label, bound to the parameters "P_COMBO" ... "P_LABEL". The
// parameters it is given stand for the engine's of those names.
class BoundPage : public CPageEditor {
public:
    BoundPage(CView* view, int32_t templateId, std::map<std::string, CNewGenParam*> params = {})
        : CPageEditor(view, templateId, QStringLiteral("Bound %1").arg(templateId)), m_params(std::move(params))
    {
        auto* layout = new QVBoxLayout(this);
        combo = Add(new QComboBox(this), kComboId, layout);
        combo->addItems({"first", "second"});
        check = Add(new QCheckBox("check", this), kCheckId, layout);
        edit = Add(new CImagingEdit(this), kEditId, layout);
        slider = Add(new QSlider(Qt::Horizontal, this), kSliderId, layout);
        buddy = Add(new QLabel(this), kBuddyId, layout);
        label = Add(new QLabel(this), kLabelId, layout);
    }

    CNewGenParam* GetGenParam(const char* identifier) override
    {
        auto found = m_params.find(identifier);
        return found != m_params.end() ? found->second : CPageEditor::GetGenParam(identifier);
    }
    using CPageEditor::GetGenParam;

    void DoDataExchange(quillon::DataExchange& dx) override
    {
        CPageEditor::DoDataExchange(dx);
        QComboBox* boundCombo = nullptr;
        DDX_PageEditor(dx, kComboId, boundCombo);
        bindings.push_back(DDV_PageEditor(dx, boundCombo, "P_COMBO"));
        QWidget* window = nullptr;
        DDX_PageEditor(dx, kCheckId, window);
        bindings.push_back(DDV_PageEditor(dx, window, "P_CHECK"));
        DDX_PageEditor(dx, kEditId, window);
        bindings.push_back(DDV_PageEditor(dx, window, "P_EDIT"));
        QSlider* boundSlider = nullptr;
        DDX_PageEditor(dx, kSliderId, boundSlider);
        DDV_PE_Slider(dx, boundSlider, "P_SLIDER", sliderRange);
        DDX_PE_SliderBuddy(dx, kBuddyId, sliderBuddy);
        DDV_PE_SliderBuddy(dx, sliderBuddy, "%d pixels", buddyStyle);
        DDX_PageEditor(dx, kLabelId, window);
        bindings.push_back(DDV_PageEditor(dx, window, "P_LABEL"));
    }

    QComboBox* combo;
    QCheckBox* check;
    CImagingEdit* edit;
    QSlider* slider;
    QLabel* buddy;
    QLabel* label;
    PE_SliderBuddy sliderBuddy;
    const char* sliderRange = "0/100/5";
    const char* buddyStyle = "LIVEHIDE";
    std::vector<bool> bindings;

private:
    template <class Control>
    Control* Add(Control* control, int32_t id, QVBoxLayout* layout)
    {
        quillon::BindControl(control, id);
        layout->addWidget(control);
        return control;
    }
    std::map<std::string, CNewGenParam*> m_params;
};

// A DCF view that writes the notices of its pages into a journal.
class RecordingDcfView : public CDcfView {
public:
    RecordingDcfView(Journal& journal, const DcfViewPages& pages) : CDcfView(pages), m_journal(journal) {}
    quillon::LResult OnMessage(uint32_t msg, quillon::WParam wParam, quillon::LParam lParam) override
    {
        if (msg == WM_USER) m_journal.push_back(wParam == DCF_REGISTERS_COMPUTED_NOTICE ? "notice" : "WM_USER");
        return CDcfView::OnMessage(msg, wParam, lParam);
    }

private:
    Journal& m_journal;
};

}  // namespace dcfuitest
