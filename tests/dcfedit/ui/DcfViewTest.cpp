// CDcfView's page assembly: built-in pages in their order, exposure timers,
// plug-in pages per category, multi-tabs, failures, page ownership, and the
// refresh of the other views after an edit.

#include <QTabWidget>
#include <QTest>

#include <memory>

#include "DcfUiTestSupport.h"
#include "dcfedit/ui/PPMultiTab.h"
#include "engine/GenParamHandler.h"
#include "platform/qt/GuiBridge.h"
#include "tests/platform/qt/QtTestSupport.h"

using namespace dcfuitest;

namespace {

// A page that counts its living copies and its activations.
class CountedPage : public CPageEditor {
public:
    CountedPage(CView* view, int32_t templateId, const QString& caption, Journal& journal)
        : CPageEditor(view, templateId, caption), m_journal(journal)
    {
        ++s_living;
    }
    ~CountedPage() override { --s_living; }
    bool OnSetActive() override
    {
        ++activations;
        return CPageEditor::OnSetActive();
    }
    static int s_living;
    int activations = 0;

private:
    Journal& m_journal;
};
int CountedPage::s_living = 0;

QString PageCaption(int32_t category)
{
    return QStringLiteral("Page %1").arg(category);
}

// A document of the test board and the pages its views are made with:
// a built-in page for every category but Other, the exposure pages of the
// engine's timers, and the plug-in pages of pluginPages (count per
// category; the index given to failingPlugin answers null).
struct ViewRun {
    ViewRun()
    {
        document = run.Open(run.WriteDcf("cam.dcf"));
        engine = document->GetHandler();
        for (int32_t category = 1; category < DCF_CATEGORY_COUNT; ++category) {
            if (category == DCF_CATEGORY_EXPOSURE) continue;
            pages.byCategory[static_cast<size_t>(category)] = [this, category](CDcfView& view) -> CPageEditor* {
                journal.push_back("made " + PageCaption(category).toStdString());
                if (category == failingCategory) return nullptr;
                return new CountedPage(&view, 2600 + category, PageCaption(category), journal);
            };
        }
        pages.exposure = [this](CDcfView& view, int32_t timer) -> CPageEditor* {
            journal.push_back("made exposure " + std::to_string(timer));
            return new CountedPage(&view, 2650, QStringLiteral("Exposure %1").arg(timer), journal);
        };
        pages.plugInPageCount = [this](CDcfDoc&, int32_t category) { return pluginPages[category]; };
        pages.plugInPage = [this](CDcfDoc&, int32_t category, int32_t index) -> CPageEditor* {
            if (category == failingPlugin.first && index == failingPlugin.second) return nullptr;
            auto* page = new CountedPage(nullptr, 5000 + category, QStringLiteral("Board %1.%2").arg(category).arg(index),
                                         journal);
            plugins.push_back(page);
            return page;
        };
    }
    std::unique_ptr<CDcfView> MakeView()
    {
        auto view = std::make_unique<CDcfView>(pages);
        if (!view->Create(*document, nullptr)) return nullptr;
        view->OnInitialUpdate();
        return view;
    }
    static QStringList Tabs(QTabWidget* tabs)
    {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        return captions;
    }
    static CPPMultiTab* MultiTab(CDcfView& view, const QString& caption)
    {
        for (quillon::PropertyPage* page : view.GetAllPages()) {
            auto* multiTab = qobject_cast<CPPMultiTab*>(page);
            if (multiTab && multiTab->GetCaption() == caption) return multiTab;
        }
        return nullptr;
    }

    dcftest::DcfRun run{2};
    CDcfDoc* document = nullptr;
    CGenParamHandler* engine = nullptr;
    Journal journal;
    DcfViewPages pages;
    std::map<int32_t, int32_t> pluginPages;
    std::pair<int32_t, int32_t> failingPlugin{-1, -1};
    int32_t failingCategory = -1;
    std::vector<CPageEditor*> plugins;
};

}  // namespace

class DcfViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    // The pages are made in their order and the tabs follow the categories.
    void buildsTheCategoryTabs()
    {
        ViewRun run;
        run.engine->timerCount = 1;
        auto view = run.MakeView();
        QVERIFY(view);
        QCOMPARE(run.journal, (Journal{"made Page 1", "made Page 3", "made Page 5", "made Page 4", "made exposure 1",
                                       "made Page 7", "made Page 8", "made Page 9", "made Page 2"}));
        // One timer: its page is its own tab with its own caption.
        QCOMPARE(ViewRun::Tabs(view->GetSheet()->GetTabControl()),
                 (QStringList{"Page 1", "Page 2", "Page 3", "Page 4", "Page 5", "Exposure 1", "Page 7", "Page 8",
                              "Page 9"}));
        QCOMPARE(view->GetHandler(), run.engine);
    }

    // Several pages of one category share a tab with a sheet of their own.
    void groupsPagesOfOneCategory()
    {
        struct Case {
            const char* name;
            int32_t timers;
            std::map<int32_t, int32_t> plugins;
            QString tab;          // the multi-tab's caption, or empty
            QStringList children; // its pages
            QStringList tail;     // the last tabs of the sheet
        };
        const Case cases[] = {
            {"three timers", 3, {}, "Exposure Signal", {"Timer 1", "Timer 2", "Timer 3"}, {"Page 8", "Page 9"}},
            {"a board page of its own category", 1, {{0, 1}}, {}, {}, {"Page 9", "Board 0.0"}},
            {"two board pages of Other", 1, {{0, 2}}, "Other", {"Board 0.0", "Board 0.1"}, {"Page 9", "Other"}},
            {"a board page beside a built-in one", 1, {{2, 1}}, "Camera", {"Page 2", "Board 2.0"}, {"Page 8", "Page 9"}},
        };
        for (const Case& c : cases) {
            ViewRun run;
            run.engine->timerCount = c.timers;
            run.pluginPages = c.plugins;
            auto view = run.MakeView();
            QVERIFY2(view, c.name);
            QVERIFY2(quillon::test::ShowActive(*view), c.name);
            const QStringList tabs = ViewRun::Tabs(view->GetSheet()->GetTabControl());
            QVERIFY2(tabs.mid(tabs.size() - c.tail.size()) == c.tail, c.name);
            for (CPageEditor* page : run.plugins) {
                QVERIFY2(page->GetParentView() == view.get() && page->IsPlugInPage(), c.name);
            }
            if (c.tab.isEmpty()) continue;
            CPPMultiTab* multiTab = ViewRun::MultiTab(*view, c.tab);
            QVERIFY2(multiTab, c.name);
            QVERIFY(view->GetSheet()->SetActivePage(multiTab));
            QVERIFY2(ViewRun::Tabs(multiTab->GetChildSheet()->GetTabControl()) == c.children, c.name);
            QVERIFY2(view->GetActiveEditorPage() && view->GetActiveEditorPage()->GetCaption() == c.children.front(),
                     c.name);
        }
    }

    // A board page answered null is left out; a built-in page that cannot
    // be made fails the view, and the pages made are gone.
    void failuresAndOwnership()
    {
        {
            ViewRun run;
            run.pluginPages = {{0, 2}};
            run.failingPlugin = {0, 1};
            auto view = run.MakeView();
            QVERIFY(view);
            CPPMultiTab* other = ViewRun::MultiTab(*view, "Other");
            QVERIFY(other);
            QCOMPARE(other->GetPages().size(), size_t(1));
            QVERIFY(CountedPage::s_living > 0);
            view.reset();
            QCOMPARE(CountedPage::s_living, 0);
        }
        ViewRun run;
        run.failingCategory = DCF_CATEGORY_GRAB_MODE;
        QVERIFY(!run.MakeView());
        QCOMPARE(CountedPage::s_living, 0);
    }

    // An edit in one view refreshes the shown page of every other view of
    // the document, not its own.
    void otherViewsRefreshAfterAnEdit()
    {
        ViewRun run;
        auto first = run.MakeView();
        auto second = run.MakeView();
        QVERIFY(first && second);
        QVERIFY(quillon::test::ShowActive(*first));
        QVERIFY(quillon::test::ShowActive(*second));
        auto* sender = static_cast<CountedPage*>(first->GetActiveEditorPage());
        auto* receiver = static_cast<CountedPage*>(second->GetActiveEditorPage());
        const int sent = sender->activations, received = receiver->activations;
        sender->SynchronizeOtherPages();
        QCOMPARE(sender->activations, sent);
        QCOMPARE(receiver->activations, received + 1);
    }

    // A system without DCFs: the page without DCF, then only the board's
    // pages of Other; such a document is not printed.
    void aDocumentWithoutDcf()
    {
        dcftest::DcfRun run(0);
        CDcfDoc* document = run.New();
        QVERIFY(document);
        QCOMPARE(document->GetDCFMode(), DCF_MODE_NONE);
        Journal journal;
        DcfViewPages pages;
        pages.withoutDcf = [&journal](CDcfView& view) -> CPageEditor* {
            return new CountedPage(&view, 2519, "Overview", journal);
        };
        pages.byCategory[DCF_CATEGORY_CAMERA] = [&journal](CDcfView& view) -> CPageEditor* {
            journal.push_back("camera made");
            return new CountedPage(&view, 2602, "Camera", journal);
        };
        pages.plugInPageCount = [](CDcfDoc&, int32_t category) { return category == DCF_CATEGORY_OTHER ? 1 : 3; };
        pages.plugInPage = [&journal](CDcfDoc&, int32_t category, int32_t) -> CPageEditor* {
            return new CountedPage(nullptr, 5000, QStringLiteral("Board %1").arg(category), journal);
        };
        {
            CDcfView view(pages);
            QVERIFY(view.Create(*document, nullptr));
            QVERIFY(journal.empty());
            QCOMPARE(ViewRun::Tabs(view.GetSheet()->GetTabControl()), (QStringList{"Overview", "Board 0"}));
            QVERIFY(!view.GetHandler());
            quillon::SetBatchMode(true);
            quillon::test::StderrCapture errors;
            QVERIFY(view.OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr, nullptr));
            quillon::SetBatchMode(false);
            QVERIFY(errors.Text().find("A non DCF document cannot be printed") != std::string::npos);
            document->autoDelete = false;
        }
        QCOMPARE(CountedPage::s_living, 0);
    }

private:
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

QTEST_MAIN(DcfViewTest)
#include "DcfViewTest.moc"
