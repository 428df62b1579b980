// The program's category pages in a DCF view of a real document on the
// test board (two exposure timers): every page binds what it names, and
// the behaviours of their own: the Overview summary and format list, the
// Camera page's texts, an exposure timer's redirection and units, the
// timing locks, auto-adjust and up-downs, the pixel clock slider and
// typing, the video signal's parts, channels and level sliders, and the
// sync format buttons.

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include "DcfUiTestSupport.h"
#include "dcfedit/core/pages/OverviewPageModel.h"
#include "dcfedit/ui/PPMultiTab.h"
#include "dcfedit/ui/pages/DcfCameraPage.h"
#include "dcfedit/ui/pages/DcfDigSyncPage.h"
#include "dcfedit/ui/pages/DcfExposurePage.h"
#include "dcfedit/ui/pages/DcfGrabPage.h"
#include "dcfedit/ui/pages/DcfPixelClockPage.h"
#include "dcfedit/ui/pages/DcfSyncPage.h"
#include "dcfedit/ui/pages/DcfVidSigTypePage.h"
#include "dcfedit/ui/pages/DcfVidTimingPage.h"
#include "dcfedit/ui/pages/OverviewPage.h"
#include "dcfedit/ui/pages/PageControls.h"
#include "engine/BoardOption.h"
#include "engine/BuiltinChoiceTexts.h"
#include "engine/BuiltinParams.h"
#include "engine/CexpExposure.h"
#include "engine/CvdtVideoTimings.h"
#include "engine/GenParamHandler.h"
#include "engine/Member.h"
#include "platform/qt/GuiBridge.h"
#include "tests/data/BoardTable.h"
#include "tests/platform/qt/QtTestSupport.h"

using namespace dcfuitest;

namespace {

// A DCF document of the test board and its view with the program's pages.
struct PagesRun {
    // Mode 0 starts from a new document; other modes write cam.dcf and open it, so the default of
    // 2 gives the pages a loaded camera. A failed document leaves both pointers null, which Show()
    // turns into false. Tests therefore check Show() before they touch document or engine.
    explicit PagesRun(int mode = 2) : run(Board(mode), APPCORE_ENGINE_TEST_DATA, {"OVALIS.INF", "testboard.inf"})
    {
        document = mode == 0 ? run.New() : run.Open(run.WriteDcf("cam.dcf"));
        engine = document ? document->GetHandler() : nullptr;
    }
    // The view works on a document that comes from run, so it has to go first. Declaring view last
    // already gives that order; the explicit reset keeps it if the members are ever rearranged.
    ~PagesRun() { view.reset(); }
    // The test board with two exposure timers and two camera formats.
    static std::vector<std::string> Board(int mode)
    {
        // The two added lines are what the tests count on: the second timer gives a second
        // exposure page, and the two formats fill the list of the page shown without a DCF, with
        // Q_CCIR at index 1.
        std::vector<std::string> lines = dcftest::BoardConfig(mode);
        lines.insert(lines.end(), {"timers=2", "formats=Q_RS170,Q_CCIR"});
        return lines;
    }
    // Order matters here: the view is created on the document, gets its initial update, and only
    // then is shown and made active. A missing document ends in false before Create() could
    // dereference it.
    bool Show()
    {
        view = std::make_unique<CDcfView>();
        if (!document || !view->Create(*document, nullptr)) return false;
        view->OnInitialUpdate();
        return quillon::test::ShowActive(*view);
    }
    // Both exposure pages have the same class, so the timer number tells them apart. For pages of
    // another class the number is ignored and the first match is returned. Null means that the
    // view has no such page.
    template <class Page>
    Page* Find(int32_t timer = 1)
    {
        for (quillon::PropertyPage* page : view->GetAllPages()) {
            auto* found = qobject_cast<Page*>(page);
            auto* exposure = qobject_cast<CDcfExposurePage*>(page);
            if (found && (!exposure || exposure->GetTimer() == timer)) return found;
        }
        return nullptr;
    }
    // Shows the page (in its multi-tab when it has one).
    template <class Page>
    Page* Activate(int32_t timer = 1)
    {
        Page* page = Find<Page>(timer);
        if (!page) return nullptr;
        // A page inside a multi-tab needs two switches: the outer sheet to the multi-tab, then the
        // inner sheet to the page. If no multi-tab lists the page, the loop ends and the page is
        // activated in the outer sheet itself.
        for (quillon::PropertyPage* holder : view->GetAllPages()) {
            auto* multiTab = qobject_cast<CPPMultiTab*>(holder);
            if (!multiTab) continue;
            const auto& pages = multiTab->GetPages();
            if (std::find(pages.begin(), pages.end(), page) == pages.end()) continue;
            view->GetSheet()->SetActivePage(multiTab);
            multiTab->GetChildSheet()->SetActivePage(page);
            return page;
        }
        view->GetSheet()->SetActivePage(page);
        return page;
    }
    // Hands out a reference, so tests write engine data behind the page's back. Nothing on screen
    // follows until the page is shown or updated again, which is why such writes are followed by
    // Show(), Update() or the first Activate().
    uint32_t& Member(int index) { return engine->data.members[static_cast<size_t>(index)].value; }
    CNewGenParam& Param(int index) { return *engine->params[static_cast<size_t>(index)]; }

