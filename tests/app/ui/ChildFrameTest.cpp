// The child frames of the main window over a started application
// (offscreen): frames and views made by registration, titles, activation
// and the system's document order, the system pane, view switching in
// place, a second window on a document, and closing with the save prompt.

#include "ShellTestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>

#include "app/core/DynViewDocTemplate.h"
#include "app/core/System.h"
#include "app/core/SystemManager.h"
#include "app/ui/CommandActions.h"
#include "app/ui/DocFrameFactory.h"
#include "app/ui/MDIChildFrame.h"
#include "app/ui/MenuResources.h"

using shelltest::GuiAppRun;
using shelltest::TestShellDocument;

namespace {

// Taken as the id right after ID_VIEW_AS_FIRST; running it is expected to show "view2".
constexpr uint32_t ID_VIEW_AS_SECOND = ID_VIEW_AS_FIRST + 1;


// A missing view gives an empty string, so a comparison with a kind fails with a readable message
// instead of reading through null.
QString KindOf(CView* view) { return view ? QString::fromLatin1(view->GetViewKind()) : QString(); }

QList<CMDIChildFrame*> Frames(GuiAppRun& run)
{
    // Sub-windows come in creation order, which the ":1" and ":2" title checks rely on. Those of
    // another class are dropped, and so are frames already being destroyed, which could otherwise
    // still be counted right after close().
    QList<CMDIChildFrame*> frames;
    for (QMdiSubWindow* window : run.Frame().GetMdiClient()->subWindowList()) {
        auto* frame = dynamic_cast<CMDIChildFrame*>(window);
        if (frame && !frame->IsDestroying()) frames << frame;
    }
    return frames;
}

// A frame class a window module registers: it notes its making.
class RecordingFrame : public CMDIChildFrame {
public:
    // The journal is written once the base frame is built and is not kept, so a later entry cannot
    // come from the frame.
    RecordingFrame(CDocFrameFactory& factory, CDocTemplate* docTemplate, shelltest::Journal& journal)
        : CMDIChildFrame(factory, docTemplate)
    {
        journal.push_back("frame");
    }
};

// A view a window module registers.
class RecordingView : public QLabel, public CView {
public:
    // The journal is held by reference and has to outlive the view; the tests pass the one in
    // their GuiAppRun.
    RecordingView(QWidget* parent, shelltest::Journal& journal) : QLabel(parent), m_journal(journal) {}
    // The same string as the kind this view's maker is registered under.
    const char* GetViewKind() const override { return "view1"; }
    void OnInitialUpdate() override { m_journal.push_back("initial update"); }

private:
    shelltest::Journal& m_journal;
};

}  // namespace

// Each test builds its own GuiAppRun, so documents, frames and journal entries do not carry over
// from one to the next. The tests drive the main window through commands, key presses and window
// calls, then compare what the frame, the document and the application each report.
class ChildFrameTest : public QObject {
    Q_OBJECT

private slots:
    void registeredFrameAndViewsAreMade();
    void frameFollowsTitleAndActivation();
    void viewSwitchesInPlace();
    void secondWindowAndClosing();
};

void ChildFrameTest::registeredFrameAndViewsAreMade()
{
    GuiAppRun run;
    CDocFrameFactory& factory = run.ui.GetFrameFactory();
    // The view maker captures this by reference, so clearing it later makes the registered maker
    // answer null without registering again.
    bool makeView = true;
    // Both makers are registered before Start, so they are in place when the first document is
    // made.
    factory.RegisterFrame(IDR_DCF_MENU, [&](CDocFrameFactory& f, CDocTemplate& t) {
        return new RecordingFrame(f, &t, run.journal);
    });
    factory.RegisterView("view1", [&](CMDIChildFrame& frame, CDocument&) -> CView* {
        // The frame becomes the view's Qt parent and so owns it.
        return makeView ? new RecordingView(&frame, run.journal) : nullptr;
    });
    QVERIFY(run.Start());
    TestShellDocument* document = run.NewDocument();
    QVERIFY(document);
    // The exact list also fixes the order, frame before view, and shows that one document makes
    // one of each.
    QCOMPARE(run.journal, (shelltest::Journal{"frame", "initial update"}));
    CMDIChildFrame* frame = run.Frame().GetActiveChildFrame();
    QVERIFY(dynamic_cast<RecordingFrame*>(frame));
    QVERIFY(dynamic_cast<RecordingView*>(frame->GetActiveView()));
    QCOMPARE(frame->GetActiveDocument(), static_cast<CDocument*>(document));
    QCOMPARE(run.ui.Frames()->GetActiveFrame(), static_cast<IDocFrame*>(frame));
    // A view kind without a maker still shows: a plain view.
    QVERIFY(frame->ReplaceActiveView("view2"));
    QVERIFY(dynamic_cast<CPlainView*>(frame->GetActiveView()));

    // No view made: no frame is left and the new document is gone.
    makeView = false;
    run.journal.clear();
    QVERIFY(!run.NewDocument());
    // The one frame left belongs to the first document, which the failed attempt must not disturb;
    // the document count below checks the same for the template.
    QCOMPARE(Frames(run).size(), 1);
    QCOMPARE(run.docTemplate->GetDocuments().size(), size_t(1));
}

