// The board pages in a DCF view of their board's document (offscreen): each
// page binds its layout to the board infofile's parameters and edits them;
// the Camera Link configuration page previews channels and data bus; the
// tap configuration page keeps its mask, limits the taps and previews the
// destination buffers.

#include <QCheckBox>
#include <dlfcn.h>

#include <filesystem>
#include <QLabel>

#include "BoardPageTestSupport.h"
#include "dcfedit/ui/PPMultiTab.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/core/UIDriver.h"
#include "engine/Member.h"
#include "platform/qt/GuiBridge.h"
#include "uidrivers/pages/BoardPages.h"
#include "uidrivers/pages/ClConfiguration.h"
#include "uidrivers/pages/MultiTap.h"
#include "uidrivers/pages/PagePicture.h"

using namespace boardpagestest;

namespace {

// A Camera Link camera: digital, RS-422 (LVDS) signals.
const std::vector<std::pair<const char*, uint32_t>> kCameraLink = {{"VDC_DIG", 1}, {"VDC_ANA", 0}, {"VDC_422", 1}};

template <class Page>
std::function<CPageEditor*()> Make()
{
    return [] { return new Page; };
}

uint32_t PictureOf(const PageRun& run, int32_t id)
{
    auto* picture = run.Item<CPagePicture>(id);
    return picture ? picture->GetPicture() : 0;
}

QString TextOf(const PageRun& run, int32_t id)
{
    auto* label = run.Item<QLabel>(id);
    return label ? label->text() : QStringLiteral("(none)");
}

// The Camera Link page of a Camera Link camera shown, the base
// configuration chosen, channel 0 in the mode, both channels enabled.
bool ShowBaseChannels(PageRun& run, const QString& mode0)
{
    run.SetMembers(kCameraLink);
    if (!run.Show()) return false;
    run.Choose(IDC_CL_CONFIG_TYPE, "base");
    run.Choose(IDC_CL_CH0_MODE, mode0);
    for (int32_t id : {IDC_CL_CH0_ENABLE, IDC_CL_CH1_ENABLE}) {
        if (!run.Item<QCheckBox>(id)->isChecked()) run.Click(id);
    }
    return run.Item<QCheckBox>(IDC_CL_CH0_ENABLE)->isChecked() && run.Item<QCheckBox>(IDC_CL_CH1_ENABLE)->isChecked();
}

}  // namespace

class BoardPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    // Every page binds its controls, in its layout's order, to parameters
    // its board's infofile has; a drop-down list offers the choices.
    void pagesBindTheirBoardsParameters()
    {
        const struct {
            const Family& family;
            std::function<CPageEditor*()> make;
            const BoardPageLayout& layout;
        } cases[] = {
            {kTarsel, Make<CUsrBit>(), UsrBitLayout()},
            {kTarsel, Make<CClCcBits>(), ClCcBitsLayout()},
            {kHalvik, Make<CTimerOutput>(), TimerOutputLayout()},
            {kFennix, [] { return new CAdvancedDlg(AdvancedUseOutLayout()); }, AdvancedUseOutLayout()},
            {kZelmar, [] { return new CAdvancedDlg(AdvancedRgbPathLayout()); }, AdvancedRgbPathLayout()},
            {kBrinto, Make<CDigBit>(), DigBitLayout()},
            {kBrinto, Make<CExpOther>(), ExpOtherLayout()},
            {kTarsel, Make<CClConfiguration>(), ClConfigurationLayout()},
            {kTarsel, Make<CMultiTap>(), MultiTapLayout()},
        };
        for (const auto& c : cases) {
            const QByteArray what = QByteArray(c.layout.pageClass) + " on " + c.family.name;
            PageRun run(c.family, c.make);
            run.SetMembers(kCameraLink);
            QVERIFY2(run.Show(), what);
            QCOMPARE(run.page->GetTemplateId(), c.layout.templateId);
            QCOMPARE(run.page->GetCaption(), QString(c.layout.caption));
            QCOMPARE(run.view->GetSheet()->GetTabControl()->tabText(0), QString(c.layout.caption));
            const std::vector<const char*> identifiers = BoundIdentifiers(c.layout);
            const std::vector<PE_Data>& bound = run.page->GetDataElements();
            QCOMPARE(bound.size(), identifiers.size());
            for (size_t i = 0; i < bound.size(); ++i) {
                QVERIFY2(bound[i].parameter, what + " " + identifiers[i]);
                QCOMPARE(bound[i].parameter->identifier, std::string(identifiers[i]));
                QCOMPARE(bound[i].kind, qobject_cast<QComboBox*>(bound[i].control) ? PE_KIND_COMBO : PE_KIND_BUTTON);
                if (auto* combo = qobject_cast<QComboBox*>(bound[i].control)) {
                    QVERIFY2(!combo->isEditable(), what);
                    QVERIFY2(combo->count() > 0, what + " " + identifiers[i]);
                }
            }
        }
    }

    // A click on a bound check box is the parameter's edit: "yes" or "no".
    void aCheckBoxEditsItsParameter()
    {
        PageRun run(kBrinto, Make<CExpOther>());
        QVERIFY(run.Show());
        auto* box = run.Item<QCheckBox>(1011);
        QVERIFY(box && box->isEnabled());
        const bool before = box->isChecked();
        run.Click(1011);
        QCOMPARE(box->isChecked(), !before);
        QCOMPARE(run.Value("GEXP_COMBINE_2"), before ? 0u : 1u);
        run.Click(1011);
        QCOMPARE(run.Value("GEXP_COMBINE_2"), before ? 1u : 0u);
    }

    // Both channels on in base modes 2 and 0: the bus of the pair, with
    // the note; channel 1 off: channel 0's own picture and no text.
    void clConfigurationShowsTheBusOfTheChannels()
    {
        PageRun run(kTarsel, Make<CClConfiguration>());
        QVERIFY(ShowBaseChannels(run, "10 bits, 1 tap"));
        run.Choose(IDC_CL_CH1_MODE, "8 bits, 1 tap");
        QCOMPARE(run.Value("GCL_MODE_CH0"), 2u);
        QCOMPARE(run.Value("GCL_ACTIVE_CH1"), 1u);
        QCOMPARE(PictureOf(run, IDC_CL_CONFIG_PICTURE), 200u);
        QCOMPARE(PictureOf(run, IDC_CL_CH0_PICTURE), 175u);
        QCOMPARE(PictureOf(run, IDC_CL_CH1_PICTURE), 179u);
        QCOMPARE(PictureOf(run, IDC_CL_BUS_PICTURE), 192u);
        QCOMPARE(TextOf(run, IDC_CL_BUS_TEXT), QString(kClSynchronousNote));

        run.Click(IDC_CL_CH1_ENABLE);
        QCOMPARE(PictureOf(run, IDC_CL_BUS_PICTURE), 175u);
        QCOMPARE(TextOf(run, IDC_CL_BUS_TEXT), QString());

        // Medium with a base mode on channel 0: no picture of it, no bus.
        run.Choose(IDC_CL_CONFIG_TYPE, "medium");
        QCOMPARE(PictureOf(run, IDC_CL_CONFIG_PICTURE), 201u);
        QCOMPARE(PictureOf(run, IDC_CL_CH0_PICTURE), IDB_CL_INVALID);
        QCOMPARE(PictureOf(run, IDC_CL_BUS_PICTURE), IDB_CL_INVALID);
        QCOMPARE(TextOf(run, IDC_CL_BUS_TEXT), QString(kClInvalidConfiguration));
        QVERIFY(run.Item(IDC_CL_CH0_MODE)->isEnabled());
    }

    // A board without a second channel (CLC_MODE_BASE 0) hides channel 1
    // and counts it off whatever its box holds; the page shows it at its
    // next paint.
    void clConfigurationWithoutSecondChannel()
    {
        PageRun run(kTarsel, Make<CClConfiguration>());
        QVERIFY(ShowBaseChannels(run, "8 bits, 1 tap"));
        QCOMPARE(PictureOf(run, IDC_CL_BUS_PICTURE), 188u);
        QVERIFY(run.Item(IDC_CL_CH1_PICTURE)->isVisible());

        brd_opt_clss* option = run.engine->FindBoardOption("CLC_MODE_BASE");
        QVERIFY(option);
        option->value = 0;
        run.page->repaint();
        QVERIFY(!run.Item(IDC_CL_CH1_PICTURE)->isVisible());
        QVERIFY(!run.Item(IDC_CL_CH1_MODE)->isEnabled());
        QVERIFY(!run.Item(IDC_CL_CH1_ENABLE)->isEnabled());
        QVERIFY(run.Item<QCheckBox>(IDC_CL_CH1_ENABLE)->isChecked());
        QCOMPARE(PictureOf(run, IDC_CL_BUS_PICTURE), 174u);
        QCOMPARE(TextOf(run, IDC_CL_BUS_TEXT), QString());
    }

    // With one tap, bit 0 and one more box; a third is refused; bit 0
    // stays; every click of a box beyond bit 0 validates the mask.
    void multiTapLimitsTheTaps()
    {
        PageRun run(kTarsel, Make<CMultiTap>());
        run.engine->data.members[Mbr::CT_TAPS].Assign(1);
        QVERIFY(run.Show());
        auto* multiTap = static_cast<CMultiTap*>(run.page);
        QCOMPARE(multiTap->GetSelection().Mask(), run.engine->FindMember("TAP_CONFIG")->value);
        QCOMPARE(multiTap->GetSelection().Mask(), 1u);
        auto tap = [&run](int bit) { return run.Item<QCheckBox>(kTapBoxes[bit].id); };
        QVERIFY(tap(0)->isChecked());
        QVERIFY(!tap(1)->isChecked());

        run.Click(kTapBoxes[1].id);
        QVERIFY(tap(1)->isChecked());
        QCOMPARE(run.engine->FindMember("TAP_CONFIG")->value, 3u);
        run.Click(kTapBoxes[7].id);
        QVERIFY(!tap(7)->isChecked());
        QCOMPARE(multiTap->GetSelection().Mask(), 3u);
        run.Click(kTapBoxes[0].id);
        QVERIFY(tap(0)->isChecked());
        QCOMPARE(multiTap->GetSelection().Mask(), 3u);
        run.Click(kTapBoxes[1].id);
        QCOMPARE(run.engine->FindMember("TAP_CONFIG")->value, 1u);

        // The dead boxes of the grid can never be used.
        int dead = 0;
        for (QCheckBox* box : run.page->findChildren<QCheckBox*>()) {
            if (quillon::GetControlId(box) == 0) {
                ++dead;
                QVERIFY(!box->isEnabled());
            }
        }
        QCOMPARE(dead, 50);
    }

    // The destination buttons show the mask's pictures for the width and
    // the camera: two taps at 8 bits, at 10 bits, at 24 bits.
    void multiTapPreviewsTheDestinations()
    {
        PageRun run(kTarsel, Make<CMultiTap>());
        run.engine->data.members[Mbr::CT_TAPS].Assign(1);
        QVERIFY(run.Show());
        auto* multiTap = static_cast<CMultiTap*>(run.page);
        run.Click(kTapBoxes[1].id);
        QCOMPARE(multiTap->GetSelection().Mask(), 3u);
        run.page->SetMemberValue("CT_CAMERA", 1);
        using Pictures = std::array<uint32_t, 4>;
        const std::pair<uint32_t, Pictures> cases[] = {
            {8, {143, 161, 157, 157}},
            {10, {170, 157, 157, 157}},
            {24, {157, 157, 157, 157}},
        };
        for (const auto& [width, pictures] : cases) {
            run.page->SetGenParamValue("GVDC_VID_WIDTH", width);
            run.page->Show();
            QCOMPARE(multiTap->GetDestinationPictures(), pictures);
            for (size_t i = 0; i < kTapDestinationIds.size(); ++i)
                QCOMPARE(run.Item<CBitmapButton>(kTapDestinationIds[i])->GetBitmap(), pictures[i]);
        }
    }

    // The program folder's own Tarsel-II/CL plug-in makes its five pages for
    // the view's tabs; they keep the plug-in loaded after its driver went,
    // and it goes with them.
    void plugInPagesKeepTheirPlugInLoaded()
    {
        const std::filesystem::path plugIn = std::filesystem::path(APPCORE_BIN_DIR) / "OVATAR2CL.so";
        std::unique_ptr<CDcfView> view;
        {
            dcftest::DcfRun run(std::filesystem::path(APPCORE_BIN_DIR));
            CSystem* tarsel = nullptr;
            for (const auto& driver : run.manager->GetDrivers()) {
                if (driver->GetName() == "Tarsel_II_CL") tarsel = driver->FindSystem(0);
            }
            QVERIFY(tarsel);
            tarsel->AllocSystem(0, tarsel->GetDeviceNumber(), tarsel->GetBoardModule());
            run.manager->SetActiveSystem(tarsel);
            CDcfDoc* document = run.New();
            QVERIFY(document && document->GetHandler());
            QCOMPARE(document->GetPluginPageCount(DCF_CATEGORY_OTHER), 2);
            QCOMPARE(document->GetPluginPageCount(DCF_CATEGORY_CAMERA), 2);
            QCOMPARE(document->GetPluginPageCount(DCF_CATEGORY_EXPOSURE), 1);
            static const DcfViewPages noBuiltInPages;
            view = std::make_unique<CDcfView>(noBuiltInPages);
            QVERIFY(view->Create(*document, nullptr));
            view->OnInitialUpdate();
            QVERIFY(quillon::test::ShowActive(*view));
            QStringList classes;
            for (quillon::PropertyPage* page : view->GetAllPages()) {
                if (auto* editor = qobject_cast<CPageEditor*>(page)) {
                    QVERIFY(editor->IsPlugInPage());
                    classes << editor->metaObject()->className();
                }
            }
            QCOMPARE(classes, (QStringList{"CClConfiguration", "CMultiTap", "CTimerOutput", "CUsrBit", "CClCcBits"}));
            // The view outlives the document, the system and the driver.
            document->RemoveView(*view);
        }
        void* loaded = dlopen(plugIn.c_str(), RTLD_NOW | RTLD_NOLOAD);
        QVERIFY(loaded);
        dlclose(loaded);
        // Deleting the pages runs the plug-in's code.
        view.reset();
        QVERIFY(!dlopen(plugIn.c_str(), RTLD_NOW | RTLD_NOLOAD));
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(BoardPagesTest)
#include "BoardPagesTest.moc"
