// CPageEditor on a DCF view of a real document: binding, the texts of the
// controls, the road of an edit (registers, the notice to the view, the
// member GEN_MATCH_HW), re-entry, leaving a page, sliders and their
// buddies, and the engine's board options.

#include <QTest>

#include <memory>

#include "DcfUiTestSupport.h"
#include "dcfedit/ui/PPMultiTab.h"
#include "engine/AutoCorrectHint.h"
#include "engine/GenParamHandler.h"
#include "platform/qt/GuiBridge.h"
#include "tests/platform/qt/QtTestSupport.h"

using namespace dcfuitest;

namespace {

constexpr int32_t kFirstPage = 3001, kSecondPage = 3002;

// A document of the test board with a view whose Overview page binds the
// recording parameters and whose Camera page binds nothing the engine has.
struct PageRun {
    PageRun()
    {
        document = run.Open(run.WriteDcf("cam.dcf"));
        engine = document->GetHandler();
        for (const char* id : {"P_COMBO", "P_CHECK", "P_EDIT", "P_SLIDER"})
            params[id] = std::make_unique<RecordingParam>(engine, id, journal);
        pages.byCategory[DCF_CATEGORY_OVERVIEW] = [this](CDcfView& v) {
            std::map<std::string, CNewGenParam*> bound;
            for (auto& [id, param] : params) bound[id] = param.get();
            return page = new BoundPage(&v, kFirstPage, bound);
        };
        pages.byCategory[DCF_CATEGORY_CAMERA] = [this](CDcfView& v) { return other = new BoundPage(&v, kSecondPage); };
        pages.plugInPageCount = [](CDcfDoc&, int32_t) { return 0; };
        view = std::make_unique<RecordingDcfView>(journal, pages);
    }
    ~PageRun()
    {
        view.reset();
    }
    bool Show()
    {
        if (!view->Create(*document, nullptr)) return false;
        view->OnInitialUpdate();
        return quillon::test::ShowActive(*view);
    }
    RecordingParam& Param(const char* id) { return *params[id]; }
    gen_par_clss& MatchHw() { return engine->data.members[Mbr::GEN_MATCH_HW]; }
    bool Edit(const char* id, std::string text)
    {
        CAutoCorrectHint hint;
        return page->Valid(&Param(id), text, &hint);
    }
    // The validations asked for, without the notices.
    Journal Valids() const
    {
        Journal valids;
        for (const std::string& entry : journal)
            if (entry.rfind("valid ", 0) == 0) valids.push_back(entry);
        return valids;
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

    dcftest::DcfRun run{2};
    CDcfDoc* document = nullptr;
    CGenParamHandler* engine = nullptr;
    Journal journal;
    std::map<std::string, std::unique_ptr<RecordingParam>> params;
    DcfViewPages pages;
    BoundPage* page = nullptr;
    BoundPage* other = nullptr;
    std::unique_ptr<RecordingDcfView> view;
};

}  // namespace

class PageEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    // Controls are bound once, by class; saving binds nothing.
    void bindsEachControlOnce()
    {
        PageRun run;
        QVERIFY(run.Show());
        QCOMPARE(run.page->bindings, (std::vector<bool>{true, true, true, true}));
        const std::vector<PE_Data>& data = run.page->GetDataElements();
        QCOMPARE(data.size(), size_t(5));
        const int32_t kinds[] = {PE_KIND_COMBO, PE_KIND_BUTTON, PE_KIND_IMAGINGEDIT, PE_KIND_SLIDER, PE_KIND_OTHER};
        for (size_t i = 0; i < data.size(); ++i) QCOMPARE(data[i].kind, kinds[i]);
        QCOMPARE(data[4].control, static_cast<QWidget*>(nullptr));
        QCOMPARE(data[0].parameter, static_cast<CNewGenParam*>(&run.Param("P_COMBO")));
        QCOMPARE(data[3].sliderBuddy, &run.page->sliderBuddy);
        QCOMPARE(run.page->sliderBuddy.slider, run.page->slider);
        QCOMPARE(run.page->sliderBuddy.updateStyle, PE_BUDDY_LIVEHIDE);
        QCOMPARE(run.page->slider->maximum(), 100);
        QCOMPARE(run.page->slider->singleStep(), 5);
        QCOMPARE(run.page->slider->pageStep(), 5);
        // The engine has no parameter of these identifiers.
        for (const PE_Data& record : run.other->GetDataElements()) QVERIFY(!record.parameter);

        // The bound controls are known; the label (no control in its
        // record) is not, and is of no matter.
        run.page->UpdateData(false);
        run.page->UpdateData(true);
        QCOMPARE(run.page->bindings.size(), size_t(12));
        for (size_t i : {4, 5, 6, 8, 9, 10, 11}) QVERIFY(!run.page->bindings[i]);
        const auto bound = std::count_if(run.page->GetDataElements().begin(), run.page->GetDataElements().end(),
                                         [](const PE_Data& record) { return record.control != nullptr; });
        QCOMPARE(bound, 4);
    }