    // Declared first so that it is built before and destroyed after the members that depend on it.
    // The document and engine pointers below are borrowed from it and never deleted here.
    dcftest::DcfRun run;
    CDcfDoc* document = nullptr;
    CGenParamHandler* engine = nullptr;
    std::unique_ptr<CDcfView> view;
};

// Null when the page has no such control or when the control is not of the requested Qt class. The
// default QWidget accepts any control.
template <class Control = QWidget>
Control* Item(CPageEditor& page, int32_t id)
{
    return qobject_cast<Control*>(page.GetDlgItem(id));
}

// Leaves an edit as its page sees it.
void Leave(CPageEditor& page, int32_t id)
{
    // The notification goes straight to the page's handler, so the result does not depend on which
    // widget really holds the keyboard focus.
    page.OnCommand(id, EN_KILLFOCUS, page.GetDlgItem(id));
}

// Types text into an edit as the user does: the edit is then modified.
void Type(CImagingEdit* edit, const QString& text)
{
    // Selecting everything first makes the typed characters replace the old text; without it they
    // would be added to what the edit already holds.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Captions come in tab order, so a comparison checks the order of the tabs as well as their names.
QStringList Tabs(QTabWidget* tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    return captions;
}

}  // namespace

// Each test builds its own PagesRun, so engine data, options and modes changed in one test do not
// reach the next. Only the bridge is shared.
class CategoryPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Created once before the first test and released after the last, so the bridge outlives the
    // PagesRun objects, which are locals of the test functions.
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    // Every category has its page, the timers share a tab, and every
    // binding of every page found its parameter.
    void everyPageBindsWhatItNames()
    {
        PagesRun run;
        QVERIFY(run.Show());
        QCOMPARE(Tabs(run.view->GetSheet()->GetTabControl()),
                 (QStringList{"Overview", "Camera", "Video Signal", "Video Timing", "Pixel Clock", "Exposure Signal",
                              "Grab Mode", "Sync. Signal", "Digital Synchro."}));
        // The initialisers run from left to right, so filling this table also activates the ten
        // pages one after another. The counts are exact: a binding added to or removed from a page
        // needs its number changed here. The Overview page has 0, so the record loop below does
        // nothing for it.
        const struct {
            CPageEditor* page;
            size_t bindings;
        } pages[] = {
            {run.Activate<COverviewPage>(), 0},     {run.Activate<CDcfCameraPage>(), 4},
            {run.Activate<CDcfVidSigTypePage>(), 14}, {run.Activate<CDcfVidTimingPage>(), 16},
            {run.Activate<CDcfPixelClockPage>(), 10}, {run.Activate<CDcfExposurePage>(1), 13},
            {run.Activate<CDcfExposurePage>(2), 13},  {run.Activate<CDcfGrabPage>(), 6},
            {run.Activate<CDcfSyncPage>(), 7},        {run.Activate<CDcfDigSyncPage>(), 20},
        };
        for (const auto& entry : pages) {
            QVERIFY(entry.page);
            // Checked after the last page was activated, so a page must also stay initialised once
            // another has replaced it.
            QVERIFY2(entry.page->IsInitialised(), qPrintable(entry.page->GetCaption()));
            QCOMPARE(entry.page->GetDataElements().size(), entry.bindings);
            for (const PE_Data& record : entry.page->GetDataElements())
                QVERIFY2(record.parameter && record.control, qPrintable(entry.page->GetCaption()));
        }
        // The hidden "Starting on:" box is still bound.
        auto* grab = run.Find<CDcfGrabPage>();
        // Visibility is asked relative to the page. The Digital Synchro. page is active by now, so
        // a plain isVisible() would be false for the grab page's controls and prove nothing.
        QVERIFY(!Item(*grab, 6021)->isVisibleTo(grab));
        QCOMPARE(grab->GetDataElements().front().parameter, &run.Param(Gp::GGRB_STARTON));
    }

