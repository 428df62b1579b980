// The systems' digitizer-control windows: libKnobset's sheet made for a
// digitizer, shown, hidden and titled through its handle, sent messages,
// and forgotten once the library destroyed it.
#include <QMainWindow>
#include <QTest>

#include "app/ui/KnobsetControl.h"
#include "tests/knobset/KnobsetTestSupport.h"

using namespace knobsettest;

class KnobsetControlTest : public QObject {
    Q_OBJECT

private slots:
    void theSheetOfADigitizerIsShownHiddenAndTitledThroughItsHandle()
    {
        SimulatedBoard board(kHalvik);
        QMainWindow mainWindow;
        // The factory is given no parent, yet the control's window must end up under this one, so
        // the main window has to exist before the control is made.
        mainWindow.show();
        CKnobsetControlFactory factory;
        std::shared_ptr<IDigitizerControl> control = factory.CreateDigitizerControl(board.system, board.digitizer);
        QVERIFY(control);
        // GetWindow is called on the concrete class, so the test steps down from the interface to
        // reach the Qt widget.
        auto* knobset = static_cast<CKnobsetControl*>(control.get());
        QWidget* window = knobset->GetWindow();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), &mainWindow);
        QCOMPARE(control->GetWindowText(), std::string("Digitizer Control"));
        control->SetWindowText("Digitizer Control - HAL Device 0");
        QCOMPARE(window->windowTitle(), QString("Digitizer Control - HAL Device 0"));

        control->ShowWindow(true);
        QVERIFY(control->IsWindowVisible());
        control->ShowWindow(false);
        QVERIFY(!control->IsWindowVisible());
        QVERIFY(!control->IsActiveChild());
        QCOMPARE(control->SendMessage(WM_KNOBSET_SETDIGITIZER, board.digitizer, 0), quillon::LResult(1));

        // The window closed by the user is only hidden.
        control->ShowWindow(true);
        window->close();
        // Closing must not destroy the widget, or the handle could not show it again.
        QVERIFY(knobset->GetWindow());
        QVERIFY(!control->IsWindowVisible());
    }

    void aWindowTheLibraryDestroyedIsForgotten()
    {
        SimulatedBoard board(kHalvik);
        QMainWindow mainWindow;
        CKnobsetControlFactory factory;
        // The shared pointer returned here dies with the statement, so only a reference kept by
        // the factory can hold the control alive.
        std::weak_ptr<IDigitizerControl> held = factory.CreateDigitizerControl(board.system, board.digitizer);
        QVERIFY2(!held.expired(), "the factory keeps it while the window exists");
        QCOMPARE(factory.CountWindows(), size_t(1));
        // The locked pointer keeps the control alive during its own DestroyWindow call. Once the
        // statement ends, it expires only if the factory has dropped its reference too.
        held.lock()->DestroyWindow();
        QVERIFY(held.expired());
        QCOMPARE(factory.CountWindows(), size_t(0));
    }
};

QTEST_MAIN(KnobsetControlTest)
#include "KnobsetControlTest.moc"