void ChildFrameTest::frameFollowsTitleAndActivation()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    TestShellDocument* first = run.NewDocument();
    CMDIChildFrame* firstFrame = run.Frame().GetActiveChildFrame();
    TestShellDocument* second = run.NewDocument();
    // The active frame is read straight after each NewDocument, since the newest document's frame
    // is the active one at that moment.
    CMDIChildFrame* secondFrame = run.Frame().GetActiveChildFrame();
    QVERIFY(first && second && firstFrame != secondFrame);
    QCOMPARE(secondFrame->windowTitle(), QString::fromStdString(second->GetTitle()));
    second->SetModifiedFlag(true);
    // No refresh is asked for here: setting the flag has to reach the title by itself.
    QVERIFY(secondFrame->windowTitle().endsWith(QStringLiteral(" *")));

    // The active frame's document is its system's first.
    CSystem* system = second->GetAttachedSystem();
    // The order check below only means something if both documents hang on one system.
    QVERIFY(system && system == first->GetAttachedSystem());
    QCOMPARE(system->GetImageDocuments().front(), static_cast<ISystemDocument*>(second));
    // Activation goes through Qt's own MDI area, the way a click on the window would, so the frame
    // has to notice it and move its document to the front.
    run.Frame().GetMdiClient()->setActiveSubWindow(firstFrame);
    QCOMPARE(run.Frame().GetActiveChildFrame(), firstFrame);
    QCOMPARE(system->GetImageDocuments().front(), static_cast<ISystemDocument*>(first));

    QLabel pane;
    firstFrame->ShowSystemInStatusBar(pane);
    // The text is compared with the system's label and then with the document's own pane text, so
    // the two sources have to agree.
    QCOMPARE(pane.text().toStdString(), "On " + system->GetLabel(true));
    QCOMPARE(pane.text().toStdString(), first->GetSystemPaneText());
}

void ChildFrameTest::viewSwitchesInPlace()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    TestShellDocument* document = run.NewDocument();
    CMDIChildFrame* frame = run.Frame().GetActiveChildFrame();
    CCommandActions& actions = run.Frame().GetCommandActions();
    QCOMPARE(KindOf(frame->GetActiveView()), QStringLiteral("view1"));
    // The check marks are brought up to date by hand this once. After RunCommand below they are
    // read without this call.
    run.Frame().UpdateCommandUi();
    QVERIFY(actions.Action(ID_VIEW_AS_FIRST)->isChecked());
    QVERIFY(!actions.Action(ID_VIEW_AS_SECOND)->isChecked());

    run.Frame().RunCommand(ID_VIEW_AS_SECOND);
    // The frame pointer is unchanged: the switch replaces the view inside the frame and opens no
    // second window.
    QCOMPARE(run.Frame().GetActiveChildFrame(), frame);
    CView* switched = frame->GetActiveView();
    QCOMPARE(KindOf(switched), QStringLiteral("view2"));
    QVERIFY(run.app->IsOpenDocument(document));
    // One view on each side shows that the old view left both the document and the frame; the
    // document stays open although its only view was replaced.
    QCOMPARE(document->GetViews().size(), size_t(1));
    QCOMPARE(frame->GetViews().size(), size_t(1));
    QVERIFY(!actions.Action(ID_VIEW_AS_FIRST)->isChecked());
    QVERIFY(actions.Action(ID_VIEW_AS_SECOND)->isChecked());
    // The same view again changes nothing.
    run.Frame().RunCommand(ID_VIEW_AS_SECOND);
    // Comparing pointers shows that the view was kept, not rebuilt with the same kind.
    QCOMPARE(frame->GetActiveView(), switched);
    // The keys reach the same command.
    run.Frame().activateWindow();
    // Qt matches shortcuts against the active window, so a key sent earlier could find no command.
    QVERIFY(QTest::qWaitForWindowActive(&run.Frame()));
    QTest::keyClick(&run.Frame(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(KindOf(frame->GetActiveView()), QStringLiteral("view1"));
}

void ChildFrameTest::secondWindowAndClosing()
{
    GuiAppRun run;
    QVERIFY(run.Start());
    TestShellDocument* document = run.NewDocument();
    const QString title = QString::fromStdString(document->GetTitle());
    run.Frame().RunCommand(ID_WINDOW_NEW);
    QList<CMDIChildFrame*> frames = Frames(run);
    QCOMPARE(frames.size(), 2);
    // The numbers appear only while the document has more than one window; after the first close
    // below the title is plain again.
    QCOMPARE(frames[0]->windowTitle(), title + ":1");
    QCOMPARE(frames[1]->windowTitle(), title + ":2");
    QCOMPARE(document->GetViews().size(), size_t(2));

    // One of two windows closes without asking.
    document->SetModifiedFlag(true);
    // With a refusal prepared, a question asked here would keep the window open and the count at
    // 2, besides leaving a journal entry.
    document->saveAnswer = false;
    frames[1]->close();
    QCOMPARE(Frames(run).size(), 1);
    QVERIFY(run.journal.empty());
    QCOMPARE(frames[0]->windowTitle(), QString::fromStdString(document->GetTitle()));

    // The last one asks; a refusal keeps it.
    frames[0]->close();
    QCOMPARE(Frames(run).size(), 1);
    QVERIFY(run.app->IsOpenDocument(document));
    // Copied while the document is still open, because the accepted close below ends it and the
    // journal check needs the name afterwards.
    const std::string plain = document->GetPlainTitle();
    document->saveAnswer = true;
    frames[0]->close();
    QCOMPARE(Frames(run).size(), 0);
    QVERIFY(!run.app->IsOpenDocument(document));
    // The first prompt is the refused close, the second the accepted one, and "close" follows only
    // the accepted one.
    QCOMPARE(run.journal, (shelltest::Journal{"prompt " + plain, "prompt " + plain, "close " + plain}));
}

QTEST_MAIN(ChildFrameTest)
#include "ChildFrameTest.moc"
