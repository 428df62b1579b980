// libKnobset.so as the program loads it: its four entry points and nothing
// else, a sheet of the system's family, and messages by handle.
#include <dlfcn.h>

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include <thread>

#include "knobset/Knobset.h"
#include "tests/knobset/KnobsetTestSupport.h"

using namespace knobsettest;

namespace {

// Finds a control by the id stored in its dynamic property. findChildren searches the whole tree,
// so controls on tab pages that are not current are found too. A widget without the property reads
// as 0, so id 0 would match the first such child; an id nobody carries gives null.
QWidget* ControlById(QWidget* window, int32_t id)
{
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->property("quillonControlId").toInt() == id) return child;
    }
    return nullptr;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void theLibraryShowsOnlyItsEntryPoints()
    {
        // RTLD_NOLOAD opens nothing: it returns a handle only if the library is already in the
        // process, so the symbols looked up below are those of the copy the program runs with.
        void* library = dlopen(KNOBSET_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        QVERIFY(library);
        for (const char* name : {"CreateDigitizerControl", "KnobsetWindowFromHandle", "KnobsetSendMessage",
                                 "KnobsetDestroyWindow"})
            QVERIFY2(dlsym(library, name), name);
        // Its own CImagingEdit, its classes and what it links statically stay inside.
        for (const char* name : {"_ZN12CImagingEditC1EP7QWidget", "_ZN8CKnobsetC1E13KnobsetFamily",
                                 "_Z14DcfReallocHookiP12QorHookEventPv", "_ZN7quillon11SendMessageERNS_13MessageTargetEjml"})
            QVERIFY2(!dlsym(library, name), name);
        // Even with RTLD_NOLOAD a successful dlopen adds a reference, which this gives back.
        dlclose(library);
    }

    void aSheetOfTheFamilyChangesTheDigitizerAndAnswersByHandle()
    {
        SimulatedBoard board(kTarsel, "Q_RS170");
        QWidget owner;
        const int32_t handle =
            CreateDigitizerControl(board.system, board.digitizer, KNOBSET_ALL_PAGES, KNOBSET_MODE_MODELESS, &owner);
        QVERIFY(handle != 0);
        QWidget* window = KnobsetWindowFromHandle(handle);
        QVERIFY(window);
        QCOMPARE(window->metaObject()->className(), "CTarselKnobset");
        QCOMPARE(window->windowTitle(), QString("Digitizer Control"));
        auto* tabs = window->findChild<QTabWidget*>();
        QCOMPARE(tabs->count(), 5);
        tabs->setCurrentIndex(2);
        auto* scaleX = qobject_cast<QComboBox*>(ControlById(window, 1082));
        QVERIFY(scaleX);
        scaleX->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which Qt reserves for a user's choice, so
        // the signal is sent by hand.
        emit scaleX->activated(1);
        QCOMPARE(board.InquireDouble(Q_GRAB_SCALE_X), 0.5);
        QCOMPARE(KnobsetSendMessage(handle, WM_KNOBSET_ENUMSETTINGS, 0, 0), 1);
        intptr_t fromWorker = -1;
        // The worker's last argument is 1 where the other calls pass 0. It still answers 1, the
        // one change recorded, but the next call finds 0 left.
        std::thread worker([&] { fromWorker = KnobsetSendMessage(handle, WM_KNOBSET_ENUMSETTINGS, 0, 1); });
        // QTRY_COMPARE runs the event loop while it waits, so a message passed on to this thread
        // can be answered. Joining first would block the thread that has to answer.
        QTRY_COMPARE(fromWorker, intptr_t(1));
        worker.join();
        QCOMPARE(KnobsetSendMessage(handle, WM_KNOBSET_ENUMSETTINGS, 0, 0), 0);
        KnobsetDestroyWindow(handle);
        QVERIFY(!KnobsetWindowFromHandle(handle));
        QCOMPARE(KnobsetSendMessage(handle, WM_KNOBSET_REALLOC, 0, 0), 0);
    }

    void withoutParentTheMainWindowHoldsTheMdiFrame()
    {
        SimulatedBoard board(kHalvik);
        QMainWindow frame;
        // The area is made without a parent; setCentralWidget hands it to the frame, which deletes
        // it.
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        frame.show();
        const int32_t handle =
            CreateDigitizerControl(board.system, board.digitizer, KNOBSET_ALL_PAGES, KNOBSET_MODE_MDI, nullptr);
        QCOMPARE(area->subWindowList().size(), 1);
        // The subwindow itself is the window behind the handle, not a wrapper around it. The cast
        // gives QCOMPARE two operands of one type.
        QCOMPARE(static_cast<QWidget*>(area->subWindowList()[0]), KnobsetWindowFromHandle(handle));
        QCOMPARE(KnobsetSendMessage(handle, WM_KNOBSET_SETDIGITIZER, board.digitizer, 0), 1);
        KnobsetDestroyWindow(handle);
    }
};

QTEST_MAIN(ExportTest)
#include "ExportTest.moc"
