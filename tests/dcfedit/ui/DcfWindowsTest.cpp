// The DCF windows besides the editor view: the state lamps, the Error
// Report and Auto Correction Report windows, the text and report views
// and the register editor.

#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "DcfUiTestSupport.h"
#include "dcfedit/core/RegisterEditorModel.h"
#include "dcfedit/ui/AutoCorrectReportWnd.h"
#include "dcfedit/ui/DcfReportView.h"
#include "dcfedit/ui/DcfStatusBar.h"
#include "dcfedit/ui/DcfTextView.h"
#include "dcfedit/ui/ErrorReportWnd.h"
#include "app/ui/DocFrameFactory.h"
#include "dcfedit/ui/ListCtrlEx.h"
#include "dcfedit/ui/MDIDcfChildFrame.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/RegisterEditorSheet.h"
#include "engine/ErrorPacketList.h"
#include "engine/GenParamHandler.h"
#include "platform/Format.h"
#include "platform/qt/GuiBridge.h"
#include "tests/platform/qt/QtTestSupport.h"

using dcfuitest::Journal;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    // Counting starts here. The filter sits on exactly this widget, so paints of its parent or
    // children are not counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on, so the widget still paints itself; true would swallow the
        // paint being counted.
        return false;
    }
    int paints = 0;
};

// Runs the posted events and paints; the number of paints it saw.
int PaintsAfter(PaintCounter& counter, const std::function<void()>& change)
{
    // Paints still pending from earlier steps are run off first, then the count is zeroed, so what
    // is left belongs to the change. The second round is needed because update() only posts a
    // paint. Qt may merge several updates into one paint, which is why callers ask for zero or for
    // more than zero, not for an exact number.
    QCoreApplication::processEvents();
    counter.paints = 0;
    change();
    QCoreApplication::processEvents();
    return counter.paints;
}

struct DocumentRun {
    // The body runs after the member initialisers, so the nullptr default of document does not
    // overwrite the pointer stored here.
    DocumentRun() { document = run.Open(run.WriteDcf("cam.dcf")); }
    dcftest::DcfRun run{2};
    CDcfDoc* document = nullptr;
};

}  // namespace

