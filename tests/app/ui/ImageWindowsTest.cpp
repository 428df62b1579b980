// The image windows over a started application (a HAL board): the image
// frame with its status panes, the display view painting the buffer through
// its own display, scrolling by keys, the child area drawn and stretched
// with the mouse, 16-bit images twice as wide, a non-display buffer, the
// pixel text view, the Image Child Area dialog and the clipboard's bitmaps.
#include "platform/qt/QorHeader.h"

#include <QFile>
#include <QMdiArea>
#include <QPdfWriter>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/core/ImageDibLayout.h"
#include "app/core/ImageDocTemplate.h"
#include "app/core/System.h"
#include "app/core/UIDriver.h"
#include "app/ui/ChildAreaDlg.h"
#include "app/ui/ImageDispView.h"
#include "app/ui/ImagePrint.h"
#include "app/ui/ImageTextView.h"
#include "app/ui/ImageWindows.h"
#include "app/ui/MDIImageChildFrame.h"
#include "platform/qt/GuiBridge.h"
#include "tests/app/ui/ShellTestSupport.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace {

// The application with windows, the image template and the image windows;
// boxes answer by themselves (batch mode) and are read from stderr.
struct ImageGuiRun {
    // The profile values, the plug-in folder, the program path and the empty command line are all
    // set before the application is built, so that InitInstance finds them in place. Nothing here
    // throws on a failed start: started just stays false, and the tests check it before they touch
    // anything else.
    ImageGuiRun()
    {
        quillon::ResetApplicationProfileForTests();
        quillon::ResetLogSinkForTests();
        QorFaultClear();
        quillon::SetBatchMode(true);
        WriteProfileInt("Settings", "Show SysList When None", 0);
        WriteProfileInt("Settings", "Splash Time", 1);
        WriteProfileInt("Tip", "StartUp", 1);
        folder.AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=2"});
        quillon::SetProgramFileOverride(folder.Path() / "Ovalis");
        ResetCommandLineForTests();
        SetCommandLineArguments({});
        // The returned object is kept as a member for the whole run, because the clipboard test
        // reads the copied bitmap back through its documents.
        windows = RegisterImageWindows(ui);
        CQuillonApp::Parts parts;
        // Both factories capture this, and the test documents are handed the run's journal, so the
        // run must outlive the application. The destructor sees to that by resetting app first.
        parts.makeDcfTemplate = [this](CQuillonApp& application, uint32_t resourceId) {
            return std::make_unique<shelltest::TestShellTemplate>(resourceId, [this, &application](CDocTemplate&) {
                return std::make_unique<shelltest::TestShellDocument>(*application.GetSystemManager(), journal);
            });
        };
        parts.makeImageTemplate = [this](CQuillonApp& application) {
            auto made = MakeImageTemplate(application);
            // The raw pointer is taken before ownership passes on with the return. NewImage works
            // through it, so it is good only while the application keeps the template.
            imageTemplate = made.get();
            return made;
        };
        parts.managerOptions.engineLoader = loader;
        parts.managerOptions.programDir = folder.Path();
        parts.openProfileFile = false;
        app = std::make_unique<CQuillonApp>(ui, std::move(parts));
        // The && skips the wait when InitInstance fails. Otherwise the splash window must be gone
        // within 5 seconds, or the run counts as not started.
        started = app->InitInstance() && QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 5000);
        // The mouse tests use fixed viewport positions, so the main window gets a known size
        // rather than whatever the platform would choose.
        if (started) ui.GetMainFrame()->resize(1000, 800);
    }
    // The application goes first, while the program path override and batch mode are still in
    // force for anything it does on the way out. Only then are the process-wide settings put back
    // for the next test.
    ~ImageGuiRun()
    {
        app.reset();
        ResetCommandLineForTests();
        quillon::SetProgramFileOverride({});
        quillon::SetBatchMode(false);
        QorFaultClear();
    }
    CSystemManager& Manager() const { return *app->GetSystemManager(); }
    // The format becomes the manager's default and the template then makes a document from it, so
    // the format also stays the default for whatever is made later. The result is null when the
    // template yields nothing or something that is not an image document.
    CImageDoc* NewImage(int32_t sizeX, int32_t sizeY, int32_t bands = 1, int32_t bits = 8, int32_t attribute = 56)
    {
        ImageFormat format;
        format.sizeX = sizeX;
        format.sizeY = sizeY;
        format.bands = bands;
        format.bits = bits;
        format.attribute = attribute;
        Manager().SetDefaultImageFormat(format);
        return dynamic_cast<CImageDoc*>(imageTemplate->NewDocumentFile(true));
    }
    // Takes the frame of the first view, so the image must have at least one view: front() on an
    // empty list is undefined. A frame of another class gives null.
    static CMDIImageChildFrame* FrameOf(CImageDoc& image)
    {
        return dynamic_cast<CMDIImageChildFrame*>(image.GetViews().front()->GetParentFrame());
    }
    // The frame is used unchecked, so the image must already sit in an image frame. The active
    // view is looked up anew on each call, which matters once a command has replaced it.
    static CImageView* ViewOf(CImageDoc& image) { return dynamic_cast<CImageView*>(FrameOf(image)->GetActiveView()); }

    apptest::ProgramFolder folder;
    std::shared_ptr<apptest::FakeEngineLoader> loader = std::make_shared<apptest::FakeEngineLoader>();
    CQtAppUi ui;
    std::unique_ptr<CImageWindows> windows;
    shelltest::Journal journal;
    CDynViewDocTemplate* imageTemplate = nullptr;
    // Declared after the objects it works with (ui, loader, journal), so that reverse destruction
    // would also end it before them.
    std::unique_ptr<CQuillonApp> app;
    bool started = false;
};