    void overviewShowsTheSummary()
    {
        PagesRun run;
        QVERIFY(run.Show());
        auto* page = run.Activate<COverviewPage>();
        QVERIFY(page);
        // The expected texts are computed from the same engine by the page model. The test thus
        // checks that each text reaches its control, not how the text is worded.
        const OverviewTexts texts = ComputeOverviewTexts(*run.engine, false);
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6131)).toStdString(), texts.revision);
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6134)).toStdString(), run.engine->data.cameraName);
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6133)).toStdString(), texts.size);
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6130)).toStdString(), texts.pixelClock);
        // A real device: only the current product can be chosen.
        auto* products = Item<QComboBox>(*page, 6079);
        QCOMPARE(products->count(), 1);
        QCOMPARE(products->currentText().toStdString(), std::string(run.engine->GetProductName()));
        QCOMPARE(page->GetCurrentProduct(), std::string(run.engine->GetProductName()));
    }

    void overviewWithoutDcfListsTheFormats()
    {
        // Mode 0 makes the fixture take a new document instead of opening cam.dcf, and the
        // overview is then a page of another class, COverviewPageNoDCF.
        PagesRun run(0);
        QVERIFY(run.Show());
        auto* page = run.Find<COverviewPageNoDCF>();
        QVERIFY(page);
        auto* formats = Item<QComboBox>(*page, 6141);
        QCOMPARE(formats->count(), 2);
        // Setting the index in code is not a user's choice in Qt and does not emit activated(), so
        // the selection change is passed to the page by hand on the next line.
        formats->setCurrentIndex(1);
        page->OnCommand(6141, CBN_SELCHANGE, formats);
        QCOMPARE(run.document->GetDigFormatName(), std::string("Q_CCIR"));
        int32_t x = 0, y = 0, bands = 0, bits = 0;
        // The size is read back from the document after the choice. The expected labels are built
        // from these four numbers with the model's own text functions, so they follow the format
        // selected above.
        QVERIFY(run.document->GetFormatSize(x, y, bands, bits));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6133)).toStdString(), FormatSizeText(x, y, bands, bits));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6127)).toStdString(), BandsColorText(bands));
    }

    void cameraPageKeepsTheTexts()
    {
        PagesRun run;
        QVERIFY(run.Show());
        auto* page = run.Activate<CDcfCameraPage>();
        QVERIFY(page);
        auto* name = Item<CImagingEdit>(*page, 6137);
        // Leaving an edit that nobody typed in must not mark the document as modified. The flag is
        // cleared first because opening the document may have left it set.
        run.document->SetModifiedFlag(false);
        Leave(*page, 6137);
        QVERIFY(!run.document->IsModified());

        // The trailing blank is deliberate: "cam B " has to be stored as "cam B", and the edit
        // must then show the stored text, not the typed one.
        Type(name, "cam B ");
        Leave(*page, 6137);
        QCOMPARE(run.engine->data.cameraName, std::string("cam B"));
        QCOMPARE(name->text(), QStringLiteral("cam B"));
        QVERIFY(run.document->IsModified());

        // Cleared again so that the flag checked below can come only from the comments box and not
        // from the name typed before.
        run.document->SetModifiedFlag(false);
        auto* comments = Item<QPlainTextEdit>(*page, 6135);
        comments->setFocus();
        comments->selectAll();
        // No Leave() follows: the comments reach the engine while they are typed. The single "x"
        // is stored as "x" plus CR LF, so a line end is added to the last line.
        QTest::keyClicks(comments, "x");
        QVERIFY(run.document->IsModified());
        QCOMPARE(run.engine->data.comments, std::string("x\r\n"));

        // A value changed outside the page has to appear at the next Show(). The edit must count
        // as unmodified afterwards, because the text did not come from the user.
        run.engine->data.cameraName = "set elsewhere";
        page->Show();
        QCOMPARE(name->text(), QStringLiteral("set elsewhere"));
        QVERIFY(!name->IsModified());
    }

    // The page of timer 2 binds timer 2's parameters and sets their units.
    void exposurePageOfTheSecondTimer()
    {
        PagesRun run;
        QVERIFY(run.Show());
        auto* page = run.Activate<CDcfExposurePage>(2);
        QVERIFY(page);
        // Timer 2's data lies at a fixed distance from timer 1's, with separate distances for the
        // parameters and the members. A parameter offset of 0 would make active2 timer 1's own
        // parameter and the comparisons below meaningless, hence the check.
        const int params = run.engine->GetTimerOffset(2, TIMER_OFFSET_PARAMS);
        const int members = run.engine->GetTimerOffset(2, TIMER_OFFSET_MEMBERS);
        QVERIFY(params > 0);
        CNewGenParam& active2 = run.Param(Gp::GEXP_OUT_TIM_1 + params);
        CNewGenParam& inactive2 = run.Param(Gp::GEXP_OUT_TIM_0 + params);
        // The page is asked for timer 1's name and has to answer with timer 2's parameter.
        QCOMPARE(page->GetGenParam("GEXP_OUT_TIM_1"), &active2);
        // Mode 0 serves as a marker on timer 1. It must still be there after the focus changes
        // below, which may touch timer 2 only.
        run.Param(Gp::GEXP_OUT_TIM_1).SetMode(0);

        // Entering a field chooses the unit: 6060 puts both durations of timer 2 into mode 3, and
        // 6056 then moves the active one to mode 2.
        page->OnCommand(6060, EN_SETFOCUS, page->GetDlgItem(6060));
        QCOMPARE(active2.GetMode(), 3);
        QCOMPARE(inactive2.GetMode(), 3);
        page->OnCommand(6056, EN_SETFOCUS, page->GetDlgItem(6056));
        QCOMPARE(active2.GetMode(), 2);
        QCOMPARE(run.Param(Gp::GEXP_OUT_TIM_1).GetMode(), 0);

        // A timer that generates nothing: the durations cannot be edited.
        run.Member(Mbr::EXP_MD_PERD + members) = 0;
        run.Member(Mbr::EXP_MD_W_TRG + members) = 0;
        page->Update(0);
        page->Show();
        for (int32_t id : {6056, 6057, 6059, 6060}) QVERIFY(!page->GetDlgItem(id)->isEnabled());
        // Show() picks the labels by the current value of this parameter: with 3, label 6103 reads
        // "Delay", and with 1 further down the same label reads "Inactive Time".
        run.Param(Gp::GEXP_GEN_MODE + params).value = 3;
        page->Show();
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6103)), QStringLiteral("Delay"));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6104)), QStringLiteral("Pulse Width"));
        // static_cast makes no check at run time, so this holds only while the inactive-time
        // parameter is a CexpExposure. A time of zero has to appear as "0.0", not as an empty
        // field.
        static_cast<CexpExposure&>(inactive2).time = 0;
        page->Update(0);
        run.Param(Gp::GEXP_GEN_MODE + params).value = 1;
        page->Show();
        QCOMPARE(Item<CImagingEdit>(*page, 6056)->text(), QStringLiteral("0.0"));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6103)), QStringLiteral("Inactive Time"));
    }

    void videoTimingLocksAutoAdjustAndUpDowns()
    {
        PagesRun run;
        QVERIFY(run.Show());
        auto* page = run.Activate<CDcfVidTimingPage>();
        QVERIFY(page);
        CNewGenParam& horizontal = run.Param(Gp::GVDT_HORIZONTAL);

        // One lock covers two fields, the active count 6084 and its duration 6082. The lock is
        // kept as a bit in the parameter's mode, from which the Show() below must restore the same
        // check mark and disabled field.
        Item<QCheckBox>(*page, 6164)->click();
        QVERIFY(!page->GetDlgItem(6084)->isEnabled());
        QVERIFY(!page->GetDlgItem(6082)->isEnabled());
        QVERIFY(horizontal.GetMode() & CvdtVideoTimings::EDIT_LOCK_ACTIVE_TOTAL);
        page->Show();
        QVERIFY(Item<QCheckBox>(*page, 6164)->isChecked());
        QVERIFY(!page->GetDlgItem(6084)->isEnabled());
        Item<QCheckBox>(*page, 6164)->click();
        QVERIFY(page->GetDlgItem(6084)->isEnabled());

        // The rows build on each other. 6084 selects durations and 6082 then counts, so 6054 and
        // 6013 must leave counts in place before 6077 changes the quantity to 3.
        const struct {
            int32_t field;
            int kept;  // the quantity kept afterwards; 0: as before
        } leaving[] = {{6084, AUTO_ADJUST_DURATIONS}, {6082, AUTO_ADJUST_COUNTS}, {6054, 0}, {6013, 0}, {6077, 3}};
        for (const auto& c : leaving) {
            const int before = run.engine->autoAdjustKept;
            Leave(*page, c.field);
            QCOMPARE(run.engine->autoAdjustKept, c.kept ? c.kept : before);
        }

        // The up-down follows the focus to the active count and steps it.
        run.engine->boardOptions[Bopt::VDT_HACT_CNT_MIN].value = 16;
        page->OnCommand(6082, EN_SETFOCUS, page->GetDlgItem(6082));
        auto* upDown = Item<CUpDownCtrl>(*page, 6112);
        QCOMPARE(upDown->GetBuddy(), page->GetDlgItem(6084));
        QCOMPARE(upDown->minimum(), 16);
        run.Member(Mbr::VDT_HACTIVE) = 640;
        page->Show();
        // Read back after Show() instead of assuming 640, so the step is measured from what the
        // engine really holds.
        const uint32_t active = run.Member(Mbr::VDT_HACTIVE);
        upDown->stepBy(1);
        QCOMPARE(run.Member(Mbr::VDT_HACTIVE), active + 1);
        QCOMPARE(upDown->value(), static_cast<int>(active + 1));
        // A step is stored at once and must not leave the edit looking typed in. The Show() that
        // follows proves that the new count came from the engine and not just from the edit's
        // text.
        QVERIFY(!Item<CImagingEdit>(*page, 6084)->IsModified());
        page->Show();
        QCOMPARE(Item<CImagingEdit>(*page, 6084)->text(), QString::number(active + 1));
    }

    void pixelClockSliderAndTyping()
    {
        PagesRun run;
        QVERIFY(run.Show());
        // Four-value array whose first two values are used here as the lower and upper clock limit
        // in Hz; the labels show them as 20 MHz and 100 MHz. SetType() must come first, because it
        // creates the array written below. All of this is prepared before the page is activated.
        brd_opt_clss& limits = run.engine->boardOptions[Bopt::PCLK_FREQ_LIMIT];
        limits.SetType(0x40000000);
        limits.array->values[0] = 20000000;
        limits.array->values[1] = 100000000;
        run.Member(Mbr::PCK_FREQ) = 40000000;
        run.engine->boardOptions[Bopt::PCK_IN_DELAY_MAXVAL].value = 15;
        run.engine->boardOptions[Bopt::PCK_IN_DELAY_STEP].value = 1;
        run.engine->boardOptions[Bopt::PCK_IN_DELAY_AV].value = 1;
        run.Member(Mbr::PCK_CAM_GEN) = 1;  // the camera's clock: its delay can be set
        auto* page = run.Activate<CDcfPixelClockPage>();
        QVERIFY(page);
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6177)), QStringLiteral("15"));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6176)), QStringLiteral("0"));
        // The delay's value beside its slider follows every step.
        auto* delay = Item<QSlider>(*page, 6174);
        QCOMPARE(delay->maximum(), 15);
        QVERIFY(delay->isEnabled());
        // setValue() only places the slider; triggerAction() acts like a user's step and emits
        // actionTriggered. From 3 with a step of 1 the label must read 4.
        delay->setValue(3);
        delay->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6178)), QStringLiteral("4"));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6143)), QStringLiteral("20 MHz"));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6144)), QStringLiteral("100 MHz"));
        auto* slider = Item<QSlider>(*page, 6138);
        QCOMPARE(slider->value(), 40000000);

        // Starts from a known quantity. Leaving the edit with 40, the 40000000 Hz already set,
        // keeps it; leaving with 41 differs from the clock and switches to following the clock.
        run.engine->SetAutoAdjustMode(AUTO_ADJUST_COUNTS);
        auto* edit = Item<CImagingEdit>(*page, 6022);
        edit->SetWindowText("40");
        Leave(*page, 6022);
        QCOMPARE(run.engine->autoAdjustKept, AUTO_ADJUST_COUNTS);
        edit->SetWindowText("41");
        Leave(*page, 6022);
        QCOMPARE(run.engine->autoAdjustKept, AUTO_ADJUST_FOLLOW_CLOCK);

        // The slider validates at the end of the drag only.
        page->OnHScroll(SB_THUMBTRACK, 50000000, slider);
        // While dragging, label 6145 shows the position in MHz, 50 for 50000000. The stored
        // frequency is still 40000000, so neither the tracked position nor the 41 left in the edit
        // has reached it. The end of the scroll stores 50000000 and hides the label.
        QVERIFY(page->GetDlgItem(6145)->isVisibleTo(page));
        QCOMPARE(quillon::GetWindowText(page->GetDlgItem(6145)), QStringLiteral("50"));
        QCOMPARE(run.Member(Mbr::PCK_FREQ), 40000000u);
        page->OnHScroll(SB_ENDSCROLL, 50000000, slider);
        QCOMPARE(run.Member(Mbr::PCK_FREQ), 50000000u);
        QVERIFY(!page->GetDlgItem(6145)->isVisibleTo(page));

        Item<QRadioButton>(*page, 6161)->click();
        QCOMPARE(run.engine->autoAdjustKept, AUTO_ADJUST_DURATIONS);
        // After Show() the two buttons are compared with the unit the engine reports, not with the
        // last click, since the engine decides what is in force.
        page->Show();
        QCOMPARE(Item<QRadioButton>(*page, 6162)->isChecked(), run.engine->GetAutoAdjustUnit() == AUTO_ADJUST_COUNTS);
        QCOMPARE(Item<QRadioButton>(*page, 6161)->isChecked(),
                 run.engine->GetAutoAdjustUnit() == AUTO_ADJUST_DURATIONS);
    }

    void videoSignalPartsChannelsAndLevels()
    {
        PagesRun run;
        QVERIFY(run.Show());
        auto* page = run.Activate<CDcfVidSigTypePage>();
        QVERIFY(page);
        // Label 6146 and slider 6131 belong to analog video, 6106 to digital, and 6033 to both.
        // The last pass leaves VDC_ANA at 0, so the channel checks below start from digital video.
        for (uint32_t analog : {1u, 0u}) {
            run.Member(Mbr::VDC_ANA) = analog;
            page->Show();
            QCOMPARE(page->GetDlgItem(6146)->isVisibleTo(page), analog == 1);
            QCOMPARE(page->GetDlgItem(6131)->isVisibleTo(page), analog == 1);
            QCOMPARE(page->GetDlgItem(6106)->isVisibleTo(page), analog == 0);
            QVERIFY(page->GetDlgItem(6033)->isVisibleTo(page));
        }

        // All ones means a disabled channel, so box 6166 of channel 1 is greyed. Channel 2 holds
        // 5, which keeps its box usable but unchecked. The box numbers do not follow the channel
        // order.
        run.Member(Mbr::VDC_IN_CH0) = 1;
        run.Member(Mbr::VDC_IN_CH1) = 0xFFFFFFFF;
        run.Member(Mbr::VDC_IN_CH2) = 5;
        run.Member(Mbr::VDC_IN_CH3) = 0;
        page->Show();
        QVERIFY(!page->GetDlgItem(6166)->isEnabled());
        QVERIFY(page->GetDlgItem(6165)->isEnabled());
        QCOMPARE(quillon::GetCheck(page->GetDlgItem(6165)), quillon::BST_UNCHECKED);

        // A click on channel 2 validates the four states with 2 as the last number.
        Item<QCheckBox>(*page, 6165)->click();
        QCOMPARE(page->GetChannels().ChangedChannel(), 2);
        // The click replaces the former 5 with the check state of the box.
        QCOMPARE(run.Member(Mbr::VDC_IN_CH2), static_cast<uint32_t>(quillon::GetCheck(page->GetDlgItem(6165))));

        // With channel 0 disabled no click validates anything.
        run.Member(Mbr::VDC_IN_CH0) = 0xFFFFFFFF;
        page->Show();
        const uint32_t channel3 = run.Member(Mbr::VDC_IN_CH3);
        Item<QCheckBox>(*page, 6167)->click();
        QCOMPARE(run.Member(Mbr::VDC_IN_CH3), channel3);

        // A level slider of analog colour video validates at every step.
        CNewGenParam& type = run.Param(Gp::GVDC_VID_SIGNAL_TYPE);
        // Choices are looked up by their text, so the test does not depend on their position in
        // the list. The type, the standard and both level settings are in place before
        // UpdateParams() and Show(), after which the slider must be enabled.
        type.SelectChoice(type.FindChoiceIndex(Txt::ANALOG_SIGNAL, 0));
        CNewGenParam& standard = run.Param(Gp::GVDC_VID_SIGNAL_STD);
        standard.SelectChoice(standard.FindChoiceIndex(Txt::COMPOSITE_COLOR, 0));
        run.Member(Mbr::VDL_USE_DEFVAL) = 0;
        run.engine->boardOptions[Bopt::COLOR_BRGHT_ADJ_AV].value = 1;
        run.engine->UpdateParams(-1, -1);
        page->Show();
        auto* brightness = Item<QSlider>(*page, 6131);
        brightness->setValue(10);
        QVERIFY(brightness->isEnabled());
        brightness->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        CNewGenParam& level = run.Param(Gp::GVDL_BRIGHTNESS);
        // Refreshes the parameter before its value is compared: 10 set on the slider plus one step
        // gives 11.
        level.Update(0, false);
        QCOMPARE(level.value, 11u);
    }

    void syncFormatButtons()
    {
        PagesRun run;
        QVERIFY(run.Show());
        auto* page = run.Activate<CDcfSyncPage>();
        QVERIFY(page);
        CNewGenParam& format = run.Param(Gp::GSYC_FORMAT);
        // Clicking digital and then analog checks both directions: each click has to set the
        // format text and clear the other button.
        for (const auto& [button, text] : {std::pair{6004, "digital"}, {6005, "analog"}}) {
            Item<QRadioButton>(*page, button)->click();
            format.Update(0, false);
            QCOMPARE(format.valueText, std::string(text));
            const int32_t other = button == 6004 ? 6005 : 6004;
            QCOMPARE(quillon::GetCheck(page->GetDlgItem(other)), quillon::BST_UNCHECKED);
        }
    }

    // A new DCF of every product of our board families: each page binds
    // every parameter it names, shows itself and can be left.
    void everyPageOnEveryProductOfTheBoardData()
    {
        for (const quillon::test::BoardFamily& family : quillon::test::BoardFamilies()) {
            for (const std::string& section : family.sections) {
                const std::string label = std::string(family.plugin) + " " + section;
                // Each product gets its own configuration from the family's board mode, infofile
                // and timer count, with its section name selecting the product. The view is
                // declared after run and is therefore destroyed before it.
                dcftest::DcfRun run({"name=TEST", "mode=" + std::to_string(family.boardMode),
                                     "infofile=" + std::string(family.infofile), "section=" + section,
                                     "driver=qorhal.so", "timers=" + std::to_string(family.timers)},
                                    QUILLON_DATA_DIR, {"OVALIS.INF", family.infofile});
                CDcfDoc* document = run.New();
                QVERIFY2(document, label.c_str());
                CDcfView view;
                QVERIFY2(view.Create(*document, nullptr) && view.GetHandler(), label.c_str());
                // Only a lower bound, because the number of pages varies with the timers of the
                // family.
                QVERIFY2(view.GetAllPages().size() >= 11, label.c_str());
                view.OnInitialUpdate();
                QVERIFY2(quillon::test::ShowActive(view), label.c_str());
                for (quillon::PropertyPage* tab : view.GetAllPages()) {
                    auto* page = qobject_cast<CPageEditor*>(tab);
                    if (!page) continue;
                    // The page's handlers are called directly, without switching tabs, so the
                    // controls of a page that was never shown must be created first.
                    // OnKillActive() must then return true: a page accepts the values it has just
                    // displayed.
                    page->EnsureInitialised();
                    page->OnSetActive();
                    // Here only the parameter is required, not the control. The label names the
                    // product and page, since one loop covers them all.
                    for (const PE_Data& record : page->GetDataElements())
                        QVERIFY2(record.parameter, (label + " " + page->GetCaption().toStdString()).c_str());
                    QVERIFY(page->OnKillActive());
                }
            }
        }
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

// Creates the Qt application and runs the private slots. The moc file is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(CategoryPagesTest)
#include "CategoryPagesTest.moc"