// QTest calls each private slot below as a test of its own, in the order of declaration. Each test
// builds its own documents and windows; the tests share nothing but the bridge.
class DcfWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, and cleanupTestCase once after the last, so the bridge is
    // there for each window and is gone before the application object is.
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void lampsSitInThePaneAndOnlyTheStateIsLit()
    {
        struct Case {
            int width, height, radius;
            std::array<int, 3> x;
        };
        // The expected centres leave four equal gaps around three lamps, (width - 6 * radius) / 4
        // rounded down. For 100 by 16 the radius is half the height, 8, the gap (100 - 48) / 4 =
        // 13, and the centres 13 + 8 = 21, then 50 and 79. For 40 by 20 the radius is 5, the gap
        // 10 / 4 = 2, and the centres are 7, 19 and 31.
        const Case cases[] = {
            {100, 16, 8, {21, 50, 79}},
            // Too narrow for its height: the radius follows a quarter of the width.
            {40, 20, 5, {7, 19, 31}},
        };
        for (const Case& c : cases) {
            const DcfLampGeometry lamps = ComputeLampGeometry(0, 0, c.width, c.height);
            QCOMPARE(lamps.radius, c.radius);
            QCOMPARE(lamps.x, c.x);
            QCOMPARE(lamps.y, c.height / 2);
        }
        // An unlit lamp keeps its hue at half strength: each 0xFF byte becomes 0x80.
        const uint32_t lit[] = {0x00FF00, 0x00FFFF, 0x0000FF}, unlit[] = {0x008000, 0x008080, 0x000080};
        const int32_t states[] = {DCF_STATE_VALID, DCF_STATE_ERRORS, DCF_STATE_OTHER_PAGE};
        // The three states stand in lamp order, so a lamp is lit just where both indexes agree.
        // With DCF_STATE_ERRORS, lamp 1 gives 0x00FFFF while lamps 0 and 2 give 0x008000 and
        // 0x000080.
        for (int state = 0; state < 3; ++state)
            for (int lamp = 0; lamp < 3; ++lamp) QCOMPARE(LampColour(lamp, states[state]), lamp == state ? lit[lamp] : unlit[lamp]);
        // A state of 0 is none of the three and leaves every lamp dark.
        for (int lamp = 0; lamp < 3; ++lamp) QCOMPARE(LampColour(lamp, 0), unlit[lamp]);

        QWidget frame;
        auto* bar = new CDcfStatusBar(&frame);
        frame.resize(500, 60);
        bar->setGeometry(0, 30, 500, 30);
        frame.show();
        // A window that is not exposed gets no paints, and the counts below would then mean
        // nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(bar->GetState(), DCF_STATE_VALID);
        QCOMPARE(bar->GetLampPane()->width(), 100);
        PaintCounter counter(bar->GetLampPane());
        QVERIFY(PaintsAfter(counter, [bar] { bar->SetState(DCF_STATE_ERRORS); }) > 0);
        // Setting the state it already has must not repaint the pane. The call before it was a
        // real change, from valid to errors.
        QCOMPARE(PaintsAfter(counter, [bar] { bar->SetState(DCF_STATE_ERRORS); }), 0);
    }

    // Rows follow the packets; closing hides the window and keeps them.
    void errorReportFollowsThePackets()
    {
        CErrorPacketList list;
        CErrorReportWnd window(&list, nullptr);
        // The link goes both ways: the window was given the list, and the list needs the window to
        // pass packets on. Without this line the AddError calls below would reach no row.
        list.reportWindow = &window;
        window.SetDocTitle("cam.dcf");
        QCOMPARE(window.windowTitle(), QString("Error Report (cam.dcf)"));
        list.AddError(9999, "first error", 0, 0, 0);
        list.AddError(9998, "second error", 1, 0, 0);
        CListCtrlEx& rows = window.GetList();
        QCOMPARE(rows.GetItemCount(), 2);
        QCOMPARE(rows.GetItemText(1, 0), QString("second error"));
        QCOMPARE(rows.GetItemText(1, 1), QString("One or more controls must be modified in the current page."));
        QCOMPARE(rows.GetItemImage(1), CErrorReportWnd::kImageThisPage);
        // The current packet is to be corrected on another page.
        list.AddError(ERR_ID_OTHER_PAGE, "Select the Camera page to correct the error.", 1, 0, 0);
        // This packet changed the row of the current one in place, both icon and instruction. It
        // added no row of its own, as the count of 2 further down confirms.
        QCOMPARE(rows.GetItemImage(1), CErrorReportWnd::kImageOtherPage);
        QCOMPARE(rows.GetItemText(1, 1), QString("Select the Camera page to correct the error."));

        window.ShowWithoutActivating();
        QVERIFY(window.isVisible());
        window.close();
        QVERIFY(!window.isVisible());
        window.ShowWithoutActivating();
        QCOMPARE(rows.GetItemCount(), 2);
        window.DeleteRow(0);
        // The rows below a deleted one move up, so the second error is now row 0.
        QCOMPARE(rows.GetItemText(0, 0), QString("second error"));
        window.UpdateRow(0, CErrorReportWnd::RowOperation::DeleteAll);
        QCOMPARE(rows.GetItemCount(), 0);
        // The window is declared after the list and so is destroyed before it. Clearing the
        // pointer keeps the list from holding a dead window.
        list.reportWindow = nullptr;
    }

    void autoCorrectionsNewestFirst()
    {
        CAutoCorrectReportWnd window("cam.dcf", nullptr);
        QCOMPARE(window.windowTitle(), QString("Auto Correction Report (cam.dcf)"));
        // The arguments fill the columns in order: the parameter lands in column 1 and the reason
        // in column 4.
        for (const char* parameter : {"first", "second", "third"}) window.AddRow("Camera", parameter, "1", "2", "reason");
        CListCtrlEx& rows = window.GetList();
        QCOMPARE(rows.GetItemText(0, 1), QString("third"));
        QCOMPARE(rows.GetItemText(2, 1), QString("first"));
        QCOMPARE(rows.GetItemText(0, 4), QString("reason"));
        window.show();
        rows.SelectRow(1);
        // Row 1 holds "second". Once it is gone, "first" moves up from row 2 to row 1.
        QTest::keyClick(&rows, Qt::Key_Delete);
        QCOMPARE(rows.GetItemCount(), 2);
        QCOMPARE(rows.GetItemText(1, 1), QString("first"));
    }

    // A page's edit repaints the text view; a refresh hint alone does not.
    void textViewRepaintsOnEditsAndRegisters()
    {
        DocumentRun run;
        CDcfTextView view;
        run.document->AddView(view);
        view.resize(600, 400);
        QVERIFY(quillon::test::ShowActive(view));
        QVERIFY(view.GetLineHeight() > 0);
        // A scroll area draws its contents on the viewport, so the filter has to sit there and not
        // on the view.
        PaintCounter counter(view.viewport());
        HintSender other;
        CDcfUpdateHint refresh;
        refresh.refreshActivePage = true;
        CDcfUpdateHint registers;
        registers.registersRecomputed = true;
        QVERIFY(PaintsAfter(counter, [&] { view.OnUpdate(&other, 0, nullptr); }) > 0);
        // A view that is itself the sender of the notice skips it, so the same null hint that
        // repainted above does nothing here.
        QCOMPARE(PaintsAfter(counter, [&] { view.OnUpdate(&view, 0, nullptr); }), 0);
        QCOMPARE(PaintsAfter(counter, [&] { view.OnUpdate(&other, 0, &refresh); }), 0);
        QVERIFY(PaintsAfter(counter, [&] { view.OnUpdate(&other, 0, &registers); }) > 0);
        // The whole listing scrolls; End goes to its bottom.
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
        // The view is a local and dies before the document's run, so the document has to let go of
        // it first.
        run.document->RemoveView(view);
    }

    void reportViewValuesFollowTheDocument()
    {
        DocumentRun run;
        auto* view = new CDcfReportView;
        run.document->AddView(*view);
        view->OnInitialUpdate();
        const std::vector<GenParamReportRow> rows = run.document->BuildReport();
        CListCtrlEx& list = view->GetList();
        QCOMPARE(list.GetItemCount(), static_cast<int>(rows.size()));
        QVERIFY(!rows.empty());
        QCOMPARE(list.GetItemText(0, 1), QString::fromStdString(rows[0].parameter));
        const QString stale("stale");
        // A wrong text is planted in the value column. The right one can then only come back if
        // OnUpdate writes the cell anew, not because OnInitialUpdate had filled it.
        list.SetItemEx(0, 2, &stale);
        view->OnUpdate(nullptr, 0, nullptr);
        QCOMPARE(list.GetItemText(0, 2), QString::fromStdString(rows[0].value));
        run.document->RemoveView(*view);
        // The view is deleted by hand, and only after RemoveView, so that the document never
        // refers to a deleted view.
        delete view;
    }

    void registerEditorEditsTheCopy()
    {
        DocumentRun run;
        CGenParamHandler& engine = *run.document->GetHandler();
        CGenParamHandler copy(run.document);
        copy.SetUi(&run.run.engineUi);
        // The registers must be in the copy before the sheet is built, since the sheet's pages are
        // those of the copy.
        engine.CopyRegistersTo(copy);
        CRegisterEditorSheet sheet(copy, engine, *run.document, false);
        QCOMPARE(sheet.GetPages().size(), BuildRegisterPages(copy).size());
        QVERIFY(sheet.windowTitle().startsWith("Register Editor (cam"));
        sheet.show();
        CRegisterEditorPage& page = *sheet.GetPages().front();
        // First and last are both part of the page, hence the one added: registers 4 to 6 would
        // make three rows.
        QCOMPARE(page.GetList().GetItemCount(), page.GetLast() - page.GetFirst() + 1);
        // The view holds pointers into the copy's register, so later reads through reg see each
        // edit without fetching it again.
        hw_reg_view_clss reg = copy.GetRegisterInfo(page.GetFirst());
        QVERIFY(!*reg.manuallyAltered);
        page.GetList().SelectRow(0);
        QVERIFY(!page.GetOverwrite().isEnabled());

        page.OnEndLabelEdit(0, "0x1");
        QCOMPARE(*reg.value, 1u);
        QVERIFY(*reg.manuallyAltered);
        QCOMPARE(page.GetList().GetItemText(0, 0), QString("0x1"));
        QVERIFY(page.GetOverwrite().isEnabled());
        QVERIFY2(!page.IsModified(), "without live apply nothing offers Apply");
        page.ToggleBase();
        // Only the display changes with the base; the register still holds 1.
        QCOMPARE(page.GetList().GetItemText(0, 0), QString("1"));
        // Too wide for the register: refused with a box, nothing changes.
        if (reg.width < 32) {
            // This is the smallest value that does not fit: for a width of 8 the mask is 255 and
            // the text "256". Adding 1.0 makes it a double, and format 'f' with no decimals prints
            // it in full, without an exponent.
            page.OnEndLabelEdit(0, QString::number(WidthMask(reg.width) + 1.0, 'f', 0));
            QCOMPARE(*reg.value, 1u);
            QVERIFY(run.run.BoxTexts().back().find("Bad parameter value!") != std::string::npos);
        }
        page.OnOverwrite();
        QVERIFY(!*reg.manuallyAltered);
        // Overwriting drops the manual value for the one the engine computes. The comparison is
        // with the original engine, not with the edited copy.
        QCOMPARE(*reg.value, engine.ComputeRegisterPreview(page.GetFirst()));
        QVERIFY(!page.GetOverwrite().isEnabled());
        QCOMPARE(page.GetStatus().text().isEmpty(), false);
    }

    // Fields are edited as numbers within their width, by define value, or
    // not at all when protected; every change marks the register altered.
    void fieldEditorEditsTheFields()
    {
        hw_reg_clss reg;
        reg.name = "CTRL";
        reg.width = 12;
        reg.fieldCount = 3;
        const char* names[] = {"LOW", "MODE", "FIXED"};
        for (size_t i = 0; i < 3; ++i) {
            reg.fields[i] = std::make_unique<hw_field_clss>();
            reg.fields[i]->name = names[i];
            reg.fields[i]->width = 4;
            // The third field is the protected one; the first two can be edited.
            reg.fields[i]->regular = i != 2;
            reg.fields[i]->info = std::string("about ") + names[i];
        }
        reg.fields[0]->value = 3;
        // Having define texts is what turns MODE into a list to choose from. Each entry is the
        // value in hex, padded to eight places, then "H", two spaces and the description; the
        // dialog shows just the description, such as "mode 2".
        for (int v = 0; v < 16; ++v) reg.fields[1]->defineValueTexts.push_back(quillon::Format("%8xH  mode %d", v, v));
        // The dialog works on reg itself through the view, so its edits can be checked directly in
        // reg.
        CFieldEditorDlg dialog(hw_reg_view_clss(reg), 0);
        dialog.show();
        QCOMPARE(dialog.GetFields().count(), 3);
        QCOMPARE(dialog.GetFields().item(0)->text(), QString("LOW                 <4>   3"));
        QVERIFY(dialog.GetValueEdit().isEnabled());
        QVERIFY(!dialog.GetValues().isEnabled());
        QCOMPARE(dialog.GetValueEdit().text(), QString("3"));

        // The edit reads hex. "1f" is 31, more than the 15 that four bits hold, so the field keeps
        // its 3 and the register is not marked. "c" is 12 and is accepted.
        dialog.GetValueEdit().SetWindowText("1f");
        dialog.OnValueEditLeft();
        QCOMPARE(reg.fields[0]->value, 3u);
        QVERIFY(!reg.manuallyAltered);
        dialog.GetValueEdit().SetWindowText("c");
        dialog.OnValueEditLeft();
        QCOMPARE(reg.fields[0]->value, 12u);
        QVERIFY(reg.manuallyAltered);

        // Reset, so that the mark checked below can only come from choosing the define value.
        reg.manuallyAltered = false;
        dialog.GetFields().setCurrentRow(1);
        QVERIFY(dialog.GetValues().isEnabled());
        QVERIFY(!dialog.GetValueEdit().isEnabled());
        QCOMPARE(dialog.GetValues().item(2)->text(), QString("mode 2"));
        dialog.OnSelectDefineValue(2);
        QCOMPARE(reg.fields[1]->value, 2u);
        QVERIFY(reg.manuallyAltered);
        QCOMPARE(dialog.GetValueText().text(), QString("0x%1").arg(reg.ComposeFields(), 0, 16));

        dialog.GetFields().setCurrentRow(2);
        QVERIFY(!dialog.GetValues().isEnabled());
        QVERIFY(!dialog.GetValueEdit().isEnabled());
    }

    // The frame of a DCF: its lamps follow the document's state, its size
    // the editor's sheet, and a double click on its bar shows the report.
    void childFrameShowsTheDcfState()
    {
        DocumentRun run;
        CDocFrameFactory factory;
        QMdiArea area;
        factory.SetMdiArea(&area);
        // The view kind must be registered before CreateClient asks for it by the same name.
        factory.RegisterView(CDcfView::kViewKind, [](CMDIChildFrame& frame, CDocument& document) -> CView* {
            auto* view = new CDcfView;
            view->Create(static_cast<CDcfDoc&>(document), &frame);
            return view;
        });
        auto* frame = new CMDIDcfChildFrame(factory, run.run.dcfTemplate);
        area.addSubWindow(frame);
        area.resize(1200, 900);
        area.show();
        QVERIFY(frame->CreateClient(*run.document, CDcfView::kViewKind));
        frame->InitialUpdateFrame(*run.document, true);
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes fix the frame's size, in keeping with the missing
        // maximise button.
        QCOMPARE(frame->minimumSize(), frame->maximumSize());
        QVERIFY(frame->GetStatusBar()->GetSystemPane()->text().startsWith("On "));
        QCOMPARE(frame->GetStatusBar()->GetState(), run.document->GetDcfState());

        CGenParamHandler& engine = *run.document->GetHandler();
        engine.data.errorList.AddError(9999, "an error", 0, 0, 1);
        // The packet went straight into the engine's list. The document works out its state from
        // it here, and the frame's lamps follow without being told by the test.
        run.document->UpdateDCFState();
        QCOMPARE(frame->GetStatusBar()->GetState(), DCF_STATE_ERRORS);
        // Emptied so that the comparison below sees the double click's entry alone.
        run.run.documentUi.journal.clear();
        frame->OnStatusBarDoubleClick();
        QCOMPARE(run.run.documentUi.journal, Journal{"error report shown"});
        frame->DestroyFrame();
    }

    // The listing and the report print to a file, page by page.
    void viewsPrintTheDcf()
    {
        DocumentRun run;
        // The document must survive the removal of the text view, because the editor is created on
        // it afterwards.
        run.document->autoDelete = false;
        QTemporaryDir folder;
        auto printTo = [&folder](const QString& name, const std::function<bool(QPrinter&)>& print) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(name));
            // A refusal to print becomes -1, and a missing file has size 0, so the callers' check
            // for more than 0 catches both, as well as an empty file.
            if (!print(printer)) return qint64(-1);
            return QFileInfo(folder.filePath(name)).size();
        };
        CDcfTextView text;
        run.document->AddView(text);
        QVERIFY(printTo("listing.pdf", [&text](QPrinter& printer) { return text.PrintListing(printer); }) > 0);
        run.document->RemoveView(text);

        DcfViewPages pages;
        CDcfView editor(pages);
        // No frame is given: printing the report needs neither a parent nor a shown window.
        QVERIFY(editor.Create(*run.document, nullptr));
        QVERIFY(printTo("report.pdf", [&editor](QPrinter& printer) { return editor.PrintReport(printer); }) > 0);
    }

private:
    // A view that only sends hints.
    class HintSender : public CView {
    public:
        const char* GetViewKind() const override { return "sender"; }
    };
    std::unique_ptr<quillon::GuiBridge> m_bridge;
};

// Supplies main() with the application object and runs the slots. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DcfWindowsTest)
#include "DcfWindowsTest.moc"