// buttons holds what is still down after the event, so a release passes NoButton and a hover does
// too. The global position is derived from the local one so that the two agree. sendEvent delivers
// at once, so callers can check the outcome on the next line.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A double click at from, a drag to to, the release there.
void DrawWithMouse(QWidget* viewport, QPoint from, QPoint to)
{
    // Qt reports a double click as press, release, double click, release: the second press arrives
    // as the double click itself. The move comes before the last release, so the drag happens with
    // the button held.
    SendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, from, Qt::NoButton);
    SendMouse(viewport, QEvent::MouseButtonDblClick, from, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A nonzero answer from the library means the id still names a live object. After a document is
// closed this tells whether its display was freed.
bool IsObject(QID id) { return QappInquire(Q_OBJECT_TYPE + static_cast<int32_t>(id), nullptr) != 0; }

}  // namespace

// Each slot builds its own ImageGuiRun, so settings, documents and image numbering start afresh. A
// failing QVERIFY or QCOMPARE returns from the slot, and the run's destructor still cleans up.
class ImageWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void aNewImageIsShownThroughADisplayOfItsOwnInItsFrame()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* image = run.NewImage(64, 48);
        QVERIFY(image);
        CMDIImageChildFrame* frame = ImageGuiRun::FrameOf(*image);
        QVERIFY(frame);
        auto* view = dynamic_cast<CImageDispView*>(frame->GetActiveView());
        QVERIFY(view);
        // Held as a plain id so that it can be checked after the document is closed without
        // touching the view.
        const QID display = view->GetDisplay();
        QVERIFY(display != 0);
        // The view must not borrow the display that belongs to the system; it allocates one for
        // itself.
        QVERIFY(display != image->GetAttachedSystem()->GetDisplayId());
        QCOMPARE(frame->windowTitle(), QString("Image1"));
        QVERIFY(frame->GetPaneText(0).startsWith("On "));
        // The pane reads as origin, size, then bands*bits. With no child area drawn yet it covers
        // the whole image.
        QCOMPARE(frame->GetPaneText(ID_PANE_CHILD_AREA), QString("0,0 64x48 (1*8 Bits)"));
        QCOMPARE(view->GetTotalSize(), QSize(64, 48));

        // What the library writes into the buffer is painted.
        QbufClear(image->GetImageBuffer(), 0x80);
        // The grab is repeated while events are processed, since nothing promises that the change
        // is on screen at once. One 8-bit band is shown as grey, so 0x80 must come out equal in
        // red, green and blue.
        QTRY_COMPARE(view->viewport()->grab().toImage().pixel(2, 2), qRgb(0x80, 0x80, 0x80));

        // The frame shows the view's name with "Use ViewType Name".
        run.Manager().SetSetting(Setting::UseViewTypeName, 1);
        // The setting is changed after the frame was made, so the title is asked to update
        // explicitly.
        frame->OnUpdateFrameTitle();
        QCOMPARE(frame->windowTitle(), QString("Image1 * As Bitmap"));

        image->OnCloseDocument();
        QVERIFY(!IsObject(display));
    }

    // An image of 2000x1500 is larger than the 1000x800 main window, so both scroll bars have a
    // range to move in.
    void keysScrollTheImageAndTheDisplayFollows()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* image = run.NewImage(2000, 1500);
        QVERIFY(image);
        auto* view = dynamic_cast<CImageDispView*>(ImageGuiRun::ViewOf(*image));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_End);
        // Without this check the comparison with the maximum would also pass for a bar that cannot
        // scroll at all, where both are 0.
        QVERIFY(view->horizontalScrollBar()->value() > 0);
        QCOMPARE(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->maximum());
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        // The library's display pans on its own, so its offsets have to equal the scroll bars;
        // otherwise the painted part and the reported position would drift apart.
        QCOMPARE(QdispInquire(view->GetDisplay(), Q_OFFSET_X, nullptr), view->horizontalScrollBar()->value());
        QCOMPARE(QdispInquire(view->GetDisplay(), Q_OFFSET_Y, nullptr), view->verticalScrollBar()->value());
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->GetScrollPosition(), QPoint(0, 0));
        QTest::keyClick(view, Qt::Key_Down);
        // One press of the arrow key moves the image by a single pixel.
        QCOMPARE(view->verticalScrollBar()->value(), 1);
    }

    void theMouseDrawsMovesAndStretchesTheChildArea()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* image = run.NewImage(600, 500);
        QVERIFY(image);
        CImageView* view = ImageGuiRun::ViewOf(*image);
        QWidget* viewport = view->viewport();
        // The viewport gets its real size only once the frame has been laid out, so the mouse
        // positions below wait for that.
        QTRY_VERIFY(viewport->width() > 100);
        // From here on image y is viewport y plus 40, while x is unchanged. Every expected
        // rectangle below depends on this offset.
        view->verticalScrollBar()->setValue(40);

        DrawWithMouse(viewport, QPoint(10, 20), QPoint(110, 70));
        QCOMPARE(image->GetChildRect(), (ImageRect{10, 60, 110, 110}));  // scrolled by 40
        // The pane shows origin and size, while the rectangle holds corners: 110 - 10 = 100 wide
        // and 110 - 60 = 50 high.
        QCOMPARE(ImageGuiRun::FrameOf(*image)->GetPaneText(ID_PANE_CHILD_AREA), QString("10,60 100x50 (1*8 Bits)"));

        // A double click inside the area does nothing.
        DrawWithMouse(viewport, QPoint(50, 40), QPoint(300, 300));
        // Viewport (50, 40) is image (50, 80), inside 10..110 by 60..110, so neither the double
        // click nor the drag after it starts a new area.
        QCOMPARE(image->GetChildRect(), (ImageRect{10, 60, 110, 110}));

        // The bottom-right handle stretches it; a drag beyond the image is clipped.
        SendMouse(viewport, QEvent::MouseButtonPress, QPoint(110, 70), Qt::LeftButton);
        // The press at viewport (110, 70) hit image (110, 110), the corner itself. The drag ends
        // at image (900, 130): x is cut to the image width of 600, while y 130 lies within the 500
        // lines and is kept.
        SendMouse(viewport, QEvent::MouseMove, QPoint(900, 90), Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(900, 90), Qt::NoButton);
        QCOMPARE(image->GetChildRect(), (ImageRect{10, 60, 600, 130}));

        // Inside, it moves.
        SendMouse(viewport, QEvent::MouseButtonPress, QPoint(300, 50), Qt::LeftButton);
        // The press was at image (300, 90), inside the area. The move by -10, -5 shifts all four
        // edges: 10, 60, 600, 130 becomes 0, 55, 590, 125, with the size of 590x70 unchanged.
        SendMouse(viewport, QEvent::MouseMove, QPoint(290, 45), Qt::LeftButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(290, 45), Qt::NoButton);
        QCOMPARE(image->GetChildRect(), (ImageRect{0, 55, 590, 125}));

        // The pixel under the cursor.
        QbufClear(image->GetImageBuffer(), 0x3C);
        // No button is down, so this is a hover and not a drag. Viewport (7, 3) is image (7, 43),
        // and the value is shown in hexadecimal.
        SendMouse(viewport, QEvent::MouseMove, QPoint(7, 3), Qt::NoButton);
        QCOMPARE(ImageGuiRun::FrameOf(*image)->GetPaneText(ID_PANE_PIXEL), QString("7,43=3C"));
    }

    void aSixteenBitImageShownWithoutSixteenToEightIsTwiceAsWide()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        // Set before the image is made, because the test covers only images opened under the
        // setting, not one that is already on screen.
        run.Manager().SetSetting(Setting::Display16To8, 0);
        CImageDoc* wide = run.NewImage(40, 30, 1, 16);
        QVERIFY(wide);
        CImageView* view = ImageGuiRun::ViewOf(*wide);
        // Each 16-bit pixel takes two columns, 40 * 2 = 80; the height stays the same.
        QCOMPARE(view->GetTotalSize(), QSize(80, 30));
        // An odd column is the interesting case: 61 / 2 is cut to 30, so columns 60 and 61 both
        // belong to image pixel 30.
        QPoint point(61, 3);
        view->ClientToImage(point);
        QCOMPARE(point, QPoint(30, 3));
        // The x values are halved on the way to the image, 20 to 10 and 60 to 30, while the y
        // values 2 and 12 pass unchanged.
        DrawWithMouse(view->viewport(), QPoint(20, 2), QPoint(60, 12));
        QCOMPARE(wide->GetChildRect(), (ImageRect{10, 2, 30, 12}));  // in image pixels

        run.Manager().SetSetting(Setting::Display16To8, 1);
        // A second image is made under the changed setting. It has the same format as the first,
        // so the difference in width comes from the setting alone.
        CImageDoc* normal = run.NewImage(40, 30, 1, 16);
        QVERIFY(normal);
        QCOMPARE(ImageGuiRun::ViewOf(*normal)->GetTotalSize(), QSize(40, 30));
    }

    void aNonDisplayBufferShowsItsTextInALowFrame()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        // The attribute has Q_PROC without Q_DISP. Such a buffer gets no display, so the view must
        // cope with a display id of 0.
        CImageDoc* image = run.NewImage(320, 240, 1, 8, Q_PROC);
        QVERIFY(image);
        auto* view = dynamic_cast<CImageDispView*>(ImageGuiRun::ViewOf(*image));
        QVERIFY(!view->IsDisplayable());
        QCOMPARE(view->GetDisplay(), QID(0));
        // The frame height does not follow the 240 lines of the image, as there is no picture to
        // make room for.
        QCOMPARE(ImageGuiRun::FrameOf(*image)->height(), 125);
    }

    void thePixelViewListsTheVisibleCells()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* image = run.NewImage(300, 200, 3, 8);
        QVERIFY(image);
        CMDIImageChildFrame* frame = ImageGuiRun::FrameOf(*image);
        image->ExecuteCommand(32772);  // "As Pixels"
        // The command swaps the view inside the same frame. The cast shows that the new one is
        // active, and the count of one below shows that the old one was removed and not left
        // beside it.
        auto* text = dynamic_cast<CImageTextView*>(frame->GetActiveView());
        QVERIFY(text);
        QCOMPARE(image->GetViews().size(), size_t(1));
        const QSize cell = text->GetCellSize();
        // The cell width is derived from the widest character of the view's font, so the test
        // computes it the same way and does not fix a number of pixels.
        QCOMPARE(cell.width(), 7 * QFontMetrics(text->font()).maxWidth());
        // The scrollable size is in screen pixels, one cell for each image pixel: 300 columns by
        // 200 rows.
        QCOMPARE(text->GetTotalSize(), QSize(300 * cell.width(), 200 * cell.height()));
        // One pixel past the start of the third column and fourth row, so dividing by the cell
        // size must give (2, 3).
        QPoint point(cell.width() * 2 + 1, cell.height() * 3 + 1);
        text->ClientToImage(point);
        QCOMPARE(point, QPoint(2, 3));
        // Thumb tracking stops on cell boundaries.
        emit text->horizontalScrollBar()->sliderMoved(cell.width() * 5 + 3);
        QCOMPARE(text->horizontalScrollBar()->value(), cell.width() * 5);
        text->viewport()->grab();  // paints through the pixel cache
        // No value is compared here: the view only has to get through a paint while its system is
        // marked as not responding. The mark is taken back so that closing the document finds the
        // system normal.
        image->GetAttachedSystem()->SetNotResponding(true);
        text->viewport()->grab();
        image->GetAttachedSystem()->SetNotResponding(false);
    }

    void theChildAreaDialogChecksTheAreaAndGivesBackTheValuesAFullSizeReplaced()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* image = run.NewImage(64, 48);
        QVERIFY(image);
        // The area is given as corners, left 4, top 5, right 14, bottom 25, while the dialog edits
        // start and size: 10 wide and 20 high.
        CChildAreaDlg dialog(*image, {4, 5, 14, 25}, nullptr);
        // Shown without a modal loop, so the test goes on running and can work the controls
        // directly.
        dialog.show();
        auto* full = static_cast<QCheckBox*>(dialog.GetDlgItem(CChildAreaDlg::IDC_FULL_SIZE));
        auto edit = [&](int32_t id) { return static_cast<QSpinBox*>(dialog.GetDlgItem(id)); };
        const int32_t attribute = image->GetAttribute();
        // The expected words are built from the document's own attribute. "Disp " and "Grab "
        // carry a trailing space and "Proc" does not, so the comparison also fixes the spacing.
        const QString words = QString(attribute & Q_DISP ? "Disp " : "") + (attribute & Q_GRAB ? "Grab " : "") +
                              (attribute & Q_PROC ? "Proc" : "");
        QVERIFY(attribute & Q_DISP);
        QCOMPARE(static_cast<QLabel*>(dialog.GetDlgItem(CChildAreaDlg::IDC_ATTRIBUTE))->text(), words);
        QCOMPARE(static_cast<QLabel*>(dialog.GetDlgItem(CChildAreaDlg::IDC_TYPE))->text(), QString("Unsigned"));
        // The first click fills in the full image and locks the start fields. The second must
        // bring back the values from before, so the dialog has to remember them.
        full->click();
        QCOMPARE(edit(CChildAreaDlg::IDC_X_SIZE)->value(), 64);
        QVERIFY(!edit(CChildAreaDlg::IDC_X_START)->isEnabled());
        full->click();
        QCOMPARE(edit(CChildAreaDlg::IDC_X_START)->value(), 4);
        // The size that comes back is 25 - 5 = 20.
        QCOMPARE(edit(CChildAreaDlg::IDC_Y_SIZE)->value(), 20);

        struct Case {
            int32_t x, y, width, height;
            const char* message;
        };
        // The image is 64x48. A start of 65 or 49 lies beyond it, 60 + 5 = 65 runs over the right
        // edge, and a height of 0 is refused too. The two messages tell a bad start from a bad
        // size.
        const Case refused[] = {
            {65, 0, 1, 1, "The child area position is not valid."},
            {0, 49, 1, 1, "The child area position is not valid."},
            {60, 0, 5, 1, "The child area size is not valid."},
            {0, 0, 1, 0, "The child area size is not valid."},
        };
        for (const Case& row : refused) {
            // QSpinBox cuts a value to its range, so these rows also need fields that accept
            // numbers beyond the image.
            edit(CChildAreaDlg::IDC_X_START)->setValue(row.x);
            edit(CChildAreaDlg::IDC_Y_START)->setValue(row.y);
            edit(CChildAreaDlg::IDC_X_SIZE)->setValue(row.width);
            edit(CChildAreaDlg::IDC_Y_SIZE)->setValue(row.height);
            // A new capture for each row, so a message left by an earlier row cannot satisfy this
            // one. In batch mode the box is written to stderr and answers itself.
            quillon::test::StderrCapture capture;
            QTest::mouseClick(static_cast<QPushButton*>(dialog.GetDlgItem(IDOK)), Qt::LeftButton);
            QVERIFY2(capture.Text().find(row.message) != std::string::npos, row.message);
            QVERIFY(dialog.isVisible());
        }
        // 60 + 4 = 64 and 40 + 8 = 48: an area that ends exactly on the right and bottom edges is
        // accepted.
        edit(CChildAreaDlg::IDC_X_START)->setValue(60);
        edit(CChildAreaDlg::IDC_Y_START)->setValue(40);
        edit(CChildAreaDlg::IDC_X_SIZE)->setValue(4);
        edit(CChildAreaDlg::IDC_Y_SIZE)->setValue(8);
        QTest::mouseClick(static_cast<QPushButton*>(dialog.GetDlgItem(IDOK)), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.GetArea(), (ImageRect{60, 40, 64, 48}));
    }

    void duringAGrabTheDisplaysAreRefreshedAndTheFrameRateShown()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        // The HAL board's device 0, which grabs.
        CSystem* system = nullptr;
        // If no driver is called HAL, or it has no device 0, system stays null and the next check
        // ends the test.
        for (const auto& driver : run.Manager().GetDrivers()) {
            if (driver->GetName() == "HAL") system = driver->FindSystem(0);
        }
        QVERIFY(system);
        if (!system->IsAllocated()) QVERIFY(system->AllocSystem(0, 0, nullptr) != 0);
        // Made active before the image is created, because a new image attaches to the active
        // system. The grab below needs the image on this very system.
        run.Manager().SetActiveSystem(system);
        CImageDoc* image = run.NewImage(64, 48);
        QVERIFY(image);
        QCOMPARE(image->GetAttachedSystem(), system);
        apptest::FakeDcfDocument dcf("cam");
        // 0x40 by 0x30 is 64 by 48, the size of the image that receives the grab.
        dcf.dcf = "[REG_DIGIT]\nDIG_HACTIVE  0x40\nDIG_VACTIVE  0x30\n[EOF]\n";
        dcf.allocFlag = Q_MEMORY_DCF;
        system->AttachDocument(dcf);
        auto* view = dynamic_cast<CImageDispView*>(ImageGuiRun::ViewOf(*image));
        QVERIFY(system->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, image));
        QVERIFY(view->IsGrabbing());
        QVERIFY2(view->IsLiveRefreshOn(), "30 frames a second: the displays follow every 100 ms");
        CMDIImageChildFrame* frame = ImageGuiRun::FrameOf(*image);
        // The rate appears only some time after the start, so the pane is polled for up to 3
        // seconds. Just the ending is compared, because the number can vary.
        QTRY_VERIFY_WITH_TIMEOUT(frame->GetPaneText(ID_PANE_PIXEL).endsWith(" fps"), 3000);
        QCOMPARE(frame->windowTitle(), QString("Image1 (Grab using cam) *"));
        system->HaltGrab();
        // Checked without waiting: by the time HaltGrab returns, the view must have left the grab
        // and stopped its refresh.
        QVERIFY(!view->IsGrabbing());
        QVERIFY(!view->IsLiveRefreshOn());
        QVERIFY(view->IsSynchronized());
        // dcf is a local declared after run and is therefore destroyed before it, so it is
        // released while the system it was attached to still exists.
        dcf.Release();
    }

    void anImagePrintsOnOnePageUnlessItsSystemDoesNotRespond()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* image = run.NewImage(64, 48, 3, 8);
        QVERIFY(image);
        apptest::TempDir folder;
        const QString file = QString::fromStdString((folder.Path() / "image.pdf").string());
        {
            // The inner scope ends the writer before the file is opened for reading, so that the
            // test sees the finished file.
            QPdfWriter writer(file);
            QVERIFY(PrintImage(*image, writer));
        }
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");

        image->GetAttachedSystem()->SetNotResponding(true);
        quillon::test::StderrCapture capture;
        // The command goes through the view, as from a menu. With the system marked as not
        // responding it must answer with a message, which batch mode sends to stderr where the
        // capture picks it up.
        ImageGuiRun::ViewOf(*image)->ExecuteCommand(57607);
        QVERIFY(capture.Text().find("cannot be printed at this time") != std::string::npos);
        image->GetAttachedSystem()->SetNotResponding(false);
    }

    void aBitmapCopiedToTheClipboardPastesIntoAnotherImage()
    {
        ImageGuiRun run;
        QVERIFY(run.started);
        CImageDoc* source = run.NewImage(9, 7, 3, 8);
        QVERIFY(source);
        // One plane of 9 * 7 = 63 bytes for each of three bands. A row of 9 pixels takes 27 bytes
        // in a 24-bit bitmap and is padded to 28, so a mistake in the row padding would shift the
        // later rows.
        std::vector<uint8_t> planar(9 * 7 * 3);
        // The values wrap at 256: index 52 gives 260, stored as 4. The same pixel in the next band
        // is 63 places on and differs by 315 - 256 = 59, so swapped bands would be noticed.
        for (size_t i = 0; i < planar.size(); ++i) planar[i] = static_cast<uint8_t>(i * 5);
        QbufPut2d(source->GetImageBuffer(), 0, 0, 9, 7, planar.data());
        source->OnEditCopy();
        QVERIFY(run.windows->documents.ClipboardHasDib());
        std::vector<uint8_t> dib;
        QVERIFY(run.windows->documents.GetClipboardDib(dib));
        DibLayout layout;
        QVERIFY(ReadDibLayout(dib, layout));
        QCOMPARE(layout.width, 9);
        QCOMPARE(layout.height, 7);

        CImageDoc* target = run.NewImage(9, 7, 3, 8);
        QVERIFY(target);
        target->OnEditPaste();
        // Three columns by three rows in each band, edges and middle, compared with the source
        // image instead of the array, so the whole way through the clipboard is covered.
        for (int32_t band : {Q_RED, Q_GREEN, Q_BLUE})
            for (int32_t y : {0, 3, 6})
                for (int32_t x : {0, 4, 8}) QCOMPARE(target->GetPixel(x, y, band), source->GetPixel(x, y, band));
    }
};

// Supplies main with a QApplication and runs the private slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ImageWindowsTest)
#include "ImageWindowsTest.moc"