    // What each control hands to its parameter.
    void controlsGiveTheirTexts()
    {
        PageRun run;
        QVERIFY(run.Show());
        BoundPage& page = *run.page;
        run.journal.clear();
        page.check->click();
        page.check->click();
        page.check->setEnabled(false);
        CAutoCorrectHint hint;
        page.Valid(&run.Param("P_CHECK"), static_cast<QAbstractButton*>(page.check), &hint);
        page.combo->setCurrentIndex(1);
        quillon::NotifyParent(page.combo, CBN_SELCHANGE);
        page.edit->setFocus();
        QTest::keyClicks(page.edit, "42");
        QTest::keyClick(page.edit, Qt::Key_Return);
        // Unmodified: nothing to validate, and the answer is TRUE.
        QTest::keyClick(page.edit, Qt::Key_Return);
        QVERIFY(page.Valid(&run.Param("P_EDIT"), page.edit, &hint));
        QCOMPARE(run.Valids(), (Journal{"valid P_CHECK: yes", "valid P_CHECK: no", "valid P_CHECK: ",
                                        "valid P_COMBO: second", "valid P_EDIT: 42"}));
        QVERIFY(!page.edit->IsModified());
    }

    // After a valid edit of a DCF without packets the registers are computed
    // and the view told; GEN_MATCH_HW is cleared whatever the result.
    void validEditComputesAndNotifies()
    {
        struct Case {
            const char* name;
            bool answer;
            uint32_t optionBits;
            bool otherPacket;
            bool notice;
        };
        const Case cases[] = {
            {"valid", true, 0, false, true},
            {"refused", false, 0, false, false},
            {"automatic computation off", true, DCF_OPT_NO_AUTO_COMPUTE, false, false},
            {"another parameter in error", true, 0, true, false},
        };
        for (const Case& c : cases) {
            PageRun run;
            QVERIFY(run.Show());
            run.engine->data.optionWord |= c.optionBits;
            if (c.otherPacket) run.engine->data.errorList.AddError(9999, "error", 0, 0, 1);
            run.MatchHw().value = 1;
            run.MatchHw().flags = 0;
            run.document->SetModifiedFlag(false);
            run.journal.clear();
            run.Param("P_COMBO").answer = c.answer;
            QCOMPARE(run.Edit("P_COMBO", "second"), c.answer);
            QVERIFY2(run.Count("notice") == (c.notice ? 1 : 0), c.name);
            // Computed registers match the hardware again.
            if (!c.notice) QVERIFY2(run.MatchHw().value == 0 && run.MatchHw().IsSet(), c.name);
            QVERIFY2(run.document->IsModified() == c.answer, c.name);
            QVERIFY2(run.page->GetLastResult() == c.answer, c.name);
        }
    }

    // A validation that causes another one on the same page gets the last
    // result and validates nothing.
    void nestedValidGetsLastResult()
    {
        PageRun run;
        QVERIFY(run.Show());
        RecordingParam& param = run.Param("P_COMBO");
        param.answer = false;
        run.Edit("P_COMBO", "first");
        param.answer = true;
        bool nested = true;
        param.onValid = [&] { nested = run.Edit("P_EDIT", "nested"); };
        run.journal.clear();
        QVERIFY(run.Edit("P_COMBO", "second"));
        QVERIFY(!nested);
        QCOMPARE(run.Count("valid P_EDIT: nested"), 0);
    }

    // Leaving a page hands a modified edit's text to Valid before the
    // page's check; with continuous validation off only the edit is.
    void leavingValidatesTheFocusedEditFirst()
    {
        for (bool continuous : {true, false}) {
            PageRun run;
            QVERIFY(run.Show());
            if (continuous) run.engine->data.optionWord &= ~DCF_OPT_NO_CONTINUOUS_VALIDATION;
            else run.engine->data.optionWord |= DCF_OPT_NO_CONTINUOUS_VALIDATION;
            run.Param("P_COMBO").allAnswer = 1;
            run.page->edit->setFocus();
            QTest::keyClicks(run.page->edit, "7");
            run.journal.clear();
            run.Param("P_EDIT").answer = false;
            QVERIFY(run.view->GetSheet()->SetActivePage(1));
            Journal expected{"valid P_EDIT: 7"};
            if (continuous) expected.push_back("all P_COMBO");
            QCOMPARE(run.journal, expected);
            QCOMPARE(run.page->GetLastResult(), !continuous);
            QCOMPARE(run.view->GetActiveEditorPage(), static_cast<CPageEditor*>(run.other));
        }
    }

    // A LIVEHIDE buddy shows the position while the slider is dragged; the
    // end of the scroll validates and hides it.
    void sliderBuddyShowsWhileDragged()
    {
        PageRun run;
        QVERIFY(run.Show());
        BoundPage& page = *run.page;
        page.slider->setValue(30);
        page.buddy->hide();
        run.journal.clear();
        page.OnHScroll(SB_THUMBTRACK, 30, page.slider);
        QVERIFY(page.buddy->isVisible());
        QCOMPARE(page.buddy->text(), QString("30 pixels"));
        QVERIFY(run.journal.empty());
        page.OnHScroll(SB_ENDSCROLL, 30, page.slider);
        QVERIFY(!page.buddy->isVisible());
        QCOMPARE(run.Count("valid P_SLIDER: 30"), 1);
        // A key moves by a step and ends the scroll at once.
        page.slider->setFocus();
        QTest::keyClick(page.slider, Qt::Key_Right);
        QCOMPARE(run.Count("valid P_SLIDER: 35"), 1);
    }

    // Show puts every bound parameter in its control and the slider's value
    // in its buddy; a control of another class is not shown.
    void showFillsEveryBinding()
    {
        PageRun run;
        QVERIFY(run.Show());
        run.Param("P_SLIDER").value = 12;
        for (auto& entry : run.params) entry.second->shows.clear();
        run.page->Update(0);
        QVERIFY(run.page->ShowNeeded());
        run.page->Show();
        QVERIFY(!run.page->ShowNeeded());
        QCOMPARE(run.Param("P_COMBO").shows, std::vector<std::string>{"combo"});
        QCOMPARE(run.Param("P_CHECK").shows, std::vector<std::string>{"button"});
        QCOMPARE(run.Param("P_EDIT").shows, std::vector<std::string>{"edit"});
        QCOMPARE(run.Param("P_SLIDER").shows, std::vector<std::string>{"slider"});
        QCOMPARE(run.page->buddy->text(), QString("12 pixels"));
    }

    // Board options by name, element and slider token.
    void boardOptionValues()
    {
        PageRun run;
        QVERIFY(run.Show());
        BoundPage& page = *run.page;
        brd_opt_clss& option = run.engine->boardOptions.front();
        QVERIFY(option.SetType(brd_opt_clss::TYPE_ARRAY_TWO | 7));
        const std::string name = option.name;
        option.array->values[1] = 9;
        QCOMPARE(page.GetBoardOptionValue(name.c_str(), 1), 7u);
        QCOMPARE(page.GetBoardOptionValue(name.c_str(), 2), 9u);
        QCOMPARE(page.GetBoardOptionValue(name.c_str(), 3), 0u);
        QCOMPARE(page.GetBoardOptionValue("NO_SUCH_OPTION", 0), 0u);
        QCOMPARE(page.GetSliderValue(nullptr), 0);
        QCOMPARE(page.GetSliderValue("25"), 25);
        QCOMPARE(page.GetSliderValue(("BO_" + name + "[2]").c_str()), 9);
        option.SetType(41);
        QCOMPARE(page.GetSliderValue(("BO_" + name).c_str()), 41);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(PageEditorTest)
#include "PageEditorTest.moc"
